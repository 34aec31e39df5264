#!/usr/bin/env bash
# Several folders in one list, on the real program under Wine, carried on a
# stick (its drive letters are links in the test prefix's dosdevices
# folder, as in drive_letter_test.sh). The stick holds the launcher, Apps
# (with Tools) and Games (with Tools and Chess); settings.ini names Apps,
# folders.txt names Games, and programs.txt pins the Tools of Games:
#   - the first start from E: scans both folders: two entries of their own
#     for the two Tools ("Tools" and "Tools (Games)", the pinned one first),
#     and "tools" typed finds both, and each starts its own program;
#   - a program folder copied into the second folder appears by itself;
#   - removed in the Folders list (the user is asked first, as Tools of Games
#     is pinned), Games takes its entries and their pin out; added back with
#     the folder picker, they are back, pin and all;
#   - started from F: with E: gone, both folders follow the stick: no picker,
#     the same rows, a program of the second folder starts from F:, and
#     Refresh saves Path= and folders.txt on F:.
# Under a window manager (openbox): the shown window has the keyboard.
# Usage: several_folders_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager
source "$(dirname "$0")/drives.sh"

free_letters 2
old=${letters[0]} new=${letters[1]}
OLD=${old^^} NEW=${new^^}
drives_key='HKLM\Software\Wine\Drives'
cleanup_steps+=('reg delete "$drives_key" /v "$old:" /f; reg delete "$drives_key" /v "$new:" /f')

stick="$work/stick"
launcher="Launcher-${work##*/}" # a name of this run's own, so that only its launcher is ever ended
prog="$stick/$launcher"
make_program_folder "$prog"
# add_program FOLDER NAME: a marker program FOLDER/NAME/name.exe on the stick.
add_program() {
  mkdir -p "$stick/$1/$2"
  cp "$tests_bin/marker_program.exe" "$stick/$1/$2/${2,,}.exe"
}
add_program Apps Tools
add_program Games Tools
add_program Games Chess
write_settings "$prog" "$OLD:\\Apps" english.lng
printf '%s\r\n' "$OLD:\\Games" >"$prog/folders.txt"
# folders_file_is TEXT: folders.txt holds TEXT (line ends aside); it is saved
# a moment after the change that asked for it.
folders_file_is() { [ "$(tr -d '\r' <"$prog/folders.txt")" = "$1" ]; }
printf '%s\tpin=1\r\n' "$OLD:\\Games\\Tools\\tools.exe" >"$prog/programs.txt"
settings="$prog/settings.ini"
title=$(lang_text "$prog" TITLE)
folders_button="213 22"
refresh_button="270 22"

cleanup_steps+=('pkill -f "^[A-Z]:.$launcher.TrayLauncher.exe"')

# apps_has LINE: settings.ini holds exactly this [Apps] line.
apps_has() { tr -d '\r' <"$settings" | grep -qxF -- "$1"; }
apps_lack() { ! tr -d '\r' <"$settings" | grep -qF -- "$1"; }
# pinned PATH: programs.txt pins the program at PATH (the path taken from the
# environment: awk -v would read its backslashes as escapes).
pinned() {
  tr -d '\r' <"$prog/programs.txt" |
    P="$1" awk -F'\t' '$1 == ENVIRON["P"] { for (i = 2; i <= NF; i++) if ($i == "pin=1") f = 1 } END { exit !f }'
}
unpinned() { ! tr -d '\r' <"$prog/programs.txt" | grep -qF -- "$1"; }
started_on() { started_times "$stick/$1/started-$(basename "${1,,}").txt" "$2"; }
# start_row ROW: a double-click on the row.
start_row() { client_click "$title" "$row_x" "$(row_y "$1")" 1 2; }

# --- From E:, the first start scans both folders ---
plug_in "$old"
start_from "$OLD"
show_window
expect_rows "the first scan of both folders" "Tools (Games)" Chess Tools
wait_until 10 apps_has "Tools=$OLD:\\Apps\\Tools\\tools.exe|icons/Tools.png" || fail "Tools of Apps not saved: $(cat "$settings")"
apps_has "Tools (Games)=$OLD:\\Games\\Tools\\tools.exe|icons/Tools (Games).png" || fail "Tools of Games not saved: $(cat "$settings")"
apps_has "Chess=$OLD:\\Games\\Chess\\chess.exe|icons/Chess.png" || fail "Chess not saved: $(cat "$settings")"
tr -d '\r' <"$settings" | grep -qxF "Path=$OLD:\\Apps" || fail "settings.ini does not name Apps first: $(cat "$settings")"

xdotool type --delay 40 tools
expect_rows "tools typed" Tools "Tools (Games)"
start_row 1
wait_until 20 started_on Apps/Tools 1 || fail "the Tools of Apps did not start"
start_row 2
wait_until 20 started_on Games/Tools 1 || fail "the Tools of Games did not start"
started_on Apps/Tools 1 || fail "the Tools of Apps started again instead"
client_click "$title" 480 110 # bare panel (under the Settings button): the keyboard back in the search box
wait_until 10 has_keyboard || fail "a click on the window did not give it the keyboard"
xdotool key Escape # the query goes

# --- A program folder copied into the second folder comes by itself ---
add_program Games Dice
wait_until 20 apps_has "Dice=$OLD:\\Games\\Dice\\dice.exe|icons/Dice.png" || fail "Dice in Games was not listed by itself"
# The list changed: the Tools of Apps, started, comes next to the pinned
# one among the recent ones (the pinned one is listed once, among the pinned).
expect_rows "Dice come" "Tools (Games)" Tools Chess Dice

# --- Games removed (asked first: its Tools is pinned), then added back ---
client_click "$title" $folders_button
xdotool key --delay 80 Down Down Return # the Folders list opens on Add folder: Remove of the second folder
focus_dialog Folders
xdotool key y
wait_until 20 apps_lack "$OLD:\\Games\\" || fail "removing Games left its entries: $(cat "$settings")"
wait_until 10 unpinned "$OLD:\\Games\\Tools\\tools.exe" || fail "the pin of Games' Tools stayed in programs.txt"
wait_until 10 folders_file_is "" || fail "folders.txt still names: $(cat "$prog/folders.txt")"
wait_until 10 dialog_in_front "$title" || fail "the window is not in front again after the question"
expect_rows "Games removed" Tools
xdotool key --delay 80 Home Return # Add folder
pick_in_dialog "Select Folder" "$OLD:\\Games"
wait_until 20 apps_has "Tools (Games)=$OLD:\\Games\\Tools\\tools.exe|icons/Tools (Games).png" ||
  fail "adding Games back did not give back its Tools: $(cat "$settings")"
wait_until 10 pinned "$OLD:\\Games\\Tools\\tools.exe" || fail "adding Games back did not give back the pin: $(cat "$prog/programs.txt")"
apps_has "Dice=$OLD:\\Games\\Dice\\dice.exe|icons/Dice.png" || fail "adding Games back did not list Dice"
wait_until 10 folders_file_is "$OLD:\\Games" || fail "folders.txt after adding Games back: $(cat "$prog/folders.txt")"
wait_until 10 dialog_in_front "$title" || fail "the window is not in front again after the picker"
xdotool key Escape # the Folders list closes
expect_rows "Games back" "Tools (Games)" Tools Chess Dice
stop_stick_launcher

# --- The stick as F:, E: gone: both folders follow ---
plug_in "$new"
cp "$settings" "$work/settings-before.ini"
start_from "$NEW"
show_window
! x_window_shown "Select Folder" || fail "a folder picker opened from $NEW:"
expect_rows "from $NEW:" "Tools (Games)" Tools Chess Dice
start_row 4
wait_until 20 started_on Games/Dice 1 || fail "Dice did not start from $NEW:"
client_click "$title" $refresh_button
wait_until 20 bash -c "tr -d '\r' <'$settings' | grep -qxF 'Path=$NEW:\\Apps'" || fail "Refresh did not save Apps on $NEW:: $(cat "$settings")"
apps_has "Tools (Games)=$NEW:\\Games\\Tools\\tools.exe|icons/Tools (Games).png" || fail "Tools of Games not saved on $NEW:: $(cat "$settings")"
apps_has "Tools=$NEW:\\Apps\\Tools\\tools.exe|icons/Tools.png" || fail "Tools of Apps not saved on $NEW:: $(cat "$settings")"
wait_until 10 folders_file_is "$NEW:\\Games" || fail "folders.txt does not follow the stick: $(cat "$prog/folders.txt")"
expect_rows "after Refresh on $NEW:, the pinned one first" "Tools (Games)" Tools Chess Dice
stop_stick_launcher
echo "several folders test passed"
