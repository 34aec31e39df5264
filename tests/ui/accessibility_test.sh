#!/usr/bin/env bash
# The launcher as a screen reader gets it, on the real program under Wine:
# reader_client reads it from another process through AccessibleObjectFromWindow
# and IAccessible, and records its events with an out-of-context WinEvent hook,
# while the test types, moves the highlight, opens menus and lists and changes
# the language. The list holds App01..App12 (copies of marker_program), more
# than the rows in view; one folder, Gone, is hidden.
#   - the window's client object is named by the title and holds the selector,
#     the three buttons, the folder line, the Hidden (1) button, the search
#     box (named by its hint, its value the query) and the list, named with
#     its count, with every shown row as a list item named by its program and
#     "N of M", rows out of view included (offscreen);
#   - showing the window tells the focus in the search box;
#   - typing tells the new value, the list's new name and the highlighted
#     first row's selection; Down tells the focus and selection of the next
#     row, which then is the focus; Enter starts it;
#   - a row's menu tells its opening and closing, and holds its five items;
#     the Hidden (1) list holds the hidden folder;
#   - Esc empties the query: its value and the list's count are told again;
#   - from the keyboard alone: Tab and Shift+Tab go round the controls, each
#     told as it gets the focus and drawn with a focus ring; Down in the list
#     highlights its first row; Shift+F10 and the Menu key open the row's
#     menu on its first item, the arrows (wrapping round) and Enter choose
#     Run as Administrator, which starts the program; Enter on the Hidden
#     button opens its list on the folder; Enter on Folders opens the
#     Folders list on Add folder, and Enter there the folder picker; Up on the language selector switches to Turkish, and
#     the window's objects are named in Turkish from then on; Enter on the
#     folder in the Hidden list shows it again, and the keyboard goes back
#     to the search box when the button goes; Hide Application chosen from
#     the keyboard tells the list's new count and the row now in its place;
#     the window hidden with Esc and shown again tells the search box's focus.
# It runs under a window manager (openbox), as on a desktop: the shown window
# and the folder picker get the keyboard without a click.
# Usage: accessibility_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager
reader_exe="$tests_bin/reader_client.exe"

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
marker_programs "$apps" 12
write_settings "$prog" "$(winpath "$apps")" english.lng "${entry_lines[@]}"
printf 'Path=%s\r\n' "$(winpath "$apps/Gone")" >>"$prog/settings.ini"
title=$(lang_text "$prog" TITLE)
started() { echo "$apps/App$1/started-App$1.txt"; }
hidden_button="470 55"

T=$'\t'
# line ROLE NAME VALUE DESCRIPTION STATES: an object as reader_client writes it.
line() { printf '%s\t%s\t%s\t%s\t%s' "$@"; }
tree_has() { reader tree "$title" | grep -qxF -- "$1"; }
# tree_lacks TEXT: the tree was read (it has the window's client object) and
# no line of it holds TEXT; a reader that failed lacks nothing.
tree_lacks() {
  local tree
  tree=$("$wine_run" "$reader_exe" tree "$title" 2>/dev/null | tr -d '\r') || return 1
  grep -q $'^0\tclient\t' <<<"$tree" || return 1
  ! grep -qF -- "$1" <<<"$tree"
}
focus_is() { [ "$(reader focus "$title")" = "$1" ]; }

# Events, as reader_client writes them to $events; a test step looks only
# at those that came after its mark.
events="$work/events.txt"
mark() { wc -l <"$events"; }
# events_in_order MARK LINE...: after MARK, each LINE comes, in this order
# (other events may come between them).
events_in_order() {
  local from=$1
  shift
  tail -n +"$((from + 1))" "$events" | tr -d '\r' | awk -v want="$(printf '%s\n' "$@")" '
    BEGIN {n = split(want, lines, "\n"); i = 1}
    i <= n && $0 == lines[i] {i++}
    END {exit i <= n}'
}
# expect_events WHAT MARK LINE...: waits for them, or fails saying what came.
expect_events() {
  local what=$1 from=$2
  shift 2
  wait_until 15 events_in_order "$from" "$@" ||
    fail "$what: expected events in order:$(printf '\n  %s' "$@")
got:
$(tail -n +"$((from + 1))" "$events")"
}

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
"$wine_run" "$reader_exe" listen "$title" "$(winpath "$events")" >"$work/listen.out" 2>/dev/null &
cleanup_steps+=("touch '$events.stop'")
wait_until 20 grep -q listening "$work/listen.out" || fail "reader_client could not listen to the launcher's events"

search_focused=$(line text "Type to search..." "" "" "focusable focused")
m=$(mark)
tray_double_click
wait_until 10 window_visible "$title" || fail "a double-click on the tray icon did not show the window"
xdotool mousemove 300 300
expect_events "showing the window" "$m" "focus$T$search_focused"

# --- The tree ---
tree=$(reader tree "$title")
expected_tree=(
  "0$T$(line client "$title" "" "" "")"
  "1$T$(line combobox Language english.lng "" "focusable collapsed")"
  "1$T$(line pushbutton "Folders" "" "" focusable)"
  "1$T$(line pushbutton Refresh "" "" focusable)"
  "1$T$(line pushbutton "Add Application" "" "" focusable)"
  "1$T$(line pushbutton "Settings" "" "" focusable)"
  "1$T$(line statictext "Folder: $(winpath "$apps")" "" "" readonly)"
  "1$T$(line pushbutton "Hidden (1)" "" "" "focusable haspopup collapsed")"
  "1$T$search_focused"
  "1$T$(line list "Programs (12)" "" "" focusable)"
)
for n in $(seq 1 12); do
  state="focusable selectable"
  ((n <= 10)) || state="$state offscreen" # nine whole rows and part of the tenth are in view
  expected_tree+=("2$T$(line listitem "App$(printf %02d "$n")" "" "$n of 12" "$state")")
done
[ "$tree" = "$(printf '%s\n' "${expected_tree[@]}")" ] ||
  fail "the tree is not as expected:$(diff <(printf '%s\n' "${expected_tree[@]}") <(echo "$tree") || true)"
focus_is "$search_focused" || fail "the focus is not in the search box: $(reader focus "$title")"

# --- Typing, Down, Enter ---
# App10 to App12, then App01, which holds the letters of app1 in order.
m=$(mark)
xdotool type --delay 40 app1
expect_events "typing app1" "$m" \
  "value$T$(line text "Type to search..." app1 "" "focusable focused")" \
  "name$T$(line list "Programs (4)" "" "" focusable)" \
  "selection$T$(line listitem App10 "" "1 of 4" "focusable selectable selected")"
focus_is "$(line text "Type to search..." app1 "" "focusable focused")" ||
  fail "typing took the focus out of the search box: $(reader focus "$title")"
app11=$(line listitem App11 "" "2 of 4" "focusable focused selectable selected")
m=$(mark)
xdotool key Down
expect_events "Down after typing" "$m" "focus$T$app11" "selection$T$app11"
focus_is "$app11" || fail "after Down the focus is not on App11: $(reader focus "$title")"
tree_has "2$T$(line listitem App10 "" "1 of 4" "focusable selectable")" || fail "App10 still looks selected"
xdotool key Return
wait_until 10 started_times "$(started 11)" 1 || fail "Enter did not start App11"

# --- A row's menu, opened with the mouse ---
m=$(mark)
client_click "$title" "$row_x" "$(row_y 2)" 3
menu=$(line menupopup App11 "" "" focused)
expect_events "opening App11's menu" "$m" "menustart$T$menu" "focus$T$menu"
for item in "Hide Application" "Edit Path" "Open Folder" "Run as Administrator" "Rename" "Run as another user" \
  "Arguments…"; do
  tree_has "2$T$(line menuitem "$item" "" "" focusable)" || fail "the open menu lacks $item"
done
m=$(mark)
xdotool mousemove 300 300
xdotool key Escape
expect_events "closing the menu with Esc" "$m" "menuend" "focus$T$app11"
tree_lacks "${T}menupopup$T" || fail "the closed menu is still in the tree"

# --- The hidden folders' list ---
client_click "$title" $hidden_button
wait_until 10 tree_has "1$T$(line list "Hidden (1)" "" "" focused)" ||
  fail "the open Hidden list is not in the tree, with the focus"
tree_has "2$T$(line listitem Gone "" "1 of 1" "focusable selectable")" || fail "the Hidden list lacks Gone"
tree_has "1$T$(line pushbutton "Hidden (1)" "" "" "focusable haspopup expanded")" ||
  fail "the Hidden button does not say that its list is open"
xdotool mousemove 300 300
xdotool key Escape
wait_until 10 tree_lacks "$(line list "Hidden (1)")" || fail "Esc did not close the Hidden list"

# --- Esc empties the query ---
m=$(mark)
xdotool key Escape
expect_events "Esc on the query" "$m" \
  "value$T$(line text "Type to search..." "" "" "focusable focused")" \
  "name$T$(line list "Programs (12)" "" "" focusable)"

# --- The keyboard alone ---
# ring_at X Y W H: the focus ring's blue is drawn in that rectangle.
ring_at() {
  local shot="$work/ring.png"
  client_shot "$title" "$shot" || return 1
  [ "$(convert "$shot" -crop "$3x$4+$1+$2" +repage -fx 'b > 0.9 && r < 0.4' -format '%[fx:maxima]' info:)" = 1 ]
}
list_ring="4 300 4 60" # left of the list's edge
language_ring="4 12 4 16" # left of the selector's edge
ring_at $list_ring && fail "a focus ring is drawn round the list while the search box has the keyboard"
m=$(mark)
xdotool key Tab
list_focused=$(line list "Programs (12)" "" "" "focusable focused")
expect_events "Tab from the search box" "$m" "focus$T$list_focused"
wait_until 10 ring_at $list_ring || fail "Tab to the list drew no focus ring round it"
app01=$(line listitem App01 "" "1 of 12" "focusable focused selectable selected")
m=$(mark)
xdotool key Down
expect_events "Down in the list" "$m" "focus$T$app01" "selection$T$app01"
item() { line menuitem "$1" "" "" "focusable focused"; }
m=$(mark)
xdotool key shift+F10
expect_events "Shift+F10 on App01" "$m" "menustart$T$(line menupopup App01 "" "" "")" "focus$T$(item "Hide Application")"
for step in "Down:Edit Path" "Up:Hide Application" "Up:Keywords…" "Up:Pin" "Up:Rename" "Up:Arguments…" \
  "Up:Run as another user" "Up:Run as Administrator"; do # Up wraps round
  m=$(mark)
  xdotool key "${step%%:*}"
  expect_events "${step%%:*} in the menu" "$m" "focus$T$(item "${step#*:}")"
done
m=$(mark)
xdotool key Return
wait_until 10 started_times "$(started 01)" 1 || fail "Run as Administrator chosen with Enter did not start App01"
expect_events "Enter in the menu" "$m" "menuend" "focus$T$app01"
m=$(mark)
xdotool key Menu
expect_events "the Menu key" "$m" "menustart$T$(line menupopup App01 "" "" "")"
xdotool key Escape
expect_events "Esc in the menu" "$m" "menuend" "focus$T$app01"

m=$(mark)
xdotool key shift+Tab
expect_events "Shift+Tab from the list" "$m" "focus$T$search_focused"
m=$(mark)
xdotool key shift+Tab
hidden_focused=$(line pushbutton "Hidden (1)" "" "" "focusable focused haspopup collapsed")
expect_events "Shift+Tab from the search box" "$m" "focus$T$hidden_focused"
m=$(mark)
xdotool key Return
gone=$(line listitem Gone "" "1 of 1" "focusable focused selectable selected")
expect_events "Enter on the Hidden button" "$m" "focus$T$gone" "selection$T$gone"
xdotool key Escape
expect_events "Esc in the Hidden list" "$m" "focus$T$hidden_focused"

m=$(mark)
xdotool key --delay 80 shift+Tab shift+Tab shift+Tab shift+Tab
expect_events "Shift+Tab to Folders" "$m" "focus$T$(line pushbutton "Folders" "" "" "focusable focused")"
xdotool key --delay 80 Return Return
cancel_dialog "Select Folder"
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^Select Folder\$'" || fail "the folder picker stayed open"
wait_until 10 dialog_in_front "$title" || fail "the window is not in front again after the picker"
xdotool key Escape  # the Folders list closes
focus_with_click() { # a click on bare panel puts the keyboard in the search box
  client_click "$title" 480 110 # under the Settings button
  xdotool mousemove 300 300
}
focus_with_click
# The click is taken in a frame of its own: Tab before it would start from
# Folders.
wait_until 10 focus_is "$search_focused" || fail "a click on the panel left the focus on: $(reader focus "$title")"
m=$(mark)
xdotool key Tab
expect_events "Tab from the search box to the list, its row still highlighted" "$m" "focus$T$app01"
m=$(mark)
xdotool key Tab
language_focused() { line combobox "$1" "$2" "" "focusable focused collapsed"; }
expect_events "Tab from the list" "$m" "focus$T$(language_focused Language english.lng)"
wait_until 10 ring_at $language_ring || fail "the language selector has the keyboard but no focus ring"
m=$(mark)
xdotool key Up
title=$(lang_text "$prog" TITLE turkish.lng)
expect_events "Up on the language selector" "$m" \
  "value$T$(language_focused Dil turkish.lng)" \
  "name$T$(line list "Programlar (12)" "" "" focusable)" \
  "focus$T$(language_focused Dil turkish.lng)"
wait_until 10 tree_has "0$T$(line client "$title" "" "" "")" || fail "the window is not named $title"
tree_has "1$T$(line pushbutton "$(lang_text "$prog" CHANGE_DIR turkish.lng)" "" "" focusable)" ||
  fail "the Folders button is not named in Turkish"
tree_has "2$T$(line listitem App12 "" "12 / 12" "focusable selectable offscreen")" ||
  fail "the rows do not say their place in Turkish"

# --- Showing the hidden folder again from the keyboard ---
m=$(mark)
xdotool key --delay 80 Tab Tab Tab Tab Tab
hidden_tr=$(line pushbutton "$(lang_text "$prog" HIDDEN_LIST turkish.lng) (1)" "" "" "focusable focused haspopup collapsed")
expect_events "Tab from the selector to the Hidden button" "$m" "focus$T$hidden_tr"
m=$(mark)
xdotool key Return
expect_events "Enter on the Hidden button" "$m" "focus$T$(line listitem Gone "" "1 / 1" "focusable focused selectable selected")"
m=$(mark)
xdotool key Return
hint_tr=$(lang_text "$prog" SEARCH_HINT turkish.lng)
expect_events "Enter on Gone" "$m" "focus$T$(line text "$hint_tr" "" "" "focusable focused")"
wait_until 10 bash -c "! grep -q '^Path=' <(sed -n '/^\[Hidden\]/,\$p' '$prog/settings.ini')" ||
  fail "showing Gone did not save settings.ini without it"
tree_lacks "${T}pushbutton$T$(lang_text "$prog" HIDDEN_LIST turkish.lng) (" || fail "the Hidden button stayed"

# --- Hiding a row from its menu; hiding and showing the window ---
m=$(mark)
xdotool key Home
app01_tr=$(line listitem App01 "" "1 / 12" "focusable focused selectable selected")
expect_events "Home from the search box" "$m" "focus$T$app01_tr"
m=$(mark)
xdotool key Menu
expect_events "the Menu key on App01" "$m" "menustart$T$(line menupopup App01 "" "" "")"
m=$(mark)
xdotool key Return # its first item: Hide Application
# The list changed: the programs started so far take their places at the
# top (App01, the latest, is gone), and a reader hears their group.
app11_tr=$(line listitem App11 "" "1 / 11, $(lang_text "$prog" RECENT_GROUP turkish.lng)" \
  "focusable focused selectable selected")
expect_events "Hide Application chosen with Enter" "$m" "menuend" \
  "name$T$(line list "Programlar (11)" "" "" focusable)" "focus$T$app11_tr" "selection$T$app11_tr"
wait_until 10 file_has "$prog/settings.ini" "^Path=$(winpath "$apps/App01" | sed 's/\\/\\\\/g')" ||
  fail "hiding App01 did not save its folder as hidden"
m=$(mark)
xdotool key Escape # the query is empty: the window hides
wait_until 10 window_hidden "$title" || fail "Esc with an empty query did not hide the window"
tray_double_click
wait_until 10 window_visible "$title" || fail "the window did not come back"
expect_events "showing the window again" "$m" "focus$T$(line text "$hint_tr" "" "" "focusable focused")"
echo "accessibility test passed"
