#!/usr/bin/env bash
# The programs started last, on the real program under Wine. The list holds
# App1..App5, copies of marker_program, and no programs.txt at first.
#   - three starts, each made another way: App3 from a query with Enter, App5
#     with a double-click on its row, App1 with Run as Administrator from its
#     row's menu; the rows under the user's eyes stay where they are;
#   - after a restart the empty query lists App1, App5, App3 first (the most
#     recent first), a reader hearing each as "recently started", then App2
#     and App4 in name order, each program once; programs.txt holds the
#     starts;
#   - Forget in App1's menu (its last item) takes it out of the group: App1
#     goes back to its place in name order, and out of programs.txt.
# The rows are read as a screen reader reads them (reader_client).
# Usage: recent_starts_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
marker_programs "$apps" 5
write_settings "$prog" "$(winpath "$apps")" english.lng "${entry_lines[@]}"
title=$(lang_text "$prog" TITLE)
recent=$(lang_text "$prog" RECENT_GROUP)
started() { echo "$apps/App$1/started-App$1.txt"; }
extras_have() {
  grep -aF "$(winpath "$apps/App$1/App$1.exe")"$'\t' "$prog/programs.txt" 2>/dev/null | tr -d '\r' | tr '\t' '\n' |
    grep -qx -- "$2"
}
query() {
  xdotool key --delay 30 End $(printf 'BackSpace %.0s' $(seq 1 8))
  xdotool type --delay 40 "$1"
}
row_described() {
  reader tree "$title" | awk -F'\t' -v n="$1" -v d="$2" '$2 == "listitem" && $3 == n && $5 == d {f = 1} END {exit !f}'
}

start_launcher "$prog"
show_window
expect_rows "the first show" App1 App2 App3 App4 App5

# --- Three starts, three ways ---
query app3
expect_rows "typing app3" App3
xdotool key Return
wait_until 10 started_times "$(started 3)" 1 || fail "Enter did not start App3"
xdotool key Escape # the query emptied
expect_rows "the empty query right after a start: nothing moved" App1 App2 App3 App4 App5
client_click "$title" "$row_x" "$(row_y 5)" 1 2
wait_until 10 started_times "$(started 5)" 1 || fail "a double-click did not start App5"
query app1
expect_rows "typing app1" App1
xdotool key --delay 60 Menu Down Down Down Return # Run as Administrator
wait_until 10 started_times "$(started 1)" 1 || fail "Run as Administrator did not start App1"
wait_until 10 extras_have 1 "started=3" || fail "the third start was not kept: $(cat "$prog/programs.txt" 2>&1)"
extras_have 3 "started=1" && extras_have 5 "started=2" || fail "the starts kept: $(cat "$prog/programs.txt")"

# --- A restart: the recent ones lead the empty query ---
stop_launcher "$prog"
start_launcher "$prog"
show_window
expect_rows "after a restart" App1 App5 App3 App2 App4
for row in "App1:1" "App5:2" "App3:3"; do
  row_described "${row%:*}" "${row#*:} of 5, $recent" || fail "a reader does not hear ${row%:*} among the recent ones"
done
row_described App2 "4 of 5" || fail "a reader hears App2 as more than its place"

# --- Forget ---
xdotool key Menu # the first row's menu
wait_until 10 menu_has "$(lang_text "$prog" FORGET_RECENT)" || fail "App1's menu has no Forget"
xdotool key --delay 60 End Return
expect_rows "Forget on App1" App5 App3 App1 App2 App4
wait_until 10 bash -c "! grep -aF 'App1.exe' '$prog/programs.txt' | grep -q started=" ||
  fail "App1's start is still kept: $(cat "$prog/programs.txt")"
row_described App1 "3 of 5" || fail "a reader still hears App1 among the recent ones"
echo "recent starts test passed"
