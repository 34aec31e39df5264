#!/usr/bin/env bash
# Files dropped onto the window, on the real program under Wine. The drop
# comes as from a file manager on the desktop: through the X server's drag
# and drop protocol (xdnd_drop.c, a native X11 program built here), which
# Wine hands on to the window as WM_DROPFILES with the drop's point.
#   - files dropped onto a row start that row's program with their paths,
#     each quoted, after its kept arguments, in its own folder; a drive root
#     (Wine's Z:\) with its backslash doubled before the closing quote;
#   - a program dropped onto the list below the rows is added as Add
#     application adds one, with its icon, and saved; one already listed is
#     refused with the same warning; a file that is no program does nothing;
#   - a drop onto the search box does nothing.
# It runs under a window manager (openbox), as on a desktop.
# Usage: file_drop_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager
dropper="$work/xdnd_drop"
clang -O1 -o "$dropper" "$here/xdnd_drop.c" -lX11 || fail "cannot build xdnd_drop"

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
for name in Rec Other; do
  mkdir -p "$apps/$name"
  cp "$tests_bin/start_recorder.exe" "$apps/$name/$name.exe"
done
mkdir -p "$work/files" "$work/elsewhere"
echo one >"$work/files/a b.txt"
echo two >"$work/files/c.txt"
cp "$tests_bin/marker_program.exe" "$work/elsewhere/Dropped.exe"
write_settings "$prog" "$(winpath "$apps")" english.lng \
  "Other=$(winpath "$apps/Other/Other.exe")|icons/Other.png" \
  "Rec=$(winpath "$apps/Rec/Rec.exe")|icons/Rec.png"
printf '%s\targuments=--kept\r\n' "$(winpath "$apps/Rec/Rec.exe")" >"$prog/programs.txt"
settings="$prog/settings.ini"
title=$(lang_text "$prog" TITLE)
caption=$(lang_text "$prog" WARNING)
record="$apps/Rec/start-Rec.txt"

starts() { if [ -f "$record" ]; then grep -c '^dir=' "$record"; else echo 0; fi; }
started_times() { [ "$(starts)" = "$1" ]; }
field() { grep "^$1=" "$record" | tail -n 1 | cut -d= -f2- | tr -d '\r'; }
# drop_at X Y PATH...: drops the files at client point X Y of the window.
drop_at() {
  local x=$1 y=$2
  shift 2
  set -- "$x" "$y" $(window_origin "$title") "$@"
  local wx=$3 wy=$4
  shift 4
  "$dropper" "$(shown_window "$title")" $((wx + x)) $((wy + y)) "$@" || fail "the window did not take the drop of $*"
}

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
tray_double_click
wait_until 10 window_visible "$title" || fail "the tray icon did not show the window"
wait_until 10 rows_shown 2 || fail "the two rows are not shown"

# --- Onto a row: its program started with the files ---
drop_at "$row_x" "$(row_y 2)" "$work/files/a b.txt" "$work/files/c.txt"
wait_until 20 started_times 1 || fail "files dropped onto Rec's row did not start it"
[ "$(field dir)" = "$(winpath "$apps/Rec")" ] || fail "the drop started Rec in '$(field dir)'"
cmd=$(field cmd)
expected=" --kept \"$(winpath "$work/files/a b.txt")\" \"$(winpath "$work/files/c.txt")\""
[[ "$cmd" == *"Rec.exe"*"$expected" ]] || fail "Rec was started as '$cmd', not with$expected"
[ ! -f "$apps/Other/start-Other.txt" ] || fail "the drop started Other too"

# A drive root ends in a backslash, which before the closing quote is
# doubled: the program reads it back whole, not glued to the next path.
drop_at "$row_x" "$(row_y 2)" / "$work/files/c.txt"
wait_until 20 started_times 2 || fail "a drive root dropped onto Rec's row did not start it"
expected=" --kept \"Z:\\\\\" \"$(winpath "$work/files/c.txt")\""
[[ "$(field cmd)" == *"Rec.exe"*"$expected" ]] || fail "Rec was started as '$(field cmd)', not with$expected"

# --- Below the rows: programs added, others ignored ---
below_rows=$(($(row_y 2) + 150))
before=$(md5sum <"$settings")
drop_at "$row_x" "$below_rows" "$work/files/c.txt"
drop_at 200 88 "$work/elsewhere/Dropped.exe" # the search box
# The next drop shows both came and went: it is taken after them.
drop_at "$row_x" "$below_rows" "$work/elsewhere/Dropped.exe" "$work/files/a b.txt"
wait_until 20 file_has "$settings" "^Dropped=" || fail "a program dropped below the rows was not added"
grep -qF "Dropped=$(winpath "$work/elsewhere/Dropped.exe")|icons/Dropped.png" "$settings" ||
  fail "the dropped program is saved as: $(grep Dropped "$settings")"
[ "$(grep -c '^Dropped=' "$settings")" = 1 ] || fail "the drop onto the search box added it too"
wait_until 10 test -s "$prog/icons/Dropped.png" || fail "the added program has no icon"
wait_until 10 rows_shown 3 || fail "the added program is not listed"
started_times 2 || fail "a drop below the rows started a program"

# --- A program already listed: the warning of Add application ---
before=$(md5sum <"$settings")
drop_at "$row_x" "$(($(row_y 3) + 100))" "$apps/Other/Other.exe"
wait_until 20 x_window_shown "$caption" || fail "dropping a listed program gave no warning"
probe texts "$caption" | grep -qF -- "$(lang_text "$prog" ALREADY_EXISTS_MSG)" ||
  fail "the warning says: $(probe texts "$caption")"
focus_dialog "$caption"
xdotool key Return
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^$caption\$'" || fail "the warning did not close"
[ "$(md5sum <"$settings")" = "$before" ] || fail "the refused drop changed settings.ini"
echo "file drop test passed"
