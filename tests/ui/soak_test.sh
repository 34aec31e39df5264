#!/usr/bin/env bash
# The soak benchmark's short run (bench/soak_bench.cpp --short): 100 shows
# and hides with a release every tenth, 200 searches, 20 row menus, 10
# language switches, 5 Refreshes, 5 TaskbarCreated and 2 theme changes over
# 1,000 entries. It fails when a step is not seen done, and when what Wine
# lets a program count grew from the first release to the end: a thread, a
# window, an icon texture, popup menu or icon handle left held, or the
# process's anonymous memory by more than the noise of repeated runs. Handle
# and GDI/USER object counts and private bytes only Windows gives; the
# benchmark prints them. Under a window manager (openbox), as on a desktop.
# Usage: soak_test.sh PATH/TO/TrayLauncher.exe PATH/TO/soak_bench.exe
set -euo pipefail
exe=$1
soak_exe=$2
source "$(dirname "$0")/lib.sh"
start_window_manager
# The benchmark switches apps between light and dark and sets the value back;
# should it not end, the test does.
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
before=$(reg query "$personalize" /v AppsUseLightTheme | awk -F '    ' '$3 == "REG_DWORD" {print $4}')
if [ -n "$before" ]; then
  cleanup_steps+=('reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$((before))" /f')
else
  cleanup_steps+=('reg delete "$personalize" /v AppsUseLightTheme /f')
fi
"$wine_run" "$soak_exe" "$exe" "$tests_bin/icon_probe.exe" --short --gate 2>&1 | tr -d '\r' ||
  fail "the short soak failed (see above)"
echo "soak test passed"
