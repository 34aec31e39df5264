#!/usr/bin/env bash
# Add application with the real executable picker and warning box, run by
# add_app_driver in a program folder of its own:
#   - a picked program is added at its sorted place, with its icon, and saved;
#   - one already listed (typed in other letter case) shows the warning in
#     the current language and changes nothing (Wine's dialog refuses '/' in
#     a typed path; the duplicate test's slash rule is a unit test);
#   - cancelling changes nothing;
#   - a file of another type typed into the dialog is added too;
#   - names the settings line cannot hold as they are ("[x]", "a=b") come
#     back unchanged from the saved file.
# It runs under a window manager (openbox), as on a desktop: the picker and
# the warning come up with the keyboard, and paths are typed without a click.
# Usage: add_app_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

prog="$work/prog"
mkdir -p "$prog" "$work/apps" "$work/Other"
cp "$(dirname "$exe")"/*.lng "$prog/"
for program in Beta.exe my.tool.exe "[x].exe" "a=b.exe" Zed.exe; do cp "$exe" "$work/Other/$program"; done
echo "plain text" >"$work/Other/notes.txt"
other=$(winpath "$work/Other")
write_settings "$prog" "$(winpath "$work/apps")" english.lng "Zed=$other\\Zed.exe|icons/Zed.png"

# run_add [ACTION...]: runs the driver's "add" and does ACTION while its
# picker is open; the catalogue it prints afterwards is in $work/listed. A
# driver still waiting long after (a key lost in the picker) fails the test.
run_add() {
  (cd "$prog" && "$wine_run" "$driver_exe" add 2>/dev/null | tr -d '\r' >"$work/listed") &
  local driver=$!
  "$@"
  wait_until 30 process_ended "$driver" || fail "the driver did not end after: $*"
  wait "$driver" || fail "the driver failed"
}
process_ended() { ! kill -0 "$1" 2>/dev/null; }
pick() { pick_in_dialog "Open" "$1"; }
cancel() { cancel_dialog "Open"; }
names() { cut -d'|' -f1 "$work/listed" | paste -sd' '; }
listed_line() { grep -Fx -- "$1" "$work/listed" >/dev/null || fail "not listed: $1 (listed: $(cat "$work/listed"))"; }

# Added at its sorted place, with its icon, and saved.
run_add pick "$other\\Beta.exe"
[ "$(names)" = "Beta Zed" ] || fail "listed as: $(names)"
listed_line "Beta|$other\\Beta.exe|icons/Beta.png|1"
[ -s "$prog/icons/Beta.png" ] || fail "no cached icon for Beta"
grep -qFx -- "Beta=$other\\Beta.exe|icons/Beta.png"$'\r' "$prog/settings.ini" || fail "Beta was not saved"

# Already listed, picked with other letter case: the warning, in
# the current language, and nothing changes. Then the same in Turkish.
check_duplicate() { # LANGFILE
  sed -i "s/^LangFile=.*\r\$/LangFile=$1\r/" "$prog/settings.ini"
  local before caption message
  before=$(md5sum <"$prog/settings.ini")
  caption=$(lang_text "$prog" WARNING "$1")
  message=$(lang_text "$prog" ALREADY_EXISTS_MSG "$1")
  warned() {
    pick "$(echo "$other" | tr 'a-z' 'A-Z')\\BETA.EXE"
    wait_until 20 x_window_shown "$caption" || fail "no warning titled '$caption'"
    probe texts "$caption" | grep -qFx -- "$message" || fail "the warning does not say '$message': $(probe texts "$caption")"
    focus_dialog "$caption"
    xdotool key Return
  }
  run_add warned
  [ "$(names)" = "Beta Zed" ] || fail "the duplicate changed the list: $(names)"
  [ "$(md5sum <"$prog/settings.ini")" = "$before" ] || fail "the duplicate changed settings.ini"
}
check_duplicate english.lng
check_duplicate turkish.lng
sed -i "s/^LangFile=.*\r\$/LangFile=english.lng\r/" "$prog/settings.ini"

# Cancelled: nothing changes.
before=$(md5sum <"$prog/settings.ini")
run_add cancel
[ "$(names)" = "Beta Zed" ] || fail "cancelling changed the list: $(names)"
[ "$(md5sum <"$prog/settings.ini")" = "$before" ] || fail "cancelling changed settings.ini"

# A file of another type, typed by the user, and names that need escaping.
run_add pick "$other\\notes.txt"
listed_line "notes|$other\\notes.txt|icons/notes.png|1"
run_add pick "$other\\my.tool.exe"
run_add pick "$other\\[x].exe"
run_add pick "$other\\a=b.exe"
[ "$(names)" = "[x] a=b Beta my.tool notes Zed" ] || fail "listed as: $(names)"
cp "$work/listed" "$work/added"
(cd "$prog" && "$wine_run" "$driver_exe" list 2>/dev/null | tr -d '\r' >"$work/listed")
diff "$work/added" "$work/listed" >&2 || fail "the saved catalogue reads back differently"
grep -q '^|\[x\]|' "$prog/settings.ini" || fail "[x] was not written in the escaped form"
echo "add application test passed"
