#!/usr/bin/env bash
# Search that finds compressed names and words in any order, and shows why a
# row matched, on the real program under Wine. The list, in its order:
# "Avscode Tool", which only holds "vscode"; "Code Runner", which begins
# with "code" but has no "studio"; "Visual Studio 2019"; and "Visual Studio
# Code"; each a copy of marker_program.
#   - "vscode" lists Visual Studio Code (v + s + code) first, above the name
#     that merely holds it: Enter starts Visual Studio Code;
#   - the row's matched characters are drawn in the match colour and
#     underlined, and the others in the text colour; an empty query marks
#     nothing;
#   - "code studio" (words in any order) and Enter start Visual Studio Code,
#     never Code Runner.
# Under a window manager (openbox), as on a desktop: the shown window has the
# keyboard without a click.
# Usage: search_match_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
entry_lines=()
add_entry "Avscode Tool" avscode
add_entry "Code Runner" runner
add_entry "Visual Studio 2019" vs2019
add_entry "Visual Studio Code" vscode
write_settings "$prog" "$(winpath "$apps")" english.lng "${entry_lines[@]}"
title=$(lang_text "$prog" TITLE)
started() { echo "$apps/$1/started-$1.txt"; }

# The light look's colours as the window draws them: a matched character
# (0, 0.38, 0.17) and plain text (0.15 grey).
match_colour=00612B
text_colour=262626

# colour_lines FILE ROW COLOUR: over the name part of shown row ROW, the
# number of pixels of exactly COLOUR on each pixel line, the fullest first.
colour_lines() {
  local y
  y=$(row_y "$2")
  convert "$1" -crop "430x30+8+$((y - 15))" +repage txt:- |
    awk -F'[,: ]+' -v c="#$3" 'index($0, c) {n[$2]++} END {for (y in n) print n[y]}' | sort -rn
}
# row_marked ROW: the row shows matched characters, underlined (one pixel
# line holds a long run of the match colour), beside plain letters.
row_marked() {
  local shot="$work/marks.png" fullest
  client_shot "$title" "$shot" || return 1
  fullest=$(colour_lines "$shot" "$1" "$match_colour" | head -n 1)
  [ -n "$fullest" ] && ((fullest >= 20)) && [ -n "$(colour_lines "$shot" "$1" "$text_colour")" ]
}
row_unmarked() {
  local shot="$work/marks.png"
  client_shot "$title" "$shot" || return 1
  [ -z "$(colour_lines "$shot" "$1" "$match_colour")" ] && [ -n "$(colour_lines "$shot" "$1" "$text_colour")" ]
}
none_started_but() {
  local stem
  for stem in avscode runner vs2019 vscode; do
    [ "$stem" = "$1" ] && continue
    started_times "$(started "$stem")" 0 || fail "$stem was started"
  done
}

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
tray_double_click
wait_until 10 window_visible "$title" || fail "a double-click on the tray icon did not show the window"
xdotool mousemove 300 300 # off the window: no row is drawn hovered
wait_until 10 bash -c "[ \"\$(xdotool getwindowfocus)\" = \"$(shown_window "$title")\" ]" ||
  fail "the shown window does not have the keyboard"

# --- Nothing typed: no marks ---
wait_until 10 row_unmarked 4 || fail "with nothing typed, Visual Studio Code is not drawn plain"

# --- "vscode": the compressed name first, marked; Enter starts it ---
xdotool type --delay 40 vscode
wait_until 10 row_marked 1 || fail "typing vscode did not mark the first row's matched characters"
xdotool key Return
wait_until 10 started_times "$(started vscode)" 1 || fail "vscode and Enter did not start Visual Studio Code"
none_started_but vscode

# --- Esc: the whole list again, unmarked ---
xdotool key Escape
wait_until 10 row_unmarked 4 || fail "after Esc, Visual Studio Code is still marked"

# --- "code studio": words in any order; Enter starts Visual Studio Code ---
xdotool type --delay 40 "code studio"
wait_until 10 row_marked 1 || fail "typing code studio did not mark the first row"
xdotool key Return
wait_until 10 started_times "$(started vscode)" 2 || fail "code studio and Enter did not start Visual Studio Code"
none_started_but vscode
echo "search_match_test: passed"
