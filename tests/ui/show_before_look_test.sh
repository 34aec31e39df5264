#!/usr/bin/env bash
# A show draws the window before the chosen folder is looked at, on the real
# program under Wine. The folder holds 40,000 subfolders without a program,
# and its watch has been closed (as for an eject), so the show looks at every
# subfolder: a look of seconds, as on a share that answers slowly or a disk
# that spins up. The window is visible with its row drawn while the
# launcher's count of looks is still what it was; the look follows, and the
# watch is open again.
# Usage: show_before_look_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"

prog="$work/prog"
apps="$work/apps"
make_program_folder "$prog"
mkdir -p "$apps/Alpha"
cp "$tests_bin/marker_program.exe" "$apps/Alpha/alpha.exe"
(cd "$apps" && mkdir Empty{00001..40000})
write_settings "$prog" "$(winpath "$apps")" english.lng
settings="$prog/settings.ini"
title=$(lang_text "$prog" TITLE)

watch_handle() { probe folder-watch "$title" | cut -d' ' -f1; }
updates() { probe folder-watch "$title" | cut -d' ' -f2; }
watch_closed() { [ "$(watch_handle)" = 0 ]; }
watch_open() { local h; h=$(watch_handle); [ -n "$h" ] && [ "$h" != 0 ]; }
updates_are() { [ "$(updates)" = "$1" ]; }
row_drawn() { client_shot "$title" "$work/shot.png" && ! plain_area "$work/shot.png" 10 $(($(row_y 1) - 14)) 470 28; }

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
wait_until 30 file_has "$settings" "^Alpha=" || fail "the first scan did not list the program: $(cat "$settings")"
wait_until 10 watch_open || fail "the folder is not watched: $(probe folder-watch "$title")"
# Windows asks to remove the folder's device: the watch lets go, and the
# next show looks at every subfolder for what changed meanwhile.
probe device-change "$title" 32769 "$(watch_handle)" >/dev/null
wait_until 10 watch_closed || fail "the removal request did not close the watch"
before=$(updates)
[ -n "$before" ] || fail "the launcher's count of looks cannot be read"

started=$(date +%s%N)
tray_double_click
wait_until 20 window_visible "$title" || fail "the window did not show"
wait_until 20 row_drawn || fail "the shown window has no row drawn"
looks_when_drawn=$(updates)
drawn_ms=$((($(date +%s%N) - started) / 1000000))
[ "$looks_when_drawn" = "$before" ] ||
  fail "the window was drawn only after the folder was looked at ($before looks before the show, $looks_when_drawn when drawn, $drawn_ms ms)"
wait_until 60 updates_are $((before + 1)) || fail "the show did not look at the folder: $(updates) looks"
echo "the window was drawn $drawn_ms ms after the click; the look at 40,000 subfolders was done $((($(date +%s%N) - started) / 1000000)) ms after it"
wait_until 10 watch_open || fail "the show did not open the watch again"
echo "show before look test passed"
