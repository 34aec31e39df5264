#!/usr/bin/env bash
# Builds everything and runs every test (Windows test programs under Wine,
# the smoke test against the real executable), on a private Xvfb display when
# there is no display. Before them, the pure logic's unit tests built natively
# under ASan and UBSan; after them, a short pass of every fuzz target.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
"$root/scripts/host-test.sh"
cd "$root/build"
if [ -n "${DISPLAY:-}" ]; then
  ctest --output-on-failure "$@"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure "$@"
fi
"$root/scripts/fuzz.sh" 5
