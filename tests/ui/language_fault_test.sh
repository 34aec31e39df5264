#!/usr/bin/env bash
# A damaged language file does not stop the real program under Wine: with an
# editor's byte-order mark (skipped: the first key, the window title, is
# read), texts that are not valid UTF-8, a 1 MB line without '=' and two texts of
# 1 MB each (the folder label and the search hint), the launcher starts,
# scans, shows and draws its window, hides and shows it again, keeps running,
# and its settings keep naming that language file.
# It runs under a window manager (openbox), as on a desktop: the window is
# hidden with its frame's close button.
# Usage: language_fault_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
mkdir -p "$work/apps/Tool"
cp "$tests_bin/marker_program.exe" "$work/apps/Tool/tool.exe"
make_program_folder "$prog"
write_settings "$prog" "$(winpath "$work/apps")" english.lng
megabyte() { head -c $((1 << 20)) /dev/zero | tr '\0' "$1"; }
{
  printf '\xEF\xBB\xBFTITLE=Damaged\r\n'
  printf 'TRAY_TIP=Tray Launcher\r\nTRAY_SHOW=Show\r\nTRAY_EXIT=Exit\r\n'
  printf 'CHANGE_DIR=Change \xC3\x28 Folder\r\nREFRESH=Refresh \xFF\xFE\r\n'
  megabyte x && printf '\r\n'
  printf 'DIR_LABEL=' && megabyte F && printf '\r\n'
  printf 'SEARCH_HINT=' && megabyte S && printf '\r\n'
  printf 'ADD_APP=Add\r\nHIDE_APP=Hide\r\nEDIT_PATH=Edit\r\nOPEN_FOLDER=Open\r\nWARNING=Warning\r\n'
} >"$prog/english.lng"
title="Damaged"

start_launcher "$prog"
wait_until 30 file_has "$prog/settings.ini" "^Tool=" || fail "the start-up scan did not save"
wait_until 30 icon_present "$title" || fail "no tray icon (or the window is not titled '$title')"
saved=$(md5sum <"$prog/settings.ini")

for turn in first second; do
  tray_double_click
  wait_until 20 window_visible "$title" || fail "the window did not show the $turn time"
  # Frames are drawn: the toolbar's buttons and the row of Tool are there.
  wait_until 20 bash -c "import -window \$(xdotool search --onlyvisible --name '^Damaged\$' | head -n 1) '$work/shot.png' &&
    [ \"\$(convert '$work/shot.png' -crop 480x120+0+0 +repage -format %k info:)\" -gt 4 ]" ||
    fail "the window shows nothing the $turn time"
  frame_close "$title"
  wait_until 20 window_hidden "$title" || fail "the window did not hide the $turn time"
done
[ ! -f "$prog/exit-code" ] || fail "the launcher ended with code $(cat "$prog/exit-code")"
[ "$(md5sum <"$prog/settings.ini")" = "$saved" ] || fail "settings.ini changed"
grep -q "^LangFile=english.lng" "$prog/settings.ini" || fail "the language file name was lost"
stop_launcher "$prog"
echo "language fault test passed"
