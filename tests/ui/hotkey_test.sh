#!/usr/bin/env bash
# The global hotkey on the real program under Wine, one launcher at a time:
#   - with no Hotkey= line, Ctrl+Alt+Space shows the window as Show does
#     (bottom right, topmost, in front); pressed again while the window is in
#     front it hides it; pressed while the window is visible but another
#     window is in front it brings it to the front;
#   - "Hotkey= ctrl + SHIFT + l" makes Ctrl+Shift+L the hotkey;
#   - a malformed value leaves Ctrl+Alt+Space, and "Hotkey=" alone turns the
#     hotkey off;
#   - in every case the first-use scan rewrites settings.ini with the user's
#     Hotkey= text where it was, and a file without the line gets none;
#   - a combination another program holds: the launcher runs on (its tray
#     icon shows the window) and says so in a balloon of its tray icon, in
#     the current language.
# Wine hands hotkeys only to a process of its own that has the keyboard, so
# the keys are pressed with its tray window focused. It runs under a window
# manager (openbox), as on a desktop.
# Usage: hotkey_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

apps="$work/apps"
mkdir -p "$apps/Tool"
cp "$tests_bin/marker_program.exe" "$apps/Tool/tool.exe"
tool_line="Tool=$(winpath "$apps/Tool/tool.exe")|icons/Tool.png"
screen_w=$(xwininfo -root | awk '/Width/ {print $NF}')
screen_h=$(xwininfo -root | awk '/Height/ {print $NF}')
# With no taskbar or docked bar the work area is the whole screen: the
# window's corner 10 px left of and 20 px above the screen's (the place and
# size are the Windows window's, frame included).
expected_place="$((screen_w - 510)) $((screen_h - 720)) 500 700"

# settings_with DIR HOTKEY_LINE LANGFILE [APP LINE...]: settings.ini as the
# program writes it, with HOTKEY_LINE ("" for none) after LangFile=.
settings_with() {
  local dir=$1 hotkey_line=$2 lang=$3
  shift 3
  write_settings "$dir" "$(winpath "$apps")" "$lang" "$@"
  [ -n "$hotkey_line" ] || return 0
  awk -v line="$hotkey_line" '{print} /^LangFile=/ {printf "%s\r\n", line}' "$dir/settings.ini" >"$dir/settings.tmp"
  mv "$dir/settings.tmp" "$dir/settings.ini"
}

foreground() { [ "$(window_state "$title" | cut -d' ' -f3)" = 1 ]; }
# press KEYS: the keys, typed while the launcher's window has the keyboard
# when it is in front, and Wine's tray window has it otherwise.
press() {
  if ! foreground; then
    xdotool windowactivate --sync "$(tray_window)" 2>/dev/null || xdotool windowfocus --sync "$(tray_window)"
  fi
  xdotool key "$1"
}
not_foreground() { [ "$(window_state "$title" | cut -d' ' -f3)" = 0 ]; }

# start_case NAME HOTKEY_LINE: a program folder whose settings name the apps
# folder but no entry yet, so that the first-use scan adds Tool and saves.
# Waits for that save and for the tray icon.
start_case() {
  prog="$work/$1"
  make_program_folder "$prog"
  settings_with "$prog" "$2" english.lng
  mkdir -p "$work/expected-$1"
  settings_with "$work/expected-$1" "$2" english.lng "$tool_line"
  title=$(lang_text "$prog" TITLE)
  start_launcher "$prog"
  wait_until 30 icon_present "$title" || fail "$1: no tray icon"
  wait_until 20 file_has "$prog/settings.ini" "^Tool=" || fail "$1: the first-use scan did not save"
  cmp "$prog/settings.ini" "$work/expected-$1/settings.ini" ||
    fail "$1: settings.ini reads '$(cat -A "$prog/settings.ini")'"
  window_hidden "$title" || fail "$1: the window is not hidden at start"
}

# --- The default: show, hide, bring to the front ---
start_case default ""
press ctrl+alt+space
wait_until 10 window_visible "$title" || fail "Ctrl+Alt+Space did not show the window"
wait_until 10 foreground || fail "the window shown by the hotkey is not in front"
read -r _ topmost _ x y w h <<<"$(window_state "$title")"
[ "$x $y $w $h" = "$expected_place" ] || fail "shown at $x $y ${w}x$h, expected $expected_place"
[ "$topmost" = 1 ] || fail "the window shown by the hotkey is not topmost"
press ctrl+alt+space
wait_until 10 window_hidden "$title" || fail "Ctrl+Alt+Space did not hide the window in front"
[ ! -f "$prog/exit-code" ] || fail "hiding ended the program"
press ctrl+alt+space
wait_until 10 window_visible "$title" || fail "Ctrl+Alt+Space did not show the window again"
# Another window in front: a click on the bare right end of Wine's tray.
read -r tray_x tray_y <<<"$(tray_point 1)"
xdotool mousemove $((tray_x + 130)) "$tray_y" click 1
wait_until 10 not_foreground || fail "the tray window did not come to the front"
press ctrl+alt+space
wait_until 10 foreground || fail "Ctrl+Alt+Space did not bring the visible window to the front"
window_visible "$title" || fail "Ctrl+Alt+Space hid a window that was not in front"
stop_launcher "$prog"

# --- A combination of the user's ---
start_case chosen "Hotkey= ctrl + SHIFT + l"
press ctrl+shift+l
wait_until 10 window_visible "$title" || fail "Ctrl+Shift+L from Hotkey= did not show the window"
press ctrl+shift+l
wait_until 10 window_hidden "$title" || fail "Ctrl+Shift+L did not hide the window"
stop_launcher "$prog"

# --- Malformed: the default, and the user's text stays ---
start_case malformed "Hotkey=Ctrl+Alt+Spacebar"
press ctrl+alt+space
wait_until 10 window_visible "$title" || fail "a malformed Hotkey= did not leave Ctrl+Alt+Space"
stop_launcher "$prog"

# --- Off ---
start_case off "Hotkey="
press ctrl+alt+space
if wait_until 2 window_visible "$title"; then fail "Ctrl+Alt+Space showed the window with Hotkey= empty"; fi
stop_launcher "$prog"

# --- Taken by another program: told in a balloon, in Turkish ---
holder_log="$work/holder.log"
cleanup_steps+=('touch "$work/release"; wait_until 10 bash -c "! pgrep -f hold-hotke[y]"')
"$wine_run" "$probe_exe" hold-hotkey 3 32 "$(winpath "$work/release")" 2>/dev/null | sed -u 's/\r$//' >"$holder_log" &
wait_until 20 grep -q held "$holder_log" || fail "the other program could not take Ctrl+Alt+Space: $(cat "$holder_log")"
prog="$work/taken"
make_program_folder "$prog"
settings_with "$prog" "" turkish.lng "$tool_line"
title=$(lang_text "$prog" TITLE turkish.lng)
expected_text=$(lang_text "$prog" HOTKEY_TAKEN turkish.lng)
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "taken: no tray icon"
balloon_says() { probe balloons | grep -qFx -- "$expected_text"; }
wait_until 20 balloon_says || fail "no balloon reads '$expected_text'; balloons: '$(probe balloons)'"
tray_double_click
wait_until 10 window_visible "$title" || fail "taken: the tray icon does not show the window"
[ ! -f "$prog/exit-code" ] || fail "taken: the launcher ended"
touch "$work/release"
echo "hotkey test passed"
