#!/usr/bin/env bash
# Runs each libFuzzer target (see fuzz/): the settings reader and writer, the
# language reader, the UTF-8/UTF-16 conversions, the search filter and its
# marks, the remembered picks' reader and writer, programs.txt's, and the
# files beside settings.ini against a model of what the user did. Each
# starts from the committed seeds in fuzz/corpus/<target> and keeps what it
# finds in build-host/fuzz/corpus/<target>; a crash or mismatch is saved as
# build-host/fuzz/<target>-crash-* and fails the run. Prints the executions
# of each target.
#
#   scripts/fuzz.sh [SECONDS]      the short pass: each target for SECONDS
#                                  (default 60), one after the other
#   scripts/fuzz.sh --long [RUNS]  the long pass: each target until RUNS
#                                  executions (default 10,000,000), two
#                                  targets at a time (one per core), none
#                                  longer than an hour; prints each target's
#                                  executions, time and rate. CI keeps to
#                                  the short pass.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
targets=(settings_fuzz filter_fuzz language_fuzz text_fuzz search_memory_fuzz program_extras_fuzz saves_model_fuzz)
# Inputs no longer than this, where libFuzzer's own limit (4,096 bytes) only
# costs time: the filter's work grows with the query's length times the
# names', and the search box holds 127 bytes; past a few hundred bytes its
# inputs ran four times slower.
declare -A max_len=([filter_fuzz]=512)
long=0
if [ "${1:-}" = --long ]; then
  long=1
  runs="${2:-10000000}"
  limit=(-runs="$runs" -max_total_time=3600)
else
  seconds="${1:-60}"
  limit=(-max_total_time="$seconds")
fi
"$root/scripts/host-build.sh"
out="$root/build-host/fuzz"

# run_target TARGET: runs it with the limits above; its output goes to
# build-host/fuzz/TARGET.log, its status to TARGET.status.
run_target() {
  local target=$1 started status=0 timing=()
  mkdir -p "$out/corpus/$target"
  rm -f "$out/$target.cpu"
  # Its CPU time too: on a shared machine the wall time says little.
  [ -x /usr/bin/time ] && timing=(/usr/bin/time -f '%U %S' -o "$out/$target.cpu")
  started=$(date +%s)
  "${timing[@]}" "$root/build-host/$target" "${limit[@]}" ${max_len[$target]:+-max_len=${max_len[$target]}} \
    -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/$target-" "$out/corpus/$target" "$root/fuzz/corpus/$target" >"$out/$target.log" 2>&1 ||
    status=$?
  echo "$status $(($(date +%s) - started))" >"$out/$target.status"
}

mkdir -p "$out"
if [ "$long" = 1 ]; then
  # Two at a time, one per core of the machine this was sized for: the two
  # slowest (settings_fuzz and filter_fuzz, first in the list) start first,
  # one per core, and the faster ones follow on whichever core is free.
  running=0
  for target in "${targets[@]}"; do
    if [ "$running" -ge 2 ]; then
      wait -n
      running=$((running - 1))
    fi
    run_target "$target" &
    running=$((running + 1))
  done
  wait
else
  for target in "${targets[@]}"; do run_target "$target"; done
fi

passed=0
failed=0
for target in "${targets[@]}"; do
  read -r status elapsed <"$out/$target.status"
  log="$out/$target.log"
  if [ "$status" = 0 ]; then
    executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
    cpu="$(awk '{cpu = $1 + $2; printf "%.0f CPU s, %.0f per CPU second", cpu, (cpu > 0 ? n / cpu : 0)}' \
      n="${executions:-0}" "$out/$target.cpu" 2>/dev/null || true)"
    echo "fuzz: $target: ${executions:-?} executions in ${elapsed} s (${rate:-?} per second${cpu:+; $cpu}), no failure"
    passed=$((passed + 1))
  else
    echo "fuzz: $target FAILED; its output ($log) ends:" >&2
    tail -n 40 "$log" >&2
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
