#!/usr/bin/env bash
# Finding a program by more than its shown name, and pinning it, on the real
# program under Wine. The list, in its order: "My Writer" (the user's name
# for wordpad\wordpad.exe), "Notepad", "te", "Winemine" and "Zed", each a
# copy of marker_program but te, a copy of version_probe, which describes
# itself as "Text Editor". No programs.txt at the first start.
#   - "wm" (Winemine's letters in order) and Enter start Winemine;
#   - "wordpad" (the renamed entry's own file name) and Enter start My Writer;
#   - after the first show te's names are read into programs.txt, and
#     "text" then lists te;
#   - Keywords… in Zed's menu opens a box; "browser web" typed there is kept
#     in programs.txt, and "web" and Enter then start Zed;
#   - Pin in Winemine's menu (which then offers Unpin) puts it first under
#     the empty query, read as "pinned", the programs started since after it
#     (read as "recently started"); Zed pinned after it, then moved
#     above it with Ctrl+Up; after a restart the pinned rows still lead in
#     that order, and Down and Enter start Zed.
# Under a window manager (openbox): the shown window has the keyboard.
# Usage: find_and_pin_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
entry_lines=()
add_entry "My Writer" wordpad
add_entry Notepad notepad
add_entry te te
cp "$tests_bin/version_probe.exe" "$apps/te/te.exe"
add_entry Winemine winemine
add_entry Zed zed
write_settings "$prog" "$(winpath "$apps")" english.lng "${entry_lines[@]}"
title=$(lang_text "$prog" TITLE)
keywords_item=$(lang_text "$prog" KEYWORDS)
started() { echo "$apps/$1/started-$1.txt"; }

row_described() { # row_described NAME DESCRIPTION
  reader tree "$title" | awk -F'\t' -v n="$1" -v d="$2" '$2 == "listitem" && $3 == n && $5 == d {f = 1} END {exit !f}'
}
# search QUERY ROW...: a new query (the last one erased, whether or not the
# box has the caret), and the rows it must list.
search() {
  local query=$1
  shift
  xdotool key --delay 30 End $(printf 'BackSpace %.0s' $(seq 1 12))
  xdotool type --delay 40 "$query"
  expect_rows "typing $query" "$@"
}
# row_menu_item QUERY ROW ITEM KEYS...: opens the menu of QUERY's only row
# with the Menu key, waits for ITEM in it and chooses it with KEYS.
row_menu_item() {
  search "$1" "$2"
  xdotool key Menu
  wait_until 10 menu_has "$3" || fail "the menu of $2 has no $3"
  shift 3
  xdotool key --delay 40 "$@"
}
# empty_query ROW...: Esc empties the typed query (never typed empty: it
# would hide the window); the rows it must list.
empty_query() {
  xdotool key Escape
  expect_rows "Esc" "$@"
}
# extras_have STEM FIELD: programs.txt's line for apps/STEM/STEM.exe holds FIELD.
extras_have() {
  grep -aF "$(winpath "$apps/$1/$1.exe")"$'\t' "$prog/programs.txt" 2>/dev/null | tr -d '\r' | tr '\t' '\n' |
    grep -qxF "$2"
}

start_launcher "$prog"
show_window

# --- Letters in order, and the program's own file name ---
search wm Winemine
xdotool key Return
wait_until 10 started_times "$(started winemine)" 1 || fail "wm and Enter did not start Winemine"
search wordpad "My Writer"
xdotool key Return
wait_until 10 started_times "$(started wordpad)" 1 || fail "wordpad and Enter did not start My Writer"
started_times "$(started notepad)" 0 && started_times "$(started zed)" 0 || fail "another program was started"

# --- The executable's own description, read after the first show ---
wait_until 30 extras_have te "description=Text Editor" ||
  fail "te's description was not read: $(cat "$prog/programs.txt" 2>&1)"
extras_have te "version=read" || fail "te's names are not marked read"
extras_have zed "version=read" || fail "Zed's missing names are not marked read"
search text te

# --- Keywords: the box (the menu's last item here), kept, and found ---
row_menu_item zed Zed "$keywords_item" End Return
box_read() { reader tree "$title" | grep -qF "text"$'\t'"$keywords_item"; }
wait_until 10 box_read || fail "Keywords… opened no box a reader finds"
xdotool type --delay 40 "browser web"
xdotool key Return
wait_until 10 extras_have zed "keywords=browser web" || fail "the keywords were not kept: $(cat "$prog/programs.txt" 2>&1)"
search web Zed
xdotool key Return
wait_until 10 started_times "$(started zed)" 1 || fail "web and Enter did not start Zed"

# --- Pins: first under the empty query, moved with Ctrl+Up ---
row_menu_item winemine Winemine Pin End Up Return # Pin stands above Keywords
wait_until 10 extras_have winemine "pin=1" || fail "Pin was not kept: $(cat "$prog/programs.txt" 2>&1)"
# The programs started so far follow the pinned one, newest first, each
# listed once: Winemine, started first, is among the pinned.
empty_query Winemine Zed "My Writer" Notepad te
wait_until 10 row_described Winemine "1 of 5, pinned" || fail "a reader does not hear that Winemine is pinned"
row_described Zed "2 of 5, recently started" || fail "a reader does not hear that Zed was started lately"
row_described Notepad "4 of 5" || fail "a reader hears more than the place of Notepad"
row_menu_item winemine Winemine Unpin Escape
row_menu_item zed Zed Pin End Up Return
wait_until 10 extras_have zed "pin=2" || fail "Zed's pin was not kept: $(cat "$prog/programs.txt" 2>&1)"
empty_query Winemine Zed "My Writer" Notepad te
xdotool key --delay 60 Down Down ctrl+Up
expect_rows "Ctrl+Up on Zed" Zed Winemine "My Writer" Notepad te

# --- A restart keeps the pins and their order ---
stop_launcher "$prog"
start_launcher "$prog"
show_window
expect_rows "after a restart" Zed Winemine "My Writer" Notepad te
xdotool key --delay 60 Down Return
wait_until 10 started_times "$(started zed)" 2 || fail "Down and Enter after a restart did not start the first pinned program"
started_times "$(started winemine)" 1 || fail "Winemine was started again"
echo "find_and_pin_test: passed"
