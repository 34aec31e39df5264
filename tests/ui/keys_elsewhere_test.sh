#!/usr/bin/env bash
# Keys go where the user types them, and a started program is not left under
# the launcher. On the real program under Wine, under openbox (a shown window
# gets the keyboard without a click). First, Second and Passive are copies of
# typing_probe, each writing down what it gets; Passive hands a second start
# to its running copy and does not come to the front.
#   - the launcher's folder picker open behind First (a first use), the
#     hotkey and "abc" typed over First, then a click into Second: the window
#     cannot come while the picker is open, nothing is caught, First gets
#     "abc" and Second gets none of it;
#   - the launcher's window up (the hotkey over First), a click back into
#     First and "xyz" typed at once: First gets every key and the search box
#     none of them;
#   - Passive's window open where the launcher's window comes up, and
#     Passive started from the launcher: Passive's window is above the
#     launcher's afterwards (or the launcher's is hidden).
# Usage: keys_elsewhere_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

apps="$work/apps"
for name in First Second Passive; do
  mkdir -p "$apps/$name"
  cp "$tests_bin/typing_probe.exe" "$apps/$name/$name.exe"
done
typed() { cat "$apps/$1/typed-$1.txt" 2>/dev/null || true; }
typed_is() { [ "$(typed "$1")" = "$2" ]; }
typed_any() { [ -n "$(typed "$1")" ]; }
in_front() { [ "$(window_state "$1" | cut -d' ' -f3)" = 1 ]; }
keyboard_at() { in_front "$1" && [ "$(xdotool getwindowfocus)" = "$(shown_window "$1")" ]; }
# open_program NAME LEFT TOP: starts NAME's window there, with the keyboard.
open_program() {
  rm -f "$apps/$1/typed-$1.txt"
  "$wine_run" "$apps/$1/$1.exe" "$2" "$3" >/dev/null 2>&1 &
  cleanup_steps+=("probe close $1 >/dev/null")
  wait_until 20 x_window_shown "$1" || fail "$1 did not start"
  give_keyboard "$1"
}
give_keyboard() {
  wait_until 5 keyboard_at "$1" || xdotool windowactivate --sync "$(shown_window "$1")"
  wait_until 10 keyboard_at "$1" || fail "$1 did not get the keyboard"
}
close_program() {
  probe close "$1" >/dev/null
  wait_until 10 no_window "$1" || fail "$1 did not close"
}
# click_program NAME: a click into the middle of NAME's window, from X.
click_program() {
  local id
  id=$(shown_window "$1")
  set -- $(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width/ {w=$NF} /Height/ {h=$NF} END {print x + int(w / 2), y + int(h / 2)}')
  xdotool mousemove "$1" "$2" click 1
}
query_is() {
  [ "$("$wine_run" "$tests_bin/reader_client.exe" tree "$title" 2>/dev/null | tr -d '\r' |
    awk -F'\t' '$2 == "text" {print $4; exit}')" = "$1" ]
}

# --- The picker open behind First: nothing is caught ---
asking="$work/asking"
make_program_folder "$asking"
printf '[Settings]\r\nLangFile=english.lng\r\n\r\n[Apps]\r\n\r\n[Hidden]\r\n' >"$asking/settings.ini"
title=$(lang_text "$asking" TITLE)
start_launcher "$asking"
wait_until 30 x_window_shown "Select Folder" || fail "no folder picker at a first use"
open_program Second 60 560
open_program First 60 60
xdotool key ctrl+alt+space
xdotool type --delay 15 abc
click_program Second
wait_until 10 keyboard_at Second || fail "the click did not give Second the keyboard"
# The old launcher typed its caught keys into whatever was in front two
# seconds after the hotkey: half as long again is waited for that.
if wait_until 3 typed_any Second; then fail "Second got '$(typed Second)' of the keys typed over First"; fi
wait_until 10 typed_is First abc || fail "First got '$(typed First)' of the keys typed after the hotkey, not 'abc'"
x_window_shown "Select Folder" || fail "the picker closed"
stop_launcher "$asking"
close_program First
close_program Second

# --- The window up, a click back into First: the keys are First's ---
prog="$work/prog"
make_program_folder "$prog"
write_settings "$prog" "$(winpath "$apps")" english.lng \
  "Passive=$(winpath "$apps/Passive/Passive.exe")|icons/Passive.png"
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
open_program First 60 60
xdotool key ctrl+alt+space
# Wine makes the window the foreground at once, but openbox maps it and gives
# it the X focus (WM_TAKE_FOCUS, which Wine turns into the foreground again)
# only when it gets to it: a click before that is followed by openbox's focus
# change, and First loses the keyboard the click gave it. The show is over
# once the window has both.
wait_until 10 keyboard_at "$title" || fail "the hotkey did not bring the window to the front with the keyboard"
click_program First
# Keys typed before the click has moved the keyboard are the launcher's by
# right; the test is about the keys typed once First has it.
wait_until 10 keyboard_at First || fail "the click did not give First the keyboard"
xdotool type --delay 15 xyz
wait_until 10 typed_is First xyz || fail "First got '$(typed First)' of the keys typed after the click, not 'xyz'"
query_is "" || fail "keys typed into First after the click reached the search box"
close_program First
probe close "$title" >/dev/null
wait_until 10 window_hidden "$title" || fail "the close command did not hide the window"

# --- A passive running copy started: not under the launcher ---
open_program Passive 700 400
show_window
xdotool type --delay 15 passive
wait_until 10 query_is passive || fail "typing passive did not search for it"
xdotool key Return
wait_until 20 started_times "$apps/Passive/started-Passive.txt" 2 || fail "Passive was not started again"
passive_on_top() { [[ "$(probe above Passive "$title")" =~ ^(above|hidden)$ ]]; }
wait_until 10 passive_on_top || fail "after its start Passive is $(probe above Passive "$title") the launcher's window"
close_program Passive
echo "keys elsewhere test passed"
