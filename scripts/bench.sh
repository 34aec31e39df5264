#!/usr/bin/env bash
# Builds and runs every benchmark under Wine (Xvfb when there is no display),
# then sums up their headline figures in one markdown table:
#   - the folder scan and settings load (arguments, if any, are the folder
#     counts: default 1000 4000 10000);
#   - the CPU time of one frame of the main window with 100, 1,000 and 10,000
#     entries (empty and two-letter search);
#   - the real program's start-up to its tray icon with 1, 1,000 and 10,000
#     stored entries, next to reading and parsing the same file;
#   - the real program's CPU use at rest, hidden and with its window open,
#     over IDLE_SECONDS (60 unless set) each;
#   - the font atlas for 10,000 names in several scripts;
#   - following the program's drive at load for 10,000 entries: on the
#     program's drive, on another drive, moved from a letter that is gone;
#   - the chosen folder followed live at 10,000 entries: a new subfolder to
#     its entry, one subfolder's update beside a scan's floor, an unzip;
#   - the real program's resident memory hidden right after start, shown,
#     shown after scrolling through every entry and hidden after its window
#     was released, and the time from a show request to the first frame with
#     the window kept (warm) and made anew (cold), at 1,000 and 10,000
#     entries, beside Wine's notepad.exe; under openbox, as on a desktop;
#     and the first and cold shows at 1,000 entries again with Mesa told to
#     offer OpenGL 2.1, drawn with the OpenGL 2 renderer;
#   - key to pixel: the time from a key sent through XTest until the pixels
#     of the real launcher over 10,000 entries change, beside a bare
#     GLFW/OpenGL window that repaints on each key, the same rectangle read
#     in the same run, with the frames each presented per key
#     (scripts/key_pixel_bench.sh); under openbox.
#   - the frames the real program draws while its window is dragged for a
#     second, without a window manager (scripts/drag_frames_bench.sh).
#   - the soak: 1,000 shows and hides of the real program with searches, row
#     menus, language switches, Refreshes, taskbar and theme changes, and what
#     it holds at the start, after the first release, halfway and at the end.
# Every benchmark prints "figure<TAB>key<TAB>value<TAB>unit" lines besides its
# readable ones; the table takes its figures and ratios from this one run, so
# figures that are compared were measured side by side. A figure that was not
# printed shows as "-". BENCH_OUTPUT=FILE prints only the table of a run
# whose output was saved in FILE.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Without a display the whole script runs again on a private Xvfb one.
if [ -z "${DISPLAY:-}" ] && [ -z "${BENCH_OUTPUT:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
wine_run="$root/scripts/wine-run.sh"
# with_window_manager COMMAND...: runs COMMAND with openbox managing the
# display's windows, unless a window manager runs there already.
with_window_manager() {
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    "$@"
    return
  fi
  openbox --sm-disable >/dev/null 2>&1 &
  local wm=$! status=0
  sleep 1
  "$@" || status=$?
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  return "$status"
}
benchmarks() {
  "$wine_run" "$root/build/bench/scan_bench.exe" "$root/build/tests/icon_probe.exe" "$@" || true
  echo
  "$wine_run" "$root/build/bench/frame_bench.exe" || true
  echo
  "$wine_run" "$root/build/bench/startup_bench.exe" "$root/build/app/TrayLauncher.exe" \
    "$root/build/tests/icon_probe.exe" || true
  echo
  "$wine_run" "$root/build/bench/idle_bench.exe" "$root/build/app/TrayLauncher.exe" \
    "$root/build/tests/icon_probe.exe" "${IDLE_SECONDS:-60}" || true
  echo
  "$wine_run" "$root/build/bench/font_bench.exe" || true
  echo
  "$wine_run" "$root/build/bench/drive_follow_bench.exe" || true
  echo
  "$wine_run" "$root/build/bench/records_bench.exe" || true
  echo
  "$wine_run" "$root/build/bench/environment_bench.exe" || true
  echo
  "$wine_run" "$root/build/bench/folder_watch_bench.exe" "$root/build/tests/icon_probe.exe" || true
  echo
  with_window_manager "$wine_run" "$root/build/bench/rest_bench.exe" "$root/build/app/TrayLauncher.exe" \
    "$root/build/tests/icon_probe.exe" || true
  echo
  with_window_manager "$wine_run" "$root/build/bench/rest_bench.exe" "$root/build/app/TrayLauncher.exe" \
    "$root/build/tests/icon_probe.exe" --records 10000 || true
  echo
  MESA_GL_VERSION_OVERRIDE=2.1 MESA_GLSL_VERSION_OVERRIDE=120 with_window_manager "$wine_run" \
    "$root/build/bench/rest_bench.exe" "$root/build/app/TrayLauncher.exe" "$root/build/tests/icon_probe.exe" \
    --tag=_gl2 1000 || true
  echo
  with_window_manager "$root/scripts/key_pixel_bench.sh" || true
  echo
  "$root/scripts/drag_frames_bench.sh" || true
  echo
  with_window_manager "$wine_run" "$root/build/bench/soak_bench.exe" "$root/build/app/TrayLauncher.exe" \
    "$root/build/tests/icon_probe.exe" || true
}
if [ -n "${BENCH_OUTPUT:-}" ]; then
  # Only the table, from the saved output of an earlier run.
  output=$BENCH_OUTPUT
else
  "$root/scripts/build.sh"
  output=$(mktemp)
  trap 'rm -f "$output"' EXIT
  benchmarks "$@" | tr -d '\r' | tee "$output"
fi

# The table: "label|key|unit[|base key|what the base is]" per row; a row with
# a base shows the ratio of its figure to the base's.
echo
echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores, $(wine --version 2>/dev/null || echo Wine)."
echo
awk -F'\t' '
  NR == FNR { if ($1 == "figure") value[$2] = $3; next }
  function shown(key, unit) { return key in value ? value[key] " " unit : "-" }
  {
    n = split($0, f, "|")
    against = "-"; ratio = "-"
    if (n >= 4) {
      against = f[5] ": " shown(f[4], f[3])
      if ((f[2] in value) && (f[4] in value) && value[f[4]] + 0 > 0)
        ratio = sprintf("%.1f x", value[f[2]] / value[f[4]])
    }
    printf "| %s | %s | %s | %s |\n", f[1], shown(f[2], f[3]), against, ratio
  }
' "$output" - <<'EOF' | { echo "| figure | measured | against | ratio |"; echo "|---|---|---|---|"; cat; }
Start-up to tray icon, 1,000 cached entries|startup_to_tray_1000_ms|ms|startup_read_parse_1000_ms|reading and parsing settings.ini
Start-up to tray icon, 10,000 cached entries|startup_to_tray_10000_ms|ms|startup_read_parse_10000_ms|reading and parsing settings.ini
Loading settings.ini, 10,000 entries|settings_load_10000_ms|ms|settings_read_10000_ms|reading the file
Following the drive at load, 10,000 entries on another drive|drive_follow_10000_other_ms|ms|drive_follow_10000_load_ms|loading settings.ini
Following the drive at load, 10,000 entries moved from a gone letter|drive_follow_10000_moved_ms|ms|drive_follow_10000_load_ms|loading settings.ini
Drive move at start, every store, 10,000 entries with a record each|records_10000_drive_move_ms|ms|drive_follow_10000_load_ms|loading settings.ini
Removed entries kept, a reorganised folder of 10,000 subfolders with a record each|records_10000_keep_removed_ms|ms
Removed entries given back, the same 10,000 subfolders back|records_10000_give_back_ms|ms
First fill of the names of 10,000 entries' executables (empty files)|records_10000_first_fill_ms|ms
Writes of programs.txt during that fill|records_10000_first_fill_writes|writes
Bytes written to programs.txt during that fill|records_10000_first_fill_written_mb|MB
Scan with cached icons, 1,000 folders|scan_cached_1000_ms|ms|scan_listing_floor_1000_ms|listing both folder levels
Scan with cached icons, 10,000 folders|scan_cached_10000_ms|ms|scan_listing_floor_10000_ms|listing both folder levels
Scan without cached icons, 1,000 folders, per program|scan_uncached_1000_ms_per_program|ms
Scan without cached icons, 10,000 folders, per program|scan_uncached_10000_ms_per_program|ms
Frame build CPU, 100 entries|frame_cpu_100_us|µs
Frame build CPU, 1,000 entries|frame_cpu_1000_us|µs|frame_cpu_100_us|100 entries
Frame build CPU, 10,000 entries|frame_cpu_10000_us|µs|frame_cpu_100_us|100 entries
Frame build CPU, 10,000 entries, two-letter search|frame_cpu_search_10000_us|µs|frame_cpu_100_us|100 entries
Search filter, one keystroke, 10,000 names, one letter|search_filter_1_10000_us|µs
Search filter, one keystroke, 10,000 names, two letters|search_filter_2_10000_us|µs
Search filter, one keystroke, 10,000 names, four letters|search_filter_4_10000_us|µs
Search filter, one keystroke, 10,000 names, a compressed name ("matoo")|search_filter_compressed_10000_us|µs
Search filter, one keystroke, 10,000 names, two words in any order ("too ma")|search_filter_any_order_10000_us|µs
Search filter, one keystroke, 10,000 names, letters in order ("btl")|search_filter_in_order_10000_us|µs
Search filter, one keystroke, 10,000 names, every program's file name ("prog")|search_filter_own_names_10000_us|µs
Scan, reading the version resources, 1,000 programs, per program|version_names_1000_ms_per_program|ms|scan_uncached_1000_ms_per_program|the uncached scan per program
Search, first keystroke after the list changed, 10,000 names, one letter|search_first_key_10000_us|µs
Search names prepared, 10,000 names, as the entries are loaded or scanned|search_prepare_10000_us|µs
Search, programs.txt taken into 10,000 entries after a change, a record each|search_extras_sync_10000_us|µs
Peak memory, uncached scan of 10,000 folders|scan_uncached_10000_peak_mb|MB
Peak memory, launcher at its tray icon, 10,000 entries|startup_peak_10000_mb|MB|startup_peak_1_mb|one entry
Live folder, new subfolder to its entry, 10,000 entries (half a second of quiet included)|folder_watch_new_to_entry_10000_ms|ms
Live folder, one new subfolder's update, 10,000 entries|folder_watch_update_add_10000_ms|ms|folder_watch_save_10000_ms|saving settings.ini alone
Live folder, one removed subfolder's update, 10,000 entries|folder_watch_update_remove_10000_ms|ms|folder_watch_save_10000_ms|saving settings.ini alone
Listing both folder levels of 10,000 (the least a scan costs)|folder_watch_scan_floor_10000_ms|ms|folder_watch_update_add_10000_ms|one new subfolder's update
Live folder, updates for an unzip of 2,000 files|folder_watch_unzip_updates_10000_updates|updates
CPU at rest, hidden: launcher|idle_hidden_launcher_cpu_percent|% of a core
CPU at rest, hidden: Wine's server|idle_hidden_wineserver_cpu_percent|% of a core
CPU at rest, window open: launcher|idle_visible_launcher_cpu_percent|% of a core
CPU at rest, window open: Wine's server|idle_visible_wineserver_cpu_percent|% of a core
CPU at rest, window open: X server|idle_visible_xserver_cpu_percent|% of a core
Resident memory, notepad.exe (a plain window)|rest_notepad_mb|MB
Resident memory, hidden right after start, 1,000 entries|rest_hidden_start_1000_mb|MB|rest_notepad_mb|notepad.exe
Resident memory, hidden right after start, 10,000 entries|rest_hidden_start_10000_mb|MB|rest_notepad_mb|notepad.exe
Resident memory, hidden right after start, 10,000 entries with a record each|rest_hidden_start_10000_records_mb|MB|rest_notepad_mb|notepad.exe
Resident memory, shown, 10,000 entries|rest_shown_start_10000_mb|MB|rest_notepad_mb|notepad.exe
Resident memory, shown after scrolling through 10,000 entries|rest_scrolled_10000_mb|MB|rest_shown_start_10000_mb|shown, first screen
Resident memory, hidden after a release, 10,000 entries|rest_released_10000_mb|MB|rest_notepad_mb|notepad.exe
Show to first frame, warm, 1,000 entries|show_warm_1000_ms|ms
Show to first frame, cold (after a release), 1,000 entries|show_cold_1000_ms|ms|show_warm_1000_ms|warm
Show to first frame, warm, 10,000 entries|show_warm_10000_ms|ms
Show to first frame, cold (after a release), 10,000 entries|show_cold_10000_ms|ms|show_warm_10000_ms|warm
Show to first frame, first show, 1,000 entries, OpenGL 3 renderer|show_first_1000_ms|ms
Show to first frame, first show, 1,000 entries, OpenGL 2 renderer (Mesa told 2.1)|show_first_1000_gl2_ms|ms|show_first_1000_ms|OpenGL 3 renderer
Show to first frame, cold, 1,000 entries, OpenGL 2 renderer (Mesa told 2.1)|show_cold_1000_gl2_ms|ms|show_cold_1000_ms|OpenGL 3 renderer
Key to pixel, bare GLFW/OpenGL window repainting on each key|key_to_pixel_bare_ms|ms
Key to pixel, launcher, 10,000 entries (median)|key_to_pixel_launcher_ms|ms|key_to_pixel_bare_ms|the bare window
Frames presented for one key, bare window|key_frames_bare|frames
Frames presented for one key, launcher|key_frames_launcher|frames|key_frames_bare|the bare window
Frame that first shows the key, launcher|key_change_frame_launcher|frame|key_change_frame_bare|the bare window
Soak, threads, end|soak_threads_end||soak_threads_first|after the first release
Soak, windows, end|soak_windows_end||soak_windows_first|after the first release
Soak, anonymous memory, end|soak_anon_mb_end|MB|soak_anon_mb_first|after the first release
Soak, resident memory, end|soak_rss_mb_end|MB|soak_rss_mb_first|after the first release
Soak, icon textures held, end|soak_textures_end||soak_textures_first|after the first release
Soak, handles (Windows only), end|soak_handles_end||soak_handles_first|after the first release
Soak, GDI objects (Windows only), end|soak_gdi_end||soak_gdi_first|after the first release
Soak, USER objects (Windows only), end|soak_user_end||soak_user_first|after the first release
Soak, private bytes (Windows only), end|soak_private_mb_end|MB|soak_private_mb_first|after the first release
EOF
