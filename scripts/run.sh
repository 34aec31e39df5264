#!/usr/bin/env bash
# Builds the launcher and runs it under Wine from build/app. It starts in the
# notification area; with no display of its own it runs on a private Xvfb
# display (then only useful for watching it with screenshots).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
if [ -n "${DISPLAY:-}" ]; then
  exec "$root/scripts/wine-run.sh" "$root/build/app/TrayLauncher.exe"
else
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/wine-run.sh" "$root/build/app/TrayLauncher.exe"
fi
