#!/usr/bin/env bash
# Takes the README's screenshots of the real window under Wine into docs/:
#   docs/window-english.png   the list in English
#   docs/window-turkish.png   the same list in Turkish
#   docs/context-menu.png     a row's menu (Hide / Edit path / Open folder /
#                             Run as administrator / Rename)
#   docs/hidden-folders.png   the list of hidden folders, each with Show
#   docs/keyboard.png         a query typed into the shown window: the names
#                             that begin with it, the first highlighted for
#                             Enter, then under a thin line the later groups
#   docs/search-marks.png     "st" typed, with two Visual Studio entries: in
#                             each row the matched characters marked
#   docs/remembered-pick.png  "st" typed again after Registry Editor was
#                             started from it: that row first, marked
#   docs/pinned.png           Registry Editor and Notepad pinned: first under
#                             the empty query, apart from the rest by a line
#   docs/window-150.png       the list at 150 % (144 DPI)
#   docs/window-dark.png      the list with Windows set to dark apps
#
# The programs listed are the ones that come with Wine, under the names a
# user would give them, so the icons are real programs' icons.
#
# The program draws its texts in C:\Windows\Fonts\segoeui.ttf when that file
# exists, as on Windows. Wine has no Segoe UI, so this script puts Open Sans
# (Debian's fonts-open-sans, installed here when missing) in its place. Open
# Sans is a humanist sans-serif by one of Segoe's designers, close to it in
# look and line height, and it has the Turkish letters.
#
# Everything happens apart from the tests: a Wine prefix of its own
# (build/screenshots-prefix, which also holds the program folder and the
# folder of programs shown), a private Xvfb display, and
# build/screenshots-work for the grabs. It waits for conditions, never for a
# fixed time. TRACE=1 in the environment shows every step;
# SCREENSHOTS_DISPLAY=N makes it look for a free display from :N on (130);
# SCREENSHOTS_DOCS=DIR puts the pictures there instead of docs/;
# SCREENSHOTS_RENDERER=OpenGL (or Direct3D11, OpenGL3, OpenGL2) has the
# window drawn by that renderer (the Renderer= line of its settings; by
# default the program's own choice, Direct3D 11).
set -euo pipefail
[ -n "${TRACE:-}" ] && set -x
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
say() { echo "screenshots: $*"; }
fail() {
  echo "screenshots: $*" >&2
  exit 1
}

"$root/scripts/build.sh"

font_package=fonts-open-sans
font_file=/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf
if [ ! -f "$font_file" ]; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  log="$root/build/screenshots-apt.log"
  say "installing $font_package (apt's output: build/screenshots-apt.log)"
  apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o=Dpkg::Use-Pty=0)
  if ! {
    "${apt[@]}" update && "${apt[@]}" install -y --no-install-recommends "$font_package"
  } >"$log" 2>&1 </dev/null; then
    cat "$log" >&2
    fail "installing $font_package failed"
  fi
  [ -f "$font_file" ] || fail "$font_package did not bring $font_file"
fi

export WINEPREFIX="$root/build/screenshots-prefix"
wine_run="$root/scripts/wine-run.sh"
app="$root/build/app"
docs="${SCREENSHOTS_DOCS:-$root/docs}"
work="$root/build/screenshots-work"
shots="$work/shots"

xvfb_pid=""
cleanup() {
  set +e
  # Only this script's prefix and display: the tests' stay untouched.
  WINEPREFIX="$root/build/screenshots-prefix" wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# false when the deadline passes first.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}


# x_geometry ID: "x y width height" of an X window on the screen.
x_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width/ {w=$NF} /Height/ {h=$NF} END {print x, y, w, h}'
}

# The tray icon: Wine docks it in a window of its own, centred 10 px in.
tray_shown() { xwininfo -name "Wine System Tray" 2>/dev/null | grep -q IsViewable; }
tray_click() { # tray_click BUTTON [REPEAT]
  local id x y
  wait_until 60 tray_shown || fail "no tray icon appeared"
  id=$(xdotool search --name '^Wine System Tray$' | head -n 1)
  xdotool windowraise "$id"
  read -r x y _ < <(x_geometry "$id")
  xdotool mousemove $((x + 10)) $((y + 10)) click --repeat "${2:-1}" --delay 80 "$1"
}

# The launcher's window: the X window mapped under its title.
window_id() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }

# grab FILE X Y W H: that part of the screen.
grab() {
  import -window root -crop "${4}x${5}+${2}+${3}" +repage "$1" 2>/dev/null
}

# settled FILE X Y W H: grabs the area into FILE and succeeds once it is drawn
# (more than a plain background: many colours) and the same as the grab
# before, so that a frame still being built is never taken.
settled() {
  local file=$1 previous="$1.previous.png" colours
  [ -f "$file" ] && mv "$file" "$previous"
  grab "$@" || return 1
  colours=$(identify -format '%k' "$file")
  [ "$colours" -gt 50 ] || return 1
  [ -f "$previous" ] && [ "$(compare -metric AE "$file" "$previous" null: 2>&1)" = 0 ]
}

# shoot ID FILE: waits until the window's client area is drawn and steady,
# then saves it as FILE.
shoot() {
  local x y w h
  read -r x y w h < <(x_geometry "$1")
  rm -f "$shots/frame.png" "$shots/frame.png.previous.png"
  wait_until 30 settled "$shots/frame.png" "$x" "$y" "$w" "$h" || fail "the window was not drawn for $2"
  cp "$shots/frame.png" "$2"
  say "saved ${2#"$root"/} (${w}x$h)"
}

# first_row_highlighted ID: the first row of the list is filled with the
# highlight's colour (the UI's header colour, 230 grey), right of its name.
first_row_highlighted() {
  local x y
  read -r x y _ < <(x_geometry "$1")
  grab "$shots/row.png" $((x + 400)) $((y + 152)) 1 1 &&
    [ "$(convert "$shots/row.png" -format '%[fx:int(255*p{0,0}.r)]' info:)" = 230 ]
}

# A program folder and a folder of programs inside the prefix's drive C:, so
# that the window shows a Windows path: C:\Tray Launcher and C:\Tools, one
# program per subfolder, each a copy of a program that comes with Wine.
prog="$WINEPREFIX/drive_c/Tray Launcher"
tools="$WINEPREFIX/drive_c/Tools"
make_fixture() {
  rm -rf "$prog" "$tools" "$shots"
  mkdir -p "$prog" "$shots"
  cp "$app"/TrayLauncher.exe "$app"/*.lng "$prog/"
  local windows="$WINEPREFIX/drive_c/windows" entry name file
  for entry in "Clock|system32/clock.exe" "Görev Yöneticisi|system32/taskmgr.exe" \
    "Minesweeper|system32/winemine.exe" "Notepad|system32/notepad.exe" "Registry Editor|regedit.exe" \
    "Wine Configuration|system32/winecfg.exe" "Wine File|system32/winefile.exe" \
    "WordPad|../Program Files/Windows NT/Accessories/wordpad.exe"; do
    name=${entry%%|*}
    file="$windows/${entry#*|}"
    [ -f "$file" ] || fail "Wine's ${entry#*|} is missing from the prefix"
    mkdir -p "$tools/$name"
    cp "$file" "$tools/$name/$(basename "$file")"
  done
}

# write_settings LANGFILE [HIDDEN...]: the folder of programs, no entries yet,
# so that the launcher scans it (and takes the icons) at its start; the
# subfolders named HIDDEN are hidden.
write_settings() {
  rm -rf "$prog/icons"
  local renderer=""
  [ -z "${SCREENSHOTS_RENDERER:-}" ] || renderer="Renderer=$SCREENSHOTS_RENDERER"$'\r\n'
  printf '[Settings]\r\nPath=C:\\Tools\r\nLangFile=%s\r\n%s\r\n[Apps]\r\n\r\n[Hidden]\r\n' "$1" "$renderer" \
    >"$prog/settings.ini"
  shift
  local name
  for name in "$@"; do printf 'Path=C:\\Tools\\%s\r\n' "$name" >>"$prog/settings.ini"; done
}

lang_text() { sed -n "s/^$2=\(.*\)\r\$/\1/p" "$prog/$1"; }

# show_window LANGFILE [HIDDEN...]: starts the launcher in that language and
# shows its window with a double-click on the tray icon; sets window to its X id.
launcher_pid=""
window=""
show_window() {
  local title
  write_settings "$@"
  title=$(lang_text "$1" TITLE)
  "$wine_run" "$prog/TrayLauncher.exe" >/dev/null 2>&1 &
  launcher_pid=$!
  tray_click 1 2
  wait_until 30 window_id "$title" || fail "the window '$title' did not show"
  window=$(window_id "$title")
}

# stop_launcher: Exit from the tray menu (the last of its three items); the prefix's
# wineserver ends whatever is left.
stop_launcher() {
  local x y w h
  tray_click 3
  if wait_until 10 menu_shown; then
    read -r x y w h < <(menu_geometry)
    xdotool mousemove $((x + w / 2)) $((y + h * 5 / 6)) click 1
  fi
  if ! wait_until 20 bash -c "! kill -0 $launcher_pid 2>/dev/null"; then
    say "Exit in the tray menu did not end the launcher; ending the prefix's processes"
    wineserver -k 2>/dev/null || true
  fi
  wait "$launcher_pid" 2>/dev/null || true
}

# The tray menu: an unnamed override-redirect X window larger than Wine's
# 1x1 helper windows.
menu_geometry() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/ && /has no name/ {print $1}'); do
    xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width/ {w=$NF}
      /Height/ {h=$NF} /IsViewable/ {v=1} /Override Redirect State: yes/ {o=1}
      END {if (v && o && w > 10 && h > 10) print x, y, w, h; else exit 1}' && return 0
  done
  return 1
}
menu_shown() { [ -n "$(menu_geometry)" ]; }

started=$SECONDS
start_private_display "${SCREENSHOTS_DISPLAY:-130}" || fail "no private display"
say "private display $DISPLAY, Wine prefix build/screenshots-prefix"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  say "creating the Wine prefix (about 10 seconds, once)"
  "$wine_run" cmd /c exit >/dev/null 2>&1 || true
  wineserver -w
fi
make_fixture
cp "$font_file" "$WINEPREFIX/drive_c/windows/Fonts/segoeui.ttf"
mkdir -p "$docs"

# Turkish: the window as it opens.
show_window turkish.lng
shoot "$window" "$docs/window-turkish.png"
stop_launcher

# English: the window, then a row's menu (a right-click on the second row,
# whose middle lies 220 px down the client area with the 18 px font; the
# menu is drawn inside the window).
show_window english.lng
shoot "$window" "$docs/window-english.png"
read -r x y w h < <(x_geometry "$window")
row_y=${ROW_Y:-220}
xdotool mousemove $((x + 120)) $((y + row_y)) click 3
# The menu opens at the mouse; moved a little down over its first item, it
# shows that item highlighted, as a user sees it.
xdotool mousemove $((x + 150)) $((y + row_y + 14))
shoot "$window" "$docs/context-menu.png"
xdotool key Escape
stop_launcher

# English with two folders hidden: the Hidden button at the right end of the
# folder line (64 px down with the 18 px font) opens their list.
show_window english.lng Clock WordPad
read -r x y w h < <(x_geometry "$window")
xdotool mousemove $((x + w - 30)) $((y + ${FOLDER_LINE_Y:-64})) click 1
xdotool mousemove $((x + w / 2)) $((y + h - 40))
shoot "$window" "$docs/hidden-folders.png"
stop_launcher

# Keyboard use: "fi" typed into the window as it opens (the caret is in the
# search box), with Wine's file manager in the folder a second time as "File
# Explorer": the name that begins with it first, highlighted for Enter; under
# a thin line, the name with a later word that begins with it (Wine File),
# then the one that holds it (Wine Configuration).
mkdir -p "$tools/File Explorer"
cp "$WINEPREFIX/drive_c/windows/system32/winefile.exe" "$tools/File Explorer/"
show_window english.lng
xdotool mousemove 0 0
xdotool windowfocus --sync "$window"
xdotool type --delay 40 fi
wait_until 30 first_row_highlighted "$window" || fail "typing fi highlighted no row"
shoot "$window" "$docs/keyboard.png"
stop_launcher
rm -rf "$tools/File Explorer"

# Why each row matched: "st" typed, with Wine's notepad and file manager in
# the folder as "Visual Studio 2019" and "Visual Studio Code": their later
# word "Studio" begins with it, and Registry Editor holds it; the matched
# characters are drawn in the match colour and underlined.
mkdir -p "$tools/Visual Studio 2019" "$tools/Visual Studio Code"
cp "$WINEPREFIX/drive_c/windows/system32/notepad.exe" "$tools/Visual Studio 2019/"
cp "$WINEPREFIX/drive_c/windows/system32/winefile.exe" "$tools/Visual Studio Code/"
show_window english.lng
xdotool mousemove 0 0
xdotool windowfocus --sync "$window"
xdotool type --delay 40 st
wait_until 30 first_row_highlighted "$window" || fail "typing st highlighted no row"
shoot "$window" "$docs/search-marks.png"
stop_launcher

# A remembered pick: Registry Editor was started from "st" before, so typing
# "st" again lists it first, marked as the last pick, above the groups.
printf 'st\tC:\\Tools\\Registry Editor\\regedit.exe\r\n' >"$prog/searches.txt"
show_window english.lng
xdotool mousemove 0 0
xdotool windowfocus --sync "$window"
xdotool type --delay 40 st
wait_until 30 first_row_highlighted "$window" || fail "typing st highlighted no row"
shoot "$window" "$docs/remembered-pick.png"
stop_launcher
rm -f "$prog/searches.txt"
rm -rf "$tools/Visual Studio 2019" "$tools/Visual Studio Code"

# Pins: Registry Editor pinned first, then Notepad (programs.txt), above the
# rest of the list under the empty query, each with its small pin mark.
printf 'C:\\Tools\\Registry Editor\\regedit.exe\tpin=1\r\nC:\\Tools\\Notepad\\notepad.exe\tpin=2\r\n' >"$prog/programs.txt"
show_window english.lng
xdotool mousemove 0 0
shoot "$window" "$docs/pinned.png"
stop_launcher
rm -f "$prog/programs.txt"

# At 150 % and in the dark: the display's DPI and the apps' theme set in the
# prefix, each read by a fresh Wine server, and set back afterwards.
restart_wine() { wineserver -k 2>/dev/null || true; wineserver -w; }
"$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
restart_wine
show_window english.lng
shoot "$window" "$docs/window-150.png"
stop_launcher
"$wine_run" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1
restart_wine
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
"$wine_run" reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d 0 /f >/dev/null 2>&1
show_window english.lng
shoot "$window" "$docs/window-dark.png"
stop_launcher
"$wine_run" reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null 2>&1

say "done in $((SECONDS - started)) s (after the build)"
