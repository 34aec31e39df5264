#!/usr/bin/env bash
# Folders added and deleted while the launcher was not running, on the real
# program under Wine: nothing is looked at before the window is first shown
# (the start stays as quick as it was, settings.ini untouched); after that
# show the list is caught up, by the live folder's rules (a new program
# folder gets its entry, a deleted one loses its, entries from elsewhere and
# hidden folders stay).
# Under openbox, as on a desktop.
# Usage: catch_up_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
for name in Alpha Gamma Hidden; do
  mkdir -p "$apps/$name"
  cp "$tests_bin/marker_program.exe" "$apps/$name/${name,,}.exe"
done
mkdir -p "$work/elsewhere"
cp "$tests_bin/marker_program.exe" "$work/elsewhere/tool.exe"
apps_win=$(winpath "$apps")
# Beta was deleted and Gamma added while the launcher was off.
write_settings "$prog" "$apps_win" english.lng "Alpha=$apps_win\\Alpha\\alpha.exe|icons/Alpha.png" \
  "Beta=$apps_win\\Beta\\beta.exe|icons/Beta.png" "Tool=$(winpath "$work/elsewhere/tool.exe")|icons/Tool.png"
printf 'Path=%s\r\n' "$apps_win\\Hidden" >>"$prog/settings.ini"
settings="$prog/settings.ini"
cp "$settings" "$work/before.ini"
title=$(lang_text "$prog" TITLE)

saved_names() { sed -n '/^\[Apps\]/,/^\[Hidden\]/p' "$settings" | sed -n 's/^\([^=[]*\)=.*/\1/p' | paste -sd' '; }
saved_as() { [ "$(saved_names)" = "$1" ]; }
watch_open() { local h; h=$(probe folder-watch "$title" | cut -d' ' -f1); [ -n "$h" ] && [ "$h" != 0 ]; }
updates() { probe folder-watch "$title" | cut -d' ' -f2; }

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
wait_until 20 watch_open || fail "the folder is not watched"
[ "$(updates)" = 0 ] || fail "the folder was looked at before the first show ($(updates) updates)"
cmp -s "$settings" "$work/before.ini" || fail "settings.ini was written before the first show"
tray_double_click
wait_until 10 window_visible "$title" || fail "the window did not show"
wait_until 20 saved_as "Alpha Gamma Tool" || fail "after the first show the saved entries are '$(saved_names)'"
file_has "$settings" "^Path=$(echo "$apps_win\\Hidden" | sed 's/\\/\\\\/g')" || fail "the hidden folder was lost"
stop_launcher "$prog"
echo "catch up test passed"
