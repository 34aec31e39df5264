#!/usr/bin/env bash
# A launcher carried on a stick whose drive letter changed, on the real
# program under Wine. Drive letters of the test's prefix are links in its
# dosdevices folder; the stick is a folder with the launcher and its programs:
#   - settings saved while the stick was E: (its folder, scanned entries, a
#     hidden folder, a program from elsewhere, one gone everywhere, and an
#     entry that meets another once moved), started from F: with E: gone: no
#     folder picker, the list as expected, settings.ini written at start only
#     with the paths in use (with the names read after the show);
#   - each entry of the stick starts from F:;
#   - Refresh scans the folder on F:, adds only a new subfolder, keeps the
#     hidden one hidden, and saves every path in use (F:, the program from
#     elsewhere as it was, the gone one as stored);
#   - moved back to E: (F: gone), the same happens the other way, now by the
#     record of the drive the last save was made from (drive.txt);
#   - a launcher on a fixed drive whose chosen folder is on a disk that is not
#     plugged in, with a folder of the same name on the launcher's drive:
#     nothing moves (the folder picker asks for the gone folder), and
#     settings.ini keeps the stored paths.
# The stick's letters are removable drives ("floppy" under
# HKLM\Software\Wine\Drives). It runs under a window manager (openbox).
# Usage: drive_letter_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

source "$(dirname "$0")/drives.sh"

# The stick's old letter and its new one, and one that is never a drive.
free_letters 3
old=${letters[0]} new=${letters[1]} unplugged=${letters[2]}
OLD=${old^^} NEW=${new^^} UNPLUGGED=${unplugged^^}
drives_key='HKLM\Software\Wine\Drives'
cleanup_steps+=('reg delete "$drives_key" /v "$old:" /f; reg delete "$drives_key" /v "$new:" /f')

stick="$work/stick"
# A name of this run's own, so that only its launcher is ever ended.
launcher="Launcher-${work##*/}"
make_program_folder "$stick/$launcher"
for name in Alpha Beta Gamma; do
  mkdir -p "$stick/Apps/$name"
  cp "$tests_bin/marker_program.exe" "$stick/Apps/$name/${name,,}.exe"
done
mkdir -p "$work/other/Tool"
cp "$tests_bin/marker_program.exe" "$work/other/Tool/tool.exe"
tool_path=$(winpath "$work/other/Tool/tool.exe")
settings="$stick/$launcher/settings.ini"
write_settings "$stick/$launcher" "$OLD:\\Apps" english.lng \
  "Alpha=$OLD:\\Apps\\Alpha\\alpha.exe|icons/Alpha.png" \
  "Alpha again=$NEW:\\Apps\\Alpha\\alpha.exe|icons/Alpha again.png" \
  "Beta=$OLD:\\Apps\\Beta\\beta.exe|icons/Beta.png" \
  "Gone=$OLD:\\Old\\gone.exe|icons/Gone.png" \
  "Tool=$tool_path|icons/Tool.png"
printf 'Path=%s\r\n' "$OLD:\\Apps\\Gamma" >>"$settings"
title=$(lang_text "$stick/$launcher" TITLE)
refresh_button="270 22"

cleanup_steps+=('pkill -f "^[A-Z]:.$launcher.TrayLauncher.exe"')

# apps_lines: the [Apps] lines of settings.ini; hidden_lines: its [Hidden] paths.
apps_lines() { sed -n '/^\[Apps\]/,/^\[Hidden\]/p' "$settings" | tr -d '\r' | grep -v '^\[' | grep -v '^$' | paste -sd' '; }
hidden_lines() { sed -n '/^\[Hidden\]/,$p' "$settings" | tr -d '\r' | sed -n 's/^Path=//p' | paste -sd' '; }
folder_line() { tr -d '\r' <"$settings" | sed -n '/^\[Settings\]/,/^$/s/^Path=//p'; }
# started_on NAME N: NAME's program was started N times in all.
started_on() { started_times "$stick/Apps/$1/started-${1,,}.txt" "$2"; }

# run_from LETTER ROWS STARTS: the launcher from LETTER lists ROWS entries
# without a picker and without writing its settings; the first two rows, the
# stick's Alpha and Beta (in either order), start (for the STARTS-th time).
run_from() {
  local before="$work/settings-before.ini"
  cp "$settings" "$before"
  start_from "$1"
  wait_until 30 icon_present "$title" || fail "no tray icon from $1:"
  # The folder picker would open before the window can be shown.
  tray_double_click
  wait_until 10 window_visible "$title" || fail "the window did not show from $1: (a folder picker: $(x_window_shown 'Select Folder' && echo open || echo none))"
  wait_until 20 rows_shown "$2" || fail "from $1: the list is not the $2 entries"
  ! x_window_shown "Select Folder" || fail "a folder picker opened from $1:"
  # Nothing is written before the window shows; after it, the names read
  # from the executables are saved, and with them every file the move
  # changed (catalog/saves.h): settings.ini then holds the paths in use.
  cmp -s "$settings" "$before" || [ "$(folder_line)" = "$1:\\Apps" ] ||
    fail "settings.ini was written at the start from $1: with the folder $(folder_line)"
  # Started before, they lead the list as the ones started last, newest
  # first: whichever of the two rows each is, both start.
  local row name names
  names=$(reader_rows)
  for row in 1 2; do
    name=$(cut -d' ' -f$row <<<"$names")
    client_click "$title" "$row_x" "$(row_y $row)" 1 2
    wait_until 20 started_on "$name" "$3" || fail "from $1: $name did not start from the stick (started $(starts "$stick/Apps/$name/started-${name,,}.txt") times)"
  done
  started_on Alpha "$3" && started_on Beta "$3" || fail "from $1: Alpha and Beta were not both started"
}

# refresh_saves LETTER: Refresh saves the stick's paths on LETTER, the others as
# they were stored, and no entry twice.
refresh_saves() {
  client_click "$title" $refresh_button
  wait_until 20 file_has "$settings" "^Delta=$1:" || fail "Refresh did not save Delta on $1:"
  wait_until 20 rows_shown 5 || fail "after Refresh the list is not the five entries"
  local expected="Alpha=$1:\\Apps\\Alpha\\alpha.exe|icons/Alpha.png Beta=$1:\\Apps\\Beta\\beta.exe|icons/Beta.png"
  expected+=" Delta=$1:\\Apps\\Delta\\delta.exe|icons/Delta.png Gone=$OLD:\\Old\\gone.exe|icons/Gone.png"
  expected+=" Tool=$tool_path|icons/Tool.png"
  [ "$(apps_lines)" = "$expected" ] || fail "saved entries after Refresh: '$(apps_lines)', expected '$expected'"
  [ "$(hidden_lines)" = "$1:\\Apps\\Gamma" ] || fail "saved hidden folders after Refresh: '$(hidden_lines)'"
  [ "$(folder_line)" = "$1:\\Apps" ] || fail "saved folder after Refresh: '$(folder_line)'"
}

plug_in "$new"
run_from "$NEW" 4 1
# The scan runs in the folder on the new letter and adds only a new
# subfolder: nothing of the moved entries twice, Gamma still hidden.
mkdir -p "$stick/Apps/Delta"
cp "$tests_bin/marker_program.exe" "$stick/Apps/Delta/delta.exe"
refresh_saves "$NEW"
stop_stick_launcher

[ "$(tr -d '\r' <"$stick/$launcher/drive.txt")" = "$NEW:" ] || fail "drive.txt after a save from $NEW: reads '$(cat "$stick/$launcher/drive.txt")'"

# Back on the old letter, the new one gone: the saved paths follow again.
plug_in "$old"
run_from "$OLD" 5 2
refresh_saves "$OLD"
stop_stick_launcher

# A launcher on a fixed drive (Z:, where Wine shows the Unix folders), its
# chosen folder and an entry on a letter that is no drive now, and the same
# folder and program on Z:: nothing moves, so the folder is gone and the
# picker asks for it; cancelled, nothing is written.
prog="$work/fixed"
make_program_folder "$prog"
mkdir -p "$work/ext/Apps/Tool"
cp "$tests_bin/marker_program.exe" "$work/ext/Apps/Tool/tool.exe"
ext=$(winpath "$work/ext/Apps")
ext="$UNPLUGGED:${ext#Z:}"
write_settings "$prog" "$ext" english.lng "Tool=$ext\Tool\tool.exe|icons/Tool.png"
cp "$prog/settings.ini" "$work/fixed-before.ini"
start_launcher "$prog"
wait_until 30 x_window_shown "Select Folder" || fail "the folder on $UNPLUGGED: was taken for the one on Z: (no picker)"
cancel_dialog "Select Folder"
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^Select Folder\$'" || fail "the picker did not close"
tray_right_click
menu_choose 4 4
[ "$(wait_exit "$prog" 20)" = 0 ] || fail "Exit gave code $(cat "$prog/exit-code")"
cmp -s "$prog/settings.ini" "$work/fixed-before.ini" || fail "settings.ini was written: $(cat "$prog/settings.ini")"
[ ! -e "$prog/drive.txt" ] || fail "drive.txt was written without a save"

# The picker cancelled again, then a change saved: the folder on the disk
# that is not plugged in stays the chosen one.
settings="$prog/settings.ini"
start_launcher "$prog"
wait_until 30 x_window_shown "Select Folder" || fail "no picker for the folder on $UNPLUGGED:"
cancel_dialog "Select Folder"
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^Select Folder\$'" || fail "the picker did not close"
wait_until 30 icon_present "$title" || fail "no tray icon after the picker"
tray_double_click
wait_until 10 window_visible "$title" || fail "the window did not show"
wait_until 20 rows_shown 1 || fail "the list is not the one entry"
row_menu 1 1 # Hide
wait_until 20 bash -c "! grep -q '^Tool=' '$settings'" || fail "Hide did not save: $(cat "$settings")"
[ "$(folder_line)" = "$ext" ] || fail "a cancelled picker lost the chosen folder: Path=$(folder_line)"
stop_launcher "$prog"
echo "drive letter test passed"
