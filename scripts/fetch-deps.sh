#!/usr/bin/env bash
# Fetches the third-party sources the build needs from Debian's source packages
# of one release, checks each upstream tarball against the SHA-256 pinned in
# deps.sha256 and unpacks it under .deps/ (ignored by git). A second run finds
# everything in place and does nothing.
#
# The pin is the upstream ("orig") tarball, not a Debian revision: the archive
# only serves the current revision of each package, and a new revision that
# keeps the same upstream tarball changes nothing we build from. If the
# release moves on to another upstream tarball the fetch fails and says so.
#
# apt runs with a private configuration under .deps/apt, so the machine's own
# package lists and caches are left alone. The mirror is read from the
# machine's apt sources at run time; it is never written into the repository.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/.deps"
suite=trixie
pins="$root/scripts/deps.sha256"

# name of the source package, the unpacked folder to keep
packages=(
  "imgui imgui"
  "glfw3 glfw"
  "libstb stb"
  "googletest googletest"
)

all_present() {
  local p name dir
  for p in "${packages[@]}"; do
    read -r name dir <<<"$p"
    [ -f "$deps/$dir/.unpacked" ] || return 1
  done
}

# Codename of the release this machine runs (bookworm, trixie, ...).
release_codename() {
  local c=""
  if [ -r /etc/os-release ]; then
    # shellcheck disable=SC1091
    c=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  fi
  if [ -z "$c" ] && command -v lsb_release >/dev/null; then
    c=$(lsb_release -sc 2>/dev/null || true)
  fi
  if [ -z "$c" ] && [ -r /etc/debian_version ]; then
    # testing and unstable write "trixie/sid" there
    c=$(sed -n 's|^\([a-z]*\)/sid$|\1|p' /etc/debian_version)
  fi
  echo "$c"
}

# archive_uri CODENAME FILE...
# Prints the URI of the apt entry that serves CODENAME's main component, read
# from deb822 (*.sources) and one-line (*.list, sources.list) files. Security
# suites are skipped; the plain suite beats CODENAME-updates, which beats any
# other CODENAME-* suite. An entry whose downloaded Release file (under
# $apt_lists) says "Origin: Debian" beats one that does not, so a third-party
# repository that also calls its suite CODENAME loses to the Debian archive.
# Among equals the first entry wins.
archive_uri() {
  local codename=$1
  shift
  local lists=${apt_lists:-/var/lib/apt/lists}
  local rank uri dist origin n=0 f
  while read -r rank uri dist; do
    n=$((n + 1))
    origin=1
    f=${uri#*://}
    f=${f%/}
    f="$lists/${f//\//_}_dists_${dist}_"
    if grep -qsx 'Origin: Debian' "${f}InRelease" "${f}Release"; then
      origin=0
    fi
    echo "$origin $rank $n $uri"
  done < <(awk -v rel="$codename" '
    function suite_rank(s) {
      if (s == rel) return 0
      if (s ~ /-security$/) return -1
      if (s == rel "-updates") return 1
      if (index(s, rel "-") == 1) return 2
      return -1
    }
    function offer(type, uri, suite, comps,   r, n, c, i) {
      if (type != "deb" && type != "deb-src") return
      if (uri !~ /^[a-z+]+:/ || uri ~ /^cdrom:/) return
      r = suite_rank(suite)
      if (r < 0) return
      n = split(comps, c)
      for (i = 1; i <= n; i++)
        if (c[i] == "main") { print r, uri, suite; return }
    }
    # One deb822 stanza: every type x URI x suite is an entry.
    function flush(   nt, t, nu, u, ns, s, i, j, k) {
      if (tolower(val["enabled"]) != "no") {
        nt = split(val["types"], t)
        nu = split(val["uris"], u)
        ns = split(val["suites"], s)
        for (i = 1; i <= nt; i++)
          for (j = 1; j <= nu; j++)
            for (k = 1; k <= ns; k++)
              offer(t[i], u[j], s[k], val["components"])
      }
      for (k in val) delete val[k]
      field = ""
    }
    FNR == 1 { flush(); deb822 = FILENAME ~ /\.sources$/ }
    { sub(/\r$/, "") }
    deb822 {
      if ($0 ~ /^#/) next
      if ($0 ~ /^[ \t]*$/) { flush(); next }
      if ($0 ~ /^[ \t]/) { if (field != "") val[field] = val[field] " " $0; next }
      p = index($0, ":")
      if (p == 0) next
      field = tolower(substr($0, 1, p - 1))
      val[field] = substr($0, p + 1)
      sub(/^[ \t]+/, "", val[field])
      sub(/[ \t]+$/, "", val[field])
      next
    }
    {
      # deb [ options ] URI suite component...
      line = $0
      sub(/#.*/, "", line)
      n = split(line, f)
      if (n < 3) next
      i = 2
      if (substr(f[i], 1, 1) == "[") {
        while (i <= n && index(f[i], "]") == 0) i++
        i++
      }
      if (i + 1 > n) next
      comps = ""
      for (j = i + 2; j <= n; j++) comps = comps " " f[j]
      offer(f[1], f[i], f[i + 1], comps)
    }
    END { flush() }
  ' "$@" </dev/null) | sort -s -n -k1,1 -k2,2 -k3,3 | awk '{ print $4; exit }'
}

mirror_uri() {
  local codename uri
  local -a files=()
  codename=$(release_codename)
  [ -n "$codename" ] || {
    echo "fetch-deps: cannot tell this machine's release (no VERSION_CODENAME in /etc/os-release)" >&2
    exit 1
  }
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -r "$f" ] && files+=("$f")
  done
  uri=""
  if ((${#files[@]})); then
    uri=$(archive_uri "$codename" "${files[@]}")
  fi
  [ -n "$uri" ] || {
    echo "fetch-deps: no apt source serves $codename main (looked in /etc/apt/sources.list and /etc/apt/sources.list.d/)" >&2
    exit 1
  }
  echo "$uri"
}

aptopts=()
apt_ready=0
# Points a private apt configuration at the release's source packages and
# reads their index, once per run and only when something must be downloaded.
prepare_apt() {
  ((apt_ready)) && return
  local aptdir="$deps/apt" uri keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  mkdir -p "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
  uri=$(mirror_uri)
  # The Release file is checked with the machine's Debian archive keyring; the
  # tarballs are checked again against our own pins.
  if [ -f "$keyring" ]; then
    echo "deb-src [signed-by=$keyring] $uri $suite main" >"$aptdir/sources.list"
  else
    echo "deb-src [trusted=yes] $uri $suite main" >"$aptdir/sources.list"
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
  apt_ready=1
}

sha256() { sha256sum "$1" | cut -d' ' -f1; }

if all_present; then
  exit 0
fi
mkdir -p "$deps/download"

for p in "${packages[@]}"; do
  read -r name dir <<<"$p"
  [ -f "$deps/$dir/.unpacked" ] && continue
  want="" tarball=""
  read -r want tarball < <(awk -v n="$name" 'index($2, n "_") == 1 { print $1, $2; exit }' "$pins") || true
  [ -n "${tarball:-}" ] || {
    echo "fetch-deps: no pinned tarball for $name in scripts/deps.sha256" >&2
    exit 1
  }
  saved="$deps/download/$tarball"
  if [ ! -f "$saved" ] || [ "$(sha256 "$saved")" != "$want" ]; then
    # apt-get source --download-only brings the .dsc, the orig tarball and the
    # Debian tarball; only the orig tarball is kept.
    prepare_apt
    tmp="$deps/download/$name.tmp"
    rm -rf "$tmp"
    mkdir -p "$tmp"
    if ! (cd "$tmp" && apt-get "${aptopts[@]}" -qq source --download-only "$name/$suite"); then
      echo "fetch-deps: apt could not download the source package $name/$suite (pinned: $tarball)" >&2
      rm -rf "$tmp"
      exit 1
    fi
    if [ -f "$tmp/$tarball" ]; then
      got=$(sha256 "$tmp/$tarball")
      if [ "$got" != "$want" ]; then
        echo "fetch-deps: $name/$suite: $tarball does not match the pin in scripts/deps.sha256" >&2
        echo "  expected $tarball  SHA-256 $want" >&2
        echo "  got      $tarball  SHA-256 $got" >&2
        echo "  The same upstream tarball name with other contents: find out why before changing the pin." >&2
        rm -rf "$tmp"
        exit 1
      fi
      mv "$tmp/$tarball" "$saved"
      rm -rf "$tmp"
    else
      {
        echo "fetch-deps: $name/$suite no longer offers the pinned upstream tarball"
        echo "  expected $tarball  SHA-256 $want"
        found=0
        for f in "$tmp/${name}"_*.orig.tar.*; do
          [ -f "$f" ] || continue
          echo "  got      ${f##*/}  SHA-256 $(sha256 "$f")"
          found=1
        done
        ((found)) || echo "  got      no orig tarball (files: $(cd "$tmp" && echo *))"
        echo "  After checking the new upstream source, update scripts/deps.sha256."
      } >&2
      rm -rf "$tmp"
      exit 1
    fi
  fi
  rm -rf "${deps:?}/$dir" "$deps/$dir.tmp"
  mkdir -p "$deps/$dir.tmp"
  tar -xf "$saved" -C "$deps/$dir.tmp" --strip-components=1
  touch "$deps/$dir.tmp/.unpacked"
  mv "$deps/$dir.tmp" "$deps/$dir"
  echo "fetch-deps: $name ($tarball) unpacked in .deps/$dir"
done
