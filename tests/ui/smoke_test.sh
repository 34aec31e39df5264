#!/usr/bin/env bash
# Starts the real program under Wine from a foreign current directory, with a
# stored folder and an empty list, and checks that it
#   - finds its files in its own folder (language, settings, icon cache),
#   - scans the stored folder before its loop starts and saves what it found,
#   - shows no window, and keeps running;
# then starts it again, now with a stored list, and checks that it does not
# scan again (a new subfolder stays out until the user refreshes).
# Usage: smoke_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
wine_run="$here/../../scripts/wine-run.sh"

work=$(mktemp -d)
# Wine runs the program as a process of its own whose command line is the
# program's path; the folder made above is unique, so it names our process.
program_pid() { pgrep -f "^$work/prog/TrayLauncher.exe" | head -n 1; }
cleanup() {
  local pid
  pid=$(program_pid || true)
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The program's folder: the executable and its language files only.
mkdir -p "$work/prog" "$work/elsewhere" "$work/apps/Tool"
cp "$exe" "$(dirname "$exe")"/*.lng "$work/prog/"
cp "$exe" "$work/apps/Tool/tool.exe"
apps_win="Z:$(echo "$work/apps" | tr / '\\')"
printf '[Settings]\r\nPath=%s\r\nLangFile=english.lng\r\n\r\n[Apps]\r\n\r\n[Hidden]\r\n' "$apps_win" >"$work/prog/settings.ini"
title=$(sed -n 's/^TITLE=\(.*\)\r$/\1/p' "$work/prog/english.lng")

cd "$work/elsewhere"
"$wine_run" "$work/prog/TrayLauncher.exe" &

# The start-up scan saves the settings with the one program it found.
for i in $(seq 1 300); do
  grep -q "^Tool=" "$work/prog/settings.ini" 2>/dev/null && break
  [ -n "$(program_pid)" ] || [ "$i" -lt 50 ] || fail "the program is not running"
  sleep 0.1
done
grep -q "^Tool=$(echo "$apps_win" | sed 's/\\/\\\\/g')\\\\Tool\\\\tool.exe|icons/Tool.png" "$work/prog/settings.ini" ||
  fail "settings.ini was not rewritten with the scanned program: $(cat "$work/prog/settings.ini")"
grep -q "^LangFile=english.lng" "$work/prog/settings.ini" || fail "the language file name was lost"
[ -s "$work/prog/icons/Tool.png" ] || fail "no cached icon in the program's folder"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files were written to the current directory: $(ls -A "$work/elsewhere")"

# Hidden and alive a while later.
sleep 2
[ -n "$(program_pid)" ] || fail "the program did not keep running"
if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then
  fail "a window titled '$title' is visible"
fi

# Second start: the list is not empty, so nothing is scanned or saved.
kill "$(program_pid)"
for _ in $(seq 1 50); do [ -z "$(program_pid)" ] && break; sleep 0.1; done
[ -z "$(program_pid)" ] || fail "the first run did not end"
mkdir -p "$work/apps/Other"
cp "$exe" "$work/apps/Other/other.exe"
before=$(cat "$work/prog/settings.ini")
"$wine_run" "$work/prog/TrayLauncher.exe" &
for _ in $(seq 1 100); do [ -n "$(program_pid)" ] && break; sleep 0.1; done
sleep 3
[ -n "$(program_pid)" ] || fail "the second run did not keep running"
[ "$(cat "$work/prog/settings.ini")" = "$before" ] || fail "the second start changed settings.ini"
echo "smoke test passed: started hidden, scanned, saved and kept running; no scan over a stored list"
