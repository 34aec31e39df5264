#!/usr/bin/env bash
# Starts the real program under Wine from a foreign current directory, with a
# stored folder and an empty list, and checks that it
#   - finds its files in its own folder (language, settings, icon cache),
#   - scans the stored folder before its loop starts and saves what it found,
#   - shows no window at all (only Wine's tray window may appear), and keeps
#     running;
# then starts it again, now with a stored list, and checks that it does not
# scan again (a new subfolder stays out until the user refreshes) and shows no
# window either.
# It runs without a window manager: it looks for any window on the screen
# by listing the root window's children, which under a window manager would
# be its frames (the tray window's among them), not the program's windows.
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

# Top-level X windows that are mapped and cover part of the screen, one line
# each: "ID NAME" as xwininfo prints them. There is no window manager, so
# every window Wine shows is a child of the root. (With an OpenGL context Wine
# maps a 1x1 helper window at -1,-1; it covers no pixel and is left out.)
screen_size=$(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
shown_windows() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x[0-9a-f]+ / {print $1}'); do
    xwininfo -id "$id" 2>/dev/null | awk -v screen="$screen_size" '
      /^xwininfo: Window id:/ {sub(/^xwininfo: Window id: /, ""); window = $0}
      /Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
      /Width:/ {w = $NF} /Height:/ {h = $NF} /Map State: IsViewable/ {viewable = 1}
      END {split(screen, s, " "); if (viewable && x + w > 0 && y + h > 0 && x < s[1] && y < s[2]) print window}' || true
  done
}
# The program shows no window of its own. It runs under Wine, whose X windows
# need not name their process, so any window that was not there before it
# started counts, except the one Wine docks tray icons into.
# The pointer goes where no tray icon will be: a tooltip that pops up under
# it is Wine's, not the program's.
xdotool mousemove "${screen_size% *}" "${screen_size#* }" 2>/dev/null || true
windows_before=$(shown_windows)
check_no_window() {
  local extra
  extra=$(shown_windows | grep -vxF -e "$windows_before" -e "" | grep -v ' "Wine System Tray"$' || true)
  [ -z "$extra" ] || fail "a window is visible: $extra"
}
# watch_windows SECONDS: check_no_window all along that time.
watch_windows() {
  local deadline=$((SECONDS + $1))
  while ((SECONDS < deadline)); do
    check_no_window
    sleep 0.1
  done
  check_no_window
}

# The program's folder: the executable and its language files only.
mkdir -p "$work/prog" "$work/elsewhere" "$work/apps/Tool"
cp "$exe" "$(dirname "$exe")"/*.lng "$work/prog/"
cp "$exe" "$work/apps/Tool/tool.exe"
apps_win="Z:$(echo "$work/apps" | tr / '\\')"
printf '[Settings]\r\nPath=%s\r\nLangFile=english.lng\r\n\r\n[Apps]\r\n\r\n[Hidden]\r\n' "$apps_win" >"$work/prog/settings.ini"

cd "$work/elsewhere"
"$wine_run" "$work/prog/TrayLauncher.exe" &

# The start-up scan saves the settings with the one program it found.
started=$SECONDS
until grep -q "^Tool=" "$work/prog/settings.ini" 2>/dev/null; do
  ((SECONDS - started < 30)) || break
  # Wine may take seconds to start a process on a busy machine.
  [ -n "$(program_pid)" ] || ((SECONDS - started < 5 * ${E2E_SLACK:-3})) || fail "the program is not running"
  check_no_window
  sleep 0.1
done
grep -q "^Tool=$(echo "$apps_win" | sed 's/\\/\\\\/g')\\\\Tool\\\\tool.exe|icons/Tool.png" "$work/prog/settings.ini" ||
  fail "settings.ini was not rewritten with the scanned program: $(cat "$work/prog/settings.ini")"
grep -q "^LangFile=english.lng" "$work/prog/settings.ini" || fail "the language file name was lost"
[ -s "$work/prog/icons/Tool.png" ] || fail "no cached icon in the program's folder"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "files were written to the current directory: $(ls -A "$work/elsewhere")"

# Hidden and alive a while later.
watch_windows 2
[ -n "$(program_pid)" ] || fail "the program did not keep running"

# Second start: the list is not empty, so nothing is scanned or saved.
kill "$(program_pid)"
for _ in $(seq 1 300); do [ -z "$(program_pid)" ] && break; sleep 0.1; done
[ -z "$(program_pid)" ] || fail "the first run did not end"
# Wine's server forgets the ended process a moment after it is gone; until
# then its window (and its claim on the folder) still look alive.
probe_exe="$(dirname "$exe")/../tests/win_probe.exe"
title=$(sed -n 's/^TITLE=\(.*\)\r$/\1/p' "$work/prog/english.lng")
for _ in $(seq 1 300); do
  "$wine_run" "$probe_exe" window "$title" >/dev/null 2>&1 || break
  sleep 0.1
done
mkdir -p "$work/apps/Other"
cp "$exe" "$work/apps/Other/other.exe"
before=$(cat "$work/prog/settings.ini")
"$wine_run" "$work/prog/TrayLauncher.exe" &
for _ in $(seq 1 300); do [ -n "$(program_pid)" ] && break; sleep 0.1; done
watch_windows 3
[ -n "$(program_pid)" ] || fail "the second run did not keep running"
[ "$(cat "$work/prog/settings.ini")" = "$before" ] || fail "the second start changed settings.ini"
echo "smoke test passed: started hidden, scanned, saved and kept running; no scan over a stored list"
