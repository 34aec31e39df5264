#!/usr/bin/env bash
# The release zip, as a user gets it: made by CPack from the build, unpacked
# into a bare folder, it holds one folder with the program and both language
# files and nothing else, and the program starts from there under Wine: its
# tray icon appears with the English title read from the language file
# beside it, and a double-click on the icon opens its window. Its executable,
# like the ready-to-run folder's, has no debugging sections (they are kept in
# the build folder's symbols/), and its version resource names the company.
# It runs under a window manager (openbox), as on a desktop.
# Usage: package_test.sh PATH/TO/TrayLauncher.exe BUILD_DIR OBJDUMP   (needs a display)
set -euo pipefail
exe=$1
build=$2
objdump=$3
source "$(dirname "$0")/ui/lib.sh"
start_window_manager

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
zips=("$work"/package/TrayLauncher-*.zip)
[ ${#zips[@]} = 1 ] && [ -f "${zips[0]}" ] || fail "no single zip was made: $(ls "$work/package")"

mkdir "$work/bare"
# CMake reads zip files itself: no unzip needed on the machine.
(cd "$work/bare" && cmake -E tar xf "${zips[0]}")
folder=$(basename "${zips[0]}" .zip)
[ "$(ls "$work/bare")" = "$folder" ] || fail "the zip does not unpack into one folder: $(ls "$work/bare")"
prog="$work/bare/$folder"
[ "$(LC_ALL=C ls "$prog" | paste -sd' ')" = "TrayLauncher.exe english.lng turkish.lng" ] ||
  fail "the folder holds other files: $(ls "$prog")"

# debug_sections FILE: the names of FILE's debugging sections, one a line.
debug_sections() {
  "$objdump" -h "$1" >"$work/sections" || fail "$objdump cannot read $1"
  grep -q ' \.text ' "$work/sections" || fail "$objdump lists no sections of $1"
  awk '$2 ~ /^\.(debug|zdebug)/ {print $2}' "$work/sections"
}
for file in "$prog/TrayLauncher.exe" "$exe"; do
  sections=$(debug_sections "$file")
  [ -z "$sections" ] || fail "$file carries debugging sections: $(echo $sections)"
done
symbols="$build/symbols/TrayLauncher.exe.debug"
debug_sections "$symbols" | grep -qx '\.debug_info' || fail "$symbols holds no debugging sections"
probe version "$(winpath "$prog/TrayLauncher.exe")" | grep -qFx "string CompanyName=Tray Launcher" ||
  fail "the zip's executable names no company: $(probe version "$(winpath "$prog/TrayLauncher.exe")")"

# A stored, existing folder: no picker opens on the first start.
mkdir "$work/apps"
write_settings "$prog" "$(winpath "$work/apps")" english.lng
title=$(lang_text "$prog" TITLE)
[ -n "$title" ] && [ "$title" != TITLE ] || fail "english.lng has no title"
start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "the unpacked program shows no tray icon titled '$title'"
tray_double_click
wait_until 10 window_visible "$title" || fail "a double-click on the tray icon did not show the window"
stop_launcher "$prog"
echo "Package test passed"
