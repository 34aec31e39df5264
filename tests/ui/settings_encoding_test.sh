#!/usr/bin/env bash
# settings.ini as an editor saved it, with the real program under Wine:
#   - saved with a UTF-8 byte-order mark: read as without (folder and
#     language kept, no picker), and the next save writes it without the mark;
#   - saved as UTF-16: not read, no picker, the user is told to save it as
#     UTF-8, and it keeps every byte after a folder is picked and scanned.
# It runs under a window manager (openbox), as on a desktop.
# Usage: settings_encoding_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

change_button="213 22"
apps="$work/apps"
add_program() { mkdir -p "$apps/$1" && cp "$tests_bin/marker_program.exe" "$apps/$1/${1,,}.exe"; }
add_program Tool
tool_line="Tool=$(winpath "$apps/Tool/tool.exe")|icons/Tool.png"

no_picker() { ! x_window_shown "Select Folder"; }
checksum() { md5sum <"$1"; }

# --- UTF-8 with a byte-order mark: read as without; saved without it ---
prog="$work/bom"
make_program_folder "$prog"
title=$(lang_text "$prog" TITLE)
turkish_title=$(lang_text "$prog" TITLE turkish.lng)
write_settings "$prog" "$(winpath "$apps")" english.lng
{ printf '\xEF\xBB\xBF' && cat "$prog/settings.ini"; } >"$prog/bom.ini" && mv "$prog/bom.ini" "$prog/settings.ini"
start_launcher "$prog"
wait_until 30 file_has "$prog/settings.ini" "^Tool=" || fail "mark: the stored folder was not scanned"
[ "$(head -c 10 "$prog/settings.ini")" = "[Settings]" ] || fail "mark: saved with the mark: $(head -c 16 "$prog/settings.ini" | od -c)"
file_has "$prog/settings.ini" "^Path=$(winpath "$apps" | sed 's/\\/\\\\/g')"$'\r' || fail "mark: the folder was lost"
file_has "$prog/settings.ini" "^LangFile=english.lng"$'\r' || fail "mark: the language was lost"
wait_until 30 icon_present "$title" || fail "mark: not in English"
no_picker || fail "mark: the folder picker opened"
stop_launcher "$prog"

# --- UTF-16: not read, told, never written, also after a folder is picked ---
prog="$work/utf16"
make_program_folder "$prog"
write_settings "$prog" "$(winpath "$apps")" english.lng "$tool_line"
iconv -f UTF-8 -t UTF-16 "$prog/settings.ini" >"$prog/utf16.ini" && mv "$prog/utf16.ini" "$prog/settings.ini"
stored=$(checksum "$prog/settings.ini")
start_launcher "$prog"
wait_until 30 icon_present "$turkish_title" || fail "UTF-16: no tray icon (or the file was read)"
expect_balloon "$prog" SETTINGS_NOT_UTF8 turkish.lng
no_picker || fail "UTF-16: the folder picker opened"
tray_double_click
wait_until 20 window_visible "$turkish_title" || fail "UTF-16: the window did not show"
title=$turkish_title
# With no rows to wait for, the first frame is the toolbar drawn: a click
# before it would go to a window that has drawn nothing yet.
toolbar_drawn() { client_shot "$title" "$work/shot.png" && ! plain_area "$work/shot.png" 160 12 100 20; }
wait_until 20 toolbar_drawn || fail "UTF-16: the window shows nothing"
client_click "$title" $change_button
xdotool key Return # Add folder, where the Folders list opens
pick_in_dialog "Select Folder" "$(winpath "$apps")"
wait_until 20 rows_shown 1 || fail "UTF-16: the picked folder was not scanned"
if wait_until 2 x_window_shown "$(lang_text "$prog" SETTINGS_NOT_SAVED turkish.lng)"; then
  fail "UTF-16: a save left out on purpose was told as failed"
fi
[ "$(checksum "$prog/settings.ini")" = "$stored" ] || fail "UTF-16: settings.ini changed"
[ ! -e "$prog/settings.ini.new" ] || fail "UTF-16: a settings.ini.new was left behind"
[ ! -f "$prog/exit-code" ] || fail "UTF-16: the launcher ended"
stop_launcher "$prog"
echo "settings encoding test passed"
