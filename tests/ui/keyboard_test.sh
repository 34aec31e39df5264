#!/usr/bin/env bash
# The main window driven by the keyboard alone, and Run as administrator, on
# the real program under Wine. The list holds App01..App24, copies of
# marker_program, and Gone, whose program does not exist: 25 rows, more than
# the nine whole rows the list shows (default font: rows 32 px high, one
# every 56 px, the list 557 px high).
#   - a shown window has nothing highlighted, and its rows look as they always
#     did: no row is filled;
#   - typing without a click goes into the search box; the first shown row is
#     highlighted; Enter starts it, and typing again starts a new query;
#   - Down, Up, Home, End, Page Up and Page Down move the highlight, which
#     is scrolled into view; Enter starts the highlighted program, and on
#     Gone warns exactly as a double-click does;
#   - Esc closes an open row menu; it empties a typed query (no row is then
#     highlighted), and on an empty one hides the window; shown again, the
#     window searches what is typed;
#   - Run as administrator in the row menu starts the program (Wine has no
#     elevation prompt and starts it as "open" would) and warns about a
#     program that does not exist. A declined elevation prompt cannot be
#     shown under Wine.
# It runs under a window manager (openbox), as on a desktop: the window shown
# from the tray, and again after a warning closes, has the keyboard without a
# click.
# Usage: keyboard_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

# The layout, in client-area pixels.
row_x=100
list_top=117                                # under the separator above the list
list_height=556
highlight_x=400 # right of every name, left of the scroll bar
run_as_admin_dy=126 # the fourth item of a row's menu, below the point clicked

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
marker_programs "$apps" 24
# Outside the chosen folder: the folder's own rules would drop an entry of a
# subfolder that is gone.
gone=$(winpath "$work/elsewhere/Gone/gone.exe")
entry_lines+=("Gone=$gone|icons/Gone.png")
write_settings "$prog" "$(winpath "$apps")" english.lng "${entry_lines[@]}"
title=$(lang_text "$prog" TITLE)
caption=$(lang_text "$prog" WARNING)
started() { echo "$apps/App$1/started-App$1.txt"; }

# Keys reach the window once it has the X keyboard focus and Windows has it
# in front, as the window manager gives it when the window is shown or a
# warning over it closes: no click (a click would itself put the caret
# somewhere).
wait_for_keyboard() { wait_until 10 has_keyboard || fail "$1: the window does not have the keyboard"; }
keys() { xdotool key --delay 40 "$@"; }
# The pointer stays off the window, so no row is drawn hovered.
pointer_away() { xdotool mousemove 300 300; }

# highlight_span: "top bottom" of the highlighted row in the list, in
# client pixels, from the one colour a highlighted row is filled with (the
# UI's header colour, 230 grey); nothing when no row is filled.
highlight_span() {
  local shot="$work/shot.png"
  client_shot "$title" "$shot" || return 1
  convert "$shot" -crop "1x$list_height+$highlight_x+$list_top" +repage txt:- |
    awk -F'[,:]' -v top="$list_top" '/#E6E6E6/ {y = $2 + top; if (first == "") first = y; last = y}
      END {if (first != "") print first, last}'
}
# no_highlight: the screenshot was taken, the first row's name is drawn in
# it, and no row is filled.
no_highlight() {
  local span
  span=$(highlight_span) || return 1
  ! plain_area "$work/shot.png" 8 $(($(row_y 1) - 14)) 60 28 || return 1
  [ -z "$span" ]
}
# highlighted ROW: shown row ROW (list not scrolled) is the filled one.
highlighted() {
  local span
  span=$(highlight_span)
  [ -n "$span" ] || return 1
  set -- "$(row_y "$1")" $span
  (($2 <= $1 - 14 && $3 >= $1 + 14 && $3 - $2 < 56))
}
# highlighted_at_bottom: the filled row is the lowest row in view, whole.
highlighted_at_bottom() {
  local span
  span=$(highlight_span)
  [ -n "$span" ] || return 1
  set -- $span
  (($2 >= list_top + list_height - 56 && $2 - $1 >= 30))
}
# rows_unfilled N: rows 1..N are drawn (their names), and right of the names
# each is the bare panel, as a row looked before there was a highlight.
rows_unfilled() {
  local shot="$work/shot.png" n y
  client_shot "$title" "$shot" || return 1
  for ((n = 1; n <= $1; n++)); do
    y=$(row_y "$n")
    ! plain_area "$shot" 8 $((y - 14)) 60 28 || return 1
    [ "$(convert "$shot" -crop "300x36+150+$((y - 18))" +repage -format '%k %[fx:int(255*minima)]' info:)" = "1 242" ] ||
      return 1
  done
}
popup_gone_at() { ! popup_drawn_at "$@"; }
# hovered_at Y: the row at height Y is drawn hovered (the UI's 217 grey).
hovered_at() {
  local shot="$work/hover.png"
  client_shot "$title" "$shot" || return 1
  [ "$(convert "$shot" -crop "1x1+$highlight_x+$1" +repage -format '%[fx:int(255*p{0,0}.r)]' info:)" = 217 ]
}
# The pointer is brought over the row and the click waits until the window
# has seen it there: right after a program was started, Wine may hand the
# window a click from a pointer that jumped in without the motion before it.
open_row_menu() { # open_row_menu ROW
  local origin
  origin=$(window_origin "$title")
  set -- "$1" $origin
  xdotool mousemove $(($2 + row_x)) $(($3 + $(row_y "$1")))
  wait_until 10 hovered_at "$(row_y "$1")" || fail "row $1 is not drawn hovered under the pointer"
  client_click "$title" "$row_x" "$(row_y "$1")" 3
  wait_until 10 popup_drawn_at "$row_x" "$(row_y "$1")" || fail "the menu of row $1 did not open"
}
# gone_warned WHAT: a warning names Gone's path; it is closed with Return.
gone_warned() {
  wait_until 20 x_window_shown "$caption" || fail "$1 on Gone showed no warning titled '$caption'"
  probe texts "$caption" | grep -qF -- "$gone" || fail "the warning after $1 does not name $gone"
  # Owned by the window, so it cannot open below it.
  [ "$(probe owner "$caption")" = "$title" ] || fail "the warning after $1 is owned by '$(probe owner "$caption")'"
  focus_dialog "$caption"
  xdotool key Return
  wait_until 10 bash -c "! xdotool search --onlyvisible --name '^$caption\$'" || fail "the warning did not close"
}

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
tray_double_click
wait_until 10 window_visible "$title" || fail "a double-click on the tray icon did not show the window"
pointer_away
wait_for_keyboard "shown from the tray"

# --- Nothing typed: no highlight, the rows as they always were ---
wait_until 10 rows_unfilled 9 || fail "with nothing typed a row is filled, or the rows are not drawn"
no_highlight || fail "with nothing typed a row is highlighted at $(highlight_span)"

# --- Typing goes into the box; the first row is highlighted; Enter starts it ---
xdotool type --delay 40 app1
wait_until 10 highlighted 1 || fail "typing app1 did not highlight the first row (at: $(highlight_span))"
keys Return
wait_until 10 started_times "$(started 10)" 1 || fail "Enter did not start App10"
# The caret is back in the box with the query selected: typing starts anew.
xdotool type --delay 40 app2
# App20 to App24, then App02 and App12, which hold its letters in order.
wait_until 10 rows_shown 7 || fail "typing app2 after Enter did not search for app2 alone"
keys Down Down Up
wait_until 10 highlighted 2 || fail "Down Down Up did not highlight the second row (at: $(highlight_span))"
keys Return
wait_until 10 started_times "$(started 21)" 1 || fail "Enter on the second row of app2 did not start App21"

# --- Esc empties the query: the whole list, nothing highlighted ---
keys Escape
wait_until 10 no_highlight || fail "Esc left a row highlighted at $(highlight_span)"
wait_until 10 rows_unfilled 9 || fail "after Esc the list is not the whole one, unfilled"

# --- Home, End, Page keys: the highlight moves and stays in view ---
keys End
wait_until 10 highlighted_at_bottom || fail "End did not bring the last row into view highlighted (at: $(highlight_span))"
keys Return
gone_warned Enter
started_times "$(started 24)" 0 || fail "Enter on the last row started App24, not Gone"
pointer_away
wait_for_keyboard "after the warning"
keys Home
wait_until 10 highlighted 1 || fail "Home did not scroll back to the first row highlighted (at: $(highlight_span))"
keys Page_Down Page_Down
wait_until 10 highlighted_at_bottom || fail "Page Down twice did not keep the highlight in view (at: $(highlight_span))"
keys Return
# Two pages of nine rows down from App01.
wait_until 10 started_times "$(started 19)" 1 || fail "Page Down twice then Enter did not start App19"
keys Page_Up
keys Return
wait_until 10 started_times "$(started 10)" 2 || fail "Page Up then Enter did not start App10"
keys Home Return
wait_until 10 started_times "$(started 01)" 1 || fail "Home then Enter did not start App01"

# --- Esc closes a row menu and nothing else ---
open_row_menu 3
pointer_away
keys Escape
wait_until 10 popup_gone_at "$row_x" "$(row_y 3)" || fail "Esc did not close the row menu"
window_visible "$title" || fail "Esc on an open menu hid the window"

# --- Run as administrator: started, or warned about like a double-click ---
open_row_menu 3
client_click "$title" $((row_x + 40)) $(($(row_y 3) + run_as_admin_dy))
wait_until 10 started_times "$(started 03)" 1 || fail "Run as administrator did not start App03"
pointer_away
wait_for_keyboard "after Run as administrator"
xdotool type --delay 40 gone
wait_until 10 rows_shown 1 || fail "typing gone did not leave one row"
open_row_menu 1
client_click "$title" $((row_x + 40)) $(($(row_y 1) + run_as_admin_dy))
gone_warned "Run as administrator"

# --- Esc on an empty query hides the window; shown again it takes typing ---
pointer_away
wait_for_keyboard "after the second warning"
keys Escape
wait_until 10 rows_unfilled 9 || fail "Esc did not empty the query gone"
keys Escape
wait_until 10 window_hidden "$title" || fail "Esc on an empty query did not hide the window"
tray_double_click
wait_until 10 window_visible "$title" || fail "the window did not come back"
wait_for_keyboard "shown from the tray again"
xdotool type --delay 40 app05
wait_until 10 highlighted 1 || fail "typing into the shown window did not highlight the first row"
keys KP_Enter
wait_until 10 started_times "$(started 05)" 1 || fail "keypad Enter did not start App05"
for n in 02 04 06 07 08 09 11 12 13 14 15 16 17 18 20 22 23 24; do
  started_times "$(started "$n")" 0 || fail "App$n was started"
done
echo "keyboard test passed"
