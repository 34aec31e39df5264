#!/usr/bin/env bash
# The chosen folder followed live, on the real program under Wine, with its
# window open and no Refresh:
#   - a program folder put into the chosen folder gets its row; one removed
#     loses it; one renamed is listed under its new name;
#   - a program unzipped (its folder, then 2,000 files) is one or two
#     updates, saved once, and one row;
#   - a row menu open while the list changes stays with its program: Hide
#     hides that one, not the one that moved into its place; while a query
#     is typed the highlight stays on its program too;
#   - a long list scrolled to its end stays where it is, and its highlight
#     on its program, when rows come in above the view;
#   - when Windows asks to remove the device (WM_DEVICECHANGE) the watch
#     lets go of the folder; the next show opens it again and lists what
#     came meanwhile;
#   - the chosen folder itself removed drops nothing and saves nothing.
# Updates are counted by the launcher (win_probe folder-watch), saves by the
# settings file being replaced. Under openbox, as on a desktop.
# Usage: folder_watch_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
add_program() { # add_program NAME: a program folder as a user copies it in
  mkdir -p "$apps/$1"
  cp "$tests_bin/marker_program.exe" "$apps/$1/${1,,}.exe"
}
for name in Alpha Beta Charlie; do add_program "$name"; done
write_settings "$prog" "$(winpath "$apps")" english.lng
settings="$prog/settings.ini"
title=$(lang_text "$prog" TITLE)

rows() { "$wine_run" "$tests_bin/reader_client.exe" tree "$title" 2>/dev/null | tr -d '\r' |
  awk -F'\t' '$1 == 2 && $2 == "listitem" {print $3}' | paste -sd' '; }
rows_are() { [ "$(rows)" = "$1" ]; }
highlighted() { "$wine_run" "$tests_bin/reader_client.exe" tree "$title" 2>/dev/null | tr -d '\r' |
  awk -F'\t' '$1 == 2 && $2 == "listitem" && $6 ~ /(^| )selected( |$)/ {print $3}'; }
highlight_on() { [ "$(highlighted)" = "$1" ]; }
# The first row a reader finds in view (not marked offscreen), and how many rows there are.
first_in_view() { "$wine_run" "$tests_bin/reader_client.exe" tree "$title" 2>/dev/null | tr -d '\r' |
  awk -F'\t' '$1 == 2 && $2 == "listitem" && $6 !~ /offscreen/ {print $3; exit}'; }
row_count_is() { [ "$(rows | wc -w)" = "$1" ]; }
saved_names() { sed -n '/^\[Apps\]/,/^\[Hidden\]/p' "$settings" | sed -n 's/^\([^=[]*\)=.*/\1/p' | paste -sd' '; }
saved_as() { [ "$(saved_names)" = "$1" ]; }
watch_handle() { probe folder-watch "$title" | cut -d' ' -f1; }
updates() { probe folder-watch "$title" | cut -d' ' -f2; }
watch_closed() { [ "$(watch_handle)" = 0 ]; }
watch_open() { local h; h=$(watch_handle); [ -n "$h" ] && [ "$h" != 0 ]; }
show_window() {
  tray_double_click
  wait_until 10 window_visible "$title" || fail "the window did not show"
}
# Saves replace settings.ini: each new inode is one save.
count_saves() {
  local last="" now
  while [ -e "$work/counting" ]; do
    now=$(stat -c %i "$settings" 2>/dev/null || true)
    [ "$now" != "$last" ] && [ -n "$last" ] && echo "$now" >>"$work/saves"
    last=$now
    sleep 0.02
  done
}
saves() { if [ -f "$work/saves" ]; then wc -l <"$work/saves"; else echo 0; fi; }

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
wait_until 20 saved_as "Alpha Beta Charlie" || fail "the first scan did not list the programs: $(cat "$settings")"
show_window
wait_until 20 rows_are "Alpha Beta Charlie" || fail "the window does not list the programs: $(rows)"
wait_until 10 watch_open || fail "the folder is not watched: $(probe folder-watch "$title")"
touch "$work/counting"
cleanup_steps+=("rm -f '$work/counting'")
count_saves &

# --- Added, removed, renamed ---
started=$(date +%s%N)
add_program Delta
wait_until 10 rows_are "Alpha Beta Charlie Delta" || fail "the new program folder got no row: $(rows)"
echo "a new program folder was listed after $((($(date +%s%N) - started) / 1000000)) ms"
saved_as "Alpha Beta Charlie Delta" || fail "the new row was not saved: $(cat "$settings")"
rm -rf "$apps/Beta"
wait_until 10 rows_are "Alpha Charlie Delta" || fail "the removed program folder kept its row: $(rows)"
wait_until 10 saved_as "Alpha Charlie Delta" || fail "the removal was not saved: $(cat "$settings")"
mv "$apps/Delta" "$apps/Echo"
wait_until 10 rows_are "Alpha Charlie Echo" || fail "the renamed program folder is not listed as renamed: $(rows)"
wait_until 10 file_has "$settings" "Echo=$(winpath "$apps/Echo/delta.exe" | sed 's/\\/\\\\/g')" ||
  fail "the renamed folder's entry points elsewhere: $(cat "$settings")"

# --- A program unzipped: its folder first, then its 2,000 files ---
updates_before=$(updates)
saves_before=$(saves)
mkdir "$apps/Big"
for part in $(seq 1 20); do
  mkdir "$apps/Big/part$part"
  (cd "$apps/Big/part$part" && touch $(seq -f 'file%g.dat' 1 100))
  [ "$part" = 15 ] && cp "$tests_bin/marker_program.exe" "$apps/Big/big.exe"
done
wait_until 15 rows_are "Alpha Big Charlie Echo" || fail "the unzipped program got no row: $(rows)"
wait_until 10 saved_as "Alpha Big Charlie Echo" || fail "the unzipped program was not saved: $(cat "$settings")"
burst_updates=$(($(updates) - updates_before))
burst_saves=$(($(saves) - saves_before))
echo "the unzip of 2,000 files took $burst_updates update(s) and $burst_saves save(s)"
[ "$burst_updates" -ge 1 ] && [ "$burst_updates" -le 2 ] || fail "the unzip took $burst_updates updates"
[ "$burst_saves" = 1 ] || fail "the unzip was saved $burst_saves times"

# --- A row menu open while a row comes in above it ---
charlie_y=$(row_y 3)
client_click "$title" "$row_x" "$charlie_y" 3
wait_until 10 popup_drawn_at "$row_x" "$charlie_y" || fail "Charlie's menu did not open"
add_program Aardvark
wait_until 10 rows_are "Aardvark Alpha Big Charlie Echo" || fail "the program added under an open menu got no row: $(rows)"
client_click "$title" $((row_x + 40)) $((charlie_y + menu_item_dy[1]))
hidden_charlie="Path=$(winpath "$apps/Charlie" | sed 's/\\/\\\\/g')"
wait_until 10 file_has "$settings" "$hidden_charlie" || fail "Hide in Charlie's menu hid something else: $(cat "$settings")"
wait_until 10 rows_are "Aardvark Alpha Big Echo" || fail "Charlie's row stayed: $(rows)"

# --- Typing: the highlight stays on its program while a row comes in above it ---
xdotool type --delay 60 a
wait_until 10 highlight_on Aardvark || fail "typing 'a' did not highlight Aardvark: $(highlighted)"
xdotool key Down
wait_until 10 highlight_on Alpha || fail "Down did not highlight Alpha: $(highlighted)"
add_program Aa
wait_until 10 rows_are "Aa Aardvark Alpha" || fail "the program added while typing got no row: $(rows)"
highlight_on Alpha || fail "the highlight moved from Alpha to $(highlighted)"
xdotool key Escape
wait_until 10 rows_are "Aa Aardvark Alpha Big Echo" || fail "Esc did not empty the query: $(rows)"

# --- The device is to be removed: the watch lets go ---
handle=$(watch_handle)
[ "$(probe device-change "$title" 32769 4242)" = 1 ] || fail "a removal request was refused"
[ "$(watch_handle)" = "$handle" ] || fail "a request about another device closed the watch"
probe device-change "$title" 32769 "$handle" >/dev/null
watch_closed || fail "the watch stayed open when its device was to be removed: $(probe folder-watch "$title")"
add_program Foxtrot
probe close "$title" >/dev/null
wait_until 10 window_hidden "$title" || fail "the window did not hide"
show_window
wait_until 10 rows_are "Aa Aardvark Alpha Big Echo Foxtrot" || fail "the next show did not list what came meanwhile: $(rows)"
wait_until 10 watch_open || fail "the next show did not open the watch again"

# --- A long list scrolled to its end: rows coming in above the view leave it as it is ---
for n in $(seq -w 1 30); do add_program "Zulu$n"; done
wait_until 20 row_count_is 36 || fail "30 programs copied in at once are not all listed: $(rows)"
xdotool key End
wait_until 10 highlight_on Zulu30 || fail "End did not highlight the last row: $(highlighted)"
top=$(first_in_view)
[ -n "$top" ] && [ "$top" != Aa ] || fail "the list did not scroll to its end: '$top' is the first row in view"
add_program Ab
add_program Ac
wait_until 10 row_count_is 38 || fail "the two programs added above the view are not listed: $(rows)"
[ "$(first_in_view)" = "$top" ] || fail "the view moved from $top to $(first_in_view)"
highlight_on Zulu30 || fail "the highlight moved from Zulu30 to $(highlighted)"

# --- The chosen folder itself goes ---
listed_before=$(rows)
cp "$settings" "$work/settings.before"
saves_before=$(saves)
rm -rf "$apps"
wait_until 10 watch_closed || fail "the watch did not notice its folder go"
rows_are "$listed_before" || fail "the folder's going dropped rows: $(rows)"
probe close "$title" >/dev/null
wait_until 10 window_hidden "$title" || fail "the window did not hide"
show_window
wait_until 10 rows_are "$listed_before" || fail "a show without the folder dropped rows: $(rows)"
cmp -s "$settings" "$work/settings.before" || fail "the folder's going changed settings.ini: $(cat "$settings")"
[ "$(saves)" = "$saves_before" ] || fail "the folder's going saved settings.ini"
echo "folder watch test passed"
