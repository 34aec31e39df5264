// What several scanned folders cost at 10,000 entries (or the count given):
// the same entries in three folders beside one folder, measured side by side
// in one run (wall times here swing between runs).
//
//   start's read       settings.ini and the files beside it read (folders.txt
//                      among them), as a start reads them before the tray icon
//   first show         what the first show adds beyond drawing: the catch-up
//                      that looks at every subfolder of every folder once the
//                      first frame is drawn (catchUpWithFolder)
//   keystroke          a new query filtered over every entry (the frame of a
//                      key pays this once; median of 9, alternating queries)
//   Refresh            the scan of every folder, finding nothing new
//
// Besides the prose, every figure is printed as one line
//   figure<TAB>key<TAB>value<TAB>unit
// for scripts/bench.sh's summary table.
//
// Usage: folders_bench.exe ICON_PROGRAM.exe [COUNT]
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/filter.h"
#include "catalog/saves.h"
#include "catalog/scan_folders.h"
#include "catalog/settings.h"
#include "common/fs_path.h"
#include "scan/folder_scan.h"
#include "scan/folder_watch.h"
#include "scan/scan_rules.h"
#include "support/catalog_state.h"
#include "timing.h"

namespace fs = std::filesystem;

namespace {

void makeProgram(const fs::path& folder, const fs::path& iconProgram) {
    fs::create_directory(folder);
    const fs::path program = folder / L"program.exe";
    if (!CreateHardLinkW(program.c_str(), iconProgram.c_str(), nullptr)) fs::copy_file(iconProgram, program);
}

std::wstring applicationName(int i) {
    wchar_t name[32];
    swprintf(name, 32, L"Application %05d", i);
    return name;
}

struct Figures {
    double read = 0, catchUp = 0, key = 0, refresh = 0;
    size_t entries = 0;
};

// count entries spread over `folders` folders, each in a subfolder of its
// own, with a subfolder of one name ("Tools") in every folder.
Figures runLayout(const fs::path& root, int count, int folders, const fs::path& iconProgram) {
    const fs::path work = root / (std::to_wstring(folders) + L"-folders");
    fs::remove_all(work);
    fs::create_directories(work / L"icons");
    fs::current_path(work);
    resetCatalogueState();
    std::vector<fs::path> roots;
    for (int f = 0; f < folders; ++f) {
        roots.push_back(work / (L"Folder " + std::to_wstring(f + 1)));
        fs::create_directory(roots.back());
        addScanFolder(roots.back().native());
    }
    for (int i = 0; i < count; ++i) {
        const fs::path& folder = roots[static_cast<size_t>(i % folders)];
        const std::wstring name = i < folders ? std::wstring(L"Tools") : applicationName(i);
        makeProgram(folder / name, iconProgram);
        const EntryNames names = i < folders ? entryNamesInUse() : EntryNames{};
        appendEntry(scannedEntry(
            name, (folder / name / L"program.exe").native(),
            i < folders ? distinctEntryName(names, name, folder.native()) : std::string(name.begin(), name.end())));
    }
    sortCatalogue();
    saveChanges();

    Figures figures;
    figures.read = bestOf(3, [] {
        resetCatalogueState();
        loadSettings();
        loadSideFiles();
    });
    figures.entries = appList.size();
    startFollowingFolder(nullptr);
    figures.catchUp = bestOf(3, [] { catchUpWithFolder(); });
    std::vector<double> keys;
    const char* queries[] = {"app", "tools", "appl", "00"};
    for (int run = 0; run < 9; ++run) {
        const char* query = queries[run % 4];
        keys.push_back(secondsOf([&] { searchCatalogue(query, false); }));
    }
    figures.key = median(keys);
    figures.refresh = bestOf(3, [] { rescanFolder(); });
    stopFollowingFolder();
    resetCatalogueState();
    fs::current_path(root);
    std::error_code leftOver;
    fs::remove_all(work, leftOver);
    return figures;
}

void printFigure(const char* what, int count, int folders, const char* unit, double value) {
    std::printf("figure\tfolders_%s_%d_in_%d_%s\t%.3f\t%s\n", what, count, folders, unit, value, unit);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: folders_bench ICON_PROGRAM.exe [COUNT]\n");
        return 2;
    }
    const fs::path iconProgram = fs::absolute(fsPath(argv[1]));
    const int count = argc > 2 ? std::atoi(argv[2]) : 10000;
    const fs::path root = fs::temp_directory_path() / L"launcher-folders-bench";
    fs::create_directories(root);
    const Figures one = runLayout(root, count, 1, iconProgram);
    const Figures three = runLayout(root, count, 3, iconProgram);
    std::printf("%d entries             one folder     three folders\n", count);
    std::printf("  listed after a read  %9zu      %9zu\n", one.entries, three.entries);
    std::printf("  start's read         %9.1f ms   %9.1f ms\n", one.read * 1e3, three.read * 1e3);
    std::printf("  first show catch-up  %9.1f ms   %9.1f ms\n", one.catchUp * 1e3, three.catchUp * 1e3);
    std::printf("  keystroke (filter)   %9.2f ms   %9.2f ms\n", one.key * 1e3, three.key * 1e3);
    std::printf("  Refresh              %9.1f ms   %9.1f ms\n", one.refresh * 1e3, three.refresh * 1e3);
    for (const auto& [folders, f] : {std::pair<int, Figures>{1, one}, std::pair<int, Figures>{3, three}}) {
        printFigure("read", count, folders, "ms", f.read * 1e3);
        printFigure("catch_up", count, folders, "ms", f.catchUp * 1e3);
        printFigure("key", count, folders, "ms", f.key * 1e3);
        printFigure("refresh", count, folders, "ms", f.refresh * 1e3);
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);
    return 0;
}
