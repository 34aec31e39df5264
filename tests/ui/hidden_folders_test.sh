#!/usr/bin/env bash
# Hidden folders shown again, on the real program under Wine, driven with the
# mouse at positions measured from the window's fixed layout (default font):
#   - with nothing hidden the folder line has no Hidden button;
#   - hiding two entries from their row menus saves both folders under
#     [Hidden] and puts a Hidden button at the right end of the folder line,
#     while the window above the list stays as it was, pixel for pixel;
#   - the button lists the hidden folders (in the order of settings.ini);
#     Show on the second brings its entry back at its sorted place with its
#     icon, and saves settings.ini with that folder no longer hidden and the
#     other still hidden; the list stays open, and Show on the last one
#     closes it and the button goes;
#   - after a restart every entry is listed and nothing is hidden.
# Beta's program is the icon probe, whose icon differs from the marker
# programs' (the shell's generic one), so its row is known by its icon.
# It runs under a window manager (openbox), as on a desktop.
# Usage: hidden_folders_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

# The folder line's Hidden button (right-aligned), and the Show button of
# item N of the list it opens under the folder line.
hidden_button="470 55"
show_x=30
show_y() { echo $((82 + 25 * ($1 - 1))); }

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
for name in Alpha Beta Gamma; do
  mkdir -p "$apps/$name"
  cp "$tests_bin/marker_program.exe" "$apps/$name/${name,,}.exe"
done
cp "$tests_bin/icon_probe.exe" "$apps/Beta/beta.exe"
# No entries yet: the launcher scans the folder as it starts.
write_settings "$prog" "$(winpath "$apps")" english.lng
settings="$prog/settings.ini"
title=$(lang_text "$prog" TITLE)

hidden_lines() { sed -n '/^\[Hidden\]/,$p' "$settings" | tr -d '\r' | sed -n 's/^Path=//p' | paste -sd' '; }
saved_names() { sed -n '/^\[Apps\]/,/^\[Hidden\]/p' "$settings" | sed -n 's/^\([^=[]*\)=.*/\1/p' | paste -sd' '; }
# saved_as NAMES HIDDEN: settings.ini lists exactly these entries and hidden folders.
saved_as() { [ "$(saved_names)" = "$1" ] && [ "$(hidden_lines)" = "$2" ]; }
shot() { client_shot "$title" "$work/$1.png"; }
# crop SHOT PART W H X Y: that rectangle of the screenshot SHOT, saved as PART.
crop() { convert "$work/$1.png" -crop "$3x$4+$5+$6" +repage "$work/$2.png"; }
same_image() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }
# The top of the window (selector, buttons, folder line) left of where the
# Hidden button goes, and the search box right of the caret (which blinks in
# the box while the window is shown).
top_area="390 80 0 0"
box_area="350 38 40 80"
icon_of_row() { echo "32 32 8 $(($(row_y "$1") - 16))"; }
# row_has_beta_icon N: row N shows the icon Beta's row showed at the start.
row_has_beta_icon() {
  # shellcheck disable=SC2046
  shot now && crop now now-icon $(icon_of_row "$1") && same_image now-icon beta-icon
}
# green_at X Y: a button (green, or its lighter hovered green) is drawn at X Y.
green_at() {
  shot probe || return 1
  [ "$(convert "$work/probe.png" -format "%[fx:p{$1,$2}.g - p{$1,$2}.r > 0.25 ? 1 : 0]" info:)" = 1 ]
}
no_green_at() { ! green_at "$@"; }
button_absent() { shot probe && plain_area "$work/probe.png" 395 47 90 17; }
show_window() {
  tray_double_click
  wait_until 10 window_visible "$title" || fail "the window did not show"
}

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
show_window
wait_until 20 rows_shown 3 || fail "the three programs are not listed"
wait_until 10 button_absent || fail "a Hidden button is shown while nothing is hidden"
shot start
crop start start-top $top_area
crop start start-box $box_area
# shellcheck disable=SC2046
crop start beta-icon $(icon_of_row 2)
plain_area "$work/beta-icon.png" 0 0 32 32 && fail "Beta's row shows no icon"

# --- Hide Beta, then Alpha ---
row_menu 2 1
wait_until 10 saved_as "Alpha Gamma" "$(winpath "$apps/Beta")" || fail "hiding Beta saved: $(cat "$settings")"
wait_until 10 rows_shown 2 || fail "Beta's row stayed"
row_menu 1 1
wait_until 10 saved_as "Gamma" "$(winpath "$apps/Alpha") $(winpath "$apps/Beta")" || fail "hiding Alpha saved: $(cat "$settings")"
wait_until 10 rows_shown 1 || fail "Alpha's row stayed"
wait_until 10 green_at $hidden_button || fail "no Hidden button on the folder line"
shot hidden
crop hidden hidden-top $top_area
crop hidden hidden-box $box_area
same_image start-top hidden-top && same_image start-box hidden-box ||
  fail "the Hidden button moved the top of the window"

# --- Show Beta (the second hidden folder), then Alpha ---
client_click "$title" $hidden_button
wait_until 10 green_at "$show_x" "$(show_y 2)" || fail "the Hidden button did not list two folders"
client_click "$title" "$show_x" "$(show_y 2)"
wait_until 20 saved_as "Beta Gamma" "$(winpath "$apps/Alpha")" || fail "Show on Beta saved: $(cat "$settings")"
wait_until 10 rows_shown 2 || fail "Beta's row did not come back"
wait_until 10 row_has_beta_icon 1 || fail "Beta is not back in the first row with its icon"
# The list stays open, now with Alpha alone.
wait_until 10 no_green_at "$show_x" "$(show_y 2)" || fail "the list still shows two folders"
green_at "$show_x" "$(show_y 1)" || fail "the list closed while Alpha is still hidden"
client_click "$title" "$show_x" "$(show_y 1)"
wait_until 20 saved_as "Alpha Beta Gamma" "" || fail "Show on Alpha saved: $(cat "$settings")"
wait_until 10 rows_shown 3 || fail "Alpha's row did not come back"
wait_until 10 row_has_beta_icon 2 || fail "Beta is not in the second row with its icon"
wait_until 10 button_absent || fail "the Hidden button stayed with nothing hidden"
no_green_at "$show_x" "$(show_y 1)" || fail "the list stayed open with nothing hidden"

# --- A new start: all listed, nothing hidden ---
stop_launcher "$prog"
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon after the restart"
show_window
wait_until 20 rows_shown 3 || fail "after the restart the three programs are not listed"
wait_until 10 row_has_beta_icon 2 || fail "after the restart Beta is not in the second row with its icon"
button_absent || fail "after the restart a Hidden button is shown"
saved_as "Alpha Beta Gamma" "" || fail "the restart changed settings.ini: $(cat "$settings")"
echo "hidden folders test passed"
