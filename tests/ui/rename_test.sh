#!/usr/bin/env bash
# Rename in a row's menu on the real program under Wine. The chosen folder
# holds App1..App3 (copies of marker_program), scanned at the first start.
#   - Rename (third from the end of App2's menu, chosen with the Menu key,
#     End, Up, Up and Enter) opens a box holding the name, read by screen readers; "a:b" is
#     refused with a warning that says why and the box stays; "My Zeta" (a
#     space typed too) then Enter renames it: saved at once under the same
#     path, its cached icon moved to icons/My Zeta.png;
#   - Esc in the box, and an emptied name, leave the entry as it was;
#   - after a restart the entry is still My Zeta (App4, added while the
#     launcher was off, is caught up after the first show), and a Refresh
#     does not bring App2 back; its row is drawn with its icon.
# Usage: rename_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
marker_programs "$apps" 3
write_settings "$prog" "$(winpath "$apps")" english.lng # no entries: the first start scans
title=$(lang_text "$prog" TITLE)
caption=$(lang_text "$prog" WARNING)
refused=$(lang_text "$prog" NAME_BAD_CHARACTER)
refresh_button="270 22"
app2_path=$(winpath "$apps/App2/App2.exe")

# open_rename QUERY: types QUERY, opens the first row's menu with the Menu
# key and chooses Rename, above the last two items (Pin, Keywords), with
# End, Up, Up and Enter.
open_rename() {
  # The last query is erased if the search box has the caret; if it has
  # not, typing gives it the caret with the query selected.
  xdotool key --delay 30 End $(printf 'BackSpace %.0s' $(seq 1 8))
  xdotool type --delay 40 "$1"
  expect_rows "typing $1" "${2:-$1}"
  xdotool key Menu
  wait_until 10 menu_has Rename || fail "the menu of $1 has no Rename"
  xdotool key --delay 40 End Up Up Return
  wait_until 10 box_open || fail "Rename on $1 opened no box"
}
# The box opens over the first row, where the name starts; its padding is
# plain white there, where the row itself is grey. It holds the name
# selected, so typing replaces it.
box_open() {
  local shot="$work/box.png"
  client_shot "$title" "$shot" || return 1
  [ "$(convert "$shot" -crop "200x4+100+130" +repage -format '%k %[fx:minima]' info:)" = "1 1" ]
}
box_closed() { ! box_open; }
entry_line() { grep -aF "=$app2_path|" "$prog/settings.ini" | tr -d '\r'; }

start_launcher "$prog"
wait_until 30 file_has "$prog/settings.ini" "^App3=" || fail "the first start did not scan the folder"
wait_until 10 test -f "$prog/icons/App2.png" || fail "the scan cached no icon for App2"
cp "$prog/icons/App2.png" "$work/App2.png"
show_window

# --- Esc and an emptied name cancel ---
open_rename App1
xdotool type --delay 40 Nope
xdotool key Escape
wait_until 10 box_closed || fail "Esc did not close the box"
open_rename App1
xdotool key --delay 40 BackSpace Return
wait_until 10 box_closed || fail "Enter on an emptied name did not close the box"
grep -aq "^App1=" "$prog/settings.ini" || fail "a cancelled rename changed App1: $(cat "$prog/settings.ini")"
! grep -aq "^Nope=" "$prog/settings.ini" || fail "Esc kept the typed name"

# --- A refused name: told why, the box stays; then a good one ---
open_rename App2
# A screen reader reads the box: named Rename, the name as its value, focused.
rename_read() { reader tree "$title" | grep -qxF "1$(printf '\t')text$(printf '\t')Rename$(printf '\t')App2$(printf '\t\t')focusable focused"; }
wait_until 10 rename_read || fail "a screen reader does not read the rename box: $(reader tree "$title" | grep -a Rename)"
xdotool type --delay 40 'a:b'
xdotool key Return
wait_until 20 x_window_shown "$caption" || fail "the name a:b was not refused with a warning"
probe texts "$caption" | grep -qF -- "$refused" || fail "the warning does not say why: $(probe texts "$caption")"
focus_dialog "$caption"
xdotool key Return
wait_until 10 has_keyboard || fail "the window did not get the keyboard back after the warning"
[ "$(entry_line)" = "App2=$app2_path|icons/App2.png" ] || fail "a refused name changed the entry: $(entry_line)"
box_open || fail "the box closed on a refused name"
xdotool type --delay 40 "My Zeta" # the box has the caret again, its text selected
xdotool key Return
wait_until 10 box_closed || fail "Enter on My Zeta did not close the box"
zeta_saved() { grep -aqF "My Zeta=$app2_path|icons/My Zeta.png" "$prog/settings.ini"; }
wait_until 10 zeta_saved ||
  fail "My Zeta was not saved for App2's program: $(cat "$prog/settings.ini")"
! grep -aq "^App2=" "$prog/settings.ini" || fail "App2 is still in settings.ini"
cmp -s "$work/App2.png" "$prog/icons/My Zeta.png" || fail "icons/My Zeta.png is not App2's cached icon"
[ ! -e "$prog/icons/App2.png" ] || fail "icons/App2.png was left behind"
xdotool key Escape # the query App2 goes: the whole list
expect_rows "the whole list after the rename" App1 App3 "My Zeta"

# --- A restart and a Refresh keep the name and its icon ---
stop_launcher "$prog"
mkdir -p "$apps/App4" && cp "$tests_bin/marker_program.exe" "$apps/App4/App4.exe"
start_launcher "$prog"
show_window
expect_rows "after a restart" App1 App3 App4 "My Zeta"
wait_until 20 file_has "$prog/settings.ini" "^App4=" || fail "App4 was not caught up and saved"
saved_inode() { stat -c %i "$prog/settings.ini"; }
before_refresh=$(saved_inode)
refreshed() { [ "$(saved_inode)" != "$before_refresh" ]; }
client_click "$title" $refresh_button
wait_until 20 refreshed || fail "Refresh did not save"
expect_rows "after Refresh" App1 App3 App4 "My Zeta"
! grep -aq "^App2=" "$prog/settings.ini" || fail "Refresh brought App2's name back"
[ "$(grep -acF "=$app2_path|" "$prog/settings.ini")" = 1 ] || fail "App2's program is listed twice"
cmp -s "$work/App2.png" "$prog/icons/My Zeta.png" || fail "Refresh changed the icon of My Zeta"
xdotool mousemove 300 300
icon_drawn() {
  local shot="$work/shot.png"
  client_shot "$title" "$shot" || return 1
  ! plain_area "$shot" 10 $(($(row_y 4) - 14)) 28 28
}
wait_until 10 icon_drawn || fail "the row of My Zeta is drawn without its icon"
echo "rename test passed"
