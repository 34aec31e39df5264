#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's defaults: its own
# prefix (created on first use), no debug chatter and no prompts to install
# .NET or HTML support. Everything can be overridden from the environment.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# The program must not depend on the ANSI code page. Wine takes the code page
# from the locale's language and the encoding of Unix file names from its
# character set: C.UTF-8 gives Windows-1252, which lacks most non-Latin
# letters, while files can still have any name.
export LC_ALL=${LAUNCHER_WINE_LOCALE:-C.UTF-8}

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  # Two tests may start at once; only one creates the prefix.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || true
    # Windows maps ".exe" to "exefile", whose icon is the program's own; a
    # fresh Wine prefix lacks the mapping, and the shell then answers a
    # generic document icon for every program.
    wine reg add 'HKEY_CLASSES_ROOT\.exe' /ve /d exefile /f >/dev/null 2>&1 || true
    wineserver -w || true
  fi
  flock -u 9
fi
exec wine "$@"
