#!/usr/bin/env bash
# Start with Windows, from the tray menu of the real program under Wine, read
# back from the registry with `reg query`:
#   - checking the item writes a value under HKCU\...\CurrentVersion\Run with
#     the quoted full path of the executable; unchecking removes it;
#   - the check mark shows what the system will do: an entry switched off in
#     Task Manager (StartupApproved\Run) is unchecked, and checking it again
#     switches it back on;
#   - copies in different folders have values of their own and do not touch
#     each other's.
# It runs under a window manager (openbox), as on a desktop.
# Usage: startup_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
approved_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run'

# Both keys hold a value of the test's own while it runs (a number in Run,
# which nothing starts): a listing without it is a failed query, never an
# empty key, so a check that something is absent cannot pass on a failure.
sentinel="TrayLauncherTest-$$"
reg add "$run_key" /v "$sentinel" /t REG_DWORD /d 1 /f >/dev/null
reg add "$approved_key" /v "$sentinel" /t REG_BINARY /d 02 /f >/dev/null
# key_values KEY: every value of KEY as reg lists them; fails when the
# listing lacks the sentinel.
key_values() {
  local listing
  listing=$(reg query "$1")
  grep -qF "$sentinel" <<<"$listing" || return 1
  echo "$listing"
}
# run_values: "NAME<TAB>DATA" for every string value of the Run key.
run_values() {
  local listing
  listing=$(key_values "$run_key") || return 1
  awk -F '    ' '$3 == "REG_SZ" {print $2 "\t" $4}' <<<"$listing"
}
# entry_of DIR: the name of the Run value that starts DIR's executable.
command_of() { echo "\"$(winpath "$1")\\TrayLauncher.exe\""; }
# (awk -v would read the backslashes of a path as escapes; the environment does not.)
entry_of() {
  local values
  values=$(run_values) || return 1
  cmd="$(command_of "$1")" awk -F '\t' '$2 == ENVIRON["cmd"] {print $1}' <<<"$values"
}
has_entry() { [ -n "$(entry_of "$1")" ]; }
no_entry() {
  local entry
  entry=$(entry_of "$1") && [ -z "$entry" ]
}
# mark_of NAME: the StartupApproved bytes of NAME, in hex; empty when none.
mark_of() {
  local listing
  listing=$(key_values "$approved_key") || return 1
  name="$1" awk -F '    ' '$2 == ENVIRON["name"] && $3 == "REG_BINARY" {print $4}' <<<"$listing"
}
mark_is() { [ "$(mark_of "$1")" = "$2" ]; }
no_mark() {
  local mark
  mark=$(mark_of "$1") && [ -z "$mark" ]
}
# Whatever a failed run leaves in the registry goes with it.
cleanup_steps+=('for name in $(run_values | w="$(winpath "$work")" awk -F "\t" "index(\$2, ENVIRON[\"w\"]) {print \$1}"); do
  reg delete "$run_key" /v "$name" /f; reg delete "$approved_key" /v "$name" /f; done')
# The sentinels last: the step above lists the Run key through them.
cleanup_steps+=('reg delete "$run_key" /v "$sentinel" /f; reg delete "$approved_key" /v "$sentinel" /f')

mkdir -p "$work/apps"
for name in one two; do
  make_program_folder "$work/$name"
  write_settings "$work/$name" "$(winpath "$work/apps")" english.lng
done
sed -i 's/^LangFile=english.lng/LangFile=turkish.lng/' "$work/two/settings.ini"
title=$(lang_text "$work/one" TITLE)
two_title=$(lang_text "$work/two" TITLE turkish.lng)
item=$(lang_text "$work/one" TRAY_STARTUP)
two_item=$(lang_text "$work/two" TRAY_STARTUP turkish.lng)

# startup_item TITLE ICON: the text of the menu's Start with Windows line,
# with its check; the menu stays open for menu_choose.
startup_item() {
  local menu
  menu=$(tray_menu_items "$1" "$2")
  wait_until 5 menu_open || tray_right_click "$2"
  echo "$menu" | sed -n 2p
}
# toggle TITLE ICON EXPECTED COMMAND...: the item reads EXPECTED (text and
# check); it is chosen until COMMAND holds. On a busy machine Wine sometimes
# closes the menu at the click without handing the choice on; the user then
# chooses again. A menu that already reads the other state (the choice came
# through late) is closed without choosing.
toggle() {
  local title=$1 icon=$2 expected=$3 line try
  shift 3
  for try in 1 2 3; do
    line=$(startup_item "$title" "$icon")
    if [ "$line" = "$expected" ]; then
      menu_choose 2 4
    elif ((try > 1)) && [ "${line%$'\t'checked}" = "${expected%$'\t'checked}" ]; then
      xdotool mousemove 640 900 click 1 # closes the menu
    else
      fail "the tray menu of '$title' reads '$line', expected '$expected'"
    fi
    wait_until 10 "$@" && return 0
  done
  return 1
}

start_launcher "$work/one"
wait_until 30 icon_present "$title" || fail "no tray icon"
no_entry "$work/one" || fail "an entry exists before the item was chosen"

# Checked: the value starts this executable, quoted.
toggle "$title" 1 "$item" has_entry "$work/one" || fail "checking wrote no Run value: $(run_values)"
name=$(entry_of "$work/one")

# Switched off in Task Manager: unchecked; checking switches it on again.
reg add "$approved_key" /v "$name" /t REG_BINARY /d 030000001a2b3c4d5e6f7001 /f >/dev/null
toggle "$title" 1 "$item" mark_is "$name" 020000000000000000000000 ||
  fail "checking did not switch the entry on again: mark '$(mark_of "$name")'"
has_entry "$work/one" || fail "switching on lost the Run value"

# Checked now; unchecking removes the value and its mark.
toggle "$title" 1 "$item"$'\t'checked no_entry "$work/one" || fail "unchecking left the Run value"
no_mark "$name" || fail "unchecking left the StartupApproved mark, or it cannot be read"
toggle "$title" 1 "$item" has_entry "$work/one" || fail "checking again wrote no Run value"
[ "$(entry_of "$work/one")" = "$name" ] || fail "the value's name changed: $(entry_of "$work/one")"

# A copy in another folder: unchecked although the first one starts with
# Windows; its own value, with its own name; removing it leaves the first.
start_launcher "$work/two"
wait_until 30 icon_present "$two_title" || fail "the second copy shows no tray icon"
wait_until 20 bash -c "[ \$(xwininfo -name 'Wine System Tray' | awk '/Width/ {print \$NF}') -ge 40 ]" ||
  fail "the tray does not show two icons"
toggle "$two_title" 2 "$two_item" has_entry "$work/two" || fail "the second copy wrote no Run value"
[ "$(entry_of "$work/two")" != "$name" ] || fail "both copies use the value name $name"
has_entry "$work/one" || fail "the second copy touched the first one's value"
toggle "$two_title" 2 "$two_item"$'\t'checked no_entry "$work/two" || fail "unchecking the second copy left its value"
has_entry "$work/one" || fail "unchecking the second copy removed the first one's value"

toggle "$title" 1 "$item"$'\t'checked no_entry "$work/one" || fail "unchecking left the Run value"
echo "startup test passed"
