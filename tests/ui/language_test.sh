#!/usr/bin/env bash
# The language selector and the warning for a program that cannot be
# started, on the real program under Wine:
#   - choosing the other language in the selector at the top left changes
#     the window title and the tray menu, and saves LangFile= in
#     settings.ini; choosing the first one again brings all of it back, also
#     for the next start;
#   - a double-click on an entry whose program does not exist shows a
#     warning box captioned in the current language that names the path,
#     and the entry stays (in the list and in settings.ini).
# (The tray tooltip does not read back under Wine: its tooltip window answers
# an empty text.)
# It runs under a window manager (openbox), as on a desktop: the warning and
# the window clicked into have the keyboard without a click of the test's own.
# Usage: language_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

# The layout, in client-area pixels: the selector, its open list (items in
# the order of the program's language files), the first row.
selector="78 22"
selector_item_y=(51 76) # turkish.lng, english.lng
first_row="100 144"

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
mkdir -p "$apps/Tool"
cp "$tests_bin/marker_program.exe" "$apps/Tool/tool.exe"
# Outside the chosen folder: the folder's own rules would drop an entry of a
# subfolder that is gone.
gone=$(winpath "$work/elsewhere/Gone/gone.exe")
gone_line="Gone=$gone|icons/Gone.png"
write_settings "$prog" "$(winpath "$apps")" english.lng "$gone_line" "Tool=$(winpath "$apps/Tool/tool.exe")|icons/Tool.png"
settings="$prog/settings.ini"

# tray_reads LANGFILE: with the window closed to the tray, the tray menu
# reads Show, Start with Windows, Settings and Exit in that language; Show brings the
# window back.
tray_reads() {
  local menu expected
  probe close "$title"
  wait_until 10 window_hidden "$title" || fail "the window did not close"
  menu=$(tray_menu_items "$title")
  # On a busy machine Wine may hand the window's late deactivation to the
  # menu, which then closes at once; a user right-clicks again.
  wait_until 5 menu_open || tray_right_click
  # Show, the first item, closes the menu and brings the window back.
  menu_choose 1 4
  wait_until 10 window_visible "$title" || fail "the window did not show again"
  expected="$(lang_text "$prog" TRAY_SHOW "$1")
$(lang_text "$prog" TRAY_STARTUP "$1")
$(lang_text "$prog" TRAY_SETTINGS "$1")
$(lang_text "$prog" TRAY_EXIT "$1")"
  [ "$menu" = "$expected" ] || fail "the tray menu reads '$menu', expected '$expected'"
}

# gone_warned LANGFILE: a double-click on Gone (the first row) warns in that
# language and names the path; the entry stays.
gone_warned() {
  local caption
  caption=$(lang_text "$prog" WARNING "$1")
  client_click "$title" $first_row 1 2
  wait_until 20 x_window_shown "$caption" || fail "no warning titled '$caption'"
  probe texts "$caption" | grep -qF -- "$gone" || fail "the warning does not name $gone: $(probe texts "$caption")"
  focus_dialog "$caption"
  xdotool key Return
  wait_until 10 bash -c "! xdotool search --onlyvisible --name '^$caption\$'" || fail "the warning did not close"
  grep -qFx -- "$gone_line"$'\r' "$settings" || fail "the entry of the missing program was not kept"
}

# choose_language INDEX LANGFILE: picks item INDEX of the selector, which is
# LANGFILE, and waits for the window to be titled in it.
choose_language() {
  local old_title=$title
  client_click "$old_title" $selector
  sleep 0.3 # the list opens in the next frame; the click must not come first
  client_click "$old_title" 60 "${selector_item_y[$1]}"
  title=$(lang_text "$prog" TITLE "$2")
  wait_until 10 window_visible "$title" || fail "the window is not titled '$title' after choosing $2"
  wait_until 10 x_window_shown "$title" || fail "the X window is not named '$title'"
  if probe window "$old_title" | grep -q '^1 '; then fail "a shown window is still titled '$old_title'"; fi
  wait_until 10 file_has "$settings" "^LangFile=$2"$'\r' || fail "LangFile=$2 was not saved: $(cat "$settings")"
}

title=$(lang_text "$prog" TITLE)
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
tray_double_click
wait_until 10 window_visible "$title" || fail "the window did not show"

# Alt+F4 on the window, which has the keyboard since the selector was clicked.
has_keyboard() { [ "$(xdotool getwindowfocus)" = "$(shown_window "$title")" ]; }
close_window() {
  wait_until 10 has_keyboard || fail "the window does not have the keyboard"
  xdotool key alt+F4
  wait_until 10 window_hidden "$title" || fail "Alt+F4 did not hide the window"
}

gone_warned english.lng
choose_language 0 turkish.lng
close_window
tray_reads turkish.lng
gone_warned turkish.lng
choose_language 1 english.lng
# The menu spy sees one menu per process: the English menu is read from a new
# start, which also shows that the choice was kept.
stop_launcher "$prog"
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon titled '$title' after a new start"
tray_reads english.lng
echo "language test passed"
