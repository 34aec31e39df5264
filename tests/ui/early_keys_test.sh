#!/usr/bin/env bash
# Keys typed while the window comes up go to the search box; keys typed into
# a program started from the window go to that program. On the real program
# under Wine, under openbox (a shown window gets the keyboard without a
# click). The list holds Typer, a program with a window that writes down
# every character it gets (typing_probe), and Hello, which only notes that it
# was started (marker_program); the window is released after two seconds
# hidden (ReleaseAfter=2).
#   - hotkey, "typer" and Enter typed fast (15 ms apart) start Typer; "hello"
#     and Enter typed into Typer as soon as it has the keyboard all reach it:
#     the launcher catches nothing once it started a program. Nothing else is
#     started (Hello, had the launcher caught "hello" and Enter), and the
#     launcher's query is still "typer". At the first show of the run, with
#     the window made anew after a release, and with Typer started by a
#     double-click on its row.
#   - hotkey, "hel" and Enter in one burst, 15 ms apart, start Hello ten times
#     in ten with the window made anew after a release each time, and ten
#     times in ten at the first show of a fresh start (the window made for
#     the first time, 300-400 ms). With BURST_FIGURES=1 the same bursts are
#     also sent with 0 and 5 ms between the keys, and with the window kept
#     (shown again at once after it was hidden), and how many started Hello
#     is printed, not checked beyond 15 ms: keys typed before the hotkey has
#     reached the launcher are beyond its reach (src/desktop/early_keys.h).
# Usage: early_keys_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
mkdir -p "$apps/Typer" "$apps/Hello"
cp "$tests_bin/typing_probe.exe" "$apps/Typer/Typer.exe"
cp "$tests_bin/marker_program.exe" "$apps/Hello/Hello.exe"
write_settings "$prog" "$(winpath "$apps")" english.lng \
  "Hello=$(winpath "$apps/Hello/Hello.exe")|icons/Hello.png" \
  "Typer=$(winpath "$apps/Typer/Typer.exe")|icons/Typer.png"
sed -i 's/^LangFile=english.lng\r$/LangFile=english.lng\r\nReleaseAfter=2\r/' "$prog/settings.ini"
title=$(lang_text "$prog" TITLE)
typer_started="$apps/Typer/started-Typer.txt"
typed="$apps/Typer/typed-Typer.txt"
hello_started="$apps/Hello/started-Hello.txt"

unmade() { [ "$(window_state "$title" | cut -d' ' -f8)" = unmade ]; }
in_front() { [ "$(window_state "$1" | cut -d' ' -f3)" = 1 ]; }
# Keys reach a window once it has the X keyboard focus and Windows has it in
# front.
has_keyboard() { in_front "$1" && [ "$(xdotool getwindowfocus)" = "$(shown_window "$1")" ]; }
# The query, as a screen reader reads it: the value of the search box.
query_is() {
  [ "$("$wine_run" "$tests_bin/reader_client.exe" tree "$title" 2>/dev/null | tr -d '\r' |
    awk -F'\t' '$2 == "text" {print $4; exit}')" = "$1" ]
}
# typed_rounds N: Typer got "hello" and Enter N times, and nothing else.
typed_rounds() {
  [ "$(od -An -c "$typed" 2>/dev/null | tr -d ' \n')" = "$(for _ in $(seq "$1"); do printf 'hello\\r'; done)" ]
}
# A close the window did not follow says what the launcher was doing: gone
# (its exit code), every window of its title (a second one, a dialog), and
# the folder's windows as X sees them.
hide_launcher() {
  probe close "$title" >/dev/null
  wait_until 10 window_hidden "$title" ||
    fail "$1: the close command did not hide the window (exit code: $(cat "$prog/exit-code" 2>/dev/null || echo none);" \
      "windows titled '$title': $(probe window "$title" | tr '\n' ';'); shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' ';'))"
}
burst() { # burst GAP KEYS...: the hotkey and KEYS, GAP ms apart, from another window
  local gap=$1
  shift
  focus_elsewhere
  xdotool key --delay "$gap" ctrl+alt+space "$@"
}

# typed_into_typer WHAT ROUND: Typer was started for the ROUND-th time; once
# it has the keyboard, "hello" and Enter typed into it are its own.
typed_into_typer() {
  wait_until 20 started_times "$typer_started" "$2" ||
    fail "$1: Typer was started $(starts "$typer_started") times, not $2"
  wait_until 20 has_keyboard Typer || fail "$1: Typer's window did not get the keyboard"
  xdotool type --delay 15 hello
  xdotool key Return
  wait_until 10 typed_rounds "$2" || fail "$1: Typer got '$(od -An -c "$typed" 2>/dev/null | tr -d '\n')'"
  started_times "$hello_started" 0 || fail "$1: Hello was started, from keys typed into Typer"
  query_is typer || fail "$1: the launcher's query is not 'typer' any more"
  probe close Typer >/dev/null
  wait_until 10 no_window Typer || fail "$1: Typer did not close"
  hide_launcher "$1"
}

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
unmade || fail "the window was made before it was shown"

# --- Started with Enter, at the first show of the run ---
burst 15 t y p e r Return
typed_into_typer "first show, Enter" 1

# --- Started with Enter, the window made anew after a release ---
wait_until 20 unmade || fail "hidden for two seconds, the window was not released"
burst 15 t y p e r Return
typed_into_typer "made anew, Enter" 2

# --- Started with a double-click on its row ---
tray_double_click
wait_until 20 window_visible "$title" || fail "a double-click on the tray icon did not show the window"
wait_until 10 has_keyboard "$title" || fail "the window shown from the tray does not have the keyboard"
xdotool type --delay 15 typer
wait_until 10 query_is typer || fail "typing typer did not search for it"
xdotool mousemove 0 0
client_click "$title" "$row_x" "$(row_y 1)" 1 2
typed_into_typer "double-click" 3

# --- Bursts: "hel" and Enter right after the hotkey start Hello ---
# burst_rounds GAP HOW: ten bursts GAP ms apart, each at a show that makes
# the window (HOW: anew, after a release; first, the first show of a fresh
# start) or finds it kept (kept: shown again at once after it was hidden);
# sets burst_started to how many started Hello.
made() { window_exists "$title" && ! unmade; }
burst_rounds() {
  local gap=$1 how=$2 round before
  before=$(starts "$hello_started")
  if [ "$how" = kept ]; then
    tray_double_click
    wait_until 20 window_visible "$title" || fail "kept: the window was not shown"
    hide_launcher kept
  fi
  for round in $(seq 1 10); do
    if [ "$how" = first ]; then
      start_launcher "$prog"
      wait_until 30 icon_present "$title" || fail "$how, round $round: no tray icon"
    elif [ "$how" = anew ]; then
      wait_until 20 unmade || fail "$how, round $round: the window was not released"
    fi
    [ "$how" != kept ] || made || fail "kept, round $round: the window was released before the burst"
    burst "$gap" h e l Return
    wait_until 20 window_visible "$title" || fail "$how, round $round: the hotkey did not show the window"
    # Hello notes its start at once; a burst that lost keys starts nothing.
    wait_until 5 started_times "$hello_started" $((before + round)) || true
    if [ "$how" = first ]; then stop_launcher "$prog"; else hide_launcher "$how, round $round"; fi
  done
  burst_started=$(($(starts "$hello_started") - before))
}
# The window kept is checked by window_manager_test.sh; its figures are
# printed here with the others.
gaps=15 hows="anew first"
[ -z "${BURST_FIGURES:-}" ] || gaps="15 5 0" hows="kept anew first"
for how in $hows; do
  [ "$how" != first ] || stop_launcher "$prog"
  for gap in $gaps; do
    burst_rounds "$gap" "$how"
    case $how in
      kept) shown="the window kept" ;;
      anew) shown="the window made anew after a release" ;;
      first) shown="the first show of a run" ;;
    esac
    echo "hotkey, hel, Enter $gap ms apart, $shown: Hello started $burst_started times in 10 rounds"
    [ "$gap" != 15 ] || [ "$burst_started" = 10 ] ||
      fail "$gap ms apart, $shown: Hello started $burst_started times in 10 rounds"
  done
done
echo "early keys test passed"
