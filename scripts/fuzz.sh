#!/usr/bin/env bash
# Runs each libFuzzer target for SECONDS (default 60): the settings reader and
# writer, the language reader, the UTF-8/UTF-16 conversions (see fuzz/). Each
# starts from the committed seeds in fuzz/corpus/<target> and keeps what it
# finds in build-host/fuzz/corpus/<target>; a crash or mismatch is saved as
# build-host/fuzz/<target>-crash-* and fails the run. Prints the executions of
# each target. Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
"$root/scripts/host-build.sh"
out="$root/build-host/fuzz"
passed=0
failed=0
for target in settings_fuzz language_fuzz text_fuzz filter_fuzz; do
  mkdir -p "$out/corpus/$target"
  log="$out/$target.log"
  if "$root/build-host/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/$target-" "$out/corpus/$target" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "fuzz: $target: ${runs:-?} executions in ${seconds} s, no failure"
    passed=$((passed + 1))
  else
    echo "fuzz: $target FAILED; its output ($log) ends:" >&2
    tail -n 40 "$log" >&2
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
