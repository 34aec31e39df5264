#!/usr/bin/env bash
# Frames drawn while the user drags the launcher's window: without a window
# manager Wine draws the window's frame and runs Windows' move loop inside
# the window procedure, as Windows does, and the launcher's own frame loop
# waits until the drop. bench/drag_frames_probe.c presses the title bar
# through XTest, moves the pointer for DRAG_MS (1000) in 10 steps and counts
# the frames the window presented meanwhile; DRAG_ROUNDS (3) drags, back and
# forth. Prints "figure" lines. Needs a display without a window manager
# and build/ built.
#   DRAG_FRAMES_LAUNCHER=PATH measures another build's TrayLauncher.exe (its
#   language files beside it), to compare two versions in one run;
#   DRAG_FRAMES_LABEL names its figures;
#   DRAG_FRAMES_RENDERER=OpenGL (or Direct3D11, OpenGL3, OpenGL2) asks the
#   launcher for that renderer (the Renderer= line of its settings).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
exe=${DRAG_FRAMES_LAUNCHER:-$build/app/TrayLauncher.exe}
ms=${DRAG_MS:-1000}
rounds=${DRAG_ROUNDS:-3}
drag_probe="$build/bench/drag_frames_probe"
mkdir -p "$build/bench"
clang -O2 -Wall -Wextra -o "$drag_probe" "$root/bench/drag_frames_probe.c" -lX11 -lXtst -lXdamage
source "$root/tests/ui/lib.sh"
probe_exe="$build/tests/win_probe.exe" # this build's, whichever launcher is measured
no_window_manager || fail "a window manager runs on this display: it would move the window itself"

prog="$work/prog"
make_program_folder "$prog"
marker_programs "$work/apps" 20
write_settings "$prog" "$(winpath "$work/apps")" english.lng "${entry_lines[@]}"
if [ -n "${DRAG_FRAMES_RENDERER:-}" ]; then
  sed -i "s/^LangFile=english.lng\r\$/LangFile=english.lng\r\nRenderer=$DRAG_FRAMES_RENDERER\r/" "$prog/settings.ini"
fi
title=$(lang_text "$prog" TITLE)
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
show_by_second_start "$prog" "$title"
wait_until 10 x_window_shown "$title" || fail "the window is not on the screen"
id=$(shown_window "$title")
label=${DRAG_FRAMES_LABEL:-launcher}
# Without a window manager Wine draws no title bar: the button goes down on
# the list's empty lower part, and the move loop is started as a press on
# the title bar starts it (win_probe drag-move).
start_drag="'$wine_run' '$probe_exe' drag-move '$title' >/dev/null 2>&1"
for round in $(seq 1 "$rounds"); do
  read -r x y <<<"$(window_origin "$title")"
  sign=$((round % 2 ? -1 : 1))
  "$drag_probe" "$label" "$id" $((x + 250)) $((y + 600)) $((sign * 300)) $((sign * 150)) "$ms" 10 "$start_drag"
done
probe quit "$title" >/dev/null || true
wait_exit "$prog" 20 >/dev/null
