#!/usr/bin/env bash
# The Turkish window draws its own letters in a prefix without Windows' fonts
# (no Segoe UI, no Arial: the prefix's fonts folder is empty), twice:
#   - with the machine's fonts that Wine's GDI offers (fontconfig's DejaVu
#     Sans and the like, put in place of the families the launcher asks for);
#   - with no font from the machine at all (fontconfig given an empty
#     configuration): the font compiled into the launcher draws them.
# Names of three Ğ, ğ, İ, ı, Ş and ş each (the Turkish letters the UI
# library's built-in font lacks), then three '?', are all drawn differently:
# none is three placeholders, none is the '?' a missing letter was once
# drawn as. Rows are compared by their pixels at positions measured with the
# built-in 13 px main font (rows 56 px apart, the first name at y 120).
# It runs under a window manager (openbox), as on a desktop.
# Usage: turkish_letters_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prefix=${WINEPREFIX:-$here/../../build/wineprefix}
probe window nothing >/dev/null # makes the prefix when it does not exist yet
fonts="$prefix/drive_c/windows/Fonts"
[ -z "$(ls -A "$fonts" 2>/dev/null)" ] || fail "the prefix's fonts folder is not empty: $(ls "$fonts")"

prog="$work/prog"
apps="$work/apps"
make_program_folder "$prog"
mkdir -p "$apps"
letters=($'\xC4\x9E' $'\xC4\x9F' $'\xC4\xB0' $'\xC4\xB1' $'\xC5\x9E' $'\xC5\x9F' '?') # Ğ ğ İ ı Ş ş ?
lines=()
for letter in "${letters[@]}"; do lines+=("$letter$letter$letter=C:\\x\\$((${#lines[@]} + 1)).exe|icons/none.png"); done
title=$(lang_text "$prog" TITLE turkish.lng)
[ -n "$title" ] || fail "turkish.lng has no title"

shot="$work/shot.png"
name_y() { echo $((120 + 56 * ($1 - 1))); }
row_pixels() { convert "$shot" -crop "246x28+4+$(name_y "$1")" +repage -format '%#' info:; }
rows_drawn() { # rows_drawn N: a fresh shot shows rows 1..N with names
  local n
  client_shot "$title" "$shot" || return 1
  for ((n = 1; n <= $1; n++)); do ! plain_area "$shot" 4 "$(name_y "$n")" 246 28 || return 1; done
}

# check_letters HOW: starts the launcher, shows its window and compares the rows.
check_letters() {
  # Sorted by bytes: '?' first, then Ğ ğ İ ı Ş ş.
  write_settings "$prog" "$(winpath "$apps")" turkish.lng "${lines[@]}"
  start_launcher "$prog"
  wait_until 30 icon_present "$title" || fail "$1: no tray icon"
  tray_double_click
  wait_until 10 window_visible "$title" || fail "$1: a double-click on the tray icon did not show the window"
  wait_until 10 rows_drawn "${#letters[@]}" || fail "$1: the names were not all drawn"
  [ -z "${KEEP_SHOT:-}" ] || cp "$shot" "$KEEP_SHOT-$2.png"
  local seen=() n m
  for ((n = 1; n <= ${#letters[@]}; n++)); do seen+=("$(row_pixels "$n")"); done
  for ((n = 0; n < ${#seen[@]}; n++)); do
    for ((m = n + 1; m < ${#seen[@]}; m++)); do
      [ "${seen[n]}" != "${seen[m]}" ] || fail "$1: rows $((n + 1)) and $((m + 1)) look alike: a letter is a placeholder"
    done
  done
  stop_launcher "$prog"
}

check_letters "with the machine's fonts" system
empty_config="$work/no-fonts.conf"
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$work/fc-cache" >"$empty_config"
export FONTCONFIG_FILE=$empty_config
check_letters "with no font of the machine" none
echo "turkish letters test passed"
