#!/usr/bin/env bash
# Remembered picks on the real program under Wine. The list holds App1..App4,
# copies of marker_program.
#   - the query "app" lists App1..App4; App3 started from it with Enter is
#     remembered in searches.txt beside settings.ini, and typing "app" again
#     lists App3 first, highlighted and marked at its right end, the others
#     in their order; another query ("ap") lists as before;
#   - after a restart "app" still lists App3 first, and Enter starts it;
#   - "Forget this search" in that row's menu (chosen with the Menu key, End
#     and Enter) lists "app" as before and takes the line out of the file;
#   - settings.ini keeps its bytes throughout.
# The rows are read as a screen reader reads them (reader_client).
# Usage: search_memory_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
marker_programs "$apps" 4
write_settings "$prog" "$(winpath "$apps")" english.lng "${entry_lines[@]}"
cp "$prog/settings.ini" "$work/settings.before"
title=$(lang_text "$prog" TITLE)
started() { echo "$apps/App$1/started-App$1.txt"; }
memory="$prog/searches.txt"

# menu_has ITEM: the open row menu holds ITEM.
# A new query in the search box, which has the caret: the old one erased
# with plain keys (a Ctrl+A that reaches a slow frame together with other
# input may not select it), then typed.
query() {
  xdotool key --delay 30 End $(printf 'BackSpace %.0s' $(seq 1 8))
  xdotool type --delay 40 "$1"
}
# row_marked ROW: something is drawn at the right end of the row (the mark),
# where a row's name never reaches here.
row_marked() {
  local shot="$work/shot.png"
  client_shot "$title" "$shot" || return 1
  ! plain_area "$shot" 380 $(($(row_y "$1") - 10)) 80 20
}
app3_line="app$(printf '\t')$(winpath "$apps/App3/App3.exe")"

start_launcher "$prog"
show_window

# --- A query used for the first time lists as always; a pick is remembered ---
query app
expect_rows "the first use of app" App1 App2 App3 App4
! row_marked 1 || fail "a row is marked before anything was started from app"
xdotool key --delay 40 Down Down Return
wait_until 10 started_times "$(started 3)" 1 || fail "Down Down Enter did not start App3"
wait_until 10 grep -qxF "$app3_line"$'\r' "$memory" || fail "searches.txt does not remember App3 for app: $(cat "$memory" 2>&1)"

query app
expect_rows "app after App3 was started from it" App3 App1 App2 App4
wait_until 10 row_marked 1 || fail "the remembered row is not marked"
! row_marked 2 || fail "a row that is not remembered is marked"
query ap
expect_rows "ap, never used" App1 App2 App3 App4

# --- The memory outlives the launcher; Enter starts the remembered row ---
stop_launcher "$prog"
start_launcher "$prog"
show_window
query app
expect_rows "app after a restart" App3 App1 App2 App4
xdotool key Return
wait_until 10 started_times "$(started 3)" 2 || fail "Enter after a restart did not start the remembered App3"
started_times "$(started 1)" 0 || fail "App1 was started"

# --- Forget this search: the last item of the remembered row's menu ---
query app
expect_rows "app again" App3 App1 App2 App4
xdotool key Menu
wait_until 10 menu_has "Forget this search" || fail "the remembered row's menu has no 'Forget this search'"
xdotool key --delay 40 End Return
expect_rows "app after Forget this search" App1 App2 App3 App4
memory_forgot() { ! grep -qF "app$(printf '\t')" "$memory"; }
wait_until 10 memory_forgot || fail "searches.txt still remembers app: $(cat "$memory")"
# A row there by its group alone has no such item.
xdotool key Menu
wait_until 10 menu_has Rename || fail "the row's menu did not open"
! menu_has "Forget this search" || fail "a row not remembered offers 'Forget this search'"
xdotool key Escape

cmp -s "$work/settings.before" "$prog/settings.ini" || fail "settings.ini changed: $(cat -A "$prog/settings.ini")"
echo "search memory test passed"
