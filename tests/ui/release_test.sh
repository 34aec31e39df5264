#!/usr/bin/env bash
# The window is made when it is needed and released when it has been hidden a
# while ("ReleaseAfter=2" in the settings makes that two seconds), and the
# user cannot tell:
#   - a first start with no settings file asks for the folder and scans it
#     with no window made, and the tray icon is there; the window is made
#     once the scan is saved, to show it (first_use_test.sh);
#   - shown, searched, moved through with the keys and scrolled, hidden with
#     the frame's close button and released: the tray icon, the hotkey and a
#     second start each still show it, made anew, with the same query, the
#     same highlighted row and the same scroll position (the list looks the
#     same, pixel for pixel);
#   - a screen reader's object of a released window answers that it is
#     disconnected (CO_E_OBJNOTCONNECTED), not with the old view, and child
#     number LONG_MIN, which names no node, is refused (E_INVALIDARG);
#   - hidden and shown again within the two seconds, it is the same window.
# After the first use, under openbox, so that a shown window gets the
# keyboard without a click (the shell's picker is driven as elsewhere,
# without one).
# Usage: release_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"

unmade() { [ "$(window_state "$1" | cut -d' ' -f8)" = unmade ]; }
made() { window_exists "$1" && ! unmade "$1"; }

# --- First use: the picker and the scan come before any window ---
first="$work/first"
make_program_folder "$first"
apps="$work/apps"
marker_programs "$apps" 40
first_title=$(lang_text "$first" TITLE turkish.lng) # no settings: the program speaks Turkish
start_launcher "$first"
wait_until 30 x_window_shown "Select Folder" || fail "first use: no folder picker"
wait_until 20 icon_present "$first_title" || fail "first use: no tray icon while the picker is open"
unmade "$first_title" || fail "first use: a window was made before it was shown: $(window_state "$first_title")"
pick_in_dialog "Select Folder" "$(winpath "$apps")"
wait_until 60 window_visible "$first_title" || fail "first use: the window was not shown after the scan"
file_has "$first/settings.ini" "App40=" || fail "first use: the window was made before the scan was saved"
stop_launcher "$first"

# --- Kept state across a release ---
start_window_manager
prog="$work/prog"
make_program_folder "$prog"
write_settings "$prog" "$(winpath "$apps")" english.lng "${entry_lines[@]}"
sed -i 's/^LangFile=english.lng\r$/LangFile=english.lng\r\nReleaseAfter=2\r/' "$prog/settings.ini"
title=$(lang_text "$prog" TITLE)
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
unmade "$title" || fail "the window was made before it was shown: $(window_state "$title")"

tray_double_click
wait_until 20 window_visible "$title" || fail "a double-click on the tray icon did not show the window"
wait_until 10 x_window_shown "$title" || fail "the window is not on the screen"
# "App" keeps every row; Page Down twice and Down once highlight a row far
# down, and the list scrolls to it.
xdotool mousemove 0 0
xdotool type --delay 60 App
xdotool key --delay 120 Next Next Down
list_area() { # list_area FILE: the list of the shown window, below the search box
  local shot="$work/full.png"
  client_shot "$title" "$shot" && convert "$shot" -crop 480x480+0+180 +repage "$1"
}
same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
settled_list() { # two screenshots in a row agree: no frame is pending
  list_area "$work/a.png" && sleep 0.3 && list_area "$work/b.png" && same_pixels "$work/a.png" "$work/b.png"
}
# The query, as a screen reader reads it: the value of the search box (the
# one text field) in the window's tree of parts.
query_is() {
  [ "$("$wine_run" "$tests_bin/reader_client.exe" tree "$title" 2>/dev/null | tr -d '\r' |
    awk -F'\t' '$2 == "text" {print $4; exit}')" = "$1" ]
}
wait_until 10 settled_list || fail "the list did not settle"
wait_until 10 query_is App || fail "the query is not App before the release"
cp "$work/b.png" "$work/before.png"
plain_area "$work/before.png" 0 0 480 480 && fail "nothing is drawn in the list"

# A reader holds the window's object across the first release.
"$wine_run" "$tests_bin/reader_client.exe" hold "$title" "$(winpath "$work/reader.go")" >"$work/reader.out" 2>/dev/null &
reader=$!
wait_until 20 grep -q '^held' "$work/reader.out" || fail "the reader could not take the window's object"
grep -q '^held 0x80070057' "$work/reader.out" || fail "child LONG_MIN was not refused: $(cat "$work/reader.out")"

same_list() { settled_list && same_pixels "$work/b.png" "$work/before.png"; }
close_window() {
  frame_close "$title"
  wait_until 10 window_hidden "$title" || fail "$1: the close button did not hide the window"
  xdotool mousemove 0 0
}
hotkey() {
  focus_elsewhere
  xdotool key ctrl+alt+space
}
second_start() { show_by_second_start "$prog" "$title"; }
for how in tray_double_click hotkey second_start; do
  close_window "before $how"
  wait_until 20 unmade "$title" || fail "hidden for two seconds, the window was not released: $(window_state "$title")"
  icon_present "$title" || fail "the tray icon went with the window"
  if [ "$how" = tray_double_click ]; then
    touch "$work/reader.go"
    wait $reader || fail "the reader failed"
    tr -d '\r' <"$work/reader.out" | grep -q '^after 0x800401fd 0x800401fd 0x800401fd$' ||
      fail "the released window's object did not answer as disconnected: $(tr -d '\r' <"$work/reader.out")"
  fi
  $how
  wait_until 20 window_visible "$title" || fail "released, $how did not show the window"
  wait_until 10 x_window_shown "$title" || fail "released, $how: the window is not on the screen"
  if ! wait_until 10 same_list; then
    cp "$work/b.png" "$work/after-$how.png"
    fail "released, shown by $how: the list is not as it was (highlight or scroll)"
  fi
  wait_until 10 query_is App || fail "released, shown by $how: the query is not kept"
done

# --- Hidden and shown again at once: kept, not made anew ---
before=$(xdotool search --name "^$title\$" | sort)
close_window "kept"
tray_double_click
wait_until 20 window_visible "$title" || fail "kept: the tray icon did not show the window"
[ "$(xdotool search --name "^$title\$" | sort)" = "$before" ] || fail "shown within the two seconds, the window was made anew"
wait_until 10 same_list || fail "kept: the list is not as it was"
echo "release test passed"
