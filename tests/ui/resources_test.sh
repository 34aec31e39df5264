#!/usr/bin/env bash
# What the built executable tells Windows about itself, read back with the
# system's own calls (win_probe):
#   - its version resource carries the project version (the one in the
#     release zip's name) as file and product version, with the file
#     description, product name, original file name, and the project's own
#     name as the company (the publisher Task Manager shows) with a copyright;
#   - its manifest asks for the invoker's rights, the segment heap, UTF-8 as
#     the code page, Common Controls 6, names Windows 7 to 11, and declares
#     per-monitor DPI awareness (version 2, with the older form as fallback);
#   - its icon holds an image of its own for every small and large icon size
#     of the common scalings, and one for Explorer's big views: 16, 20, 24,
#     32, 40, 48, 64 and 256 pixels, each really that size.
# (It shows no window, so a window manager would change nothing.)
# Usage: resources_test.sh PATH/TO/TrayLauncher.exe VERSION
set -euo pipefail
exe=$1
version=$2
source "$(dirname "$0")/lib.sh"

probe version "$(winpath "$exe")" >"$work/version"
expected=(
  "FileVersion=$version.0"
  "ProductVersion=$version.0"
  "string FileDescription=Tray Launcher"
  "string FileVersion=$version"
  "string ProductName=Tray Launcher"
  "string ProductVersion=$version"
  "string OriginalFilename=TrayLauncher.exe"
  "string CompanyName=Tray Launcher"
  "string LegalCopyright=Copyright (C) 2026-2027 Tray Launcher"
)
for line in "${expected[@]}"; do
  grep -qFx -- "$line" "$work/version" || fail "the version resource lacks '$line'; it reads: $(cat "$work/version")"
done

probe manifest "$(winpath "$exe")" | tr -d '\n' | sed 's/>\s*</></g' >"$work/manifest"
expected=(
  'level="asInvoker"'
  '>SegmentHeap</heapType>'
  '>UTF-8</activeCodePage>'
  'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'
  '<supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>'
  '<supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>'
  '<supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>'
  '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'
  '>true/pm</dpiAware>'
  '>PerMonitorV2, PerMonitor</dpiAwareness>'
)
for text in "${expected[@]}"; do
  grep -qF -- "$text" "$work/manifest" || fail "the manifest lacks '$text'"
done
probe icon-sizes "$(winpath "$exe")" >"$work/icon-sizes"
expected_sizes="16 16 16
20 20 20
24 24 24
32 32 32
40 40 40
48 48 48
64 64 64
256 256 256"
[ "$(cat "$work/icon-sizes")" = "$expected_sizes" ] || fail "the icon holds: $(tr '\n' ';' <"$work/icon-sizes")"
echo "resources test passed"
