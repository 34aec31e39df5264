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
