#!/usr/bin/env bash
# WM_QUIT, as a task manager posts it to end a program, ends the real
# launcher under Wine the way Exit does (exit code 0, no window and no tray
# icon left), whatever state its window is in: never made, shown, or hidden
# but still made.
# Usage: quit_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"

prog="$work/prog"
make_program_folder "$prog"
mkdir -p "$work/apps"
write_settings "$prog" "$(winpath "$work/apps")" english.lng "X=$(winpath "$work/x.exe")|icons/X.png"
title=$(lang_text "$prog" TITLE)
unmade() { [ "$(window_state "$title" | cut -d' ' -f8)" = unmade ]; }
made_and_hidden() { window_hidden "$title" && ! unmade; }

quit_and_check() { # quit_and_check WHAT
  probe quit "$title" >/dev/null
  [ "$(wait_exit "$prog" 20)" = 0 ] || fail "$1: WM_QUIT ended the launcher with code $(cat "$prog/exit-code")"
  no_window "$title" || fail "$1: a window titled '$title' is left"
  wait_until 10 tray_hidden || fail "$1: the tray icon is left"
}

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
unmade || fail "the window was made before it was shown: $(window_state "$title")"
quit_and_check "never shown"

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
tray_double_click
wait_until 20 window_visible "$title" || fail "a double-click on the tray icon did not show the window"
quit_and_check "shown"

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
tray_double_click
wait_until 20 window_visible "$title" || fail "a double-click on the tray icon did not show the window"
probe close "$title" >/dev/null
wait_until 10 made_and_hidden || fail "the close command did not hide the window: $(window_state "$title")"
quit_and_check "hidden"
echo "quit test passed"
