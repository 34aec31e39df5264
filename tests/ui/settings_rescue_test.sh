#!/usr/bin/env bash
# Settings that a hand edit or a pulled stick left in an odd state, on the
# real program under Wine:
#   - a settings.ini edited by hand with a blank after "[Apps]" and CR CR LF
#     line ends keeps every entry: all are listed, and the first save (a
#     program folder put in) writes them all back;
#   - only a settings.ini.new, complete, as a save cut short leaves it: it is
#     used without the folder picker, a balloon says so, and the next save
#     writes settings.ini.
# Under openbox, as on a desktop.
# Usage: settings_rescue_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

apps="$work/apps"
for name in Alpha Beta; do
  mkdir -p "$apps/$name"
  cp "$tests_bin/marker_program.exe" "$apps/$name/${name,,}.exe"
done
mkdir -p "$work/elsewhere"
cp "$tests_bin/marker_program.exe" "$work/elsewhere/tool.exe"
apps_win=$(winpath "$apps")
lines=("Alpha=$apps_win\\Alpha\\alpha.exe|icons/Alpha.png" "Beta=$apps_win\\Beta\\beta.exe|icons/Beta.png"
  "Tool=$(winpath "$work/elsewhere/tool.exe")|icons/Tool.png")

rows() { "$wine_run" "$tests_bin/reader_client.exe" tree "$title" 2>/dev/null | tr -d '\r' |
  awk -F'\t' '$1 == 2 && $2 == "listitem" {print $3}' | paste -sd' '; }
rows_are() { [ "$(rows)" = "$1" ]; }
saved_names() { sed -n '/^\[Apps\]/,/^\[Hidden\]/p' "$settings" | sed -n 's/^\([^=[]*\)=.*/\1/p' | paste -sd' '; }
saved_as() { [ "$(saved_names)" = "$1" ]; }
# check_run PROG: the launcher of PROG lists the three entries without a
# picker, and a new program folder is saved into settings.ini with them.
check_run() {
  wait_until 30 icon_present "$title" || fail "no tray icon"
  ! x_window_shown "Select Folder" || fail "a folder picker opened"
  tray_double_click
  wait_until 10 window_visible "$title" || fail "the window did not show"
  wait_until 20 rows_are "Alpha Beta Tool" || fail "the list is '$(rows)'"
  mkdir -p "$apps/Gamma"
  cp "$tests_bin/marker_program.exe" "$apps/Gamma/gamma.exe"
  wait_until 20 saved_as "Alpha Beta Gamma Tool" || fail "saved entries: '$(saved_names)'"
  rm -r "$apps/Gamma"
  wait_until 20 saved_as "Alpha Beta Tool" || fail "saved entries after Gamma went: '$(saved_names)'"
  stop_launcher "$1"
}

# A hand edit: "[Apps] " and CR CR LF.
prog="$work/edited"
make_program_folder "$prog"
settings="$prog/settings.ini"
title=$(lang_text "$prog" TITLE)
{
  printf '[Settings]\r\r\nPath=%s\r\r\nLangFile=english.lng\r\r\n\r\r\n[Apps] \r\r\n' "$apps_win"
  for line in "${lines[@]}"; do printf '%s\r\r\n' "$line"; done
  printf '\r\r\n[Hidden]\r\r\n'
} >"$settings"
start_launcher "$prog"
check_run "$prog"

# Only a complete settings.ini.new.
prog="$work/cut"
make_program_folder "$prog"
settings="$prog/settings.ini"
write_settings "$prog" "$apps_win" english.lng "${lines[@]}"
mv "$settings" "$settings.new"
start_launcher "$prog"
expect_balloon "$prog" SETTINGS_RECOVERED
[ ! -e "$settings" ] || fail "settings.ini was written before any change"
check_run "$prog"
[ ! -e "$settings.new" ] || fail "settings.ini.new is left after a save"
echo "settings rescue test passed"
