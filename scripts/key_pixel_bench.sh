#!/usr/bin/env bash
# Key to pixel: how long the real launcher over 10,000 entries takes to show
# a typed key, beside a bare GLFW window of the same renderer (bench/bare_window.cpp) that
# repaints on each key, measured the same way in the same run:
# bench/key_pixel_probe.c sends each key through XTest and reads the same
# rectangle of each window (470x420 at 10,130 of the client area: the list,
# below the search box, whose caret blinks) until its pixels change, and
# counts the frames the window presented for the key. The keys are "m" and
# BackSpace in turn: the launcher searches for "m" and lists everything
# again. Prints both medians, their ratio and the frames per key as
# "figure" lines. Needs a display with a window manager (scripts/bench.sh
# runs it under openbox) and build/ built.
#   KEY_PIXEL_RENDERER: Direct3D11 (the default) or OpenGL: the launcher is
#   asked for that renderer (the Renderer= line of its settings) and the bare
#   window is of the same kind (bench/bare_window.cpp); the figures' names end
#   in _d3d or _gl ("key_to_pixel_launcher_d3d_ms");
#   KEY_PIXEL_ENTRIES (10000) and KEY_PIXEL_ROUNDS (40) change the run;
#   KEY_PIXEL_LAUNCHER=PATH measures another build's TrayLauncher.exe (its
#   language files beside it), to compare two versions in one run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
wine_run="$root/scripts/wine-run.sh"
count=${KEY_PIXEL_ENTRIES:-10000}
rounds=${KEY_PIXEL_ROUNDS:-40}
rect=(10 130 470 420)
launcher=${KEY_PIXEL_LAUNCHER:-$build/app/TrayLauncher.exe}
renderer=${KEY_PIXEL_RENDERER:-Direct3D11}
case $renderer in
  Direct3D11) kind=_d3d bare_args=(direct3d) ;;
  OpenGL) kind=_gl bare_args=() ;;
  *) echo "key_pixel_bench: KEY_PIXEL_RENDERER is Direct3D11 or OpenGL, not '$renderer'" >&2; exit 2 ;;
esac

probe="$build/bench/key_pixel_probe"
clang -O2 -Wall -Wextra -o "$probe" "$root/bench/key_pixel_probe.c" -lX11 -lXtst -lXdamage

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  pkill -f "^$work/" 2>/dev/null || true # the Wine processes started from the folder
  rm -rf "$work"
}
trap cleanup EXIT

# The launcher's folder: settings.ini with COUNT entries named as the frame
# benchmark names them ("Mabe Tool 00042"), every icon cached (one small
# PNG, hard-linked), its scanned folder present: nothing is asked or scanned.
prog="$work/prog"
mkdir -p "$prog/icons" "$work/apps"
cp "$launcher" "$prog/TrayLauncher.exe"
cp "$(dirname "$launcher")/"*.lng "$prog/"
convert -size 32x32 xc:'#3A7BD5' "$work/icon.png"
python3 - "$prog" "$work" "$count" "$renderer" <<'PY'
import os, sys
prog, work, count, renderer = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
win = lambda p: "Z:" + p.replace("/", "\\")
seed = 12345
def pick(chars):
    global seed
    seed = (seed * 1103515245 + 12345) % 2**32
    return chars[(seed >> 16) % len(chars)]
lines = []
for i in range(count):
    name = "%s%s%s%s Tool %05d" % (pick("BCDFKLMT"), pick("aeiou"), pick("bcdfklmt"), pick("aeiou"), i)
    os.link(os.path.join(work, "icon.png"), os.path.join(prog, "icons", name + ".png"))
    lines.append("%s=%s|icons/%s.png" % (name, win(os.path.join(work, "apps", name + ".exe")), name))
with open(os.path.join(prog, "settings.ini"), "w", newline="") as f:
    f.write("[Settings]\r\nPath=%s\r\nLangFile=english.lng\r\nRenderer=%s\r\n\r\n[Apps]\r\n"
            % (win(os.path.join(work, "apps")), renderer))
    f.write("".join(line + "\r\n" for line in lines))
    f.write("\r\n[Hidden]\r\n")
PY
title=$(sed -n 's/^TITLE=\(.*\)\r$/\1/p' "$prog/english.lng")

shown_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
# wait_for SECONDS COMMAND...: COMMAND every 0.1 s until it succeeds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}
window_shown() { [ -n "$(shown_window "$1")" ]; }
has_keyboard() { [ "$(xdotool getwindowfocus)" = "$(shown_window "$1")" ]; }
# measure LABEL TITLE: the probe over the window shown as TITLE.
measure() {
  wait_for 30 has_keyboard "$2" || { echo "key_pixel_bench: '$2' does not have the keyboard" >&2; return 1; }
  xdotool mousemove 0 0 # the pointer off the window: no row drawn hovered
  "$probe" "$1" "$(shown_window "$2")" "${rect[@]}" "$rounds" m BackSpace
}

# The launcher: started, its tray icon up, shown with its hotkey (pressed
# again while the list still loads and the window has not come).
"$wine_run" "$prog/TrayLauncher.exe" >/dev/null 2>&1 &
pids+=($!)
deadline=$((SECONDS + 180))
until [ -n "$(shown_window "$title")" ]; do
  ((SECONDS < deadline)) || { echo "key_pixel_bench: the launcher's window never came" >&2; exit 1; }
  xdotool key ctrl+alt+space
  wait_for 5 window_shown "$title" || true
  sleep 0.5
done
output=$(mktemp)
measure "launcher$kind" "$title" | tee -a "$output"
echo "launcher drawn by: $("$wine_run" "$build/tests/win_probe.exe" renderer "$title" 2>/dev/null | tr -d '\r')"
pkill -f "^$prog/TrayLauncher.exe" 2>/dev/null || true

# The bare window, the same rectangle, right after.
"$wine_run" "$build/bench/bare_window.exe" "${bare_args[@]}" >/dev/null 2>&1 &
pids+=($!)
wait_for 60 window_shown "Bare Window" || { echo "key_pixel_bench: no bare window" >&2; exit 1; }
measure "bare$kind" "Bare Window" | tee -a "$output"

awk -F'\t' -v k="$kind" -v r="$renderer" '$1 == "figure" {v[$2] = $3}
  END {
    l = v["key_to_pixel_launcher" k "_ms"]; b = v["key_to_pixel_bare" k "_ms"]
    if (b > 0)
      printf "key to pixel, %s: launcher %.1f ms, bare window %.1f ms: %.2f x\nfigure\tkey_to_pixel_ratio%s\t%.2f\tx\n",
        r, l, b, l / b, k, l / b
  }' "$output"
rm -f "$output"
