#!/usr/bin/env bash
# Back from sleep, a session unlocked or switched back to, and a change of
# the displays, on the real program under Wine. Wine never sends these
# itself, so win_probe sends the launcher's windows what Windows sends then:
#   - each of them adds the tray icon again when it was removed meanwhile;
#   - a hotkey that another program held when the launcher started is taken
#     once that program has let it go and the session comes back: the hotkey
#     then shows the window;
#   - a shown window moved off the screen, or partly off it, is placed again
#     where a show places it; one the user moved elsewhere on the screen
#     stays where it is.
# What a real monitor unplugged changes (the monitor's DPI, a second monitor
# gone) Wine cannot show: the unit tests of desktop/system_events.h cover the
# decisions. It runs under a window manager (openbox), as on a desktop.
# Usage: system_events_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

apps="$work/apps"
mkdir -p "$apps/Tool"
cp "$tests_bin/marker_program.exe" "$apps/Tool/tool.exe"
screen_w=$(xwininfo -root | awk '/Width/ {print $NF}')
screen_h=$(xwininfo -root | awk '/Height/ {print $NF}')
expected_place="$((screen_w - 510)) $((screen_h - 720)) 500 700"

# --- Start while another program holds Ctrl+Alt+Space ---
holder_log="$work/holder.log"
cleanup_steps+=('touch "$work/release"')
"$wine_run" "$probe_exe" hold-hotkey 3 32 "$(winpath "$work/release")" 2>/dev/null | sed -u 's/\r$//' >"$holder_log" &
holder=$! # the pipeline ends when the holder does
holder_gone() { ! kill -0 "$holder" 2>/dev/null; }
wait_until 20 grep -q held "$holder_log" || fail "the other program could not take Ctrl+Alt+Space: $(cat "$holder_log")"
prog="$work/prog"
make_program_folder "$prog"
write_settings "$prog" "$(winpath "$apps")" english.lng "Tool=$(winpath "$apps/Tool/tool.exe")|icons/Tool.png"
title=$(lang_text "$prog" TITLE)
taken_text=$(lang_text "$prog" HOTKEY_TAKEN)
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
balloon_says() { probe balloons | grep -qFx -- "$taken_text"; }
# The balloon tells that the launcher tried and found the hotkey taken.
wait_until 20 balloon_says || fail "no balloon reads '$taken_text'; balloons: '$(probe balloons)'"
touch "$work/release"
wait_until 10 holder_gone || fail "the other program did not let the hotkey go"

# --- Each return adds a missing tray icon again ---
for event in resume wake unlock switch-back display; do
  probe delete-icon "$title" >/dev/null
  wait_until 10 icon_absent "$title" || fail "$event: the icon could not be removed"
  probe system-event "$title" "$event" >/dev/null
  wait_until 10 icon_present "$title" || fail "$event: the tray icon did not come back"
done

# --- The hotkey let go by the other program is taken after an unlock ---
# The returns above already took it; the press shows what a user gets.
press_hotkey() {
  xdotool windowactivate --sync "$(tray_window)" 2>/dev/null || xdotool windowfocus --sync "$(tray_window)"
  xdotool key ctrl+alt+space
}
press_hotkey
wait_until 10 window_visible "$title" || fail "Ctrl+Alt+Space, let go by the other program, did not show the window"

# told EVENT: sends EVENT and waits until the launcher has handled it: the
# icon removed before it is back afterwards, the last thing the launcher
# does for such an event.
told() {
  probe delete-icon "$title" >/dev/null
  wait_until 10 icon_absent "$title" || fail "$1: the icon could not be removed"
  probe system-event "$title" "$1" >/dev/null
  wait_until 10 icon_present "$title" || fail "$1: the tray icon did not come back"
}
place_of() { window_state "$title" | cut -d' ' -f4-7; }
placed_at() { [ "$(place_of)" = "$1" ]; }

# --- A window on the screen where the user put it stays there ---
probe move "$title" 100 80 500 700 >/dev/null
wait_until 10 placed_at "100 80 500 700" || fail "the window could not be moved: at $(place_of)"
told display
placed_at "100 80 500 700" || fail "a window wholly on the screen was moved to $(place_of)"

# --- Off the screen, or partly off it: placed again ---
for off in "$((screen_w + 300)) 80" "$((screen_w - 200)) 80" "100 $((screen_h - 300))"; do
  probe move "$title" $off 500 700 >/dev/null
  wait_until 10 placed_at "$off 500 700" || fail "the window could not be moved to $off: at $(place_of)"
  told display
  wait_until 10 placed_at "$expected_place" || fail "moved to $off, the window was left at $(place_of)"
done
# After a resume as well.
probe move "$title" "$((screen_w + 300))" 80 500 700 >/dev/null
told resume
wait_until 10 placed_at "$expected_place" || fail "after a resume the window was left at $(place_of)"
window_visible "$title" || fail "placing the window again hid it"
[ ! -f "$prog/exit-code" ] || fail "the launcher ended"
echo "system events test passed"
