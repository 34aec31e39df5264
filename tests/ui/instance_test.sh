#!/usr/bin/env bash
# Keeping the launcher reachable, on the real program under Wine:
#   - a second start from the same folder shows the running launcher's window
#     (as Show does) and ends at once with code 0;
#   - a copy in another folder is a launcher of its own and runs beside it;
#   - when the taskbar is not ready at start-up, adding the icon is tried
#     again, about once a second, until it works;
#   - a start while the folder's launcher is ending waits for it to end and
#     then runs, instead of asking the ending one to show itself;
#   - a claim that exists but cannot be opened counts as taken: the start
#     says so and ends, and never runs as a second launcher of the folder.
# It runs under a window manager (openbox), as on a desktop: the message of
# a refused start is closed with its frame's close button.
# Usage: instance_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

mkdir -p "$work/apps"
for name in first second third; do
  make_program_folder "$work/$name"
  write_settings "$work/$name" "$(winpath "$work/apps")" english.lng "X=$(winpath "$work/x.exe")|icons/X.png"
done
# The third one speaks Turkish, so that its window has a title of its own.
sed -i 's/^LangFile=english.lng/LangFile=turkish.lng/' "$work/third/settings.ini"
title=$(lang_text "$work/first" TITLE)
third_title=$(lang_text "$work/third" TITLE turkish.lng)
screen_w=$(xwininfo -root | awk '/Width/ {print $NF}')
screen_h=$(xwininfo -root | awk '/Height/ {print $NF}')
windows_titled() { probe window "$title" | wc -l; }
window_count_is() { [ "$(windows_titled)" = "$1" ]; }

start_launcher "$work/first"
wait_until 30 icon_present "$title" || fail "the first launcher shows no tray icon"
window_hidden "$title" || fail "the first launcher's window is not hidden"

# Second start from the same folder: the first one's window comes up, the
# new process ends with 0 and leaves nothing behind.
before=$(md5sum <"$work/first/settings.ini")
second_start="$work/second-start"
mkdir -p "$second_start"
(
  set +e
  "$wine_run" "$work/first/TrayLauncher.exe" >/dev/null 2>&1
  echo $? >"$second_start/exit-code"
) &
[ "$(wait_exit "$second_start" 30)" = 0 ] || fail "the second start ended with code $(cat "$second_start/exit-code")"
wait_until 10 window_visible "$title" || fail "the second start did not show the first one's window"
read -r _ topmost foreground x y w h <<<"$(window_state "$title")"
[ "$x $y $w $h $topmost $foreground" = "$((screen_w - 510)) $((screen_h - 720)) 500 700 1 1" ] ||
  fail "shown as '$x $y $w $h topmost=$topmost foreground=$foreground'"
window_count_is 1 || fail "the second start left a window behind"
[ ! -f "$work/first/exit-code" ] || fail "the first launcher ended"
[ "$(md5sum <"$work/first/settings.ini")" = "$before" ] || fail "settings.ini changed"

# A copy in another folder runs beside it, with an icon of its own.
start_launcher "$work/second"
wait_until 30 window_count_is 2 || fail "the copy in another folder did not start"
wait_until 20 bash -c "[ \$(xwininfo -name 'Wine System Tray' | awk '/Width/ {print \$NF}') -ge 40 ]" ||
  fail "the tray does not show two icons"
[ ! -f "$work/second/exit-code" ] || fail "the copy in another folder ended"
stop_launcher "$work/second"

# A taskbar that is not ready yet refuses the icon; the launcher keeps
# trying, without spinning, and the icon is there once the taskbar is.
tray_log="$work/busy-tray.log"
cleanup_steps+=('touch "$work/release"; wait_until 10 bash -c "! pgrep -f busy-tray"')
"$wine_run" "$probe_exe" busy-tray "$(winpath "$work/release")" 2>/dev/null | sed -u 's/\r$//' >"$tray_log" &
wait_until 20 grep -q ready "$tray_log" || fail "the busy taskbar did not start"
start_launcher "$work/third"
refusals() { grep -c refused "$tray_log" || true; }
wait_until 30 bash -c "[ \$(grep -c refused '$tray_log') -ge 6 ]" || fail "the icon was not tried again: $(refusals) requests"
# Every try is one request to add and one to find the icon already there.
read -r first_ms last_ms count <<<"$(awk '/refused/ {if (!f) f = $2; l = $2; n++} END {print f, l, n}' "$tray_log")"
((last_ms - first_ms >= 1500)) || fail "$count requests in $((last_ms - first_ms)) ms: tried in a loop, not once a second"
touch "$work/release"
wait_until 20 icon_present "$third_title" || fail "the icon did not arrive once the taskbar was ready"
[ ! -f "$work/third/exit-code" ] || fail "the third launcher ended"
stop_launcher "$work/third"
stop_launcher "$work/first"

# hold_claim HOW: another launcher's claim on the fourth folder (win_probe
# claim), until $work/release-HOW exists.
fourth="$work/fourth"
make_program_folder "$fourth"
write_settings "$fourth" "$(winpath "$work/apps")" english.lng "X=$(winpath "$work/x.exe")|icons/X.png"
hold_claim() {
  "$wine_run" "$probe_exe" claim "$(winpath "$fourth")" "$1" "$(winpath "$work/release-$1")" 2>/dev/null |
    sed -u 's/\r$//' >"$work/claim-$1.log" &
  cleanup_steps+=("touch '$work/release-$1'")
  wait_until 20 grep -q held "$work/claim-$1.log" || fail "could not take the claim ($1)"
}

# Ending: the start waits while the claim is marked as closing, asks nothing
# of the ending launcher's window, and runs once that launcher is gone.
hold_claim closing
start_launcher "$fourth"
wait_until 20 pgrep -f "^$fourth/TrayLauncher.exe" || fail "the start from the fourth folder did not begin"
# Nothing to wait for when all is right, so a short look: neither a request
# to the ending launcher nor a launcher running beside it.
asked_or_ran() { grep -q "show request" "$work/claim-closing.log" || icon_present "$title"; }
! wait_until 2 asked_or_ran || fail "the start asked an ending launcher to show itself, or ran beside it"
[ ! -f "$fourth/exit-code" ] || fail "the start ended beside an ending launcher, code $(cat "$fourth/exit-code")"
touch "$work/release-closing"
wait_until 30 icon_present "$title" || fail "the start did not run once the ending launcher was gone"
! grep -q "show request" "$work/claim-closing.log" || fail "the ending launcher was asked to show itself"
stop_launcher "$fourth"

# A claim that cannot be opened: the user is told, and nothing runs.
before=$(md5sum <"$fourth/settings.ini")
hold_claim squat
start_launcher "$fourth"
wait_until 30 x_window_shown "Tray Launcher" || fail "no message for a claim that cannot be opened"
texts=$(probe texts "Tray Launcher")
grep -qF "Another Tray Launcher runs from this folder" <<<"$texts" || fail "the message says: $texts"
grep -qF "$(winpath "$fourth")" <<<"$texts" || fail "the message does not name the folder: $texts"
# The message box is the one window of that title: no launcher window.
window_count_is 1 || fail "a second launcher runs beside the claim: $(probe window "$title")"
frame_close "Tray Launcher"
[ "$(wait_exit "$fourth" 20)" = 0 ] || fail "the refused start ended with code $(cat "$fourth/exit-code")"
no_window "$title" || fail "a launcher runs beside the claim, or the windows cannot be counted"
[ "$(md5sum <"$fourth/settings.ini")" = "$before" ] || fail "settings.ini changed"
touch "$work/release-squat"
echo "instance test passed"
