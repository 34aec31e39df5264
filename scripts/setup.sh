#!/usr/bin/env bash
# Installs what building and running the launcher needs on a Debian machine,
# then fetches the pinned dependency sources. Safe to run again: it only
# installs packages that are missing and only fetches sources not yet unpacked.
# Runs apt directly as root, otherwise through sudo. apt's own output goes to
# build/setup-apt.log and is shown only when something fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  cmake ninja-build g++-mingw-w64-x86-64-posix
  wine wine64 xvfb xauth xdotool x11-utils imagemagick libgl1-mesa-dri
  openbox # a window manager for the end-to-end tests that need one
  mesa-vulkan-drivers # Vulkan for Wine's Direct3D on a display without OpenGL (the graphics driver test)
  libxtst-dev libxdamage-dev # the key-to-pixel probe of the benchmarks (bench/key_pixel_probe.c)
  dpkg-dev xz-utils python3
  clang libclang-rt-dev
  fonts-open-sans fonts-dejavu-core fonts-wqy-microhei # stand-ins for Windows fonts in the font tests
  python3-fonttools # makes the last fallback font, a subset of DejaVu Sans, at build time
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
    # Ask for the password (if any) now, while the terminal still shows it.
    sudo -v
  fi
  mkdir -p "$root/build"
  log="$root/build/setup-apt.log"
  echo "setup: installing ${missing[*]} (apt's output: build/setup-apt.log)"
  apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o=Dpkg::Use-Pty=0)
  if ! {
    "${apt[@]}" update &&
      "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
  } >"$log" 2>&1 </dev/null; then
    echo "setup: installing the packages failed; apt said:" >&2
    cat "$log" >&2
    exit 1
  fi
fi

"$root/scripts/fetch-deps.sh"
