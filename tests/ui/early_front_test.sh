#!/usr/bin/env bash
# Where the keyboard goes when the window is asked for, on the real program
# under Wine, under openbox (a shown window gets the keyboard without a
# click). The window is released after two seconds hidden (ReleaseAfter=2),
# so each show below makes it, which takes a while.
#   - right after the hotkey, and right after a second start's request, the
#     launcher's tray window is in front, before the window is made and
#     shown; then the window is. Wine grants the front to anyone, so this
#     shows when the launcher takes it, not that Windows would grant it
#     (that rule is in foreground_right.h, with its table);
#   - the hotkey pressed while the launcher's folder picker is in front
#     leaves the picker its typing: the folder typed into it after the
#     hotkey is the one chosen, and the search box gets nothing;
#   - the hotkey pressed while the picker is open behind another program:
#     the window cannot come until the picker is answered, so the keys
#     typed for it go back to that program two seconds after the hotkey.
# Usage: early_front_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
other_apps="$work/other-apps"
mkdir -p "$apps/Typer" "$apps/Hello" "$other_apps/Tool"
cp "$tests_bin/typing_probe.exe" "$apps/Typer/Typer.exe"
cp "$tests_bin/marker_program.exe" "$apps/Hello/Hello.exe"
cp "$tests_bin/marker_program.exe" "$other_apps/Tool/Tool.exe"
write_settings "$prog" "$(winpath "$apps")" english.lng \
  "Hello=$(winpath "$apps/Hello/Hello.exe")|icons/Hello.png" \
  "Typer=$(winpath "$apps/Typer/Typer.exe")|icons/Typer.png"
sed -i 's/^LangFile=english.lng\r$/LangFile=english.lng\r\nReleaseAfter=2\r/' "$prog/settings.ini"
title=$(lang_text "$prog" TITLE)
typed="$apps/Typer/typed-Typer.txt"
change_button="213 22"

unmade() { [ "$(window_state "$title" | cut -d' ' -f8)" = unmade ]; }
in_front() { [ "$(window_state "$1" | cut -d' ' -f3)" = 1 ]; }
has_keyboard() { in_front "$1" && [ "$(xdotool getwindowfocus)" = "$(shown_window "$1")" ]; }
query_is() {
  [ "$("$wine_run" "$tests_bin/reader_client.exe" tree "$title" 2>/dev/null | tr -d '\r' |
    awk -F'\t' '$2 == "text" {print $4; exit}')" = "$1" ]
}
typed_is() { [ "$(cat "$typed" 2>/dev/null)" = "$1" ]; }
hide_launcher() {
  probe close "$title" >/dev/null
  wait_until 10 window_hidden "$title" || fail "$1: the close command did not hide the window"
}
picker_closed() { ! x_window_shown "Select Folder"; }

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
unmade || fail "the window was made before it was shown"

# --- Right after a request, the tray window is in front ---
for how in hotkey request; do
  wait_until 20 unmade || fail "$how: hidden for two seconds, the window was not released"
  focus_elsewhere
  front=$(probe front-after "$title" "$how")
  [ "$front" = tray ] || fail "right after the $how, the front went to '$front', not to the tray window"
  wait_until 20 in_front "$title" || fail "after the $how, the window did not come to the front"
  hide_launcher "$how"
done

# --- The hotkey while the launcher's picker is in front ---
tray_double_click
wait_until 20 has_keyboard "$title" || fail "the window shown from the tray does not have the keyboard"
client_click "$title" $change_button
xdotool key Return # Add folder, where the Folders list opens
focus_dialog "Select Folder"
xdotool key ctrl+alt+space
dialog_in_front "Select Folder" || fail "the hotkey took the front from the launcher's picker"
xdotool type --delay 15 "$(winpath "$other_apps")"
xdotool key Return
wait_until 20 file_has "$prog/settings.ini" "^Tool=" ||
  fail "the folder typed into the picker after the hotkey was not chosen (picker $(picker_closed && echo closed || echo open))"
wait_until 20 in_front "$title" || fail "after the picker the window is not in front"
query_is "" || fail "typing meant for the picker reached the search box"
xdotool key Escape # the Folders list closes

# --- The hotkey while the picker is open behind another program ---
client_click "$title" $change_button
xdotool key Return # Add folder, where the Folders list opens
focus_dialog "Select Folder"
"$wine_run" "$apps/Typer/Typer.exe" >/dev/null 2>&1 &
cleanup_steps+=("probe close Typer >/dev/null")
wait_until 20 x_window_shown Typer || fail "Typer did not start"
wait_until 10 has_keyboard Typer || xdotool windowactivate --sync "$(shown_window Typer)"
wait_until 10 has_keyboard Typer || fail "Typer did not get the keyboard"
xdotool key ctrl+alt+space
xdotool type --delay 15 abc
wait_until 10 typed_is abc || fail "Typer got '$(cat "$typed" 2>/dev/null)' of the keys typed after the hotkey, not 'abc'"
x_window_shown "Select Folder" || fail "the picker closed"
click_into_dialog "Select Folder" # Typer has the keyboard
wait_until 10 dialog_in_front "Select Folder" || fail "the picker did not come to the front"
xdotool key Escape
wait_until 10 picker_closed || fail "the picker did not close"
wait_until 20 in_front "$title" || fail "after the picker the window asked for is not in front"
query_is "" || fail "the keys handed back reached the search box too"
typed_is abc || fail "Typer got '$(cat "$typed")' in the end"
echo "early front test passed"
