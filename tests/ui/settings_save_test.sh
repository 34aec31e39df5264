#!/usr/bin/env bash
# settings.ini that cannot be kept, with the real program under Wine:
#   - read-only (Wine refuses to replace a file without write bits, as Windows
#     does a read-only one): the first save that fails is told once, in a
#     balloon of the tray icon while the window is hidden, in a message box
#     owned by the window while it is shown, naming the program folder and
#     that changes stay only until the launcher ends; the launcher works on
#     from memory and the file keeps its bytes;
#   - held open by another program at start for a moment: it is read once it
#     is free; a folder in its place stays unreadable: no picker, the user is
#     told, nothing is written;
#   - programs.txt with a folder in its place: told once that its changes
#     live in memory only, and never written over.
# (settings_encoding_test.sh: files saved by an editor.)
# It runs under a window manager (openbox), as on a desktop.
# Usage: settings_save_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

refresh_button="270 22"
apps="$work/apps"
add_program() { mkdir -p "$apps/$1" && cp "$tests_bin/marker_program.exe" "$apps/$1/${1,,}.exe"; }
add_program Tool
tool_line="Tool=$(winpath "$apps/Tool/tool.exe")|icons/Tool.png"

no_picker() { ! x_window_shown "Select Folder"; }
checksum() { md5sum <"$1"; }

# --- Read-only, hidden: the start-up scan's save fails; a balloon says so ---
prog="$work/hidden"
make_program_folder "$prog"
write_settings "$prog" "$(winpath "$apps")" english.lng
chmod 444 "$prog/settings.ini"
stored=$(checksum "$prog/settings.ini")
title=$(lang_text "$prog" TITLE)
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "read-only: no tray icon"
expect_balloon "$prog" SAVE_FAILED
balloon_has "$(lang_text "$prog" CHANGES_UNTIL_EXIT)" || fail "the balloon does not say changes stay until the end"
tray_double_click
wait_until 20 window_visible "$title" || fail "read-only: the window did not show"
wait_until 20 rows_shown 1 || fail "read-only: the scanned program is not listed"
[ "$(checksum "$prog/settings.ini")" = "$stored" ] || fail "the read-only settings.ini changed"
[ ! -e "$prog/settings.ini.new" ] || fail "a settings.ini.new was left behind"
stop_launcher "$prog"

# --- Read-only, shown: Refresh's save fails; a message box says so, once ---
prog="$work/shown"
make_program_folder "$prog"
write_settings "$prog" "$(winpath "$apps")" english.lng "$tool_line"
chmod 444 "$prog/settings.ini"
stored=$(checksum "$prog/settings.ini")
caption=$(lang_text "$prog" SETTINGS_NOT_SAVED)
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "read-only shown: no tray icon"
tray_double_click
wait_until 20 window_visible "$title" || fail "read-only shown: the window did not show"
wait_until 20 rows_shown 1 || fail "read-only shown: the stored program is not listed"
add_program Beta
client_click "$title" $refresh_button
wait_until 20 x_window_shown "$caption" || fail "no message box titled '$caption' after a failed save"
[ "$(probe owner "$caption")" = "$title" ] || fail "the message box is owned by '$(probe owner "$caption")'"
texts=$(probe texts "$caption")
for line in "$(lang_text "$prog" SAVE_FAILED)" "$(winpath "$prog")" "$(lang_text "$prog" CHANGES_UNTIL_EXIT)"; do
  grep -qF -- "$line" <<<"$texts" || fail "the message box does not say '$line': $texts"
done
# The system's reason stands between the folder and the last sentence.
reason=$(grep -A1 -Fx -- "$(winpath "$prog")" <<<"$texts" | tail -n 1)
[ -n "$reason" ] && [ "$reason" != "$(lang_text "$prog" CHANGES_UNTIL_EXIT)" ] || fail "the message box gives no reason: $texts"
focus_dialog "$caption"
xdotool key Return
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^$caption\$'" || fail "the message box did not close"
wait_until 20 rows_shown 2 || fail "the launcher did not keep the new program in memory"
# A second failed save is not told again.
add_program Gamma
client_click "$title" $refresh_button
wait_until 20 rows_shown 3 || fail "the second Refresh did not list Gamma"
if wait_until 2 x_window_shown "$caption"; then fail "a second failed save was told again"; fi
[ "$(checksum "$prog/settings.ini")" = "$stored" ] || fail "the read-only settings.ini changed"
[ ! -f "$prog/exit-code" ] || fail "the launcher ended"
stop_launcher "$prog"
rm -r "$apps/Beta" "$apps/Gamma"

# --- Held open by another program at start, for a moment: read once free ---
prog="$work/held"
make_program_folder "$prog"
write_settings "$prog" "$(winpath "$apps")" english.lng "$tool_line"
stored=$(checksum "$prog/settings.ini")
cleanup_steps+=('touch "$work/release"')
"$wine_run" "$probe_exe" hold "$(winpath "$prog/settings.ini")" "$(winpath "$work/release")" 2>/dev/null |
  sed -u 's/\r$//' >"$work/holder.log" &
wait_until 20 grep -q held "$work/holder.log" || fail "could not hold settings.ini open"
start_launcher "$prog"
wait_until 20 pgrep -f "^$prog/TrayLauncher.exe" || fail "the launcher did not start"
sleep 1 # its first read meets the held file
touch "$work/release"
# The English title shows that the file was read (else Turkish, the default).
wait_until 30 icon_present "$title" || fail "held: the settings were not read once free"
no_picker || fail "held: the folder picker opened"
[ "$(checksum "$prog/settings.ini")" = "$stored" ] || fail "held: settings.ini changed"
stop_launcher "$prog"

# --- A folder in its place: unreadable for good; told, nothing written ---
prog="$work/folder"
make_program_folder "$prog"
mkdir -p "$prog/settings.ini/inside"
turkish_title=$(lang_text "$prog" TITLE turkish.lng)
start_launcher "$prog"
wait_until 30 icon_present "$turkish_title" || fail "unreadable: no tray icon"
expect_balloon "$prog" SETTINGS_UNREADABLE turkish.lng
no_picker || fail "unreadable: the folder picker opened"
[ -d "$prog/settings.ini/inside" ] || fail "unreadable: the folder was touched"
stop_launcher "$prog"

# --- programs.txt with a folder in its place: told, never written ---
prog="$work/records"
make_program_folder "$prog"
write_settings "$prog" "$(winpath "$apps")" english.lng "$tool_line"
mkdir -p "$prog/programs.txt/inside"
title=$(lang_text "$prog" TITLE)
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "records: no tray icon"
expect_balloon "$prog" FILE_UNREADABLE
balloon_has "programs.txt" || fail "the balloon does not name programs.txt: '$(probe balloons)'"
balloon_has "$(lang_text "$prog" CHANGES_UNTIL_EXIT)" || fail "the balloon does not say changes stay until the end"
# The names read after the show change the records: kept in memory only.
tray_double_click
wait_until 10 window_visible "$title" || fail "records: the window did not show"
client_click "$title" $refresh_button
wait_until 20 file_has "$prog/settings.ini" "^Tool=" || fail "records: settings.ini lost its entry"
[ -d "$prog/programs.txt/inside" ] && [ "$(ls -A "$prog/programs.txt")" = inside ] ||
  fail "records: the folder in programs.txt's place was touched"
[ ! -e "$prog/programs.txt.new" ] || fail "records: a programs.txt.new was written"
stop_launcher "$prog"

echo "settings save test passed"
