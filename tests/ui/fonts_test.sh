#!/usr/bin/env bash
# Names in other scripts are drawn in their own letters, on the real program
# under Wine. Wine has no Windows fonts, so for the length of this test Open
# Sans (Latin, Greek, Cyrillic) stands in as Segoe UI and DejaVu Sans (also
# Hebrew and a white square) as Arial in the prefix's fonts folder; both go
# again when the test ends.
#   - two Greek names of three letters each are drawn differently: with the
#     glyphs of the main font, not as the same three placeholders;
#   - a name of characters no font has is drawn as visible placeholders;
#   - Refresh brings Hebrew names: the font is rebuilt between frames with
#     Arial merged in, and the two Hebrew names are drawn differently too.
# Rows are compared by their pixels at positions measured from the layout
# with the 18 px main font (rows 56 px apart, the first name at y 140).
# It runs under a window manager (openbox), as on a desktop.
# Usage: fonts_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager
marker_exe="$tests_bin/marker_program.exe"

prefix=${WINEPREFIX:-$here/../../build/wineprefix}
probe window nothing >/dev/null # makes the prefix when it does not exist yet
fonts="$prefix/drive_c/windows/Fonts"
[ -d "$fonts" ] || fail "the prefix has no fonts folder at $fonts"
cleanup_steps+=("rm -f '$fonts/segoeui.ttf' '$fonts/arial.ttf'")
cp /usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf "$fonts/segoeui.ttf"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$fonts/arial.ttf"

prog="$work/prog"
apps="$work/apps"
make_program_folder "$prog"
mkdir -p "$apps"
alpha_beta_gamma=$'\xCE\x91\xCE\x92\xCE\x93'   # ΑΒΓ
delta_epsilon_zeta=$'\xCE\x94\xCE\x95\xCE\x96' # ΔΕΖ
unknown=$'\xEE\x80\x80\xEE\x80\x80\xEE\x80\x80' # three of U+E000, in no font
write_settings "$prog" "$(winpath "$apps")" english.lng \
  "$alpha_beta_gamma=C:\\x\\a.exe|icons/a.png" \
  "$delta_epsilon_zeta=C:\\x\\d.exe|icons/d.png" \
  "$unknown=C:\\x\\u.exe|icons/u.png"
title=$(lang_text "$prog" TITLE)
refresh_button="270 26"

# Row N's name, as a hash of its pixels (the icon, when there is one, is the
# same in every row).
shot="$work/shot.png"
take_shot() { client_shot "$title" "$shot"; }
name_y() { echo $((140 + 56 * ($1 - 1))); }
row_pixels() { convert "$shot" -crop "246x28+4+$(name_y "$1")" +repage -format '%#' info:; }
row_drawn() { ! plain_area "$shot" 4 "$(name_y "$1")" 246 28; }
rows_drawn() { # rows_drawn N: a fresh shot shows rows 1..N with names
  local n
  take_shot || return 1
  for ((n = 1; n <= $1; n++)); do row_drawn "$n" || return 1; done
}
rows_differ() { [ "$(row_pixels "$1")" != "$(row_pixels "$2")" ]; }

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
tray_double_click
wait_until 10 window_visible "$title" || fail "a double-click on the tray icon did not show the window"
wait_until 10 rows_drawn 3 || fail "the three names were not all drawn"
rows_differ 1 2 || fail "two different Greek names look alike: their letters are placeholders"

hebrew1=$'\xD7\x90\xD7\x91\xD7\x92' # אבג
hebrew2=$'\xD7\x93\xD7\x94\xD7\x95' # דהו
for name in "$hebrew1" "$hebrew2"; do
  mkdir -p "$apps/$name" && cp "$marker_exe" "$apps/$name/$name.exe"
done
client_click "$title" $refresh_button
wait_until 20 file_has "$prog/settings.ini" "^$hebrew2=" || fail "Refresh did not add the Hebrew folders"
# Sorted by bytes: Greek, Hebrew, then the unknown characters.
wait_until 10 rows_drawn 5 || fail "the five names were not all drawn after Refresh"
rows_differ 3 4 || fail "two different Hebrew names look alike: the font was not rebuilt for them"
rows_differ 4 5 || fail "a Hebrew name looks like the placeholders"
echo "fonts test passed"
