#!/usr/bin/env bash
# The launcher on a desktop with a window manager (openbox), driven the way a
# user drives it:
#   - the close button of the window's frame hides the window; the program
#     runs on and its tray icon shows the window again;
#   - after a double-click on the tray icon, and after the hotkey, typing
#     without a click first searches, and Enter starts the first row;
#   - the hotkey, "bet" and Enter sent in one burst, ten times in a row,
#     start Beta ten times: no key is lost to the window that had the
#     keyboard before the launcher came to the front, and none comes out of
#     order. The keys follow each other 15 ms apart, the first one 15 ms
#     after the hotkey (without the launcher's catching, 3 in 10 such bursts
#     were lost). Closer keys are caught too, but not always: a key typed
#     before the hotkey has reached the program (while it wakes up) is
#     beyond reach of anything that does not watch the keyboard while the
#     window is hidden, which the launcher never does, and keys 5 ms apart
#     can come out of order when the keyboard moves to the window in the
#     middle of them (src/desktop/early_keys.h).
# The list holds Alphabet and Beta: "bet" finds Beta first (a prefix match)
# and Alphabet after it (anywhere in the name).
# Usage: window_manager_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"

start_window_manager

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
for name in Alphabet Beta; do
  mkdir -p "$apps/$name"
  cp "$tests_bin/marker_program.exe" "$apps/$name/$name.exe"
done
write_settings "$prog" "$(winpath "$apps")" english.lng \
  "Alphabet=$(winpath "$apps/Alphabet/Alphabet.exe")|icons/Alphabet.png" \
  "Beta=$(winpath "$apps/Beta/Beta.exe")|icons/Beta.png"
title=$(lang_text "$prog" TITLE)
beta_started="$apps/Beta/started-Beta.txt"
alphabet_started="$apps/Alphabet/started-Alphabet.txt"

in_front() { [ "$(window_state "$title" | cut -d' ' -f3)" = 1 ]; }
# hide_with_escape: Esc empties the query, a second Esc hides the window.
hide_with_escape() {
  xdotool key --delay 60 Escape Escape
  wait_until 10 window_hidden "$title" || fail "$1: Esc, Esc did not hide the window"
}

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"

# --- The frame's close button ---
tray_double_click
wait_until 20 window_visible "$title" || fail "a double-click on the tray icon did not show the window"
wait_until 10 x_window_shown "$title" || fail "the window is not on the screen"
frame_close "$title"
wait_until 10 window_hidden "$title" || fail "the close button did not hide the window"
[ ! -f "$prog/exit-code" ] || fail "the close button ended the program"
icon_present "$title" || fail "the tray icon went with the window"

# --- Typing without a click, after a double-click on the tray icon ---
tray_double_click
wait_until 20 window_visible "$title" || fail "the tray icon did not show the window again"
wait_until 10 in_front || fail "the window shown from the tray is not in front"
xdotool type --delay 40 bet
xdotool key Return
wait_until 20 started_times "$beta_started" 1 || fail "typed after a tray double-click: Beta started $(starts "$beta_started") times"
hide_with_escape "after the tray"

# --- Typing without a click, after the hotkey ---
focus_elsewhere
xdotool key ctrl+alt+space
wait_until 20 window_visible "$title" || fail "the hotkey did not show the window"
wait_until 10 in_front || fail "the window shown by the hotkey is not in front"
xdotool type --delay 40 bet
xdotool key Return
wait_until 20 started_times "$beta_started" 2 || fail "typed after the hotkey: Beta started $(starts "$beta_started") times"
hide_with_escape "after the hotkey"

# --- Hotkey, "bet" and Enter in one burst, ten times ---
for round in $(seq 1 10); do
  focus_elsewhere
  xdotool key --delay 15 ctrl+alt+space b e t Return
  wait_until 20 started_times "$beta_started" $((round + 2)) ||
    fail "round $round: Beta started $(($(starts "$beta_started") - 2)) times in $round rounds"
  wait_until 10 in_front || fail "round $round: the window is not in front"
  hide_with_escape "round $round"
done
[ "$(starts "$alphabet_started")" = 0 ] || fail "Alphabet was started $(starts "$alphabet_started") times"
echo "hotkey, bet, Enter 15 ms apart: Beta started 10 times in 10 rounds"

echo "window manager test passed"
