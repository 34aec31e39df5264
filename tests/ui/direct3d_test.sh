#!/usr/bin/env bash
# Which renderer draws the window, on the real program under Wine, each case
# with the list drawn (rows that are not one plain colour, row 4's place
# plain) and the launcher alive, through a first show, a font rebuild (a new
# program whose name has a character the font lacked), and a show that makes
# the window anew after a release:
#   - an ordinary display: Direct3D 11; a lost device (simulated: the next
#     present answers DXGI_ERROR_DEVICE_REMOVED) is made again at the next
#     frame, and the query, the rows and the highlight stay as they were;
#   - Wine's Direct3D turned off (renderer "no3d": creating a device fails)
#     with OpenGL present: OpenGL 3;
#   - a display without OpenGL at all (Xvfb -extension GLX) and Wine's
#     Direct3D drawing through Vulkan (Mesa's lavapipe): Direct3D 11, as on a
#     virtual machine without 3D, where only WARP draws.
# (graphics_driver_test.sh has OpenGL 2 on an old driver and the display
# where nothing draws.)
# Usage: direct3d_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
source "$here/../../scripts/xvfb.sh"

prog="$work/prog"
apps="$work/apps"
make_program_folder "$prog"
title=$(lang_text "$prog" TITLE)
unmade() { [ "$(window_state "$title" | cut -d' ' -f8)" = unmade ]; }
alive() { [ ! -f "$prog/exit-code" ]; }
drawn_by() { [ "$(probe renderer "$title" | sed 's/ [0-9]*$//')" = "$1" ]; }
devices_made() { probe renderer "$title" | sed 's/.* //'; }
# Wine's Direct3D drawing through RENDERER (its own registry value), or as
# it does by default without one. Read by each process that starts; the
# test's value goes with it.
direct3d_renderer() {
  if [ -n "$1" ]; then
    reg add 'HKCU\Software\Wine\Direct3D' /v renderer /d "$1" /f >/dev/null
  else
    reg delete 'HKCU\Software\Wine\Direct3D' /v renderer /f >/dev/null
  fi
}
cleanup_steps+=('direct3d_renderer ""')

# fresh_catalogue: three programs, their window released after two seconds
# hidden.
fresh_catalogue() {
  rm -rf "$apps"
  marker_programs "$apps" 3
  write_settings "$prog" "$(winpath "$apps")" english.lng "${entry_lines[@]}"
  sed -i 's/^LangFile=english.lng\r$/LangFile=english.lng\r\nReleaseAfter=2\r/' "$prog/settings.ini"
}

# draws_throughout LABEL RENDERER: with the launcher started on a fresh
# catalogue, the list is drawn by RENDERER at the first show, after the font
# was built again, and when the window is made anew after a release.
draws_throughout() {
  local label=$1 renderer=$2
  wait_until 30 icon_present "$title" || fail "$label: no tray icon"
  show_by_second_start "$prog" "$title"
  wait_until 20 rows_shown 3 || fail "$label: the list is not drawn at the first show"
  drawn_by "$renderer" || fail "$label: drawn by '$(probe renderer "$title")', not $renderer"
  mkdir -p "$apps/Euro€"
  cp "$tests_bin/marker_program.exe" "$apps/Euro€/Euro.exe"
  wait_until 20 rows_shown 4 || fail "$label: the new program is not drawn"
  alive || fail "$label: the launcher ended after the font was rebuilt"
  probe close "$title" >/dev/null
  wait_until 20 unmade || fail "$label: hidden for two seconds, the window was not released"
  [ "$(probe renderer "$title")" = "none $(devices_made)" ] || fail "$label: released, yet '$(probe renderer "$title")' draws"
  show_by_second_start "$prog" "$title"
  wait_until 20 rows_shown 4 || fail "$label: the list is not drawn when the window is made anew"
  drawn_by "$renderer" || fail "$label: made anew, drawn by '$(probe renderer "$title")'"
  alive || fail "$label: the launcher ended"
  echo "$label: drawn by $renderer at the first show, after a font rebuild and made anew"
}

# --- An ordinary display: Direct3D 11 ---
fresh_catalogue
start_launcher "$prog"
draws_throughout "ordinary display" "Direct3D 11"
echo "swap chain: $(probe swap-chain "$title")"
[[ "$(probe swap-chain "$title")" = flip* ]] || fail "the swap chain is not of the flip model: $(probe swap-chain "$title")"
stop_launcher "$prog"

# A lost device, with a query typed and the highlight moved: made again at
# the next frame, the window as it was.
start_window_manager # the window shown gets the keyboard
fresh_catalogue
start_launcher "$prog"
show_window
xdotool type --delay 40 app
xdotool key Down
selected() { reader tree "$title" | grep -q "listitem	App2		2 of 3	focusable focused selectable selected"; }
wait_until 10 selected || fail "the highlight did not move to App2: $(reader tree "$title")"
before=$(reader tree "$title")
made=$(devices_made)
[ "$(probe lose-device "$title")" = lost ] || fail "the device could not be lost: $(probe renderer "$title")"
# The caret blinks in the search box: frames come, and the next present
# tells of the loss.
more_devices() { [ "$(devices_made)" -gt "$made" ]; }
wait_until 20 more_devices || fail "the lost device was not made again: $(probe renderer "$title")"
drawn_by "Direct3D 11" || fail "after the loss drawn by '$(probe renderer "$title")'"
wait_until 20 rows_shown 3 || fail "the list is not drawn after the device was made again"
after=$(reader tree "$title")
[ "$after" = "$before" ] || fail "the window changed with the device:$(diff <(echo "$before") <(echo "$after") || true)"
alive || fail "the launcher ended after the device was lost"
echo "lost device: made again, with the query, the rows and the highlight as they were"
stop_launcher "$prog"

# --- Wine's Direct3D off, OpenGL there: OpenGL 3 ---
direct3d_renderer no3d
[[ "$(probe d3d11)" != ok* ]] || fail "no3d: a Direct3D 11 device can still be made"
fresh_catalogue
start_launcher "$prog"
draws_throughout "Direct3D off" "OpenGL 3"
stop_launcher "$prog"

# --- No OpenGL at all, Direct3D through Vulkan: Direct3D 11 ---
# Wine takes its display when its server starts: the case needs a server of
# its own, on a display of its own.
server_gone() { timeout 60 wineserver -w; }
server_gone || fail "the Wine server of the prefix did not end"
start_private_display 170 1280x1024x24 -noreset -extension GLX || fail "no display without GLX"
cleanup_steps+=('pkill -f "^$work/"; server_gone; kill "$xvfb_pid"')
[ "$(probe gl-version)" = none ] || fail "without GLX an OpenGL context was made: $(probe gl-version)"
direct3d_renderer vulkan
[[ "$(probe d3d11)" = ok* ]] || fail "Vulkan: no Direct3D 11 device: $(probe d3d11)"
fresh_catalogue
start_launcher "$prog"
draws_throughout "no OpenGL, Direct3D through Vulkan" "Direct3D 11"
stop_launcher "$prog"
echo "Direct3D test passed"
