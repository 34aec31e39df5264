#!/usr/bin/env bash
# One launcher per program folder beyond one Windows session, on the real
# program under Wine: two Wine prefixes, each with a server of its own, stand
# for two sessions or two PCs on one shared program folder (the session's
# claim of one is not seen by the other, as a Local\ object is not in another
# session).
#   - the first start holds launcher.lock in the program folder, with its
#     user and computer written in it;
#   - a start from the other prefix says in a message box that the folder is
#     in use and who holds it (that user and computer), and ends with code 0,
#     without a tray icon and without touching settings.ini;
#   - once the first launcher has ended, a start from the other prefix runs.
# It runs under a window manager (openbox), as on a desktop: the message is
# closed with its frame's close button.
# Usage: folder_lock_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

# The second prefix is made on first use, as the first one is (wine-run.sh).
other_prefix=${OTHER_WINEPREFIX:-$here/../../build/wineprefix-other}
other() { WINEPREFIX=$other_prefix "$@"; }
other probe window nothing >/dev/null # makes the prefix when it does not exist yet

prog="$work/prog"
make_program_folder "$prog"
mkdir -p "$work/apps"
write_settings "$prog" "$(winpath "$work/apps")" english.lng "X=$(winpath "$work/x.exe")|icons/X.png"
title=$(lang_text "$prog" TITLE)
lock="$prog/launcher.lock"

# The first launcher runs as a user of its own name, so that the message can
# only have it from the lock file.
USER=lockholder LOGNAME=lockholder start_launcher "$prog"

wait_until 30 icon_present "$title" || fail "the first launcher shows no tray icon"
wait_until 10 file_has "$lock" "^User=lockholder" || fail "the lock file does not name its holder: $(cat "$lock" 2>&1)"
computer=$(sed -n 's/^Computer=\(.*\)\r$/\1/p' "$lock")
[ -n "$computer" ] || fail "the lock file does not name the holder's computer: $(cat "$lock")"
before=$(md5sum <"$prog/settings.ini")

second="$work/second-start"
mkdir -p "$second"
(
  set +e
  other "$wine_run" "$prog/TrayLauncher.exe" >/dev/null 2>&1
  echo $? >"$second/exit-code"
) &
wait_until 60 x_window_shown "Tray Launcher" || fail "the start from the other prefix said nothing"
texts=$(other probe texts "Tray Launcher")
grep -qF "$(lang_text "$prog" FOLDER_IN_USE)" <<<"$texts" || fail "the message says: $texts"
grep -qF "$(winpath "$prog")" <<<"$texts" || fail "the message does not name the folder: $texts"
grep -qF "$(lang_text "$prog" FOLDER_IN_USE_USER) lockholder" <<<"$texts" || fail "the message does not name the user: $texts"
grep -qF "$(lang_text "$prog" FOLDER_IN_USE_COMPUTER) $computer" <<<"$texts" ||
  fail "the message does not name the computer $computer: $texts"
# The message box is the one window of that title there: no launcher beside it.
[ "$(other probe window "$title" | wc -l)" = 1 ] || fail "a launcher runs in the other prefix: $(other probe window "$title")"
frame_close "Tray Launcher"
[ "$(wait_exit "$second" 20)" = 0 ] || fail "the refused start ended with code $(cat "$second/exit-code")"
[ ! -f "$prog/exit-code" ] || fail "the first launcher ended"
[ "$(md5sum <"$prog/settings.ini")" = "$before" ] || fail "settings.ini changed"
file_has "$lock" "^User=lockholder" || fail "the refused start wrote to the lock file: $(cat "$lock")"

# The first one gone, the folder is free for the other prefix.
stop_launcher "$prog"
(
  set +e
  other "$wine_run" "$prog/TrayLauncher.exe" >/dev/null 2>&1
  echo $? >"$second/exit-code-2"
) &
wait_until 60 other icon_present "$title" || fail "the start from the other prefix did not run once the folder was free"
file_has "$lock" "^User=$(id -un)" || fail "the new holder did not write its name: $(cat "$lock")"
pkill -f "^$prog/TrayLauncher.exe" || true
wait_until 20 test -f "$second/exit-code-2" || fail "the launcher of the other prefix did not end"
echo "folder lock test passed"
