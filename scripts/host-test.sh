#!/usr/bin/env bash
# Builds the pure logic natively (scripts/host-build.sh) and runs its unit
# tests under AddressSanitizer and UBSan: the first fault fails the test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/host-build.sh"
cd "$root/build-host"
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1 \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure "$@"
