// What following the chosen folder live costs at 10,000 entries (or the
// counts given), next to what a scan of the whole folder would cost at the
// least (listing both folder levels):
//
//   new subfolder to entry   from making a program folder to its entry in
//                            the catalogue, through the real watch: the
//                            notice, the quiet half second a burst is given,
//                            and the update (median of 5)
//   one subfolder's update   the update alone for one new subfolder (looking
//                            at it, its icon, the sort and the save) and for
//                            one removed (the same without the icon), beside
//                            the save alone, which rewrites every entry
//   an unzip                 a program folder made, then 2,000 files in it
//                            with the program among the last: how many
//                            updates looked at the folder, how many saved
//
// Besides the prose, every headline figure is printed as one line
//   figure<TAB>key<TAB>value<TAB>unit
// for scripts/bench.sh's summary table.
//
// Usage: folder_watch_bench.exe ICON_PROGRAM.exe [COUNT...]
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/settings.h"
#include "common/fs_path.h"
#include "scan/folder_changes.h"
#include "scan/folder_watch.h"
#include "scan/scan_rules.h"
#include "folder_floor.h"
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

// The loop's part of the watch, as main.cpp runs it, until condition holds
// (30 s at most). The time the update calls themselves took is added to
// spent, and the updates that changed the catalogue (each saved once) to
// saves.
bool followUntil(const std::function<bool()>& condition, double* spent = nullptr, int* saves = nullptr) {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (!condition()) {
        if (GetTickCount64() > deadline) return false;
        const double due = secondsToFolderUpdate();
        const DWORD ms = due < 0 ? 1000 : static_cast<DWORD>(due * 1000);
        void* events[MAXIMUM_WAIT_OBJECTS];
        const DWORD count = static_cast<DWORD>(folderWatchEvents(events, MAXIMUM_WAIT_OBJECTS));
        if (count &&
            WaitForMultipleObjects(count, reinterpret_cast<HANDLE*>(events), FALSE, ms) < WAIT_OBJECT_0 + count)
            takeFolderNotices();
        else if (!count)
            Sleep(ms);
        if (secondsToFolderUpdate() == 0) {
            bool changed = false;
            const double took = secondsOf([&] { changed = updateFromFolder(); });
            if (spent) *spent += took;
            if (saves && changed) ++*saves;
        }
    }
    return true;
}

void printFigure(const char* what, int count, const char* unit, double value) {
    std::printf("figure\tfolder_watch_%s_%d_%s\t%.3f\t%s\n", what, count, unit, value, unit);
}

void runSize(const fs::path& root, int count, const fs::path& iconProgram) {
    const fs::path work = root / std::to_wstring(count);
    fs::remove_all(work);
    fs::create_directories(work / L"icons");
    fs::current_path(work);
    const fs::path apps = work / L"apps";
    fs::create_directory(apps);
    clearCatalogue();
    hiddenPaths.clear();
    appFolder = apps.native();
    const double setUp = secondsOf([&] {
        for (int i = 0; i < count; ++i) {
            makeProgram(apps / applicationName(i), iconProgram);
            appendEntry(scannedEntry(applicationName(i), (apps / applicationName(i) / L"program.exe").native()));
        }
        sortCatalogue();
        saveSettings();
    });
    const double save = bestOf(3, saveSettings);
    const double floor = bestOf(3, [&] { listTwoLevels(apps); });
    // The decision alone: which entries a removed subfolder held, found by
    // one pass over the catalogue in memory.
    SubfolderLook removed;
    removed.name = applicationName(count / 2);
    removed.state = SubfolderLook::State::Gone;
    size_t decided = 0;
    const double decide = bestOf(3, [&] { decided = folderChanges(appFolder, {removed}).removed.size(); });

    startFollowingFolder(nullptr);
    std::vector<double> toEntry, adding, removing;
    for (int run = 0; run < 5; ++run) {
        const fs::path folder = apps / (L"New " + std::to_wstring(run));
        const std::wstring program = (folder / L"program.exe").native();
        double spent = 0;
        const double took = secondsOf([&] {
            makeProgram(folder, iconProgram);
            followUntil([&] { return containsPath(program); }, &spent);
        });
        toEntry.push_back(took);
        adding.push_back(spent);
        spent = 0;
        fs::remove_all(folder);
        followUntil([&] { return !containsPath(program); }, &spent);
        removing.push_back(spent);
    }

    const uintptr_t updatesBefore = folderUpdates();
    const fs::path unzipped = apps / L"Unzipped";
    const std::wstring unzippedProgram = (unzipped / L"program.exe").native();
    fs::create_directory(unzipped);
    for (int i = 0; i < 2000; ++i) {
        const fs::path part = unzipped / (L"part" + std::to_wstring(i / 100));
        if (i % 100 == 0) fs::create_directory(part);
        const fs::path file = part / (L"file" + std::to_wstring(i) + L".dat");
        CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        if (i == 1900 && !CreateHardLinkW(unzippedProgram.c_str(), iconProgram.c_str(), nullptr))
            fs::copy_file(iconProgram, unzippedProgram);
    }
    int saves = 0;
    const bool listed = followUntil([&] { return containsPath(unzippedProgram); }, nullptr, &saves);
    followUntil([] { return secondsToFolderUpdate() < 0; }, nullptr, &saves);
    const double unzipUpdates = static_cast<double>(folderUpdates() - updatesBefore);
    const double unzipSaves = saves;
    stopFollowingFolder();

    std::printf("%6d entries (set-up %.1f s):\n", count, setUp);
    std::printf("  new subfolder to its entry  %8.1f ms   (median of 5; 500 ms of it the quiet wait)\n",
                median(toEntry) * 1e3);
    std::printf("  one new subfolder's update  %8.1f ms   one removed: %.1f ms   (medians of 5)\n",
                median(adding) * 1e3, median(removing) * 1e3);
    std::printf("  deciding a removal alone    %8.1f ms   (%zu entry found among %d)\n", decide * 1e3, decided, count);
    std::printf("  saving settings.ini alone   %8.1f ms   listing both folder levels (a scan's floor): %.1f ms\n",
                save * 1e3, floor * 1e3);
    std::printf("  an unzip of 2,000 files     %8.0f update(s), %.0f save(s)%s\n", unzipUpdates, unzipSaves,
                listed ? "" : "; its program was NOT listed");
    printFigure("new_to_entry", count, "ms", median(toEntry) * 1e3);
    printFigure("update_add", count, "ms", median(adding) * 1e3);
    printFigure("update_remove", count, "ms", median(removing) * 1e3);
    printFigure("save", count, "ms", save * 1e3);
    printFigure("decide_remove", count, "ms", decide * 1e3);
    printFigure("scan_floor", count, "ms", floor * 1e3);
    printFigure("unzip_updates", count, "updates", unzipUpdates);
    printFigure("unzip_saves", count, "saves", unzipSaves);
    std::fflush(stdout);

    clearCatalogue();
    fs::current_path(root);
    std::error_code leftOver;
    fs::remove_all(work, leftOver);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: folder_watch_bench ICON_PROGRAM.exe [COUNT...]\n");
        return 2;
    }
    const fs::path iconProgram = fs::absolute(fsPath(argv[1]));
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {10000};
    const fs::path root = fs::temp_directory_path() / L"launcher-watch-bench";
    fs::create_directories(root);
    for (int count : counts) runSize(root, count, iconProgram);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);
    return 0;
}
