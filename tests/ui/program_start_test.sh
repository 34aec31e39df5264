#!/usr/bin/env bash
# How programs are started, on the real program under Wine. The list holds
# Rec and Other, copies of start_recorder (which writes down its working
# folder, its command line and a few variables), and Gone, whose program does
# not exist.
#   - Enter, a double-click, Run as administrator and Run as another user
#     start the program in its own folder (Wine starts it for any verb and
#     shows neither the elevation nor the account prompt);
#   - once a program is started the window is no longer topmost, and the
#     next show makes it topmost again; a start that failed (Gone's warning)
#     leaves it topmost;
#   - "Arguments…" opens a box (read by a screen reader) that keeps
#     arguments for Rec in programs.txt; "rec -- typed"
#     starts it with the kept arguments and then the typed ones, exactly as
#     written; the pick is remembered under "rec";
#   - a variable added to HKCU\Environment reaches no start until Windows
#     announces the change (WM_SETTINGCHANGE "Environment"); the next start
#     then sees it, and no longer sees a variable the launcher was started
#     with that the stored environment lacks. (Wine 8's CreateEnvironmentBlock
#     does not join the user's Path to the system's as Windows does, so that
#     is shown by the unit table only.)
# It runs under a window manager (openbox), as on a desktop: the shown window
# has the keyboard without a click.
# Usage: program_start_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
for name in Rec Other; do
  mkdir -p "$apps/$name"
  cp "$tests_bin/start_recorder.exe" "$apps/$name/$name.exe"
done
# Outside the chosen folder: the folder's own rules would drop an entry of a
# subfolder that is gone.
gone=$(winpath "$work/elsewhere/Gone/Gone.exe")
write_settings "$prog" "$(winpath "$apps")" english.lng \
  "Gone=$gone|icons/Gone.png" \
  "Other=$(winpath "$apps/Other/Other.exe")|icons/Other.png" \
  "Rec=$(winpath "$apps/Rec/Rec.exe")|icons/Rec.png"
title=$(lang_text "$prog" TITLE)
caption=$(lang_text "$prog" WARNING)
record="$apps/Rec/start-Rec.txt"
rec_folder=$(winpath "$apps/Rec")

# The stored environment of the test's prefix: a value of this run only,
# taken out again at the end.
value="fresh-$$-$RANDOM"
reg delete 'HKCU\Environment' /v LAUNCHER_TEST_VAR /f >/dev/null
cleanup_steps+=("reg delete 'HKCU\\Environment' /v LAUNCHER_TEST_VAR /f >/dev/null")

# starts: how many times Rec was started; field NAME: its value at the last start.
starts() { if [ -f "$record" ]; then grep -c '^dir=' "$record"; else echo 0; fi; }
started_times() { [ "$(starts)" = "$1" ]; }
field() { grep "^$1=" "$record" | tail -n 1 | cut -d= -f2- | tr -d '\r'; }

reader() { "$wine_run" "$tests_bin/reader_client.exe" "$@" 2>/dev/null | tr -d '\r' || true; }
arguments_box() { reader tree "$title" | grep -qxF -- "1$(printf '\t')text$(printf '\t')Arguments…$(printf '\t')$1$(printf '\t\t')focusable focused"; }
window_field() { window_state "$title" | cut -d' ' -f"$1"; }
topmost() { [ "$(window_field 2)" = 1 ]; }
not_topmost() { [ "$(window_field 2)" = 0 ]; }
window_in_front() { [ "$(window_field 3)" = 1 ]; }
keys() { xdotool key --delay 40 "$@"; }
# show: the window hidden (as its close button does) and shown again from
# the tray, topmost, with the keyboard.
show() {
  if window_visible "$title"; then
    probe close "$title" >/dev/null
    wait_until 10 window_hidden "$title" || fail "the window did not hide"
  fi
  tray_double_click
  wait_until 10 window_visible "$title" || fail "the tray icon did not show the window"
  wait_until 10 topmost || fail "the shown window is not topmost: $(window_state "$title")"
  wait_until 10 has_keyboard || fail "the shown window does not have the keyboard"
}
set_query() { # the caret is in the search box: its text replaced
  keys End $(printf 'BackSpace %.0s' $(seq 1 40))
  xdotool type --delay 30 -- "$1"
}
# started_from N HOW: the Nth start of Rec came, in its own folder, from HOW;
# the window then stepped back from topmost.
started_from() {
  wait_until 20 started_times "$1" || fail "$2 did not start Rec (started $(starts) times, wanted $1)"
  [ "$(field dir)" = "$rec_folder" ] || fail "$2 started Rec in '$(field dir)', not its own folder $rec_folder"
  wait_until 10 not_topmost || fail "after $2 the window is still topmost: $(window_state "$title")"
  window_visible "$title" || fail "after $2 the window is gone"
}

export LAUNCHER_GONE_VAR=present # the launcher starts with it; the stored environment lacks it
start_launcher "$prog"
unset LAUNCHER_GONE_VAR
wait_until 30 icon_present "$title" || fail "no tray icon"

# --- Enter, a double-click, Run as administrator, Run as another user ---
show
set_query rec
keys Return
started_from 1 Enter
[ "$(field gone)" = present ] || fail "the launcher's own variable did not reach the program: '$(field gone)'"
[ "$(field var)" = "" ] || fail "LAUNCHER_TEST_VAR was set before it was stored: '$(field var)'"
show
client_click "$title" "$row_x" "$(row_y 1)" 1 2
started_from 2 "a double-click"
show
keys shift+F10 Down Down Down Return
started_from 3 "Run as administrator"
show
keys shift+F10 Down Down Down Down Return
started_from 4 "Run as another user"

# --- A start that fails leaves the window topmost ---
show
set_query gone
keys Return
wait_until 20 x_window_shown "$caption" || fail "Enter on Gone showed no warning"
focus_dialog "$caption"
xdotool key Return
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^$caption\$'" || fail "the warning did not close"
topmost || fail "a failed start took the window from topmost: $(window_state "$title")"

# --- Kept and typed arguments ---
kept='--kept "a b"'
set_query rec
wait_until 10 has_keyboard || fail "the window lost the keyboard"
keys shift+F10 Down Down Down Down Down Return
# The box opens in a later frame with the caret in it; a screen reader reads
# it as a focused edit box named "Arguments…" holding what is typed.
wait_until 10 arguments_box "" || fail "Arguments… opened no box: $(reader tree "$title" | grep -a text)"
xdotool type --delay 30 -- "$kept"
wait_until 10 arguments_box "$kept" || fail "the box does not hold '$kept': $(reader tree "$title" | grep -a text)"
keys Return
wait_until 10 file_has "$prog/programs.txt" "arguments=--kept \"a b\"" ||
  fail "the kept arguments were not saved: $(cat "$prog/programs.txt" 2>/dev/null)"
grep -qF "$(winpath "$apps/Rec/Rec.exe")" "$prog/programs.txt" || fail "the arguments are not kept for Rec"
set_query 'rec -- typed  "x y"'
keys Return
started_from 5 "Enter with typed arguments"
cmd=$(field cmd)
[[ "$cmd" == *"Rec.exe"*' --kept "a b" typed  "x y"' ]] || fail "Rec was started as '$cmd'"
grep -qP '^rec\t' "$prog/searches.txt" || fail "the pick was not remembered under 'rec': $(cat "$prog/searches.txt")"
! grep -q -- '--' "$prog/searches.txt" || fail "the typed arguments went into the remembered query"

# --- A fresh environment ---
reg add 'HKCU\Environment' /v LAUNCHER_TEST_VAR /d "$value" /f >/dev/null
show
set_query rec
keys Return
started_from 6 "Enter before the announcement"
[ "$(field var)" = "" ] || fail "the variable arrived before Windows announced it: '$(field var)'"
probe setting-change Environment >/dev/null
show
keys Return
started_from 7 "Enter after the announcement"
[ "$(field var)" = "$value" ] || fail "the announced variable did not reach the next start: '$(field var)'"
[ "$(field gone)" = "" ] || fail "a variable the stored environment lacks was kept: '$(field gone)'"
echo "program start test passed"
