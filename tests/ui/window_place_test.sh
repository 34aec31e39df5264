#!/usr/bin/env bash
# Where the window opens, on the real program under Wine, on a screen of its
# own 1280x720 pixels high (where the old fixed place put the title bar above
# the screen), with a taskbar simulated on each edge: the work area is set on
# the X root window (_NET_WORKAREA), which Wine reads when its server starts.
# Each time the window is shown (by a second start, as Show does) it lies
# wholly inside the work area, its bottom-right corner 10 px left of and
# 20 px above the work area's, shrunk to fit when the work area is lower than
# the window and its margin.
# It runs without a window manager: it sets the work area on the root window
# itself, which a window manager owns and would write over from the struts of
# its own panels.
# Usage: window_place_test.sh PATH/TO/TrayLauncher.exe
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
source "$here/../../scripts/xvfb.sh"
export WINEPREFIX=${WINEPREFIX:-$here/../../build/wineprefix}

# Wine reads the screen and its work area when its server starts: every case
# needs a server of its own, started on this display.
server_gone() { timeout 60 wineserver -w; }
server_gone || fail "the Wine server of the prefix did not end"
start_private_display 140 1280x720x24 -noreset || fail "no display of 1280x720"
# Afterwards the next test's Wine server must start on its own display again.
cleanup_steps+=('pkill -f "^$work/"; server_gone; kill "$xvfb_pid"')

prog="$work/prog"
make_program_folder "$prog"
mkdir -p "$work/apps"
write_settings "$prog" "$(winpath "$work/apps")" english.lng
title=$(lang_text "$prog" TITLE)


# A taskbar 40 px high at the bottom or top, 60 px wide at the left or right.
# Work area (x y width height) and the window expected (x y width height).
cases=(
  "bottom|0 0 1280 680|770 0 500 660"
  "top|0 40 1280 680|770 40 500 660"
  "left|60 0 1220 720|770 0 500 700"
  "right|0 0 1220 720|710 0 500 700"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r edge area expected <<<"$entry"
  read -r ax ay aw ah <<<"$area"
  xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$ax, $ay, $aw, $ah"
  start_launcher "$prog"
  wait_until 30 icon_present "$title" || fail "taskbar $edge: no tray icon"
  # The premise: Wine took the work area from the root window.
  work=$(probe monitors | head -n 1 | cut -d' ' -f5-)
  [ "$work" = "$ax $ay $((ax + aw)) $((ay + ah))" ] || fail "taskbar $edge: Wine's work area is '$work'"
  show_by_second_start "$prog" "$title"
  read -r _ _ _ x y w h <<<"$(window_state "$title")"
  [ "$x $y $w $h" = "$expected" ] || fail "taskbar $edge: the window is at '$x $y $w $h', expected '$expected'"
  # Seen from X as well: the drawn window lies inside the work area.
  read -r cx cy <<<"$(window_origin "$title")"
  read -r cw ch <<<"$(xwininfo -id "$(shown_window "$title")" | awk '/Width/ {w=$NF} /Height/ {h=$NF} END {print w, h}')"
  ((cx >= ax && cy >= ay && cx + cw <= ax + aw && cy + ch <= ay + ah)) ||
    fail "taskbar $edge: the window is drawn at ${cw}x${ch}+${cx}+${cy}, outside ${aw}x${ah}+${ax}+${ay}"
  echo "taskbar $edge: work area $area, window $x $y $w $h; tray icon rectangle: $(probe icon-rect "$title")"
  stop_launcher "$prog"
  server_gone || fail "the Wine server did not end after the $edge case"
done
echo "window place test passed"
