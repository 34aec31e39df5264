#!/usr/bin/env bash
# Fetches the third-party sources the build needs from Debian's source packages,
# checks each tarball against the SHA-256 pinned in deps.sha256 and unpacks it
# under .deps/ (ignored by git). A second run finds everything in place and
# does nothing.
#
# apt runs with a private configuration under .deps/apt, so the machine's own
# package lists and caches are left alone. The mirror is read from the
# machine's apt sources; it is never written into the repository.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/.deps"
suite=trixie
pins="$root/scripts/deps.sha256"

# name of the source package, its version, the unpacked folder to keep
packages=(
  "imgui 1.90.1+ds-1 imgui"
  "glfw3 3.4-3 glfw"
  "libstb 0.0~git20241109.5c20573+ds-1 stb"
  "googletest 1.16.0-1 googletest"
)

all_present() {
  local p
  for p in "${packages[@]}"; do
    set -- $p
    [ -f "$deps/$3/.unpacked" ] || return 1
  done
}

if all_present; then
  exit 0
fi

mirror_uri() {
  local uri=""
  if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null; then
    uri=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
  fi
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' /etc/apt/sources.list)
  fi
  # Only the Debian archive carries the source packages; a security or other
  # repository listed first would not.
  case "$uri" in
    */debian-security*) uri=$(grep -h -o -E '[a-z]+://[^ ]+/debian/?$' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | head -n 1) ;;
  esac
  [ -n "$uri" ] || { echo "fetch-deps: no Debian mirror found in the apt sources" >&2; exit 1; }
  echo "$uri"
}

aptdir="$deps/apt"
mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial" "$deps/download"
uri=$(mirror_uri)
# The release file is checked with the machine's Debian archive keyring; the
# tarballs are checked again against our own pins below.
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
if [ -f "$keyring" ]; then
  echo "deb-src [signed-by=$keyring] $uri $suite main" > "$aptdir/sources.list"
else
  echo "deb-src [trusted=yes] $uri $suite main" > "$aptdir/sources.list"
fi
aptopts=(
  -o "Dir::Etc::sourcelist=$aptdir/sources.list"
  -o "Dir::Etc::sourceparts=/dev/null"
  -o "Dir::State::Lists=$aptdir/lists"
  -o "Dir::Cache=$aptdir/cache"
  -o "APT::Sandbox::User=root"
  -o "Debug::NoLocking=1"
)
apt-get "${aptopts[@]}" -qq update

for p in "${packages[@]}"; do
  set -- $p
  name=$1 version=$2 dir=$3
  [ -f "$deps/$dir/.unpacked" ] && continue
  tarball=$(awk -v n="$name" '$2 ~ "^" n "_" { print $2 }' "$pins")
  want=$(awk -v n="$name" '$2 ~ "^" n "_" { print $1 }' "$pins")
  [ -n "$tarball" ] || { echo "fetch-deps: no pinned hash for $name" >&2; exit 1; }
  if [ ! -f "$deps/download/$tarball" ]; then
    (cd "$deps/download" && apt-get "${aptopts[@]}" -qq source --download-only "$name=$version")
  fi
  got=$(sha256sum "$deps/download/$tarball" | cut -d' ' -f1)
  if [ "$got" != "$want" ]; then
    echo "fetch-deps: $tarball has SHA-256 $got, expected $want" >&2
    rm -f "$deps/download/$tarball"
    exit 1
  fi
  rm -rf "$deps/$dir" "$deps/$dir.tmp"
  mkdir -p "$deps/$dir.tmp"
  tar -xf "$deps/download/$tarball" -C "$deps/$dir.tmp" --strip-components=1
  touch "$deps/$dir.tmp/.unpacked"
  mv "$deps/$dir.tmp" "$deps/$dir"
  echo "fetch-deps: $name $version unpacked in .deps/$dir"
done
