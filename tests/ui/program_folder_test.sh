#!/usr/bin/env bash
# The launcher works in its own folder or not at all. Started from another
# current directory, on the real program under Wine:
#   - from a folder exactly as long as its files allow (242 units), it scans,
#     saves and caches icons in that folder;
#   - from a folder one unit longer, from one past the 258 units that setting
#     the current directory allows on Windows, and from one that cannot become
#     the current directory (held open by another program), it says why in a
#     message box, ends with code 1 once that is closed, and writes nothing;
#   - in no case does a file appear in the folder it was started from.
# (Wine itself would set a current directory of any length; the limit is
# Windows', where the program's files would be out of reach.)
# It runs under a window manager (openbox), as on a desktop: each message box
# comes up with the keyboard and is closed with Enter on its OK button.
# Usage: program_folder_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

title="Tray Launcher" # both the message box's title and the main window's

# folder_of_length N: makes a folder under $work whose Windows path (Z: and
# the Unix path) is exactly N units long, and prints its Unix path.
folder_of_length() {
  local path="$work/deep" part
  part=$(printf 'd%.0s' $(seq 1 50))
  while ((2 + ${#path} + 53 <= $1)); do path="$path/$part"; done
  path="$path/$(printf 'e%.0s' $(seq 1 $(($1 - 3 - ${#path}))))"
  mkdir -p "$path"
  echo "$path"
}

mkdir -p "$work/apps/Tool" "$work/elsewhere"
cp "$tests_bin/marker_program.exe" "$work/apps/Tool/tool.exe"
cd "$work/elsewhere"

# prepare DIR: a program folder whose stored folder is scanned at start-up.
prepare() {
  make_program_folder "$1"
  write_settings "$1" "$(winpath "$work/apps")" english.lng
}
nothing_started_here() { [ -z "$(ls -A "$work/elsewhere")" ] || fail "files appeared where it was started: $(ls -A "$work/elsewhere")"; }

# As long as its files allow: it works there.
fits=$(folder_of_length 242)
[ "$(winpath "$fits")" = "$(winpath "$fits" | head -c 242)" ] && [ ${#fits} = 240 ] || fail "folder_of_length is off: ${#fits}"
prepare "$fits"
start_launcher "$fits"
wait_until 30 file_has "$fits/settings.ini" "^Tool=" || fail "the program in a 242-unit folder did not scan and save there"
wait_until 10 test -s "$fits/icons/Tool.png" || fail "no icon was cached in the 242-unit folder"
nothing_started_here
stop_launcher "$fits"

# refused DIR WHY: the launcher of DIR shows a message box naming its folder
# and WHY, ends with 1 when the box is closed, and has written nothing.
refused() {
  local dir=$1 why=$2 before texts
  before=$(md5sum <"$dir/settings.ini")
  start_launcher "$dir"
  wait_until 30 x_window_shown "$title" || fail "no message box for $dir"
  texts=$(probe texts "$title")
  grep -qF "cannot start from its folder" <<<"$texts" || fail "the message box says: $texts"
  grep -qF "$(winpath "$dir")" <<<"$texts" || fail "the message box does not name the folder: $texts"
  grep -qiF "$why" <<<"$texts" || fail "the message box does not say '$why': $texts"
  focus_dialog "$title"
  xdotool key Return
  [ "$(wait_exit "$dir" 20)" = 1 ] || fail "the refused launcher ended with code $(cat "$dir/exit-code")"
  [ "$(md5sum <"$dir/settings.ini")" = "$before" ] || fail "settings.ini of $dir changed"
  [ ! -e "$dir/icons" ] || fail "an icons folder appeared in $dir"
  nothing_started_here
}

for length in 243 300; do
  deep=$(folder_of_length $length)
  prepare "$deep"
  refused "$deep" "is $length characters long"
done

# A folder that cannot become the current directory.
held="$work/held"
prepare "$held"
"$wine_run" "$probe_exe" hold "$(winpath "$held")" "$(winpath "$work/release")" 2>/dev/null | sed -u 's/\r$//' >"$work/hold.out" &
cleanup_steps+=('touch "$work/release"')
wait_until 20 grep -q held "$work/hold.out" || fail "could not hold the program folder"
refused "$held" "$(winpath "$held")"
touch "$work/release"
echo "program folder test passed"
