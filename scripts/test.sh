#!/usr/bin/env bash
# Builds everything and runs every test, in four stages:
#   build         set-up if needed, then the launcher, its tests and benchmarks
#   host tests    the pure logic's unit tests built natively under ASan and UBSan
#   Windows tests the unit tests as Windows programs and the end-to-end tests
#                 against the real executable, under Wine (on a private Xvfb
#                 display when there is no display)
#   fuzz          a short pass of every fuzz target
# A failed build stops the run; a failed test stage does not keep the later
# ones from running. Each stage's output is shown and kept in
# build/test-logs/<stage>.log, and the last line says which stages failed.
# Arguments go to the Windows tests' ctest (e.g. -R smoke_test).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
logs="$root/build/test-logs"
failed=()

# stage NAME COMMAND...: runs COMMAND, its output shown and kept in the log.
stage() {
  local name=$1
  shift
  mkdir -p "$logs"
  local log="$logs/${name// /-}.log"
  if "$@" 2>&1 | tee "$log"; then
    return 0
  fi
  failed+=("$name (log: ${log#"$root"/})")
  return 1
}

windows_tests() {
  cd "$root/build" || return 1
  if [ -n "${DISPLAY:-}" ]; then
    ctest --output-on-failure "$@"
  else
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure "$@"
  fi
}

if ! stage build "$root/scripts/build.sh"; then
  echo "test.sh: FAILED at the build, nothing was tested; log: build/test-logs/build.log" >&2
  exit 1
fi
stage "host tests" "$root/scripts/host-test.sh"
stage "Windows tests" windows_tests "$@"
stage fuzz "$root/scripts/fuzz.sh" 5

if ((${#failed[@]})); then
  message="test.sh: FAILED:"
  for f in "${failed[@]}"; do message+=" $f;"; done
  echo "${message%;}" >&2
  exit 1
fi
echo "test.sh: every stage passed (build, host tests, Windows tests, fuzz)"
