#!/usr/bin/env bash
# A program folder updated the way updaters do it, while the launcher runs,
# on the real program under Wine: Foo renamed aside to Foo.old, a new Foo
# unpacked, Foo.old deleted. Foo's entry comes back as it was: the name the
# user gave it, its remembered pick (searches.txt) and its programs.txt
# record; meanwhile Foo.old is listed as the folder it is.
# Usage: updater_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"

prog="$work/prog"
make_program_folder "$prog"
apps="$work/apps"
unpack() { # unpack NAME: a program folder as an updater writes it
  mkdir -p "$apps/$1"
  cp "$tests_bin/marker_program.exe" "$apps/$1/foo.exe"
}
unpack Foo
mkdir -p "$apps/Bar"
cp "$tests_bin/marker_program.exe" "$apps/Bar/bar.exe"
apps_win=$(winpath "$apps")
foo="$apps_win\\Foo\\foo.exe"
write_settings "$prog" "$apps_win" english.lng "My Foo=$foo|icons/My Foo.png" "Bar=$apps_win\\Bar\\bar.exe|icons/Bar.png"
printf 'my\t%s\r\n' "$foo" >"$prog/searches.txt"
printf '%s\targuments=--quiet\r\n' "$foo" >"$prog/programs.txt"
settings="$prog/settings.ini"
title=$(lang_text "$prog" TITLE)

saved_names() { sed -n '/^\[Apps\]/,/^\[Hidden\]/p' "$settings" | sed -n 's/^\([^=[]*\)=.*/\1/p' | paste -sd' '; }
saved_as() { [ "$(saved_names)" = "$1" ]; }
has_line() { grep -qFx -- "$2" <(tr -d '\r' <"$1"); }
lacks_line() { ! has_line "$@"; }
watch_open() { local h; h=$(probe folder-watch "$title" | cut -d' ' -f1); [ -n "$h" ] && [ "$h" != 0 ]; }

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
wait_until 20 watch_open || fail "the folder is not watched"
mv "$apps/Foo" "$apps/Foo.old"
wait_until 20 saved_as "Bar Foo.old" || fail "after Foo went aside the saved entries are '$(saved_names)'"
lacks_line "$prog/searches.txt" "$(printf 'my\t%s' "$foo")" || fail "the pick of a gone program is still stored"
unpack Foo
rm -r "$apps/Foo.old"
wait_until 20 saved_as "Bar My Foo" || fail "after the update the saved entries are '$(saved_names)'"
file_has "$settings" "^My Foo=$(echo "$foo" | sed 's/\\/\\\\/g')|icons/My Foo.png" || fail "My Foo came back as: $(cat "$settings")"
wait_until 10 has_line "$prog/searches.txt" "$(printf 'my\t%s' "$foo")" || fail "the pick did not come back: $(cat "$prog/searches.txt")"
# The program's record comes back with its arguments (the names its version
# resource gives may follow them on the line).
wait_until 10 file_has "$prog/programs.txt" "^$(echo "$foo" | sed 's/\\/\\\\/g')$(printf '\t')arguments=--quiet\(\s\|$\)" ||
  fail "the arguments did not come back: $(cat "$prog/programs.txt")"
stop_launcher "$prog"
echo "updater test passed"
