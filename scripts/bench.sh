#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine (Xvfb when there is no display).
# Arguments, if any, are the folder counts to measure (default 1000 4000 10000).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
run=("$root/scripts/wine-run.sh" "$root/build/bench/scan_bench.exe" "$root/build/tests/icon_probe.exe" "$@")
if [ -n "${DISPLAY:-}" ]; then "${run[@]}"; else xvfb-run -a "${run[@]}"; fi
