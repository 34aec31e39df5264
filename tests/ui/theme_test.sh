#!/usr/bin/env bash
# The window follows the system's app theme at once, on the real program
# under Wine: with AppsUseLightTheme set to 0 and the change announced as the
# system does (WM_SETTINGCHANGE "ImmersiveColorSet"), the shown panel turns
# dark; set back to 1 and announced, it is light again. The value is set back
# as it was afterwards.
# It runs under a window manager (openbox), as on a desktop.
# Usage: theme_test.sh PATH/TO/TrayLauncher.exe   (needs a display)
set -euo pipefail
exe=$1
source "$(dirname "$0")/lib.sh"
start_window_manager

personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
light_value() { reg query "$personalize" /v AppsUseLightTheme | awk -F '    ' '$3 == "REG_DWORD" {print $4}'; }
before=$(light_value)
if [ -n "$before" ]; then
  cleanup_steps+=('reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$((before))" /f')
else
  cleanup_steps+=('reg delete "$personalize" /v AppsUseLightTheme /f')
fi
set_light() { reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$1" /f >/dev/null; }

prog="$work/prog"
make_program_folder "$prog"
mkdir -p "$work/apps"
write_settings "$prog" "$(winpath "$work/apps")" english.lng
title=$(lang_text "$prog" TITLE)
set_light 1

# panel_is light|dark: the panel's background, in the empty list's corner.
panel_is() {
  local shot="$work/panel.png" grey
  client_shot "$title" "$shot" || return 1
  grey=$(convert "$shot" -gravity southeast -crop 1x1+10+10 +repage -format '%[fx:int(255*r)]' info:)
  case $1 in
    light) ((grey > 200)) ;;
    dark) ((grey < 60)) ;;
  esac
}

start_launcher "$prog"
wait_until 30 icon_present "$title" || fail "no tray icon"
tray_double_click
wait_until 10 window_visible "$title" || fail "the window did not show"
wait_until 10 panel_is light || fail "the panel is not light with the light theme"

set_light 0
probe setting-change ImmersiveColorSet
wait_until 10 panel_is dark || fail "the panel did not turn dark with the dark theme"
set_light 1
probe setting-change ImmersiveColorSet
wait_until 10 panel_is light || fail "the panel did not turn light again"
echo "theme test passed"
