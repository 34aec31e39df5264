#!/usr/bin/env bash
# Start with Windows from a removable drive, on the real program under Wine.
# The stick is a drive letter of the test prefix that Wine takes for a
# removable drive (a "floppy" under HKLM\Software\Wine\Drives):
#   - checking the item first says that the launcher starts at logon only
#     while the drive has this letter; Cancel leaves the registry as it was;
#   - OK writes the value, and removes this copy's values left by another
#     letter whose executable is gone (with their Task Manager marks) and
#     one of its folder under another spelling (through Z:), while
#     a value of another folder, and one of this folder on a letter where
#     its executable still is, stay;
#   - unchecking says nothing and removes the value;
#   - with a Run key the user may not write, checking says that it failed,
#     with the system's reason, and nothing is written.
# What Windows alone shows: USB disks that call themselves fixed (Wine has
# no bus to report).
# It runs under a window manager (openbox), as on a desktop.
# Usage: startup_stick_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager
source "$(dirname "$0")/drives.sh"

run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
approved_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run'
drives_key='HKLM\Software\Wine\Drives'

# The stick now, the letter it had before (no drive now), and a letter where
# another stick with a copy of the same folder is plugged in.
free_letters 3
stick_letter=${letters[0]} gone_letter=${letters[1]} other_letter=${letters[2]}
STICK=${stick_letter^^} GONE=${gone_letter^^} OTHER=${other_letter^^}
launcher="Launcher-${work##*/}" # of this run alone
make_program_folder "$work/stick/$launcher"
mkdir -p "$work/stick/Apps" "$work/other/$launcher"
cp "$exe" "$work/other/$launcher/"
write_settings "$work/stick/$launcher" "$STICK:\\Apps" english.lng
caption=$(lang_text "$work/stick/$launcher" TRAY_STARTUP)
title=$(lang_text "$work/stick/$launcher" TITLE)

# Values that an earlier run of this test could not have left: names of this
# run's own.
tag=$(printf '%08x' $((RANDOM * 32768 + RANDOM)))
stale="TrayLauncher-${tag}00000001"
other_folder="TrayLauncher-${tag}00000002"
still_there="TrayLauncher-${tag}00000003"
other_spelling="TrayLauncher-${tag}00000004"
own_command="\"$STICK:\\$launcher\\TrayLauncher.exe\""
cleanup_steps+=('for name in $stale $other_folder $still_there $other_spelling $(value_names_of "$own_command"); do
  reg delete "$run_key" /v "$name" /f; reg delete "$approved_key" /v "$name" /f; done'
  'reg delete "$drives_key" /v "$stick_letter:" /f')

# run_values: "NAME<TAB>DATA" for every string value of the Run key.
run_values() { reg query "$run_key" | awk -F '    ' '$3 == "REG_SZ" {print $2 "\t" $4}'; }
value_names_of() { run_values | cmd="$1" awk -F '\t' '$2 == ENVIRON["cmd"] {print $1}'; }
has_value() { [ -n "$(run_values | awk -F '\t' -v n="$1" '$1 == n')" ]; }
has_own_value() { [ -n "$(value_names_of "$own_command")" ]; }
no_own_value() { ! has_own_value; }
has_mark() { reg query "$approved_key" /v "$1" | grep -q REG_BINARY; }

link_letter "$stick_letter" "$work/stick"
link_letter "$other_letter" "$work/other"
reg add "$drives_key" /v "$stick_letter:" /d floppy /f >/dev/null
reg add "$run_key" /v "$stale" /d "\"$GONE:\\$launcher\\TrayLauncher.exe\"" /f >/dev/null
reg add "$approved_key" /v "$stale" /t REG_BINARY /d 030000001a2b3c4d5e6f7001 /f >/dev/null
reg add "$run_key" /v "$other_folder" /d "\"$GONE:\\Other-$launcher\\TrayLauncher.exe\"" /f >/dev/null
reg add "$run_key" /v "$still_there" /d "\"$OTHER:\\$launcher\\TrayLauncher.exe\"" /f >/dev/null
# The stick's folder as Wine also reaches it, through Z: (named by that
# spelling before value names came from the final path).
reg add "$run_key" /v "$other_spelling" /d "\"$(winpath "$work/stick/$launcher")\\TrayLauncher.exe\"" /f >/dev/null
has_value "$stale" && has_mark "$stale" || fail "could not set up the Run values: $(run_values)"
wine_idle # the letters and the drive type count from the launcher's start on

rm -f "$work/exit-code"
(
  set +e
  "$wine_run" "$STICK:\\$launcher\\TrayLauncher.exe" >/dev/null 2>&1
  echo $? >"$work/exit-code"
) &
launcher_pids+=($!)
cleanup_steps+=('pkill -f "^[A-Z]:.$launcher.TrayLauncher.exe"')
wait_until 30 icon_present "$title" || fail "no tray icon"

# choose_item UNTIL...: chooses Start with Windows in the tray menu until
# UNTIL holds. Wine's tray now and then lets a click go by, or closes the
# menu without handing the choice on; a user then chooses again.
choose_item() {
  local try
  for try in 1 2 3; do
    tray_right_click
    wait_until 5 menu_open || tray_right_click
    menu_choose 2 5 # Show, Start with Windows, Settings, Eject (a removable drive), Exit
    wait_until 10 "$@" && return 0
  done
  return 1
}
notice_shown() { x_window_shown "$caption"; }
notice_gone() { ! x_window_shown "$caption"; }

# Cancel: nothing written, nothing removed.
choose_item notice_shown || fail "checking the item from a removable drive said nothing"
notice_text=$(lang_text "$work/stick/$launcher" STARTUP_REMOVABLE)
probe texts "$caption" | grep -qF "$notice_text" || fail "the notice reads '$(probe texts "$caption")'"
probe texts "$caption" | grep -qx "$STICK:" || fail "the notice does not name the drive: '$(probe texts "$caption")'"
no_own_value || fail "the value was written before the user answered"
cancel_dialog "$caption"
wait_until 10 notice_gone || fail "the notice did not close on Cancel"
no_own_value || fail "Cancel wrote the value: $(run_values)"
has_value "$stale" || fail "Cancel removed the stale value"

# OK: the value, and only the stale one gone.
choose_item notice_shown || fail "checking the item again said nothing"
focus_dialog "$caption"
xdotool key Return
wait_until 10 has_own_value || fail "OK wrote no value: $(run_values)"
! has_value "$stale" || fail "the value of the letter the stick had before stayed"
! has_mark "$stale" || fail "the stale value's Task Manager mark stayed"
! has_value "$other_spelling" || fail "the value of this folder under another spelling stayed"
has_value "$other_folder" || fail "the value of another folder was removed"
has_value "$still_there" || fail "the value of a letter where the executable still is was removed"

# Unchecking says nothing and removes the value.
choose_item no_own_value || fail "unchecking left the value: $(run_values)"
notice_gone || fail "unchecking showed the notice"
has_value "$other_folder" && has_value "$still_there" || fail "unchecking removed another copy's value"
# A Run key this user may not write: the failure is told, and the item stays
# unchecked.
run_path='Software\Microsoft\Windows\CurrentVersion\Run'
access=$(probe key-access "$run_path")
[ -n "$access" ] || fail "could not read the Run key's access list"
cleanup_steps+=('probe key-access "$run_path" "$access" >/dev/null')
probe key-access "$run_path" "D:(D;;0x2;;;WD)${access#D:}" | grep -q '^D:(D;;' || fail "could not deny writing the Run key"
failed_text=$(lang_text "$work/stick/$launcher" STARTUP_FAILED)
failure_shown() { probe texts "$caption" | grep -qF "$failed_text"; }
choose_item notice_shown || fail "checking the item a third time said nothing"
focus_dialog "$caption"
xdotool key Return
wait_until 10 failure_shown || fail "a refused write said nothing: '$(probe texts "$caption")'"
no_own_value || fail "a value was written into a key that refuses writes"
focus_dialog "$caption"
xdotool key Return
wait_until 10 notice_gone || fail "the failure message did not close"
probe key-access "$run_path" "$access" | grep -qxF "$access" || fail "could not give the Run key its access list back"
echo "startup stick test passed"
