/*
 * Builds a program folder on disk by filling the global catalogue, saving it and emptying it
 * again, then finds the started program's windows from outside by process id. Both window lookups
 * share one walk over the top-level windows and differ only in their test.
 */
#include "launcher_fixture.h"

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <utility>

#include "catalog/catalog.h"
#include "catalog/settings.h"
#include "common/text.h"
#include "scan/icon_cache.h"
#include "support/catalog_state.h"
#include "desktop/tray.h"

namespace fs = std::filesystem;

void makeProgramFolder(const fs::path& folder, const fs::path& launcher, const fs::path& iconProgram, int count) {
    // copy_file throws when its target exists, so leftovers of an earlier run must go first.
    fs::remove_all(folder);
    fs::create_directories(folder / L"icons");
    fs::copy_file(launcher, folder / launcher.filename());
    for (const wchar_t* language : {L"english.lng", L"turkish.lng"})
        fs::copy_file(launcher.parent_path() / language, folder / language);
    // The relative icons/ paths below resolve against this directory.
    fs::current_path(folder);
    resetCatalogueState();
    extractIcon(iconProgram.native(), "icons/probe.png");
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Application %05d", i);
        AppEntry entry = makeEntry(name, (folder / (utf8ToWide(name) + L".exe")).native());
        // The icon is copied before the move below, which may empty entry.
        fs::copy_file(L"icons/probe.png", fs::path(utf8ToWide(entry.iconPath)));
        appendEntry(std::move(entry));
    }
    fs::remove(L"icons/probe.png");
    appFolder = folder.native();
    langFile = "english.lng";
    // Must come before clearCatalogue, or the entries would be gone.
    saveSettings();
    clearCatalogue();
}

namespace {

// The first top-level window of the process for which `wanted` holds.
template <typename Wanted>
HWND windowOf(DWORD processId, Wanted wanted) {
    // Walks from the top of the Z order and meets hidden windows too, so callers check visibility
    // themselves.
    for (HWND hwnd = GetTopWindow(nullptr); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        wchar_t className[64] = L"", title[64] = L"";
        GetClassNameW(hwnd, className, 64);
        GetWindowTextW(hwnd, title, 64);
        if (owner == processId && wanted(std::wstring(className), std::wstring(title))) return hwnd;
    }
    return nullptr;
}

}  // namespace

HWND trayWindow(DWORD processId) {
    return windowOf(processId,
                    [](const std::wstring& className, const std::wstring&) { return className == TRAY_WINDOW_CLASS; });
}

HWND launcherWindow(DWORD processId) {
    return windowOf(processId, [](const std::wstring& className, const std::wstring& title) {
        return className != TRAY_WINDOW_CLASS && title == L"Tray Launcher";
    });
}

bool hasTrayIcon(HWND window) {
    // With uFlags zero the modify changes nothing; it fails unless an icon with this window and
    // uID exists.
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = 1;
    return Shell_NotifyIconW(NIM_MODIFY, &data) != 0;
}
