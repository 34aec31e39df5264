#!/usr/bin/env bash
# The window on graphics drivers that offer less than OpenGL 3, on the real
# program under Wine. The launcher is asked to draw with OpenGL (the
# Renderer= line of its settings: Direct3D 11 would draw otherwise), and Mesa
# is told to offer an older OpenGL to it (MESA_GL_VERSION_OVERRIDE /
# MESA_GLSL_VERSION_OVERRIDE), as a PC with an old or basic driver does:
#   - with OpenGL 1.4 (GLSL 1.10) and 2.1 (GLSL 1.20) the launcher keeps
#     running and draws its list (with the OpenGL 2 renderer): at the first
#     show, after a new program folder brought a character the font lacked
#     (the font texture is made again between frames), and at a show that
#     makes the window anew after a release;
#   - on an X server without GLX, where Wine's Direct3D (drawing through
#     OpenGL) cannot make a device either, no window can be made: the launcher keeps
#     running in the tray, the hotkey pressed while another program is in
#     front tells what is missing in a balloon, leaves that program in front
#     and lets its typing through at once; a second start tries again and
#     tells it in a message box.
# Usage: graphics_driver_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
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
# fresh_catalogue: three programs, their window released after two seconds
# hidden, drawn with OpenGL where it can.
fresh_catalogue() {
  rm -rf "$apps"
  marker_programs "$apps" 3
  write_settings "$prog" "$(winpath "$apps")" english.lng "${entry_lines[@]}"
  sed -i 's/^LangFile=english.lng\r$/LangFile=english.lng\r\nReleaseAfter=2\r\nRenderer=OpenGL\r/' "$prog/settings.ini"
}
drawn_by() { [ "$(probe renderer "$title" | sed 's/ [0-9]*$//')" = "$1" ]; }

# --- An old OpenGL: drawn with the OpenGL 2 renderer ---
for versions in "1.4 110" "2.1 120"; do
  read -r gl glsl <<<"$versions"
  export MESA_GL_VERSION_OVERRIDE=$gl MESA_GLSL_VERSION_OVERRIDE=$glsl
  # The premise: a Windows program here is offered that OpenGL.
  offered=$(probe gl-version)
  [ "${offered%% *}" = "$gl" ] || fail "OpenGL $gl: Mesa offers '$offered'"
  fresh_catalogue
  start_launcher "$prog"
  wait_until 30 icon_present "$title" || fail "OpenGL $gl: no tray icon"
  show_by_second_start "$prog" "$title"
  wait_until 20 rows_shown 3 || fail "OpenGL $gl: the list is not drawn at the first show"
  drawn_by "OpenGL 2" || fail "OpenGL $gl: drawn by '$(probe renderer "$title")'"
  # A name with a character outside the font's (the euro sign): the font is
  # built again and its texture made anew by the renderer in use.
  mkdir -p "$apps/Euro€"
  cp "$tests_bin/marker_program.exe" "$apps/Euro€/Euro.exe"
  wait_until 20 rows_shown 4 || fail "OpenGL $gl: the new program is not drawn"
  alive || fail "OpenGL $gl: the launcher ended after the font was rebuilt"
  probe close "$title" >/dev/null
  wait_until 20 unmade || fail "OpenGL $gl: hidden for two seconds, the window was not released"
  show_by_second_start "$prog" "$title"
  wait_until 20 rows_shown 4 || fail "OpenGL $gl: the list is not drawn when the window is made anew"
  drawn_by "OpenGL 2" || fail "OpenGL $gl: made anew, drawn by '$(probe renderer "$title")'"
  grep -qx $'Renderer=OpenGL\r' "$prog/settings.ini" || fail "OpenGL $gl: the Renderer= line was not kept"
  alive || fail "OpenGL $gl: the launcher ended"
  echo "OpenGL $gl (GLSL $glsl): the list drawn at the first show, after a font rebuild and made anew"
  stop_launcher "$prog"
  unset MESA_GL_VERSION_OVERRIDE MESA_GLSL_VERSION_OVERRIDE
done

# --- No GLX: no window can be made ---
# Wine takes its display when its server starts: the case needs a server of
# its own, on a display of its own.
server_gone() { timeout 60 wineserver -w; }
server_gone || fail "the Wine server of the prefix did not end"
start_private_display 160 1280x1024x24 -noreset -extension GLX || fail "no display without GLX"
cleanup_steps+=('pkill -f "^$work/"; server_gone; kill "$xvfb_pid"')
start_window_manager # the program in front gets the keyboard
[ "$(probe gl-version)" = none ] || fail "without GLX an OpenGL context was made: $(probe gl-version)"
[[ "$(probe d3d11)" != ok* ]] || fail "without GLX a Direct3D 11 device was made"

fresh_catalogue
sed -i '/^Renderer=/d' "$prog/settings.ini" # every renderer is tried
mkdir -p "$work/typer"
cp "$tests_bin/typing_probe.exe" "$work/typer/Typer.exe"
typed="$work/typer/typed-Typer.txt"
in_front() { [ "$(window_state "$1" | cut -d' ' -f3)" = 1 ]; }
has_keyboard() { in_front "$1" && [ "$(xdotool getwindowfocus)" = "$(shown_window "$1")" ]; }
no_graphics=$(lang_text "$prog" NO_GRAPHICS_DRIVER)
not_made=$(lang_text "$prog" WINDOW_NOT_MADE)

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no GLX: no tray icon"
"$wine_run" "$work/typer/Typer.exe" >/dev/null 2>&1 &
wait_until 30 has_keyboard Typer || fail "no GLX: Typer did not get the keyboard"
xdotool key ctrl+alt+space
wait_until 20 balloon_has "$no_graphics" || fail "no GLX: no balloon says '$no_graphics'; balloons: '$(probe balloons)'"
# Typed at once, the keys reach the program in front: none is caught for a
# window that will not come.
xdotool type --delay 15 abc
wait_until 10 test "$(cat "$typed" 2>/dev/null)" = abc || fail "no GLX: Typer got '$(cat "$typed" 2>/dev/null)', not 'abc'"
in_front Typer || fail "no GLX: Typer is no longer in front after the failed show"
alive || fail "no GLX: the launcher ended at the show"
unmade || fail "no GLX: a window was made: $(window_state "$title")"

# A second start asks again; the answer is a message box.
"$wine_run" "$prog/TrayLauncher.exe" >/dev/null 2>&1 &
second=$!
wait_until 30 x_window_shown "$not_made" || fail "no GLX: the second start got no message box"
probe texts "$not_made" | grep -qFx -- "$no_graphics" || fail "no GLX: the message box says '$(probe texts "$not_made")'"
probe close "$not_made" >/dev/null
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^$not_made\$'" || fail "no GLX: the message box did not close"
wait "$second" || fail "the second start ended with $?"
alive || fail "no GLX: the launcher ended after the second start"
wait_until 10 icon_present "$title" || fail "no GLX: the tray icon is gone"
stop_launcher "$prog"
echo "graphics driver test passed"
