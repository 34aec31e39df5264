# The files of src/ that use no platform header: the pure logic (conversions,
# case folding, ordering, the filter, the settings and language readers and
# writers, the scan's decisions, the window's arithmetic and policies). The
# Windows build compiles them into the program with the rest; the host build
# (host/CMakeLists.txt) compiles them alone, under the sanitizers and the
# fuzzers. Files that also hold Win32 or OpenGL calls are split
# (icon_textures.cpp stays in the Windows build); the
# files beside settings.ini are reached only through common/file_io.h, which
# the host build replaces with files in memory (tests/support/memory_files.h). Paths are relative to the repository's root.
set(PURE_SOURCES
  src/common/text.cpp
  src/common/unicode_fold.cpp
  src/common/path.cpp
  src/common/long_path.cpp
  src/common/text_encoding.cpp
  src/common/held_objects.cpp
  src/common/rename_retry.cpp
  src/catalog/search_name.cpp
  src/catalog/catalog.cpp
  src/catalog/list_changes.cpp
  src/catalog/filter.cpp
  src/catalog/search_memory.cpp
  src/catalog/typed_arguments.cpp
  src/catalog/line_fields.cpp
  src/catalog/program_extras.cpp
  src/catalog/pins.cpp
  src/catalog/recent_starts.cpp
  src/catalog/entry_name.cpp
  src/catalog/search_setting.cpp
  src/catalog/release_setting.cpp
  src/catalog/hidden_folders.cpp
  src/catalog/hotkey.cpp
  src/catalog/setting_choices.cpp
  src/catalog/language.cpp
  src/catalog/language_file.cpp
  src/catalog/settings.cpp
  src/catalog/settings_file.cpp
  src/catalog/side_file.cpp
  src/catalog/saves.cpp
  src/catalog/drive_rebase.cpp
  src/catalog/drive_record.cpp
  src/catalog/scan_folders.cpp
  src/scan/app_name.cpp
  src/scan/icon_cache.cpp
  src/scan/icon_alpha.cpp
  src/scan/scan_rules.cpp
  src/scan/version_names.cpp
  src/scan/folder_changes.cpp
  src/scan/folder_notices.cpp
  src/scan/removed_entries.cpp
  src/scan/folder_removal.cpp
  src/ui/glyph_ranges.cpp
  src/ui/font_choice.cpp
  src/ui/list_highlight.cpp
  src/desktop/early_key_rules.cpp
  src/desktop/key_hand_back.cpp
  src/desktop/hotkey_capture_rules.cpp
  src/desktop/foreground_right.cpp
  src/ui/frame_pacing.cpp
  src/desktop/placement.cpp
  src/desktop/folder_holder.cpp
  src/desktop/startup_entry.cpp
  src/ui/ui_scale.cpp
  src/ui/theme.cpp
  src/access/accessible_model.cpp
  src/ui/focus_order.cpp
  src/ui/icon_budget.cpp
  src/ui/release_policy.cpp
  src/ui/list_anchor.cpp
  src/desktop/system_events.cpp
  src/desktop/program_start.cpp
  src/desktop/fresh_environment.cpp
  src/ui/first_start.cpp
  src/ui/renderer_choice.cpp
  src/desktop/show_failure.cpp
  src/desktop/tray_events.cpp
  src/desktop/icon_sizes.cpp
  src/desktop/run_place.cpp
  src/desktop/eject_rules.cpp)
