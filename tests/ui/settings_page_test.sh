#!/usr/bin/env bash
# The Settings page on the real program under Wine, as a screen reader reads
# it (reader_client) and from the keyboard alone:
#   - Settings in the tray menu shows the window with the page open: a dialog
#     of the shortcut (a hotkey field, with the keyboard), the search mode,
#     Start with Windows, the language, the drawing kept, Folders… and Close;
#     the hand-written "Search=start", which the launcher cannot read, is told
#     beside the search mode, with its text;
#   - Enter on the shortcut makes it wait; Ctrl+Alt+K pressed then is the
#     shortcut at once: saved as "Hotkey=Ctrl+Alt+K" in settings.ini (the
#     unreadable line kept as written), it shows the window from another
#     window, and Ctrl+Alt+Space no longer does;
#   - Ctrl+Alt+J, which another program holds, is read all the same (the
#     holder never gets it) and refused with Windows' reason; the old
#     shortcut stays, in the file and at work;
#   - Esc closes the page, and the list is back; Folders… closes it for the
#     Folders list, which a screen reader reads as a list of Add folder… and
#     each folder with its state (there; away, for one that folders.txt names
#     but is not there) and its Remove button, the keyboard on Add folder…
#     and then, with Down, on the first folder's Remove; Home and Enter on
#     Add folder… open the folder picker.
# Wine hands hotkeys only to a process of its own that has the keyboard, so
# the shortcut is pressed with its tray window focused. Under a window
# manager (openbox), as on a desktop.
# Usage: settings_page_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
marker_programs "$apps" 2
write_settings "$prog" "$(winpath "$apps")" english.lng "${entry_lines[@]}"
awk '{print} /^LangFile=/ {printf "Search=start\r\n"}' "$prog/settings.ini" >"$work/settings.tmp"
mv "$work/settings.tmp" "$prog/settings.ini"
gone="$work/gone" # named in folders.txt, never made: away
printf '%s\r\n' "$(winpath "$gone")" >"$prog/folders.txt"
title=$(lang_text "$prog" TITLE)
text() { lang_text "$prog" "$1"; }

T=$'\t'
# line ROLE NAME VALUE DESCRIPTION STATES: an object as reader_client writes it.
line() { printf '%s\t%s\t%s\t%s\t%s' "$@"; }
tree_has() { reader tree "$title" | grep -qxF -- "$1"; }
# setting NAME: the reader's line of the setting called NAME, without its depth.
setting() { reader tree "$title" | awk -F'\t' -v n="$1" '$1 == 2 && $3 == n' | cut -f2-; }
setting_is() { [ "$(setting "$1")" = "$2" ]; }
expect_setting() {
  wait_until 10 setting_is "$1" "$2" || fail "$3: the reader reads '$(setting "$1")', expected '$2'"
}
# press KEYS: keys for the hotkey, with Wine's tray window focused.
press() {
  xdotool windowactivate --sync "$(tray_window)" 2>/dev/null || xdotool windowfocus --sync "$(tray_window)"
  xdotool key "$1"
}
open_settings() {
  tray_right_click
  wait_until 5 menu_open || tray_right_click
  menu_choose 3 4
  wait_until 10 window_visible "$title" || fail "Settings in the tray menu did not show the window"
  xdotool mousemove 300 300
  wait_until 10 has_keyboard || fail "the window shown for Settings does not have the keyboard"
  wait_until 10 tree_has "1$T$(line dialog "$(text SETTINGS)" "" "" "")" || fail "no Settings page: $(reader tree "$title")"
}
hide_window() {
  xdotool key Escape # the page closes
  wait_until 10 tree_has "1$T$(line list "Programs (2)" "" "" focusable)" || fail "Esc did not close the page"
  xdotool key Escape # the empty query: the window hides
  wait_until 10 window_hidden "$title" || fail "Esc did not hide the window"
}

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"

# --- The page, read by a screen reader ---
open_settings
hotkey_name=$(text SETTINGS_HOTKEY)
expect_setting "$hotkey_name" "$(line hotkeyfield "$hotkey_name" Ctrl+Alt+Space "" "focusable focused")" "the shortcut"
expect_setting "$(text SETTINGS_SEARCH)" "$(line combobox "$(text SETTINGS_SEARCH)" "$(text SETTINGS_SEARCH_ANYWHERE)" \
  "$(text SETTINGS_UNREADABLE_LINE) start" "focusable collapsed")" "the unreadable search line"
expect_setting "$(text TRAY_STARTUP)" "$(line checkbutton "$(text TRAY_STARTUP)" "" "" focusable)" "Start with Windows"
expect_setting "$(text LANGUAGE)" "$(line combobox "$(text LANGUAGE)" english.lng "" "focusable collapsed")" "the language"
expect_setting "$(text SETTINGS_DRAWING)" \
  "$(line combobox "$(text SETTINGS_DRAWING)" "$(text SETTINGS_DRAWING_AUTO)" "" "focusable collapsed")" "the drawing"
for button in SETTINGS_FOLDERS SETTINGS_CLOSE; do
  expect_setting "$(text $button)" "$(line pushbutton "$(text $button)" "" "" focusable)" "$button"
done
xdotool key Tab
expect_setting "$(text SETTINGS_SEARCH)" "$(line combobox "$(text SETTINGS_SEARCH)" "$(text SETTINGS_SEARCH_ANYWHERE)" \
  "$(text SETTINGS_UNREADABLE_LINE) start" "focusable focused collapsed")" "Tab to the search mode"
xdotool key shift+Tab

# --- A new shortcut, pressed, works at once ---
xdotool key Return
expect_setting "$hotkey_name" \
  "$(line hotkeyfield "$hotkey_name" "$(text SETTINGS_HOTKEY_WAITING)" "" "focusable focused")" "Enter on the shortcut"
xdotool key ctrl+alt+k
expect_setting "$hotkey_name" "$(line hotkeyfield "$hotkey_name" Ctrl+Alt+K "" "focusable focused")" "Ctrl+Alt+K pressed"
wait_until 10 file_has "$prog/settings.ini" $'^Hotkey=Ctrl+Alt+K\r$' || fail "the shortcut was not saved: $(cat -A "$prog/settings.ini")"
file_has "$prog/settings.ini" $'^Search=start\r$' || fail "the unreadable line was not kept as written"
hide_window
press ctrl+alt+k
wait_until 10 window_visible "$title" || fail "Ctrl+Alt+K, set in Settings, did not show the window"
xdotool key Escape
wait_until 10 window_hidden "$title" || fail "Esc did not hide the window"
press ctrl+alt+space
if wait_until 2 window_visible "$title"; then fail "the old Ctrl+Alt+Space still shows the window"; fi

# --- A shortcut another program holds is refused; the old one stays ---
holder_log="$work/holder.log"
cleanup_steps+=('touch "$work/release"; wait_until 10 bash -c "! pgrep -f hold-hotke[y]"')
"$wine_run" "$probe_exe" hold-hotkey 3 74 "$(winpath "$work/release")" 2>/dev/null | sed -u 's/\r$//' >"$holder_log" &
wait_until 20 grep -q held "$holder_log" || fail "the other program could not take Ctrl+Alt+J: $(cat "$holder_log")"
open_settings
xdotool key Return
expect_setting "$hotkey_name" \
  "$(line hotkeyfield "$hotkey_name" "$(text SETTINGS_HOTKEY_WAITING)" "" "focusable focused")" "Enter on the shortcut again"
xdotool key ctrl+alt+j
refused_prefix="$(text SETTINGS_HOTKEY_REFUSED) Ctrl+Alt+J: "
refused() { setting "$hotkey_name" | awk -F'\t' -v p="$refused_prefix" '$3 == "Ctrl+Alt+K" && index($4, p) == 1 && length($4) > length(p)' | grep -q .; }
wait_until 10 refused || fail "Ctrl+Alt+J, held by another program, was not refused with a reason: '$(setting "$hotkey_name")'"
file_has "$prog/settings.ini" $'^Hotkey=Ctrl+Alt+K\r$' || fail "the refused shortcut changed the file"
hide_window
press ctrl+alt+k
wait_until 10 window_visible "$title" || fail "the old shortcut stopped working after a refused one"
touch "$work/release"

# --- Folders… gives way to the Folders list, whose Add folder… picks one ---
xdotool key Escape
wait_until 10 window_hidden "$title" || fail "Esc did not hide the window"
open_settings
xdotool key --delay 80 Tab Tab Tab Tab Tab
expect_setting "$(text SETTINGS_FOLDERS)" "$(line pushbutton "$(text SETTINGS_FOLDERS)" "" "" "focusable focused")" \
  "Tab to Folders…"
xdotool key Return
wait_until 10 tree_has "1$T$(line list "Programs (2)" "" "" focusable)" || fail "Folders… did not close the page"
# The Folders list as a reader reads it: the list, then depth first Add
# folder… and each folder with its Remove button inside it.
folders_tree() { reader tree "$title" | awk -F'\t' '$1 == 1 && $2 == "list" { on = $3 ~ /^Folders / } $1 == 1 && $2 != "list" { on = 0 } on'; }
apps_line="$(winpath "$apps") ($(text FOLDER_THERE))"
gone_line="$(winpath "$gone") ($(text FOLDER_AWAY))"
remove=$(text FOLDER_REMOVE)
folders_expected() { # FOCUS_ON_ADD FOCUS_ON_FIRST_REMOVE SELECTED_FIRST: the states that move with the keyboard
  printf '%s\n' "1$T$(line list "$(text FOLDERS) (2)" "" "" "")" \
    "2$T$(line pushbutton "$(text FOLDER_ADD)" "" "" "focusable$1")" \
    "2$T$(line listitem "$apps_line" "" "1 of 2" "selectable$3")" \
    "3$T$(line pushbutton "$remove" "" "$apps_line" "focusable$2")" \
    "2$T$(line listitem "$gone_line" "" "2 of 2" selectable)" \
    "3$T$(line pushbutton "$remove" "" "$gone_line" focusable)"
}
folders_read() { [ "$(folders_tree)" = "$(folders_expected "$@")" ]; }
wait_until 10 folders_read " focused" "" "" ||
  fail "the Folders list as read: '$(folders_tree)', expected '$(folders_expected " focused" "" "")'"
[ "$(reader focus "$title")" = "$(line pushbutton "$(text FOLDER_ADD)" "" "" "focusable focused")" ] ||
  fail "the reader's focus in the Folders list: '$(reader focus "$title")'"
xdotool key Down
wait_until 10 folders_read "" " focused" " selected" ||
  fail "Down in the Folders list, as read: '$(folders_tree)', expected '$(folders_expected "" " focused" " selected")'"
xdotool key --delay 80 Home Return # Add folder…
wait_until 10 x_window_shown "Select Folder" || fail "Enter on the Folders list that Folders… opened showed no folder picker"
cancel_dialog "Select Folder"
echo "settings page test passed"
