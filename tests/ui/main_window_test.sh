#!/usr/bin/env bash
# The main window as a user works with it, on the real program under Wine.
# The programs in the list are copies of marker_program, which writes down
# that it was started; the window is driven with the mouse and keyboard at
# positions measured from its fixed layout (default font: rows 32 px high,
# one every 56 px).
#   - typing into the shown window types into the search box (every letter,
#     the first one too); the list shows the names starting with the text,
#     in any letter case, then those holding it further in; a double-click
#     starts the row's program;
#     Alt+F4 hides the window and the search text is still there when it is
#     shown again;
#   - Hide removes the row, saves it under [Hidden], and Refresh does not
#     bring it back; Refresh adds new folders and keeps entries whose
#     program is gone;
#   - of two entries with the same name, each row has its own menu;
#   - Edit path re-points the entry through the file picker and re-sorts;
#     the picker, like every dialog opened from the window, is owned by it;
#   - Open folder opens the entry's folder in the shell's file manager;
#   - in the Folders list, Add folder cancelled changes nothing, and so does
#     the folder listed already.
# It runs under a window manager (openbox), as on a desktop: a shown window
# and every dialog get the keyboard without a click, and the file manager is
# closed with its frame's close button.
# Usage: main_window_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager
marker_exe="$tests_bin/marker_program.exe"

# The layout, in client-area pixels.
search_box="200 88"
change_button="213 22"
refresh_button="270 22"

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
other="$work/other"
mkdir -p "$other"
# add_program DIR NAME: a marker program DIR/NAME.exe.
add_program() { mkdir -p "$1" && cp "$marker_exe" "$1/$2.exe"; }
entry_lines=()
for name in Albatros Alpha Beta bell Label Twin Zeta; do
  add_program "$apps/$name" "${name,,}"
  entry_lines+=("$name=$(winpath "$apps/$name/${name,,}.exe")|icons/$name.png")
done
# Added by hand from elsewhere: a second "Twin" and "Extra".
for name in Twin Extra Omega; do add_program "$other" "$name"; done
entry_lines+=("Twin=$(winpath "$other/Twin.exe")|icons/Twin.png" "Extra=$(winpath "$other/Extra.exe")|icons/Extra.png")
write_settings "$prog" "$(winpath "$apps")" english.lng "${entry_lines[@]}"
settings="$prog/settings.ini"
title=$(lang_text "$prog" TITLE)
started() { echo "$apps/$1/started-${1,,}.txt"; }

# owned_by_window DIALOG: the dialog is shown and the window owns it.
owned_by_window() {
  wait_until 30 x_window_shown "$1" || fail "no '$1' window appeared"
  [ "$(probe owner "$1")" = "$title" ] || fail "'$1' is owned by '$(probe owner "$1")', not the window"
}

# The [Apps] names of settings.ini, in file order, on one line.
saved_names() { sed -n '/^\[Apps\]/,/^\[Hidden\]/p' "$settings" | sed -n 's/^\([^=[]*\)=.*/\1/p' | paste -sd' '; }
saved_line() { grep -c -- "^$1" "$settings" || true; }
hidden_has() { sed -n '/^\[Hidden\]/,$p' "$settings" | grep -qFx -- "Path=$1"$'\r'; }

# has_keyboard: the window has the X keyboard focus.
has_keyboard() { [ "$(xdotool getwindowfocus)" = "$(shown_window "$title")" ]; }
# set_query TEXT: replaces the search text, as a user does in the box.
set_query() {
  client_click "$title" $search_box
  # Plain keys, one at a time: a Ctrl+A that reaches a slow frame together
  # with other input may not select the old query.
  xdotool key --delay 30 End $(printf 'BackSpace %.0s' $(seq 1 16))
  xdotool type --delay 30 "$1"
}
double_click_row() {
  client_click "$title" "$row_x" "$(row_y "$1")" 1 2
}
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"

# --- Typing, the filter, starting a program, hiding and showing again ---
tray_double_click
wait_until 10 window_visible "$title" || fail "a double-click on the tray icon did not show the window"
wait_until 10 has_keyboard || fail "the shown window did not get the keyboard"
xdotool type --delay 30 BE
# "bell" and "Beta" start with "be" in another letter case; "Label" holds it
# further in and comes after them; nothing else is listed.
wait_until 10 rows_shown 3 || fail "typing BE did not leave exactly three rows"
double_click_row 1
wait_until 10 started_times "$(started bell)" 1 || fail "a double-click on the first row did not start bell"
double_click_row 2
wait_until 10 started_times "$(started Beta)" 1 || fail "a double-click on the second row did not start Beta"
double_click_row 3
wait_until 10 started_times "$(started Label)" 1 || fail "a double-click on the third row did not start Label"
for name in Albatros Alpha; do started_times "$(started "$name")" 0 || fail "$name was started"; done
wait_until 10 has_keyboard || fail "the window lost the keyboard to the programs it started"
xdotool key alt+F4
wait_until 10 window_hidden "$title" || fail "Alt+F4 did not hide the window"
tray_double_click
wait_until 10 window_visible "$title" || fail "the window did not come back"
wait_until 10 rows_shown 3 || fail "the search text was lost while the window was hidden"
double_click_row 1
wait_until 10 started_times "$(started bell)" 2 || fail "the first row is no longer bell"

# --- Hide, and Refresh adding a new folder while keeping a gone program ---
set_query alb
wait_until 10 rows_shown 1 || fail "alb does not leave one row"
row_menu 1 1
wait_until 10 hidden_has "$(winpath "$apps/Albatros")" || fail "Hide did not save the folder under [Hidden]"
[ "$(saved_line Albatros=)" = 0 ] || fail "Hide left the entry in settings.ini"
wait_until 10 rows_shown 0 || fail "Hide left the row on screen"
add_program "$apps/Delta" delta
rm "$apps/Zeta/zeta.exe"
client_click "$title" $refresh_button
wait_until 20 file_has "$settings" "^Delta=" || fail "Refresh did not add the new folder"
[ "$(saved_line Albatros=)" = 0 ] || fail "Refresh brought the hidden entry back"
[ "$(saved_line Zeta=)" = 1 ] || fail "Refresh dropped the entry whose program is gone"
rows_shown 0 || fail "Refresh brought the hidden row back on screen"

# --- Two entries named Twin: hiding the second leaves the first ---
mapfile -t twins < <(grep '^Twin=' "$settings" | tr -d '\r')
[ "${#twins[@]}" = 2 ] || fail "expected two Twin entries, found: ${twins[*]}"
set_query twin
wait_until 10 rows_shown 2 || fail "twin does not leave two rows"
row_menu 2 1
second_folder=$(echo "${twins[1]}" | sed 's/^Twin=\(.*\)\\[^\\]*|.*/\1/')
wait_until 10 hidden_has "$second_folder" || fail "hiding the second Twin did not hide $second_folder: $(cat "$settings")"
[ "$(grep '^Twin=' "$settings" | tr -d '\r')" = "${twins[0]}" ] || fail "the wrong Twin went: $(grep '^Twin=' "$settings")"

# --- Edit path: re-pointed and re-sorted ---
set_query beta
wait_until 10 rows_shown 1 || fail "beta does not leave one row"
row_menu 1 2
owned_by_window "Open"
pick_in_dialog "Open" "$(winpath "$other/Omega.exe")"
wait_until 20 file_has "$settings" "^Omega=" || fail "Edit path did not re-point Beta at Omega.exe"
[ "$(saved_line Beta=)" = 0 ] || fail "Beta is still saved after Edit path"
expected="Alpha bell Delta Extra Label Omega Twin Zeta"
[ "$(saved_names)" = "$expected" ] || fail "saved as '$(saved_names)', expected '$expected'"
set_query om
wait_until 10 rows_shown 1 || fail "om does not leave one row"
double_click_row 1
wait_until 10 started_times "$other/started-Omega.txt" 1 || fail "the re-pointed row did not start Omega"

# --- Open folder: the file manager shows the entry's folder ---
set_query alpha
wait_until 10 rows_shown 1 || fail "alpha does not leave one row"
row_menu 1 3
wait_until 20 x_window_shown Alpha || fail "Open folder showed no window for the folder Alpha"
frame_close Alpha
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^Alpha\$'" || fail "the file manager did not close"

# --- Folders: adding cancelled, then the folder listed already ---
# The Folders button opens the list on Add folder; Enter there asks for a
# folder with the same picker Change folder had. Neither a cancel nor a
# folder listed already changes the list or writes a file.
before=$(md5sum <"$settings")
names_before=$(saved_names)
client_click "$title" $change_button
xdotool key Return
owned_by_window "Select Folder"
cancel_dialog "Select Folder"
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^Select Folder\$'" || fail "the picker did not close"
[ "$(md5sum <"$settings")" = "$before" ] || fail "a cancelled Add folder changed settings.ini"
wait_until 10 dialog_in_front "$title" || fail "the window is not in front again after the picker"
xdotool key Return
pick_in_dialog "Select Folder" "$(winpath "$apps")"
wait_until 10 bash -c "! xdotool search --onlyvisible --name '^Select Folder\$'" || fail "the picker did not close"
wait_until 10 dialog_in_front "$title" || fail "the window is not in front again after the picker"
[ "$(md5sum <"$settings")" = "$before" ] || fail "adding the folder listed already changed settings.ini"
[ ! -e "$prog/folders.txt" ] || fail "adding the folder listed already wrote folders.txt"
[ "$(saved_names)" = "$names_before" ] || fail "adding the folder listed already changed the list"
hidden_has "$(winpath "$apps/Albatros")" || fail "the hidden folder is not hidden any more"
echo "main window test passed"
