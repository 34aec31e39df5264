#!/usr/bin/env bash
# First use on the real program under Wine: with no folder (no settings file)
# or a stored folder that is gone, the folder picker opens while the window
# stays hidden, and the picker has no owner (it comes to the front by itself);
# a stored folder deeper than MAX_PATH is there, and scanned.
#   - choosing a folder scans it and writes settings.ini; entries loaded from
#     the file stay;
#   - on a first start (no settings file) the window is shown once the folder
#     is chosen and scanned, with its list, and a balloon of the tray icon
#     says where the launcher lives and which shortcut opens it; the next
#     start, which finds the settings, shows nothing;
#   - cancelling leaves no folder, writes nothing, and the program runs on in
#     the tray, the window hidden; the balloon still tells where it lives;
#   - Exit chosen in the tray menu while the picker is open ends the program
#     with code 0 once the picker closes (after the scan of a chosen folder),
#     and the window is never shown.
# It runs under a window manager (openbox), as on a desktop: the picker,
# which no window owns, comes to the front with the keyboard by itself, and
# the path is typed into it without a click.
# Usage: first_use_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

mkdir -p "$work/apps/Tool" "$work/apps/Game"
cp "$exe" "$work/apps/Tool/tool.exe"
cp "$exe" "$work/apps/Game/game.exe"
apps=$(winpath "$work/apps")
escaped_apps=$(echo "$apps" | sed 's/\\/\\\\/g')
# expect_welcome DIR: a balloon tells, in the default language, where the
# launcher lives and which shortcut opens it.
expect_welcome() {
  local tray hotkey
  tray=$(lang_text "$1" FIRST_START_TRAY turkish.lng)
  hotkey="$(lang_text "$1" FIRST_START_HOTKEY turkish.lng) Ctrl+Alt+Space"
  wait_until 20 balloon_has "$tray" || fail "no balloon says '$tray'; balloons: '$(probe balloons)'"
  balloon_has "$hotkey" || fail "the balloon does not say '$hotkey': '$(probe balloons)'"
}

# No settings file, the picker cancelled: nothing written, still in the tray.
prog="$work/cancel"
make_program_folder "$prog"
title=$(lang_text "$prog" TITLE turkish.lng)  # no settings: the default language
start_launcher "$prog"
wait_until 30 x_window_shown "Select Folder" || fail "no folder picker at first use"
[ "$(probe owner "Select Folder")" = "(none)" ] || fail "the first-use picker is owned by '$(probe owner "Select Folder")'"
cancel_dialog "Select Folder"
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^Select Folder\$'" || fail "the picker did not close"
wait_until 20 icon_present "$title" || fail "no tray icon after cancelling"
window_hidden "$title" || fail "the window is shown after cancelling"
expect_welcome "$prog"
[ ! -e "$prog/settings.ini" ] || fail "cancelling wrote settings.ini: $(cat "$prog/settings.ini")"
[ ! -f "$prog/exit-code" ] || fail "the program ended after cancelling"
tray_right_click
menu_choose 4 4
[ "$(wait_exit "$prog" 20)" = 0 ] || fail "Exit gave code $(cat "$prog/exit-code")"

# No settings file, a folder chosen: scanned and saved, then the window is
# shown with the list, and the balloon tells where the launcher lives.
prog="$work/choose"
make_program_folder "$prog"
start_launcher "$prog"
pick_in_dialog "Select Folder" "$apps"
wait_until 30 window_visible "$title" || fail "the window is not shown after the first scan"
# Saved by the scan, which comes before the show.
file_has "$prog/settings.ini" "^Tool=" || fail "the window was shown before the folder was scanned and saved"
file_has "$prog/settings.ini" "^Path=$escaped_apps" || fail "the chosen folder was not saved"
file_has "$prog/settings.ini" "^Game=$escaped_apps\\\\Game\\\\game.exe|icons/Game.png" || fail "Game is missing"
wait_until 20 rows_shown 2 || fail "the first start's window does not show Game and Tool"
expect_welcome "$prog"
tray_right_click
menu_choose 4 4
[ "$(wait_exit "$prog" 20)" = 0 ] || fail "Exit gave code $(cat "$prog/exit-code")"
# Started again, it finds its settings: no window.
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon at the second start"
[ "$(probe answers "$title")" = answers ] || fail "the launcher does not answer after its start-up"
window_hidden "$title" || fail "the window is shown at a start with settings: $(window_state "$title")"
tray_right_click
menu_choose 4 4
[ "$(wait_exit "$prog" 20)" = 0 ] || fail "Exit gave code $(cat "$prog/exit-code")"

# A stored folder that is gone, with a stored entry: the picker opens; the
# scan of the new folder adds to the loaded entry. Exit is chosen while the
# picker is open: the program ends once the scan is saved, without showing
# its window.
prog="$work/gone"
make_program_folder "$prog"
write_settings "$prog" "$(winpath "$work/no-such-folder")" english.lng "Kept=$(winpath "$work/kept.exe")|icons/Kept.png"
title=$(lang_text "$prog" TITLE)
start_launcher "$prog"
focus_dialog "Select Folder"
wait_until 20 icon_present "$title" || fail "no tray icon while the picker is open"
# From here to its end, the window must never be mapped (no frame is drawn
# while it is hidden).
(
  until [ -f "$prog/exit-code" ]; do
    x_window_shown "$title" && touch "$work/window-was-shown"
    sleep 0.05
  done
) &
watcher=$!
tray_right_click
menu_choose 4 4
sleep 0.5 # let Wine hand the menu's choice to the program before checking
[ ! -f "$prog/exit-code" ] || fail "the program ended while its picker was open"
click_into_dialog "Select Folder" # back from the tray, which took the keyboard
pick_in_dialog "Select Folder" "$apps"
[ "$(wait_exit "$prog" 30)" = 0 ] || fail "Exit during the picker gave code $(cat "$prog/exit-code")"
wait "$watcher"
[ ! -e "$work/window-was-shown" ] || fail "the window was shown"
for name in Kept Game Tool; do
  file_has "$prog/settings.ini" "^$name=" || fail "$name is missing after the scan: $(cat "$prog/settings.ini")"
done
file_has "$prog/settings.ini" "^Path=$escaped_apps" || fail "the new folder was not saved"
# A stored folder deeper than MAX_PATH (260 units) is not taken as gone: no
# picker opens, and the first start scans it.
prog="$work/deep"
make_program_folder "$prog"
deep="$work/deep-apps"
while [ ${#deep} -lt 300 ]; do deep="$deep/a-folder-of-folders"; done
mkdir -p "$deep/Tool"
cp "$exe" "$deep/Tool/tool.exe"
write_settings "$prog" "$(winpath "$deep")" english.lng
start_launcher "$prog"
wait_until 30 file_has "$prog/settings.ini" "^Tool=" || fail "the deep folder was not scanned: $(cat "$prog/settings.ini")"
! x_window_shown "Select Folder" || fail "the picker opened for a folder that is there"
stop_launcher "$prog"
echo "first-use test passed"
