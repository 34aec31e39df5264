#!/usr/bin/env bash
# Sets the machine up if needed (scripts/setup.sh), then configures and builds
# the native build of the pure logic into build-host/ (see host/CMakeLists.txt):
# its unit tests under AddressSanitizer and UBSan, and the fuzz targets.
# Incremental like scripts/build.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
if [ ! -f "$root/build-host/build.ninja" ]; then
  cmake -S "$root/host" -B "$root/build-host" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$root/build-host"
