# shellcheck shell=bash
# Sourced by the scripts that need a private X display.
#
# start_private_display FIRST [SCREEN [OPTION...]]: starts Xvfb (SCREEN, by
# default 1280x1024x24; no TCP; more Xvfb options after it) on the first free
# display number from FIRST on, in a session of its own (Ctrl+C in
# the calling terminal must not end the display before the programs on it),
# exports DISPLAY and sets xvfb_pid. When another process takes a number in
# between, that Xvfb exits and the next number is tried. Returns 1, after
# printing Xvfb's last words, when no display could be started.
start_private_display() {
  local first=$1 screen=${2:-1280x1024x24} n got fd log
  local options=("${@:3}")
  log=$(mktemp /tmp/tray-launcher-xvfb.XXXXXX)
  for ((n = first; n < first + 100; n++)); do
    [ -e "/tmp/.X$n-lock" ] && continue
    exec {fd}< <(exec setsid Xvfb ":$n" -displayfd 1 -screen 0 "$screen" -nolisten tcp "${options[@]}" 2>"$log")
    xvfb_pid=$!
    got=""
    read -r -t 10 got <&"$fd" || true
    exec {fd}<&-
    if [ "$got" = "$n" ]; then
      export DISPLAY=":$n"
      rm -f "$log"
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  echo "could not start Xvfb on any display from :$first to :$((first + 99)); its last words:" >&2
  cat "$log" >&2
  rm -f "$log"
  return 1
}
