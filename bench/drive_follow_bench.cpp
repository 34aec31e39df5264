// What following the program's drive costs at load (catalog/drive_rebase.h),
// for 10,000 entries (or the count given), with the file system's existence
// test the program uses:
//
//   same drive      every path on the program's own drive: no path is looked at
//   other drive     every path exists on another drive (a launcher on C:
//                   whose folder is on D:): one look per path, nothing moves
//   moved           every path stored on a letter that is gone, found on the
//                   program's drive (the stick case): two looks per path,
//                   and the list is built again
//
// next to loading the same entries from settings.ini (parseSettings of the
// file's bytes), which every start pays anyway.
//
// Prints "figure<TAB>key<TAB>value<TAB>unit" lines for scripts/bench.sh.
// Usage: drive_follow_bench.exe [COUNT]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalog/catalog.h"
#include "catalog/drive_rebase.h"
#include "catalog/settings.h"
#include "scan/folder_listing.h"
#include "timing.h"

namespace fs = std::filesystem;

namespace {

bool pathExists(const std::wstring& path) { return itemKind(fullExtendedPath(path)) != ItemKind::Missing; }

// The costliest case of the letter rule: every letter may move (a stick with
// no record yet, every other letter taken as absent), so every path is looked at.
const DriveFacts ANY_LETTER{0, true, [](wchar_t) { return DriveState::Absent; }};

// A drive letter that is neither the given one nor a drive of this machine.
wchar_t unusedLetter(wchar_t besides) {
    const DWORD drives = GetLogicalDrives();
    for (wchar_t letter = L'Y'; letter > L'D'; --letter)
        if (letter != towupper(besides) && !(drives & (1u << (letter - L'A')))) return letter;
    return L'Q';
}

// count entries under apps, their paths on the given drive letter.
void fillCatalogue(const fs::path& apps, int count, wchar_t letter) {
    clearCatalogue();
    for (int i = 0; i < count; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"App %05d", i);
        AppEntry entry;
        entry.name = "App " + std::to_string(i);
        entry.path = (apps / name / L"app.exe").native();
        entry.path[0] = letter;
        entry.iconPath = "icons/" + entry.name + ".png";
        appendEntry(std::move(entry));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const fs::path root = fs::temp_directory_path() / L"launcher-drive-bench";
    fs::remove_all(root);
    const fs::path apps = root / L"apps";
    for (int i = 0; i < count; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"App %05d", i);
        fs::create_directories(apps / name);
        CloseHandle(
            CreateFileW((apps / name / L"app.exe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
    const wchar_t drive = apps.native()[0];
    const wchar_t gone = unusedLetter(drive);
    const std::wstring programHere = std::wstring(1, drive) + L":\\Launcher";
    const std::wstring programElsewhere = std::wstring(1, gone) + L":\\Launcher";
    fs::current_path(root);

    fillCatalogue(apps, count, drive);
    appFolder = apps.native();
    saveSettings();
    const double load = bestOf(3, loadSettings);

    const double same = bestOf(3, [&] { moveCatalogueToProgramDrive(programHere, pathExists, ANY_LETTER); });
    const double other = bestOf(3, [&] { moveCatalogueToProgramDrive(programElsewhere, pathExists, ANY_LETTER); });
    double moved = 1e9;
    size_t movedEntries = 0;
    for (int run = 0; run < 3; ++run) {
        fillCatalogue(apps, count, gone);
        moved = std::min(moved, secondsOf([&] { moveCatalogueToProgramDrive(programHere, pathExists, ANY_LETTER); }));
        movedEntries = 0;
        for (const AppEntry& entry : appList) movedEntries += entry.path[0] == drive;
    }

    std::printf("following the drive, %d entries on %lc: (gone letter %lc:)\n", count, drive, gone);
    std::printf("  load settings.ini              %9.2f ms\n", load * 1e3);
    std::printf("  same drive (nothing looked at) %9.2f ms\n", same * 1e3);
    std::printf("  other drive (one look each)    %9.2f ms   (%.1f us per entry)\n", other * 1e3, other * 1e6 / count);
    std::printf("  moved from %lc: (two looks each) %9.2f ms   (%zu of %d moved)\n", gone, moved * 1e3, movedEntries,
                count);
    std::printf("figure\tdrive_follow_%d_load_ms\t%.3f\tms\n", count, load * 1e3);
    std::printf("figure\tdrive_follow_%d_same_ms\t%.3f\tms\n", count, same * 1e3);
    std::printf("figure\tdrive_follow_%d_other_ms\t%.3f\tms\n", count, other * 1e3);
    std::printf("figure\tdrive_follow_%d_moved_ms\t%.3f\tms\n", count, moved * 1e3);
    clearCatalogue();
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);
    return movedEntries == static_cast<size_t>(count) ? 0 : 1;
}
