# Drive letters of the test prefix for the end-to-end tests, sourced after
# lib.sh. A letter is a link in the prefix's dosdevices folder (`e:` pointing
# at any Unix folder); Wine reads the links, and the drive types under
# HKLM\Software\Wine\Drives, when it starts, so they change only while no
# Wine process of the prefix runs (wine_idle waits for that).
reg query 'HKCU\Software' >/dev/null # the prefix exists from here on
prefix=${WINEPREFIX:-$here/../../build/wineprefix}
devices="$prefix/dosdevices"
[ -d "$devices" ] || fail "no dosdevices folder in $prefix"

wine_idle() { WINEPREFIX=$prefix timeout 120 wineserver -w || fail "Wine of $prefix did not end"; }

# free_letters N: sets letters to N drive letters (lower case) the prefix
# does not use; each is unlinked again when the test ends.
free_letters() {
  local letter
  letters=()
  for letter in e f g h i j k l m n o p q r s t u v w x y; do
    ((${#letters[@]} < $1)) || break
    [ -e "$devices/$letter:" ] || [ -L "$devices/$letter:" ] || letters+=("$letter")
  done
  ((${#letters[@]} == $1)) || fail "no $1 free drive letters in $devices"
  for letter in "${letters[@]}"; do cleanup_steps+=("rm -f '$devices/$letter:'"); done
}

# link_letter LETTER FOLDER: LETTER is FOLDER from the next start of Wine on;
# with no FOLDER it is no drive.
link_letter() {
  rm -f "$devices/$1:"
  [ -z "${2:-}" ] || ln -s "$2" "$devices/$1:"
}

# A launcher carried on a stick that two letters can name, for the tests that
# start it under one letter and then the other. The test sets old and new
# (the two letters), stick (the stick's Unix folder), launcher (the
# launcher's folder on the stick: a name of the run's own, so that only its
# launcher is ever ended) and drives_key (HKLM\Software\Wine\Drives).

# start_from LETTER: starts the stick's launcher under that drive letter; its
# exit code lands in $work/exit-code.
start_from() {
  rm -f "$work/exit-code"
  (
    set +e
    "$wine_run" "$1:\\$launcher\\TrayLauncher.exe" >/dev/null 2>&1
    echo $? >"$work/exit-code.part" && mv "$work/exit-code.part" "$work/exit-code"
  ) &
  launcher_pids+=($!)
}
# stop_stick_launcher: ends it from outside (no exit's save) and waits for it.
stop_stick_launcher() {
  pkill -f "^[A-Z]:.$launcher.TrayLauncher.exe" 2>/dev/null || true
  wait_until 20 test -f "$work/exit-code" || fail "the launcher did not end"
}
# plug_in LETTER: the stick is that letter now, and no other.
plug_in() {
  wine_idle
  link_letter "$old"
  link_letter "$new"
  link_letter "$1" "$stick"
  reg add "$drives_key" /v "$old:" /d floppy /f >/dev/null
  reg add "$drives_key" /v "$new:" /d floppy /f >/dev/null
  wine_idle
}
