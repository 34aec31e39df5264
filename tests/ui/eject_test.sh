#!/usr/bin/env bash
# Eject in the tray menu, on the real program under Wine, run from a stick
# (a drive letter of the test's prefix whose type is removable, "floppy"
# under HKLM\Software\Wine\Drives, named STICK by a .windows-label file):
#   - the menu offers "Eject S: (STICK)" between Settings and Exit;
#   - with three programs started from the stick (close_probe: a plain
#     window, one that asks before closing, one that refuses), Eject lists
#     all three; yes closes the plain one, the asking one shows its prompt and
#     closes once it is answered, the refusing one is listed as still
#     running; Cancel leaves it and the launcher running;
#   - with the refusing one ended by hand, Eject ends the launcher (exit code
#     0); the helper runs from its copy in the temporary folder, its current
#     folder there too, and tells the answer: Wine ejects nothing, so
#     TRAYLAUNCHER_TEST_EJECT_ANSWER stands in for the device's ("0 0":
#     ejected); nothing on the stick is written after the launcher ended;
#   - the next start removes the helper's copy; a veto for an open file
#     ("0x17 5") is told as such;
#   - a helper that cannot be made (no temporary folder) and a last save
#     that fails (a read-only settings.ini) stop the eject and say so, and
#     the launcher stays;
#   - Open folder of a row asks the shell to open the folder with the program
#     selected (Wine's explorer shows the folder).
# It runs under a window manager (openbox).
# Usage: eject_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager
source "$(dirname "$0")/drives.sh"

free_letters 1
letter=${letters[0]}
LETTER=${letter^^}
drives_key='HKLM\Software\Wine\Drives'
cleanup_steps+=('reg delete "$drives_key" /v "$letter:" /f')

stick="$work/stick"
launcher="Launcher-${work##*/}" # of this run alone
make_program_folder "$stick/$launcher"
printf 'STICK\n' >"$stick/.windows-label"
for name in Plain Asking Refusing; do
  mkdir -p "$stick/Apps/$name"
  cp "$tests_bin/close_probe.exe" "$stick/Apps/$name/${name,,}.exe"
done
write_settings "$stick/$launcher" "$LETTER:\\Apps" english.lng \
  "Asking=$LETTER:\\Apps\\Asking\\asking.exe|icons/Asking.png" \
  "Plain=$LETTER:\\Apps\\Plain\\plain.exe|icons/Plain.png" \
  "Refusing=$LETTER:\\Apps\\Refusing\\refusing.exe|icons/Refusing.png"
title=$(lang_text "$stick/$launcher" TITLE)
eject_item="$(lang_text "$stick/$launcher" TRAY_EJECT) $LETTER: (STICK)"
# The same as the pattern X window names are matched with.
eject_box=$(printf '%s' "$eject_item" | sed 's/[][().*^$\\+?{}|]/\\&/g')
cleanup_steps+=('pkill -f "^[A-Z]:.$launcher.TrayLauncher.exe"' 'pkill -f "TrayLauncher-eject-"'
  'pkill -f "^[A-Z]:.Apps.[A-Za-z]*.[a-z]*.exe"' 'pkill -f "explorer.exe [A-Z]:.Apps.Plain"')

wine_idle
link_letter "$letter" "$stick"
reg add "$drives_key" /v "$letter:" /d floppy /f >/dev/null
wine_idle

temp_unix=$("$wine_run" winepath -u "$(probe temp-folder)" 2>/dev/null | tr -d '\r')
[ -d "$temp_unix" ] || fail "no temporary folder: '$temp_unix'"
copies() { find "$temp_unix" -maxdepth 1 -name 'TrayLauncher-eject-*.exe' | wc -l; }
no_copies() { [ "$(copies)" = 0 ]; }
rm -f "$temp_unix"/TrayLauncher-eject-*.exe

# start_stick ANSWER: the stick's launcher, the device's answer ANSWER.
start_stick() {
  rm -f "$work/exit-code"
  (
    set +e
    TRAYLAUNCHER_TEST_EJECT_ANSWER=$1 WINEDEBUG=${2:--all} "$wine_run" "$LETTER:\\$launcher\\TrayLauncher.exe" \
      >/dev/null 2>"$work/wine-trace.txt"
    echo $? >"$work/exit-code.part" && mv "$work/exit-code.part" "$work/exit-code"
  ) &
  launcher_pids+=($!)
  wait_until 60 icon_present "$title" || fail "no tray icon"
}
start_program() {
  ("$wine_run" "$LETTER:\\Apps\\$1\\${1,,}.exe" >/dev/null 2>&1 &)
  wait_until 60 x_window_shown "$1 window" || fail "$1 did not start"
}
# focus_box: focus_dialog for the eject's boxes, whose title holds
# characters of a pattern. A box that comes up while Wine's tray window has
# the X focus (right after its menu) is clicked into, as a user would.
box_active() { [ "$(xdotool getactivewindow)" = "$1" ]; }
focus_box() {
  local id
  wait_until 60 x_window_shown "$eject_box" || fail "no '$eject_item' box appeared"
  id=$(xdotool search --onlyvisible --name "^$eject_box\$" | head -n 1)
  if ! wait_until 2 box_active "$id"; then
    set -- $(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Height/ {h=$NF} END {print x, y, h}')
    xdotool mousemove $(($1 + 6)) $(($2 + $3 - 6)) click 1
  fi
  wait_until 60 box_active "$id" || fail "'$eject_item' did not get the keyboard"
  wait_until 60 dialog_in_front "$eject_item" || fail "'$eject_item' has the X keyboard focus but is not in front for Windows"
}
box_has() { probe texts "$1" | grep -qF -- "$2"; }
# choose_eject: Eject in the tray menu, which names the drive.
choose_eject() {
  local menu
  menu=$(tray_menu_items "$title")
  [ "$menu" = "$(lang_text "$stick/$launcher" TRAY_SHOW)
$(lang_text "$stick/$launcher" TRAY_STARTUP)
$(lang_text "$stick/$launcher" TRAY_SETTINGS)
$eject_item
$(lang_text "$stick/$launcher" TRAY_EXIT)" ] || fail "the tray menu reads '$menu'"
  menu_choose 4 5
}

start_stick "0 0"
for name in Plain Asking Refusing; do start_program "$name"; done

# The list names all three; yes asks each to close.
choose_eject
wait_until 60 box_has "$eject_item" "Refusing window" || fail "no list of the programs: '$(probe texts "$eject_item")'"
for name in Plain Asking Refusing; do
  box_has "$eject_item" "$name window" || fail "the list lacks $name: '$(probe texts "$eject_item")'"
done
box_has "$eject_item" "$(lang_text "$stick/$launcher" EJECT_ASK_CLOSE)" || fail "the list asks nothing"
# A screen reader finds the box by its name (Wine's standard objects name
# none of the texts inside; Windows' do).
reader tree "$eject_item" | head -n 1 | grep -qF "client	$eject_item	" ||
  fail "a screen reader does not read the box: '$(reader tree "$eject_item" | head -n 1)'"
focus_box
xdotool key Return # Yes, the default
wait_until 60 bash -c "! xdotool search --name '^Plain window\$'" || fail "the plain program did not close"
# The asking one keeps its own prompt, and closes once it is answered.
# It is not the foreground program: the user clicks into its prompt.
click_into_dialog "Unsaved work"
wait_until 60 dialog_in_front "Unsaved work" || fail "the asking program's prompt did not come to the front"
x_window_shown "Asking window" || fail "the asking program closed before its prompt was answered"
xdotool key Return
wait_until 60 bash -c "! xdotool search --name '^Asking window\$'" || fail "the asking program did not close"

# The refusing one is still listed, with Retry and Cancel.
still=$(lang_text "$stick/$launcher" EJECT_STILL_RUNNING)
wait_until 60 box_has "$eject_item" "$still" || fail "no list of what still runs: '$(probe texts "$eject_item")'"
box_has "$eject_item" "Refusing window" || fail "the refusing program is not listed: '$(probe texts "$eject_item")'"
! box_has "$eject_item" "Asking window" || fail "the closed programs are still listed"
focus_box
xdotool key Escape
wait_until 60 bash -c "! xdotool search --onlyvisible --name '^$eject_box\$'" || fail "Cancel did not close the list"
x_window_shown "Refusing window" || fail "Cancel ended the refusing program"
icon_present "$title" || fail "Cancel ended the launcher"
[ ! -f "$work/exit-code" ] || fail "the launcher ended on Cancel"
no_copies || fail "a helper was made on Cancel"

# Ended by hand, nothing else runs: Eject ends the launcher, and the helper
# runs from the temporary folder.
pkill -f "Refusing.refusing.exe"
wait_until 60 bash -c "! xdotool search --name '^Refusing window\$'" || fail "the refusing program did not end"
# No change is owed: from the choice on nothing is written to the stick.
touch "$work/ejecting"
choose_eject
[ "$(wait_exit "$work" 30)" = 0 ] || fail "Eject ended the launcher with code $(cat "$work/exit-code")"
done_text=$(lang_text "$stick/$launcher" EJECT_DONE)
wait_until 60 box_has "$title" "$done_text" || fail "the helper did not tell the eject: '$(probe texts "$title")'"
[ "$(copies)" = 1 ] || fail "the helper's copy is not in the temporary folder ($(copies) copies)"
helper=$(pgrep -f "TrayLauncher-eject-[0-9]*.exe" | head -n 1)
[ -n "$helper" ] || fail "no helper process runs from the copy"
grep -qaF -- "--eject-helper" "/proc/$helper/cmdline" || fail "the helper's command line lacks its switch"
focus_dialog "$title"
xdotool key Return
wait_until 60 bash -c "! pgrep -f 'TrayLauncher-eject-[0-9]*.exe'" || fail "the helper did not end"
changed=$(find "$stick" -newer "$work/ejecting")
[ -z "$changed" ] || fail "written to the stick after Eject was chosen: $changed"

# The next start removes the copy; a veto for an open file is told so.
start_stick "0x17 5"
wait_until 60 no_copies || fail "the next start left the helper's copy ($(copies))"
# A hard link planted under the name the copy will have (a link of
# Windows' own is not made under Wine: a Unix one stands for its target):
# the copy replaces the name, and the file it shared is left as it was.
launcher_process=$(probe process-id "$title")
[ -n "$launcher_process" ] || fail "no process id for the launcher's tray window"
planted="$temp_unix/planted-target-${work##*/}.txt"
cleanup_steps+=('rm -f "$planted"')
printf 'not to be overwritten\n' >"$planted"
ln "$planted" "$temp_unix/TrayLauncher-eject-$launcher_process.exe"
choose_eject
[ "$(wait_exit "$work" 30)" = 0 ] || fail "the second Eject ended the launcher with code $(cat "$work/exit-code")"
open_text=$(lang_text "$stick/$launcher" EJECT_VETO_OPEN_FILE)
wait_until 60 box_has "$title" "$open_text" || fail "the veto was not told: '$(probe texts "$title")'"
[ "$(cat "$planted")" = "not to be overwritten" ] || fail "the helper's copy was written through a planted link"
focus_dialog "$title"
xdotool key Return
wait_until 60 bash -c "! pgrep -f 'TrayLauncher-eject-[0-9]*.exe'" || fail "the helper did not end"

# No temporary folder to make the helper in: the launcher says so and stays.
env_key='HKCU\Environment'
saved_temp=$(reg query "$env_key" /v TEMP | awk '$1 == "TEMP" {print $3}')
saved_tmp=$(reg query "$env_key" /v TMP | awk '$1 == "TMP" {print $3}')
[ -n "$saved_temp" ] && [ -n "$saved_tmp" ] || fail "no TEMP and TMP in the prefix's environment"
cleanup_steps+=('reg add "$env_key" /v TEMP /d "$saved_temp" /f; reg add "$env_key" /v TMP /d "$saved_tmp" /f')
reg add "$env_key" /v TEMP /d 'C:\no-such-temp' /f >/dev/null
reg add "$env_key" /v TMP /d 'C:\no-such-temp' /f >/dev/null
start_stick "0 0"
choose_eject
helper_failed=$(lang_text "$stick/$launcher" EJECT_HELPER_FAILED)
wait_until 60 box_has "$eject_item" "$helper_failed" || fail "a helper that cannot be made was not told: '$(probe texts "$eject_item")'"
focus_box
xdotool key Return
wait_until 60 bash -c "! xdotool search --onlyvisible --name '^$eject_box\$'" || fail "the notice did not close"
icon_present "$title" || fail "the launcher ended without a helper"
[ ! -f "$work/exit-code" ] || fail "the launcher ended without a helper"
tray_right_click
menu_choose 5 5
[ "$(wait_exit "$work" 20)" = 0 ] || fail "Exit gave code $(cat "$work/exit-code")"

# TEMP pointed at the stick (as portable set-ups do): the helper is made in
# the profile's own temporary folder, never on the stick it ejects.
mkdir -p "$stick/Temp"
local_unix=$("$wine_run" winepath -u "$("$wine_run" cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')" 2>/dev/null | tr -d '\r')
[ -d "$local_unix" ] || fail "no Local AppData folder: '$local_unix'"
mkdir -p "$local_unix/Temp"
profile_copies() { find "$local_unix/Temp" -maxdepth 1 -name 'TrayLauncher-eject-*.exe' | wc -l; }
no_profile_copies() { [ "$(profile_copies)" = 0 ]; }
reg add "$env_key" /v TEMP /d "$LETTER:\\Temp" /f >/dev/null
reg add "$env_key" /v TMP /d "$LETTER:\\Temp" /f >/dev/null
start_stick "0 0"
choose_eject
[ "$(wait_exit "$work" 30)" = 0 ] || fail "Eject with TEMP on the stick ended the launcher with code $(cat "$work/exit-code")"
wait_until 60 box_has "$title" "$done_text" || fail "the helper did not tell the eject: '$(probe texts "$title")'"
[ -z "$(find "$stick/Temp" -name 'TrayLauncher-eject-*')" ] || fail "the helper was made on the stick it ejects"
[ "$(profile_copies)" = 1 ] || fail "the helper's copy is not in the profile's temporary folder ($(profile_copies) copies)"
focus_dialog "$title"
xdotool key Return
wait_until 60 bash -c "! pgrep -f 'TrayLauncher-eject-[0-9]*.exe'" || fail "the helper did not end"
reg add "$env_key" /v TEMP /d "$saved_temp" /f >/dev/null
reg add "$env_key" /v TMP /d "$saved_tmp" /f >/dev/null

# Open folder: the shell is asked to open the program's folder with the
# program selected, and answers success; Wine's explorer shows the folder.
# Wine's relay trace, kept to the shell's calls, shows what was asked.
relay_key='HKCU\Software\Wine\Debug'
cleanup_steps+=('reg delete "$relay_key" /v RelayInclude /f')
reg add "$relay_key" /v RelayInclude /d "shell32.SHOpenFolderAndSelectItems;shell32.ShellExecuteW;shell32.ShellExecuteExW" /f >/dev/null
start_stick "0 0" +relay
wait_until 60 no_copies || fail "the third start left the helper's copy"
wait_until 60 no_profile_copies || fail "the third start left the helper's copy in the profile ($(profile_copies))"
show_window
wait_until 60 rows_shown 3 || fail "the list is not the three programs"

# A save that fails stops the eject, and says so; the launcher stays.
settings="$stick/$launcher/settings.ini"
chmod 444 "$settings"
cleanup_steps+=('chmod 644 "$settings"')
row_menu 1 1 # Hide Asking: its save fails
not_saved=$(lang_text "$stick/$launcher" SETTINGS_NOT_SAVED)
focus_dialog "$not_saved"
xdotool key Return
wait_until 60 bash -c "! xdotool search --onlyvisible --name '^$not_saved\$'" || fail "the failed save's notice stayed"
choose_eject
save_failed=$(lang_text "$stick/$launcher" EJECT_SAVE_FAILED)
wait_until 60 box_has "$eject_item" "$save_failed" || fail "the failed last save was not told: '$(probe texts "$eject_item")'"
box_has "$eject_item" "settings.ini" || fail "the failed file is not named: '$(probe texts "$eject_item")'"
focus_box
xdotool key Return
wait_until 60 bash -c "! xdotool search --onlyvisible --name '^$eject_box\$'" || fail "the notice did not close"
icon_present "$title" || fail "a failed save ended the launcher"
[ ! -f "$work/exit-code" ] || fail "the launcher ended after a failed save"
no_copies || fail "a helper was made after a failed save"
chmod 644 "$settings"

wait_until 60 rows_shown 2 || fail "the list is not the two programs left"
row_menu 1 3 # Plain's Open folder
wait_until 60 x_window_shown "Plain" || fail "Open folder showed no window of the program's folder"
called() { grep -aq "^[0-9a-f]*:Call shell32.$1(" "$work/wine-trace.txt"; }
called SHOpenFolderAndSelectItems || fail "Open folder did not ask the shell to select the program"
# The folder's window may come before the call has returned and been traced.
answered() { grep -aq "^[0-9a-f]*:Ret  shell32.SHOpenFolderAndSelectItems() retval=00000000 " "$work/wine-trace.txt"; }
wait_until 60 answered ||
  fail "the shell did not answer success: $(grep -a SHOpenFolderAndSelectItems "$work/wine-trace.txt")"
! called ShellExecuteW || fail "Open folder opened the folder alone as well"
tray_right_click
menu_choose 5 5
[ "$(wait_exit "$work" 20)" = 0 ] || fail "Exit gave code $(cat "$work/exit-code")"
! grep -q "^Asking=" "$settings" || fail "the change owed was not saved at exit"
echo "eject test passed"
