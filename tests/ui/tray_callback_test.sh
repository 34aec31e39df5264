#!/usr/bin/env bash
# The tray icon's version-4 callback, sent to the tray window as the shell
# sends it (the event and the icon's id in lParam, the anchor point in
# wParam), on the real program under Wine:
#   - a single click (NIN_SELECT, the left button's messages) and the right
#     button's release (WM_RBUTTONUP, which still comes before the menu
#     message) do nothing: the tray window answers at once, no menu opens,
#     the window stays hidden;
#   - WM_CONTEXTMENU opens the menu at the point it carries, with Show as
#     its default item; Show shows the window;
#   - Enter or Space on the icon (NIN_KEYSELECT) and a double-click show it;
#   - a real right-click on Wine's tray opens the menu once (Wine sends the
#     version-4 callback once the icon asked for it), a second time too.
# No window manager: the menu opens exactly where it is asked to.
# Usage: tray_callback_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"

WM_CONTEXTMENU=123
WM_LBUTTONDOWN=513
WM_LBUTTONUP=514
WM_LBUTTONDBLCLK=515
WM_RBUTTONDOWN=516
WM_RBUTTONUP=517
NIN_SELECT=1024
NIN_KEYSELECT=1025

prog="$work/prog"
make_program_folder "$prog"
mkdir -p "$work/apps"
write_settings "$prog" "$(winpath "$work/apps")" english.lng
title=$(lang_text "$prog" TITLE)
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"

callback() { probe tray-callback "$title" "$@"; }

# Nothing: each is handled and returns (a menu would hold the answer back).
for event in $NIN_SELECT $WM_LBUTTONDOWN $WM_LBUTTONUP $WM_RBUTTONDOWN $WM_RBUTTONUP; do
  [ "$(callback "$event" 300 400 send)" = answered ] || fail "event $event opened something that waits (a menu?)"
done
menu_closed || fail "a menu is open after the button messages"
if wait_until 2 window_visible "$title"; then fail "a single click or a button message showed the window"; fi

# The menu, at the point the message carries, Show in bold.
items="$tests_bin/menu_items.txt"
default_item="$tests_bin/menu_default.txt"
rm -f "$items" "$default_item"
"$wine_run" "$probe_exe" spy-menu "$title" >"$work/spy.out" 2>/dev/null &
spy=$!
wait_until 20 grep -q hooked "$work/spy.out" || fail "could not watch the tray menu"
callback $WM_CONTEXTMENU 300 400 post
wait_until 10 menu_open || fail "WM_CONTEXTMENU opened no menu"
wait $spy || fail "the spy did not see the menu"
expected_items="$(lang_text "$prog" TRAY_SHOW)
$(lang_text "$prog" TRAY_STARTUP)
$(lang_text "$prog" TRAY_SETTINGS)
$(lang_text "$prog" TRAY_EXIT)"
[ "$(cat "$items")" = "$expected_items" ] || fail "the menu reads '$(cat "$items")'"
[ "$(cat "$default_item")" = 0 ] || fail "the default item is '$(cat "$default_item")', not Show"
read -r mx my _ _ <<<"$(menu_geometry)"
((mx >= 298 && mx <= 302 && my >= 398 && my <= 402)) || fail "the menu opened at $mx $my, not at 300 400"
menu_choose 1 4
wait_until 10 window_visible "$title" || fail "Show from the menu did not show the window"
probe close "$title"
wait_until 10 window_hidden "$title" || fail "the window did not hide"

# Enter or Space on the icon, then a double-click: each shows the window.
for event in $NIN_KEYSELECT $WM_LBUTTONDBLCLK; do
  [ "$(callback "$event" 300 400 send)" = answered ] || fail "event $event did not return"
  wait_until 10 window_visible "$title" || fail "event $event did not show the window"
  probe close "$title"
  wait_until 10 window_hidden "$title" || fail "the window did not hide after event $event"
done

# Real right-clicks on Wine's tray: one menu each time, twice.
for try in 1 2; do
  tray_right_click
  wait_until 10 menu_open || fail "right-click $try opened no menu"
  menu_choose 1 4
  wait_until 10 window_visible "$title" || fail "Show after right-click $try did not show the window"
  wait_until 10 menu_closed || fail "a menu is still open after Show (a second menu?)"
  probe close "$title"
  wait_until 10 window_hidden "$title" || fail "the window did not hide"
done
probe quit "$title"
[ "$(wait_exit "$prog" 20)" = 0 ] || fail "the launcher did not end"
echo "tray callback test passed"
