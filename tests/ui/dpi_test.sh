#!/usr/bin/env bash
# The window at 100, 150 and 200 % on the real program under Wine, with the
# DPI set in the test prefix (HKCU\Control Panel\Desktop\LogPixels: 96, 144,
# 192), on a 1280x1024 screen without a taskbar:
#   - the window is 500 x 700 scaled, its margins to the screen's corner too,
#     shrunk to fit the screen's height;
#   - the text is drawn at the scaled size: the search box (the font's height
#     and the style's padding) is as high as both scaled, and the hint's
#     letters in it are about as much taller;
#   - a program's icon is cached at the system's icon size for that DPI (32,
#     48, 64 px) and drawn at that size, pixel for pixel; an icon cached at
#     100 % is taken again at the larger size when its row is drawn at 150 %.
# Prints what it measured. The DPI is set back as it was afterwards.
# It runs under a window manager (openbox), as on a desktop: the place and
# size checked are the Windows window's, frame included, and the sizes drawn
# are measured in the client area inside the frame.
# Usage: dpi_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager
export WINEPREFIX=${WINEPREFIX:-$here/../../build/wineprefix}

desktop_key='HKCU\Control Panel\Desktop'
# Wine reads the DPI when its server starts: every DPI needs a fresh one.
server_gone() { timeout 60 wineserver -w; }
logpixels() { reg query "$desktop_key" /v LogPixels | awk -F '    ' '$3 == "REG_DWORD" {print $4}'; }
before=$(logpixels)
if [ -n "$before" ]; then
  cleanup_steps+=('pkill -f "^$work/"; server_gone; reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$((before))" /f; server_gone')
else
  cleanup_steps+=('pkill -f "^$work/"; server_gone; reg delete "$desktop_key" /v LogPixels /f; server_gone')
fi

prog="$work/prog"
make_program_folder "$prog"
# One program, whose icon has images of 16, 32, 48 and 64 pixels.
mkdir -p "$work/apps/Sizes"
cp "$tests_bin/icon_probe_sizes.exe" "$work/apps/Sizes/sizes.exe"
title=$(lang_text "$prog" TITLE)
screen_w=$(xwininfo -root | awk '/Width/ {print $NF}')
screen_h=$(xwininfo -root | awk '/Height/ {print $NF}')

# scaled PIXELS DPI: PIXELS at 96 DPI scaled to DPI, rounded to the nearest.
scaled() { echo $((($1 * $2 + 48) / 96)); }
# white_run FILE X: "top height" of the first run of pure white pixels in
# column X from the top (the search box; nothing above it is white there).
white_run() {
  convert "$1" -crop "1x+$2+0" +repage -depth 8 txt:- | awk -F'[ ,:]+' '
    NR > 1 && !done {white = ($0 ~ /#FFFFFF/); if (white && start == "") start = $2;
      if (start != "" && !white) {print start, $2 - start; done = 1}}'
}
# ink_height FILE X Y W H: the height of what is drawn in that rectangle,
# which is white but for the letters.
ink_height() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -fuzz 10% -trim -format '%h' info:
}

for dpi in 96 144 192; do
  server_gone || fail "the Wine server did not end"
  reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
  server_gone || fail "the Wine server did not end"
  # Nothing loaded: the folder is scanned and the icon taken anew.
  write_settings "$prog" "$(winpath "$work/apps")" english.lng
  rm -rf "$prog/icons"
  start_launcher "$prog"
  wait_until 30 icon_present "$title" || fail "at $dpi DPI: no tray icon"
  wait_until 30 test -s "$prog/icons/Sizes.png" || fail "at $dpi DPI the icon was not cached"
  cached=$(identify -format '%w' "$prog/icons/Sizes.png")
  [ "$dpi" != 96 ] || cp "$prog/icons/Sizes.png" "$work/icon-96.png"
  show_by_second_start "$prog" "$title"
  read -r _ _ _ x y w h <<<"$(window_state "$title")"
  want_w=$(scaled 500 "$dpi")
  want_h=$(scaled 700 "$dpi")
  bottom=$((screen_h - $(scaled 20 "$dpi")))
  ((want_h <= bottom)) || want_h=$bottom
  want="$((screen_w - $(scaled 10 "$dpi") - want_w)) $((bottom - want_h)) $want_w $want_h"
  [ "$x $y $w $h" = "$want" ] || fail "at $dpi DPI the window is at '$x $y $w $h', expected '$want'"

  shot="$work/window-$dpi.png"
  box_drawn() {
    client_shot "$title" "$shot" && read -r box_top box <<<"$(white_run "$shot" $(($(identify -format %w "$shot") / 2)))" &&
      [ -n "$box" ]
  }
  wait_until 10 box_drawn || fail "at $dpi DPI no search box is drawn"
  # The hint's letters, right of the caret (where the window's and the box's
  # padding end), away from the box's frame.
  ink=$(ink_height "$shot" "$(($(scaled 18 "$dpi") + 3))" "$((box_top + 2))" "$(scaled 150 "$dpi")" "$((box - 4))")
  # The row's icon, drawn from the image of the scaled size pixel for pixel
  # (the icon's 48 and 64 px images are plain cyan and magenta; its 32 px one
  # has a plain blue quarter), not from a smaller one blown up.
  case $dpi in
    96) colour='#0000FF' want_pixels=$((16 * 16)) ;;
    144) colour='#00FFFF' want_pixels=$((48 * 48)) ;;
    192) colour='#FF00FF' want_pixels=$((64 * 64)) ;;
  esac
  icon_pixels=$(convert "$shot" -depth 8 txt:- | grep -c " $colour " || true)
  [ "$icon_pixels" = "$want_pixels" ] ||
    fail "at $dpi DPI the icon (cached at ${cached}px) shows $icon_pixels pixels of $colour, expected $want_pixels"
  echo "at $dpi DPI: icon cached at ${cached}px and drawn sharp; window ${w}x$h at $x,$y; client area $(xwininfo -id "$(shown_window "$title")" | awk '/Width/ {w=$NF} /Height/ {h=$NF} END {print w "x" h}'); search box $box px high; hint letters $ink px high"
  if [ "$dpi" = 96 ]; then
    font96=$((box - 16)) # the box is the font's height and 8 px of padding above and below
    ink96=$ink
  else
    want_box=$(($(scaled "$font96" "$dpi") + 2 * (8 * dpi / 96)))
    [ "$box" = "$want_box" ] || fail "at $dpi DPI the search box is $box px high, expected $want_box"
    # Letters scale with the font; a font drawn at its 96-DPI size would not.
    ((ink * 96 >= ink96 * dpi * 9 / 10)) || fail "at $dpi DPI the letters are $ink px high, at 96 DPI $ink96"
  fi
  stop_launcher "$prog"
done

# A cache made at 100 %: its 32 px icon is taken again at 48 px the first time
# its row is drawn at 150 %, and drawn from that image.
server_gone || fail "the Wine server did not end"
reg add "$desktop_key" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
server_gone || fail "the Wine server did not end"
write_settings "$prog" "$(winpath "$work/apps")" english.lng "Sizes=$(winpath "$work/apps/Sizes/sizes.exe")|icons/Sizes.png"
mkdir -p "$prog/icons"
cp "$work/icon-96.png" "$prog/icons/Sizes.png"
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon for the old cache"
show_by_second_start "$prog" "$title"
cached_width() { [ "$(identify -format '%w' "$prog/icons/Sizes.png" 2>/dev/null)" = "$1" ]; }
wait_until 20 cached_width 48 || fail "the 32 px icon was not taken again at 48 px"
sharp() {
  client_shot "$title" "$work/old-cache.png" &&
    [ "$(convert "$work/old-cache.png" -depth 8 txt:- | grep -c ' #00FFFF ')" = $((48 * 48)) ]
}
wait_until 10 sharp || fail "the icon taken again is not drawn at 48 px"
echo "at 144 DPI: an icon cached at 32px was taken again at 48px and drawn sharp"
stop_launcher "$prog"
echo "DPI test passed"
