#!/usr/bin/env bash
# Installs what building and running the launcher needs on a Debian machine,
# then fetches the pinned dependency sources. Safe to run again: it only
# installs packages that are missing and only fetches sources not yet unpacked.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  cmake ninja-build g++-mingw-w64-x86-64-posix
  wine wine64 xvfb xauth xdotool x11-utils imagemagick libgl1-mesa-dri
  dpkg-dev xz-utils python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

"$root/scripts/fetch-deps.sh"
