#!/usr/bin/env bash
# An icon cached with not one pixel showing, as older versions cached a
# program's icon that has no alpha channel (16 colours: its transparency is in
# its mask), is taken again from its program the first time its row is drawn,
# now with its shape: the scan keeps the files it finds, so nothing else
# mends it. On the real program under Wine, with a program whose icon has 16
# colours.
# Usage: blank_icon_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"

prog="$work/prog"
make_program_folder "$prog"
mkdir -p "$work/apps/Tool" "$prog/icons"
cp "$tests_bin/icon_probe_16.exe" "$work/apps/Tool/tool.exe"
convert -size 32x32 xc:"rgba(255,0,0,0)" "PNG32:$prog/icons/Tool.png"
write_settings "$prog" "$(winpath "$work/apps")" english.lng "Tool=$(winpath "$work/apps/Tool/tool.exe")|icons/Tool.png"
title=$(lang_text "$prog" TITLE)
alpha_at() { convert "$prog/icons/Tool.png" -format "%[fx:int(255*p{$1,$2}.a)]" info:; }
[ "$(convert "$prog/icons/Tool.png" -format '%[fx:maxima.a]' info:)" = 0 ] || fail "the stand-in icon is not blank"

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
# Before the row is drawn nothing looks at the file.
[ "$(alpha_at 0 31)" = 0 ] || fail "the icon was taken again before its row was drawn"
[ "$(probe tray-callback "$title" 1025 0 0 send)" = answered ] || fail "the tray window did not answer"
wait_until 10 window_visible "$title" || fail "the window did not show"
icon_has_shape() { [ "$(alpha_at 0 31)" = 255 ] && [ "$(alpha_at 31 0)" = 0 ]; }
wait_until 20 icon_has_shape || fail "the blank icon was not taken again with its shape (alpha at 0,31: $(alpha_at 0 31))"
[ "$(convert "$prog/icons/Tool.png" -format '%[fx:int(255*p{0,31}.b)] %[fx:int(255*p{5,20}.r)]' info:)" = "255 255" ] ||
  fail "the icon taken again has other colours than its program's"
probe quit "$title"
[ "$(wait_exit "$prog" 20)" = 0 ] || fail "the launcher did not end"
echo "blank icon test passed"
