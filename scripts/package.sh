#!/usr/bin/env bash
# Builds the launcher and writes the release zip into build/
# (TrayLauncher-<version>-win64.zip): one folder with TrayLauncher.exe and
# both language files, ready to unpack anywhere and start.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
cd "$root/build"
cpack --config CPackConfig.cmake
