#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine (Xvfb when there is no display):
# the folder scan and settings load (arguments, if any, are the folder counts:
# default 1000 4000 10000), the CPU time of one frame of the main window with
# 100, 1,000 and 10,000 entries (empty and two-letter search), then the real
# program's start-up to its tray icon with 1, 1,000 and 10,000 stored entries,
# then the font for 10,000 names in several scripts.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
wine_run="$root/scripts/wine-run.sh"
benchmarks() {
  "$wine_run" "$root/build/bench/scan_bench.exe" "$root/build/tests/icon_probe.exe" "$@"
  echo
  "$wine_run" "$root/build/bench/frame_bench.exe"
  echo
  "$wine_run" "$root/build/bench/startup_bench.exe" "$root/build/app/TrayLauncher.exe" "$root/build/tests/icon_probe.exe"
  echo
  "$wine_run" "$root/build/bench/font_bench.exe"
}
if [ -n "${DISPLAY:-}" ]; then
  benchmarks "$@"
else
  export -f benchmarks
  export root wine_run
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c 'benchmarks "$@"' bash "$@"
fi
