#!/usr/bin/env bash
# While the user drags the window, frames go on being drawn: the system's
# move loop runs inside the window procedure (on Windows for every drag of
# the title bar; under Wine without a window manager as well), and the
# frame loop waits until the drop, so the launcher draws from the repaints
# its timer asks for meanwhile. On the real program under Wine, without a
# window manager: the button goes down on the list, the move loop is started
# as a press on the title bar starts it, the pointer moves for 2 s, and the
# frames the window presented in that time are counted from the X server's
# damage reports (bench/drag_frames_probe.c). Before, there were none; a
# handful is asked for here (dozens a second come on a quiet machine), and
# the window must have moved with the pointer and stayed where it was left.
# The same for sizing it from its bottom-right corner.
# Usage: drag_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
no_window_manager || fail "a window manager runs on this display: it would move the window itself"
drag_probe="$work/drag_frames_probe"
clang -O2 -o "$drag_probe" "$here/../../bench/drag_frames_probe.c" -lX11 -lXtst -lXdamage ||
  fail "could not build the drag probe"

prog="$work/prog"
make_program_folder "$prog"
marker_programs "$work/apps" 3
write_settings "$prog" "$(winpath "$work/apps")" english.lng "${entry_lines[@]}"
title=$(lang_text "$prog" TITLE)
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
[ "$(probe tray-callback "$title" 1025 0 0 send)" = answered ] || fail "the tray window did not answer"
wait_until 10 x_window_shown "$title" || fail "the window is not on the screen"
id=$(shown_window "$title")
read -r x y <<<"$(window_origin "$title")"
start_drag="'$wine_run' '$probe_exe' drag-move '$title' >/dev/null 2>&1"
"$drag_probe" drag "$id" $((x + 250)) $((y + 600)) -300 -150 2000 10 "$start_drag" >"$work/drag.out"
read -r frames <<<"$(awk -F'\t' '/^figure/ {print $3}' "$work/drag.out")"
moved_frames=$frames
[ -n "$frames" ] || fail "the probe printed no count: $(cat "$work/drag.out")"
moved_to() { [ "$(window_origin "$title")" = "$((x - 300)) $((y - 150))" ]; }
wait_until 10 moved_to || fail "the window did not follow the drag: $(head -n 1 "$work/drag.out")"
((frames >= 5)) || fail "only $frames frames were drawn during a 2 s drag"
window_visible "$title" || fail "the window was hidden by the drag"

# Sized from its bottom-right corner for 2 s: drawn meanwhile too, and at
# its new size.
width() { xwininfo -id "$id" | awk '/Width/ {print $NF}'; }
before_width=$(width)
start_size="'$wine_run' '$probe_exe' drag-size '$title' >/dev/null 2>&1"
read -r x y <<<"$(window_origin "$title")"
"$drag_probe" size "$id" $((x + 250)) $((y + 600)) 120 40 2000 10 "$start_size" >"$work/size.out"
read -r frames <<<"$(awk -F'\t' '/^figure/ {print $3}' "$work/size.out")"
wider() { (($(width) >= before_width + 100)); }
wait_until 10 wider || fail "the window did not follow the size drag: $(width) wide, $before_width before"
((frames >= 5)) || fail "only $frames frames were drawn while the window was sized: $(head -n 1 "$work/size.out")"
window_visible "$title" || fail "the window was hidden by the size drag"
probe quit "$title"
[ "$(wait_exit "$prog" 20)" = 0 ] || fail "the launcher did not end"
echo "drag test passed ($moved_frames frames while moved, $frames while sized)"
