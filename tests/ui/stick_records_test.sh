#!/usr/bin/env bash
# The pins and kept arguments of a launcher carried on a stick whose drive
# letter changed, on the real program under Wine (drive letters faked as in
# drive_letter_test.sh: links in the prefix's dosdevices folder, removable):
#   - used as E: with two pinned programs that keep arguments (programs.txt,
#     drive.txt E:), started as F: with E: gone: the pinned rows lead and a
#     start passes the kept arguments;
#   - a Rename there saves every file it changed: settings.ini, programs.txt
#     and then drive.txt all on F: (the launcher is ended without its exit's
#     save, so only the Rename's own save counts);
#   - started as F: again, then as E: again: each time the pins lead and the
#     arguments arrive.
# It runs under a window manager (openbox).
# Usage: stick_records_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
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
# A name of this run's own, so that only its launcher is ever ended.
launcher="Launcher-${work##*/}"
make_program_folder "$stick/$launcher"
for name in Alpha Beta Rec; do
  mkdir -p "$stick/Apps/$name"
  cp "$tests_bin/start_recorder.exe" "$stick/Apps/$name/${name,,}.exe"
done
folder="$stick/$launcher"
write_settings "$folder" "$OLD:\\Apps" english.lng \
  "Alpha=$OLD:\\Apps\\Alpha\\alpha.exe|icons/Alpha.png" \
  "Beta=$OLD:\\Apps\\Beta\\beta.exe|icons/Beta.png" \
  "Rec=$OLD:\\Apps\\Rec\\rec.exe|icons/Rec.png"
# The executables' names were read on E: already: no save after the show
# but the Rename's own writes programs.txt.
printf '%s\targuments=--kept "a b"\tpin=1\tversion=read\r\n%s\targuments=-b\tpin=2\tversion=read\r\n%s\tversion=read\r\n' \
  "$OLD:\\Apps\\Rec\\rec.exe" "$OLD:\\Apps\\Beta\\beta.exe" "$OLD:\\Apps\\Alpha\\alpha.exe" >"$folder/programs.txt"
printf '%s:\r\n' "$OLD" >"$folder/drive.txt"
title=$(lang_text "$folder" TITLE)

cleanup_steps+=('pkill -f "^[A-Z]:.$launcher.TrayLauncher.exe"')

# starts_with STEM N TEXT: the recorder STEM was started N times, the last
# time with TEXT on its command line after the program.
starts_with() {
  local file="$stick/Apps/${1^}/start-$1.txt"
  [ "$(grep -c '^cmd=' "$file" 2>/dev/null)" = "$2" ] && grep '^cmd=' "$file" | tail -n 1 | tr -d '\r' | grep -qF -- "$3"
}
last_start() { grep '^cmd=' "$stick/Apps/${1^}/start-$1.txt" 2>/dev/null | tail -n 1 | tr -d '\r'; }

# starts_kept LETTER N: the pinned Rec and Beta, the first two rows, each
# start (for the N-th time) with their kept arguments.
starts_kept() {
  client_click "$title" "$row_x" "$(row_y 1)" 1 2
  wait_until 20 starts_with rec "$2" '--kept "a b"' || fail "from $1: Rec started without its arguments: $(last_start rec)"
  client_click "$title" "$row_x" "$(row_y 2)" 1 2
  wait_until 20 starts_with beta "$2" '-b' || fail "from $1: Beta started without its arguments: $(last_start beta)"
}

# run_from LETTER N LAST: from LETTER the pinned Rec and Beta lead, then
# LAST, and start with their arguments.
run_from() {
  start_from "$1"
  show_window
  expect_rows "the empty query from $1:" Rec Beta "$3"
  starts_kept "$1" "$2"
}

# saved_on LETTER: settings.ini and programs.txt hold the stick's paths on
# LETTER, and drive.txt says LETTER.
saved_on() {
  grep -qF "Zed=$1:\\Apps\\Alpha\\alpha.exe|" "$folder/settings.ini" &&
    grep -qF "$1:\\Apps\\Rec\\rec.exe	arguments=--kept \"a b\"	pin=1" "$folder/programs.txt" &&
    grep -qF "$1:\\Apps\\Beta\\beta.exe	" "$folder/programs.txt" &&
    ! grep -qF "$OLD:\\" "$folder/programs.txt" &&
    [ "$(tr -d '\r' <"$folder/drive.txt")" = "$1:" ]
}

plug_in "$new"
start_from "$NEW"
show_window
expect_rows "the empty query from $NEW:" Rec Beta Alpha

# Rename, the third item from the end of Alpha's menu, then a new name.
xdotool type --delay 40 alpha
expect_rows "typing alpha" Alpha
xdotool key Menu
wait_until 10 menu_has Rename || fail "the menu of Alpha has no Rename"
xdotool key --delay 40 End Up Up Return
rename_box() { reader tree "$title" | grep -qF "$(printf 'text\tRename\tAlpha')"; }
wait_until 10 rename_box || fail "Rename opened no box"
xdotool type --delay 40 Zed
xdotool key Return
wait_until 20 saved_on "$NEW" || fail "the Rename on $NEW: did not save every file there:
$(cat "$folder/settings.ini" "$folder/programs.txt" "$folder/drive.txt")"
# The query erased: typing gives the search box the caret again (with the
# query selected, when it had lost it), and the keys erase what is left.
xdotool type --delay 40 x
xdotool key --delay 30 End $(printf 'BackSpace %.0s' $(seq 1 8))
expect_rows "the empty query after the Rename" Rec Beta Zed
starts_kept "$NEW" 1
stop_stick_launcher

run_from "$NEW" 2 Zed
stop_stick_launcher

plug_in "$old"
run_from "$OLD" 3 Zed
stop_stick_launcher
echo "stick records test passed"
