# Shared by the end-to-end tests: a program folder of their own, starting the
# real launcher under Wine, waiting for what a user would see, and clicking
# the tray icon. Source it after setting `exe` to TrayLauncher.exe.
#
# Everything waits for a condition with a deadline, never for a fixed time.
# TRACE=1 in the environment shows every step.
[ -n "${TRACE:-}" ] && set -x
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_run="$here/../../scripts/wine-run.sh"
exe=$(realpath "$exe")
tests_bin=$(dirname "$exe")/../tests
probe_exe="$tests_bin/win_probe.exe"
wine_prefix=${WINEPREFIX:-$here/../../build/wineprefix} # as wine-run.sh makes it
driver_exe="$tests_bin/add_app_driver.exe"

work=$(mktemp -d)
launcher_pids=()
cleanup_steps=() # commands a test adds to run before the folder goes
cleanup() {
  local pid step
  for step in "${cleanup_steps[@]}"; do eval "$step" || true; done
  for pid in "${launcher_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # Processes of ours that outlived their test (a dialog left open) go too.
  pkill -f "^$work/" 2>/dev/null || true
  # The next test starts in a Wine session of its own: one still ending when
  # it starts loses the windows and tray icons made in between.
  WINEPREFIX=$wine_prefix timeout 60 wineserver -w 2>/dev/null ||
    echo "note: Wine of $wine_prefix still runs a minute after the test" >&2
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${KEEP_FAILED:-}" ]; then
    mkdir -p "$KEEP_FAILED" && cp -r "$work" "$KEEP_FAILED/" 2>/dev/null || true
    import -window root "$KEEP_FAILED/screen.png" 2>/dev/null || true
  fi
  exit 1
}

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# false when the deadline passes first. Deadlines are stretched by
# E2E_SLACK (3 by default): on a busy 2-core machine Wine can be several times
# slower than alone, and a deadline costs nothing when the condition comes.
wait_until() {
  local deadline=$((SECONDS + $1 * ${E2E_SLACK:-3}))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# A window manager that ends leaves its check property on the root window:
# one runs while the window the property names still exists.
window_manager_running() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$id" ] && xwininfo -id "$id" >/dev/null 2>&1
}
no_window_manager() { ! window_manager_running; }
# start_window_manager: runs Debian's openbox on the test's display, as a
# desktop has one: Wine's windows then get frames with a working close button,
# and a window brought to the front gets the keyboard without a click. Call it
# before starting the launcher; it ends with the test.
# On a busy display openbox now and then fails to open it and ends at once;
# it is started again then, three times at most.
window_manager_up_or_gone() { window_manager_running || ! kill -0 "$1" 2>/dev/null; }
start_window_manager() {
  local pid try
  # The one of the test before may still be ending.
  wait_until 10 no_window_manager || fail "another window manager already runs on this display"
  for try in 1 2 3; do
    openbox --sm-disable >>"$work/openbox.log" 2>&1 &
    pid=$!
    wait_until 20 window_manager_up_or_gone "$pid" || break
    window_manager_running && break
  done
  cleanup_steps+=("kill $pid 2>/dev/null; wait $pid 2>/dev/null; wait_until 10 no_window_manager")
  window_manager_running || fail "openbox did not start: $(cat "$work/openbox.log")"
}

# frame_close TITLE: a click on the close button of the window's frame, the
# last button at the right end of openbox's title bar. Needs the window
# manager.
frame_close() {
  local id left right top width
  id=$(shown_window "$1")
  [ -n "$id" ] || fail "no window '$1' is shown"
  read -r left right top _ <<<"$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  [ "${top:-0}" -gt 10 ] || fail "the window '$1' has no frame: extents '$left $right $top'"
  width=$(xwininfo -id "$id" | awk '/Width/ {print $NF}')
  set -- $(window_origin "$1")
  xdotool mousemove $(($1 + width + right - 12)) $(($2 - top / 2)) click 1
}

# Wine docks the tray icons into a window of its own; focus_elsewhere gives
# it the keyboard, as some other program would have it before the hotkey
# (Wine hands a hotkey only to a process of its own that has the keyboard).
tray_window() { xdotool search --name '^Wine System Tray$' | head -n 1; }
focus_elsewhere() {
  xdotool windowactivate --sync "$(tray_window)" 2>/dev/null || xdotool windowfocus --sync "$(tray_window)"
  wait_until 10 bash -c "[ \"\$(xdotool getwindowfocus)\" = $(tray_window) ]" || fail "the tray window did not get the keyboard"
}

# The Windows form of a Unix path (Wine maps / to Z:).
winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }

# make_program_folder DIR: the executable and its language files, nothing else.
make_program_folder() {
  mkdir -p "$1"
  cp "$exe" "$(dirname "$exe")"/*.lng "$1/"
}

# write_settings DIR FOLDER LANGFILE [APP LINE...]: a settings.ini as the
# program writes it.
write_settings() {
  local dir=$1 folder=$2 lang=$3
  shift 3
  {
    printf '[Settings]\r\nPath=%s\r\nLangFile=%s\r\n\r\n[Apps]\r\n' "$folder" "$lang"
    local line
    for line in "$@"; do printf '%s\r\n' "$line"; done
    printf '\r\n[Hidden]\r\n'
  } >"$dir/settings.ini"
}

# marker_programs APPS COUNT: folders App01.. under APPS, each with a program
# that only notes that it was started (marker_program.exe); sets entry_lines
# to their settings lines.
marker_programs() {
  local n
  entry_lines=()
  for n in $(seq -w 1 "$2"); do
    mkdir -p "$1/App$n"
    cp "$tests_bin/marker_program.exe" "$1/App$n/App$n.exe"
    entry_lines+=("App$n=$(winpath "$1/App$n/App$n.exe")|icons/App$n.png")
  done
}

# lang_text DIR KEY [FILE]: the text of KEY in DIR's FILE (english.lng).
lang_text() { sed -n "s/^$2=\(.*\)\r\$/\1/p" "$1/${3:-english.lng}"; }

# start_launcher DIR: starts DIR/TrayLauncher.exe in the background; its exit
# code lands in DIR/exit-code when it ends. Sets launcher_pid.
start_launcher() {
  local dir=$1
  rm -f "$dir/exit-code"
  (
    set +e
    "$wine_run" "$dir/TrayLauncher.exe" >/dev/null 2>&1
    echo $? >"$dir/exit-code.part" && mv "$dir/exit-code.part" "$dir/exit-code"
  ) &
  launcher_pid=$!
  launcher_pids+=("$launcher_pid")
}

# stop_launcher DIR: ends the launcher of DIR the hard way and waits for it.
stop_launcher() {
  pkill -f "^$1/TrayLauncher.exe" 2>/dev/null || true
  wait_until 20 test -f "$1/exit-code" || fail "the launcher of $1 did not end"
}

# wait_exit DIR SECONDS: waits for the launcher of DIR to end; prints its exit code.
wait_exit() {
  wait_until "$2" test -f "$1/exit-code" || fail "the launcher of $1 did not end"
  cat "$1/exit-code"
}

# show_by_second_start DIR TITLE: starts DIR's launcher once more; that start
# shows the running launcher's window, titled TITLE, and ends.
show_by_second_start() {
  local second="$work/second-start"
  mkdir -p "$second"
  rm -f "$second/exit-code"
  (
    set +e
    "$wine_run" "$1/TrayLauncher.exe" >/dev/null 2>&1
    echo $? >"$second/exit-code"
  ) &
  wait_until 30 test -f "$second/exit-code" || fail "the second start did not end"
  wait_until 10 window_visible "$2" || fail "the second start did not show the window"
}

# reg ARGS...: Wine's reg.exe in the test's prefix; what it printed, with
# Unix line ends (its exit code is lost in the pipe, as probe's is).
reg() { "$wine_run" reg "$@" 2>/dev/null | tr -d '\r' || true; }

# probe ARGS...: win_probe's answer; its exit code is lost in the pipe, so
# callers look at what it printed.
probe() { "$wine_run" "$probe_exe" "$@" 2>/dev/null | tr -d '\r' || true; }

# window_state TITLE: "visible topmost foreground x y width height" of the
# first top-level window titled TITLE.
window_state() { probe window "$1" | head -n 1; }
window_visible() { [ "$(window_state "$1" | cut -d' ' -f1)" = 1 ]; }
window_hidden() { [ "$(window_state "$1" | cut -d' ' -f1)" = 0 ]; }
window_exists() { [ -n "$(probe window "$1")" ]; }
# no_window TITLE: no top-level window (the tray's aside) is titled TITLE,
# while the probe sees other windows: a probe that failed finds no absence.
no_window() {
  local counts
  counts=$("$wine_run" "$probe_exe" count "$1" 2>/dev/null | tr -d '\r') || return 1
  set -- $counts
  [ "${1:-}" = 0 ] && [ "${2:-0}" -gt 0 ]
}
icon_present() { [ "$(probe icon "$1")" = present ]; }
icon_absent() { [ "$(probe icon "$1")" = absent ]; }

# An X window mapped on screen under exactly this name.
x_window_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# Wine docks tray icons into a window of its own; icon N (from 1) sits
# 20 pixels further right than icon N-1, centred 10 pixels in.
tray_point() {
  local n=${1:-1} geometry
  geometry=$(xwininfo -name "Wine System Tray" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
  set -- $geometry
  echo "$(($1 + 10 + 20 * (n - 1))) $(($2 + 10))"
}
tray_shown() { xwininfo -name "Wine System Tray" 2>/dev/null | grep -q IsViewable; }
tray_hidden() { ! tray_shown; }

tray_click() { # tray_click N BUTTON [REPEAT]
  local point
  wait_until 20 tray_shown || fail "no tray icon is shown"
  # A taskbar stays above other windows; without a window manager a dialog
  # opened at the screen's corner would cover Wine's tray window.
  xdotool windowraise "$(xdotool search --name '^Wine System Tray$' | head -n 1)"
  point=$(tray_point "$1")
  # shellcheck disable=SC2086
  xdotool mousemove $point click --repeat "${3:-1}" --delay 80 "$2"
}
tray_double_click() { tray_click "${1:-1}" 1 2; }
tray_right_click() { tray_click "${1:-1}" 3; }

# The tray menu is an unnamed override-redirect X window at the mouse; its
# items are equally tall, so item I of N is at the middle of the I-th strip.
menu_geometry() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/ && /has no name/ {print $1}'); do
    # Wine keeps a 1x1 helper window of this kind, and the tray icon's
    # tooltip (19 pixels high) is one too; a menu of four items is about 80.
    xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width/ {w=$NF}
      /Height/ {h=$NF} /IsViewable/ {v=1} /Override Redirect State: yes/ {o=1}
      END {if (v && o && w > 10 && h > 30) print x, y, w, h; else exit 1}' && return 0
  done
  return 1
}
menu_open() { [ -n "$(menu_geometry)" ]; }
menu_choose() { # menu_choose INDEX COUNT
  local geometry
  wait_until 10 menu_open || fail "the tray menu did not open"
  set -- "$1" "$2" $(menu_geometry)
  xdotool mousemove $(($3 + $5 / 2)) $(($4 + ($6 * (2 * $1 - 1)) / (2 * $2))) click 1
}

# tray_menu_items TITLE [N]: right-clicks tray icon N (1 by default), that of
# the window titled TITLE, and prints the items of the menu that opens, one
# per line, as menu_spy reads them inside the launcher (a checked item ends in
# a tab and "checked"). The menu stays open.
tray_menu_items() {
  local items="$tests_bin/menu_items.txt" spy try
  for try in 1 2; do
    rm -f "$items"
    "$wine_run" "$probe_exe" spy-menu "$1" >"$work/spy.out" 2>/dev/null &
    spy=$!
    wait_until 20 grep -q hooked "$work/spy.out" || fail "could not watch the tray menu"
    tray_right_click "${2:-1}"
    # Now and then Wine's tray lets a right-click go by and no menu opens; a
    # user clicks again.
    wait_until 3 test -f "$items" || tray_right_click "${2:-1}"
    if wait $spy; then
      cat "$items"
      return 0
    fi
    # On a busy machine a menu can open without the spy seeing it: it is
    # closed, and the menu asked for once more, as a user would.
    menu_open && xdotool key Escape
    wait_until 5 menu_closed || true
  done
  fail "no tray menu was seen"
}
menu_closed() { ! menu_open; }

# click_into_dialog TITLE: gives the dialog the keyboard as a user does, by
# clicking into it: at its bottom-left corner, which is bare panel in the
# shell's dialogs and message boxes. (Without a window manager X focus alone
# does not tell Wine when another of its windows took the foreground in
# between.)
click_into_dialog() {
  local id
  wait_until 30 x_window_shown "$1" || fail "no '$1' window appeared"
  id=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
  xdotool windowfocus --sync "$id"
  set -- $(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Height/ {h=$NF} END {print x, y, h}')
  xdotool mousemove $(($1 + 6)) $(($2 + $3 - 6)) click 1
}
# focus_dialog TITLE: waits for a dialog that opens to have the keyboard. A
# window manager gives it; without one the test clicks into it. Keys reach
# the dialog once Windows, too, has it in front: the window manager's focus
# comes first, and keys typed in between are lost.
dialog_in_front() { probe window "$1" | grep -q '^1 [01] 1 '; }
focus_dialog() {
  local id
  wait_until 30 x_window_shown "$1" || fail "no '$1' window appeared"
  window_manager_running || {
    click_into_dialog "$1"
    return 0
  }
  id=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
  wait_until 10 bash -c "[ \"\$(xdotool getactivewindow)\" = $id ]" || fail "the window manager did not give '$1' the keyboard"
  wait_until 10 dialog_in_front "$1" || fail "'$1' has the X keyboard focus but is not in front for Windows"
}

# pick_in_dialog TITLE PATH: types PATH into the shell's dialog and confirms.
pick_in_dialog() {
  focus_dialog "$1"
  xdotool type --delay 15 "$2"
  xdotool key Return
}
cancel_dialog() {
  focus_dialog "$1"
  xdotool key Escape
}

# file_has FILE PATTERN: grep -q on a file that may not exist yet.
file_has() { grep -q -- "$2" "$1" 2>/dev/null; }

# The main window and other windows of the program, seen from X. The X
# window named after one is its client area: without a window manager Wine
# draws no frame, and with one the frame is the window manager's, around it.
# shown_window TITLE: the id of the X window mapped under exactly this name.
shown_window() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }
window_origin() { # window_origin TITLE: "x y" of its client area on the screen
  local id
  id=$(shown_window "$1")
  [ -n "$id" ] || fail "no window '$1' is shown"
  xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}

# client_click TITLE X Y [BUTTON [COUNT]]: COUNT clicks (a double-click with
# 2) at a point of the client area of the window shown as TITLE.
client_click() {
  local origin
  origin=$(window_origin "$1")
  set -- "$2" "$3" "${4:-1}" "${5:-1}" $origin
  xdotool mousemove $(($5 + $1)) $(($6 + $2)) click --repeat "$4" --delay 80 "$3"
}

# client_shot TITLE FILE: a screenshot of the client area alone; fails while
# X does not show the window (Windows may call it visible before X maps it,
# and import without a window would wait for a click on one, forever).
client_shot() {
  local id
  id=$(shown_window "$1")
  [ -n "$id" ] && import -window "$id" "$2"
}

# balloon_has LINE: a balloon of the tray icon shows a line that is exactly LINE.
balloon_has() { probe balloons | grep -qFx -- "$1"; }
# expect_balloon DIR KEY [LANGFILE]: a balloon tells KEY's text of the program
# folder DIR's language file (english.lng unless given) and names DIR.
expect_balloon() {
  local text
  text=$(lang_text "$1" "$2" "${3:-english.lng}")
  wait_until 20 balloon_has "$text" || fail "no balloon says '$text'; balloons: '$(probe balloons)'"
  balloon_has "$(winpath "$1")" || fail "the balloon does not name the folder: '$(probe balloons)'"
}

# plain_area FILE X Y W H: true when that rectangle of the image holds a
# single colour (nothing drawn there but background).
plain_area() { [ "$(convert "$1" -crop "$4x$5+$2+$3" +repage -format %k info:)" = 1 ]; }

# starts FILE: how many lines a marker program wrote (0 when never started).
starts() { if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi; }
# started_times FILE N: the marker program wrote FILE exactly N times.
started_times() { [ "$(starts "$1")" = "$2" ]; }

# The list of the main window, shown as $title, at positions measured from
# its fixed layout with the default font: rows 32 px high, one every 56 px.
row_x=100
row_y() { echo $((144 + 56 * ($1 - 1))); }
# A row's menu opens at the mouse; its items lie this far below it.
menu_item_dy=(0 14 52 89) # Hide, Edit path, Open folder

# popup_drawn_at X Y: a popup's white background is drawn just inside X Y.
popup_drawn_at() {
  local shot="$work/popup.png"
  client_shot "$title" "$shot" || return 1
  [ "$(convert "$shot" -crop "4x30+$(($1 + 2))+$(($2 + 2))" +repage -format '%k %[fx:minima]' info:)" = "1 1" ]
}
# row_menu ROW ITEM: right-clicks the row and chooses item 1, 2 or 3 of its menu.
row_menu() {
  local y
  y=$(row_y "$1")
  client_click "$title" "$row_x" "$y" 3
  # The menu opens at the pointer in a later frame; its white padding then
  # covers a strip just right of and below the point clicked.
  wait_until 10 popup_drawn_at "$row_x" "$y" || fail "the menu of row $1 did not open"
  client_click "$title" $((row_x + 40)) $((y + menu_item_dy[$2]))
}
# rows_shown N: the screen shows rows 1..N and nothing where row N+1 would be.
rows_shown() {
  local shot="$work/shot.png" n
  client_shot "$title" "$shot" || return 1
  for ((n = 1; n <= $1; n++)); do
    ! plain_area "$shot" 10 $(($(row_y "$n") - 14)) 470 28 || return 1
  done
  plain_area "$shot" 10 $(($(row_y $(($1 + 1))) - 14)) 470 28
}

# The window as a screen reader reads it (reader_client.exe), its lines
# without their CRs; nothing when it cannot be read.
reader() { "$wine_run" "$tests_bin/reader_client.exe" "$@" 2>/dev/null | tr -d '\r' || true; }
# reader_rows: the names of the list's rows, in order, each followed by a space
# (not the Folders list's folders: the list whose first object is a button).
reader_rows() {
  reader tree "$title" |
    awk -F'\t' '$1 == 1 { folders = 0 } $1 == 2 && $2 == "pushbutton" { folders = 1 } $2 == "listitem" && !folders {printf "%s ", $3}'
}
reader_rows_are() { [ "$(reader_rows)" = "$* " ]; }
# expect_rows WHAT NAME...: the list comes to hold exactly these rows.
expect_rows() {
  local what=$1
  shift
  wait_until 10 reader_rows_are "$@" || fail "$what: the rows are '$(reader_rows)', not '$*'"
}
# menu_has ITEM: an open menu of the window holds ITEM.
menu_has() { reader tree "$title" | awk -F'\t' -v item="$1" '$2 == "menuitem" && $3 == item {found = 1} END {exit !found}'; }

# add_entry NAME STEM: a marker program $apps/STEM/STEM.exe, listed as NAME
# in entry_lines (for write_settings).
add_entry() {
  mkdir -p "$apps/$2"
  cp "$tests_bin/marker_program.exe" "$apps/$2/$2.exe"
  entry_lines+=("$1=$(winpath "$apps/$2/$2.exe")|icons/$1.png")
}

# The window titled $title is in front, and has the X keyboard focus too.
window_in_front() { [ "$(window_state "$title" | cut -d' ' -f3)" = 1 ]; }
has_keyboard() { [ "$(xdotool getwindowfocus)" = "$(shown_window "$title")" ] && window_in_front; }
# show_window: a double-click on the tray icon shows the window, with the
# keyboard; the pointer is moved off the rows, so none is drawn hovered.
show_window() {
  wait_until 30 icon_present "$title" || fail "no tray icon"
  tray_double_click
  wait_until 10 window_visible "$title" || fail "a double-click on the tray icon did not show the window"
  xdotool mousemove 300 300
  wait_until 10 has_keyboard || fail "the shown window does not have the keyboard"
}
