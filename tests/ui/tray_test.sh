#!/usr/bin/env bash
# The tray icon as a user meets it, on the real program under Wine:
#   - a single click does nothing; a double-click shows the window at the
#     bottom right of the screen, 500 x 700, topmost, with the focus;
#   - Alt+F4 and the close button of the window's frame only hide it, and
#     the icon stays;
#   - a moved and resized window comes back at the fixed place and size;
#   - the right-click menu reads Show above Exit in the current language, and
#     Show shows the window;
#   - a taskbar created anew (Explorer restarted) gets the icon back;
#   - Exit ends the process with exit code 0 and the icon goes away.
# It runs under a window manager (openbox), as on a desktop: the window gets
# the keyboard when it is shown, and has a frame with a close button.
# Usage: tray_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
make_program_folder "$prog"
mkdir -p "$work/apps/Tool"
cp "$exe" "$work/apps/Tool/tool.exe"
write_settings "$prog" "$(winpath "$work/apps")" english.lng "Tool=$(winpath "$work/apps/Tool/tool.exe")|icons/Tool.png"
title=$(lang_text "$prog" TITLE)
screen_w=$(xwininfo -root | awk '/Width/ {print $NF}')
screen_h=$(xwininfo -root | awk '/Height/ {print $NF}')
# With no taskbar or docked bar the work area is the whole screen: the
# window's corner 10 px left of and 20 px above the screen's (the place and
# size are the Windows window's, frame included).
expected_place="$((screen_w - 510)) $((screen_h - 720)) 500 700"

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
window_hidden "$title" || fail "the window is not hidden at start"

# A single click does nothing (a double-click would be answered well inside
# the time the check below waits).
tray_click 1 1
if wait_until 2 window_visible "$title"; then fail "a single click showed the window"; fi

# Double-click: shown at the fixed place, on top, with the focus.
tray_double_click
wait_until 10 window_visible "$title" || fail "a double-click did not show the window"
read -r visible topmost foreground x y w h <<<"$(window_state "$title")"
[ "$x $y $w $h" = "$expected_place" ] || fail "shown at $x $y ${w}x$h, expected $expected_place"
[ "$topmost" = 1 ] || fail "the window is not topmost"
[ "$foreground" = 1 ] || fail "the window does not have the focus"
x_window_shown "$title" || fail "no X window is mapped for the shown window"

# Alt+F4 hides; the icon stays. No click first: the shown window has the
# keyboard.
wait_until 10 bash -c "[ \"\$(xdotool getwindowfocus)\" = $(shown_window "$title") ]" ||
  fail "the shown window does not have the X keyboard focus"
xdotool key alt+F4
wait_until 10 window_hidden "$title" || fail "Alt+F4 did not hide the window"
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^$title\$'" || fail "the X window is still mapped"
icon_present "$title" || fail "the tray icon went away with the window"
[ ! -f "$prog/exit-code" ] || fail "Alt+F4 ended the program"

# Moved and resized, closed with the frame's close button, shown again from
# the menu: back at the fixed place and size.
tray_double_click
wait_until 10 window_visible "$title" || fail "the window did not come back"
probe move "$title" 100 120 300 200
read -r _ _ _ x y w h <<<"$(window_state "$title")"
[ "$x $y $w $h" = "100 120 300 200" ] || fail "the move did not take: $x $y ${w}x$h"
# Its client area on the screen, inside the frame, before the button is sought.
moved_on_screen() { set -- $(window_origin "$title") && (($1 >= 100 && $1 < 120 && $2 >= 120 && $2 < 170)); }
wait_until 10 moved_on_screen || fail "the moved window is not drawn at its new place"
frame_close "$title"
wait_until 10 window_hidden "$title" || fail "the close button did not hide the window"
icon_present "$title" || fail "the tray icon went away with the window"

# The menu: Show, Start with Windows (not checked: this copy has no entry),
# Settings, Exit, in English as the settings say.
menu=$(tray_menu_items "$title")
expected_items="$(lang_text "$prog" TRAY_SHOW)
$(lang_text "$prog" TRAY_STARTUP)
$(lang_text "$prog" TRAY_SETTINGS)
$(lang_text "$prog" TRAY_EXIT)"
[ "$menu" = "$expected_items" ] || fail "the menu reads '$menu', expected '$expected_items'"
menu_choose 1 4
wait_until 10 window_visible "$title" || fail "Show did not show the window"
read -r _ _ _ x y w h <<<"$(window_state "$title")"
[ "$x $y $w $h" = "$expected_place" ] || fail "shown at $x $y ${w}x$h after a move, expected $expected_place"

# A new taskbar (Explorer restarted) brings a lost icon back.
probe delete-icon "$title"
wait_until 10 icon_absent "$title" || fail "the icon did not go away"
probe taskbar-created
wait_until 10 icon_present "$title" || fail "the icon did not come back for a new taskbar"
wait_until 10 tray_shown || fail "the tray shows no icon"

# Exit from the menu, with the window visible: exit code 0, no icon.
tray_right_click
menu_choose 4 4
[ "$(wait_exit "$prog" 20)" = 0 ] || fail "Exit ended the program with code $(cat "$prog/exit-code")"
wait_until 10 tray_hidden || fail "the tray icon stayed after Exit"
echo "tray test passed"
