#!/usr/bin/env bash
# Builds the launcher and runs it under Wine from build/app. It starts hidden,
# with only its icon in the notification area (on a first start, with the
# folder picker open). With no display of its own it
# runs on a private Xvfb display, reachable only with screenshots and xdotool.
# Ctrl+C ends every Wine process of the prefix (build/wineprefix unless
# WINEPREFIX says otherwise) and the private display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"

app="$root/build/app"
# The same default as scripts/wine-run.sh, so that Ctrl+C stops the right
# wineserver.
export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}

say() { echo "run: $*"; }

xvfb_pid=""
wine_pid=""
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"

# shellcheck disable=SC2317 # called from the traps below
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}

# shellcheck disable=SC2317 # called from the traps below
interrupted() {
  trap - INT TERM HUP
  echo
  say "stopping: ending the Wine processes of $WINEPREFIX"
  # Quiet from here on: the shell would report the killed job.
  exec 2>/dev/null
  wineserver -k || true
  if [ -n "$wine_pid" ]; then
    wait "$wine_pid" || true
  fi
  exit 130
}

trap cleanup EXIT
trap interrupted INT TERM HUP

if [ -n "${DISPLAY:-}" ]; then
  say "starting build/app/TrayLauncher.exe under Wine on your display $DISPLAY."
  say "It starts hidden, with only its icon in the notification area: look in your"
  say "desktop's tray or, without one, in the small \"Wine System Tray\" window."
  say "Double-click the icon (or choose Show from its menu) to open the list."
else
  start_private_display 99
  say "no display here: running on a private Xvfb display, $DISPLAY (1280x1024)."
  say "It starts hidden, with only its icon in Wine's \"Wine System Tray\" window on"
  say "that display, which nothing shows on screen. Reach it with tools, e.g."
  say "  DISPLAY=$DISPLAY import -window root shot.png"
  say "  DISPLAY=$DISPLAY xdotool search --name 'Wine System Tray'"
fi
say "Stop it with the tray icon's Exit, or Ctrl+C here (ends every Wine process"
say "of $WINEPREFIX)."
say "The ready-to-run folder is $app"
if [ ! -f "$app/settings.ini" ]; then
  say "First start (no settings.ini in that folder yet): the \"Select Folder\" picker"
  say "opens at once, over the small tray window. Choose the folder whose subfolders"
  say "hold your programs (or cancel, and add programs one by one). The window speaks"
  say "Turkish at first: the selector at the left of its toolbar switches to"
  say "english.lng, and the choice is saved."
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  say "First start with this Wine prefix: creating it takes about 10 seconds."
fi

# In the background, so that Ctrl+C reaches the trap at once; a Windows
# program under Wine does not necessarily end on SIGINT.
"$root/scripts/wine-run.sh" "$app/TrayLauncher.exe" &
wine_pid=$!
status=0
wait "$wine_pid" || status=$?
if [ -n "$xvfb_pid" ]; then
  # Let Wine's own processes on the private display (its desktop and tray)
  # end before the display does.
  timeout 10 wineserver -w 2>/dev/null || true
fi
exit "$status"
