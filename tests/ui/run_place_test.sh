#!/usr/bin/env bash
# Where the launcher runs from, on the real program under Wine:
#   - started from inside a zip file (Explorer copies the program alone into
#     a folder under the temporary folder and starts it there), it says so in
#     a message box asking for the zip to be extracted first, writes nothing
#     there and ends with code 1 once the box is closed; the same folder with
#     the language files beside the program (an extracted copy) starts;
#   - when Windows asks to remove the volume its program folder is on (a
#     handle notification for the handle it holds there), it ends at once
#     with code 0 and its icon goes; a failed removal or a notice for another
#     handle changes nothing; with one of its dialogs open (the folder
#     picker of a first use), it ends at once all the same, its settings
#     as they were.
# It runs under a window manager (openbox), as on a desktop: the message box
# comes up with the keyboard and is closed with Enter on its OK button.
# Usage: run_place_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

# A folder under Wine's temporary folder, as Explorer makes one for a zip.
temp_windows=$(probe temp-folder)
[ -n "$temp_windows" ] || fail "the temporary folder is unknown"
temp_unix=$("$wine_run" winepath -u "$temp_windows" 2>/dev/null | tr -d '\r')
[ -d "$temp_unix" ] || fail "the temporary folder '$temp_windows' is not at '$temp_unix'"
zipped="$temp_unix/Temp1_TrayLauncher-$$.zip"
mkdir -p "$zipped"
cleanup_steps+=("rm -rf '$zipped'")
cp "$exe" "$zipped/"
box="Tray Launcher"

start_launcher "$zipped"
wait_until 30 x_window_shown "$box" || fail "no message box for a start from inside a zip"
texts=$(probe texts "$box")
grep -qF "started from inside a zip file" <<<"$texts" || fail "the message box says: $texts"
grep -qF "Extract the zip file to a folder first" <<<"$texts" || fail "the message box does not ask to extract: $texts"
focus_dialog "$box"
xdotool key Return
[ "$(wait_exit "$zipped" 20)" = 1 ] || fail "the refused launcher ended with code $(cat "$zipped/exit-code")"
left=$(ls -A "$zipped" | grep -vx 'exit-code' || true)
[ "$left" = TrayLauncher.exe ] || fail "files were written inside the zip's folder: $(echo $left)"

# Extracted there, with its language files: it starts.
cp "$(dirname "$exe")"/*.lng "$zipped/"
mkdir -p "$work/apps"
write_settings "$zipped" "$(winpath "$work/apps")" english.lng
title=$(lang_text "$zipped" TITLE)
start_launcher "$zipped"
wait_until 30 icon_present "$title" || fail "an extracted copy under the temporary folder did not start"
probe quit "$title"
[ "$(wait_exit "$zipped" 20)" = 0 ] || fail "the extracted copy did not end"

# The volume of the program folder asked for.
prog="$work/prog"
make_program_folder "$prog"
write_settings "$prog" "$(winpath "$work/apps")" english.lng
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
held=$(probe program-folder "$title")
[ -n "$held" ] && [ "$held" != 0 ] || fail "the launcher holds no handle on its program folder"
DBT_DEVICEQUERYREMOVE=32769
DBT_DEVICEQUERYREMOVEFAILED=32770
[ "$(probe device-change "$title" $DBT_DEVICEQUERYREMOVEFAILED "$held")" = 1 ] || fail "a failed removal was not answered"
[ "$(probe device-change "$title" $DBT_DEVICEQUERYREMOVE $((held + 4)))" = 1 ] || fail "another handle's removal was refused"
if wait_until 2 test -f "$prog/exit-code"; then fail "a notice about something else ended the launcher"; fi
# Wine's tray answers an icon's question late now and then; an icon taken
# away does not come back, so waiting for it proves as much.
wait_until 10 icon_present "$title" || fail "the icon went for a notice about something else"
[ "$(probe device-change "$title" $DBT_DEVICEQUERYREMOVE "$held")" = 1 ] || fail "the removal of its volume was refused"
[ "$(wait_exit "$prog" 20)" = 0 ] || fail "asked to remove its volume, the launcher ended with code $(cat "$prog/exit-code")"
wait_until 10 tray_hidden || fail "the tray icon stayed after the launcher ended"

# The same with the folder picker open: the dialog's own loop runs, and the
# launcher still ends at once.
asking="$work/asking"
make_program_folder "$asking"
printf '[Settings]\r\nLangFile=english.lng\r\n\r\n[Apps]\r\n\r\n[Hidden]\r\n' >"$asking/settings.ini"
cp "$asking/settings.ini" "$work/asking-settings.ini"
start_launcher "$asking"
wait_until 30 x_window_shown "Select Folder" || fail "no folder picker at a first use"
held=$(probe program-folder "$title")
[ -n "$held" ] && [ "$held" != 0 ] || fail "the launcher with its picker open holds no handle on its program folder"
[ "$(probe device-change "$title" $DBT_DEVICEQUERYREMOVE "$held")" = 1 ] ||
  fail "the removal of its volume was refused with the picker open"
[ "$(wait_exit "$asking" 20)" = 0 ] ||
  fail "asked to remove its volume with the picker open, the launcher did not end (code $(cat "$asking/exit-code" 2>/dev/null))"
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^Select Folder\$'" || fail "the folder picker stayed after the end"
cmp -s "$asking/settings.ini" "$work/asking-settings.ini" || fail "the settings changed on the way out"
echo "run place test passed"
