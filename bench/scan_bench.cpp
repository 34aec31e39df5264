// How long the folder scan and the settings load take for 1,000 and 10,000
// application folders, each next to the least the same work can cost:
//
//   scan floor   listing both folder levels (the applications folder and
//                each subfolder up to its first ".exe")
//   load floor   reading settings.ini
//
// Neither decodes an icon (the window decodes an icon when its row is drawn);
// decoding every cached PNG is printed beside them as what that saves, and
// reading every new program's version resource (its names for the search),
// which the scan does, as what that adds.
//
// Every subfolder holds a hard link to one small program with an icon, so the
// uncached scan extracts a real icon for each. Its time per program and the
// peak working set show whether the icon step keeps anything per program
// (the shell's icon call did: it slowed down as it went and failed past about
// 8,000 programs under Wine). Last, the icon step and the shell's icon call
// take turns on 100 programs, for a before-and-after under the same load.
//
// Besides the prose, every headline figure is printed as one line
//   figure<TAB>key<TAB>value<TAB>unit
// for scripts/bench.sh's summary table (keys: see printFigure calls).
//
// Usage: scan_bench.exe ICON_PROGRAM.exe [COUNT...]   (needs a display)
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "scan/folder_scan.h"
#include "scan/icon_cache.h"
#include "scan/version_names.h"
#include "catalog/catalog.h"
#include "catalog/settings.h"
#include "common/file_io.h"
#include "common/fs_path.h"
#include "stb_image.h"
#include "support/gl_context.h"
#include "folder_floor.h"
#include "timing.h"

namespace fs = std::filesystem;

namespace {

void makeApplications(const fs::path& apps, int count, const fs::path& iconProgram) {
    fs::create_directories(apps);
    for (int i = 0; i < count; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"Application %05d", i);
        const fs::path folder = apps / name;
        fs::create_directory(folder);
        fs::path readme = folder / L"readme.txt";
        CloseHandle(CreateFileW(readme.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        fs::path program = folder / L"program.exe";
        if (!CreateHardLinkW(program.c_str(), iconProgram.c_str(), nullptr)) fs::copy_file(iconProgram, program);
    }
}

size_t decodeCachedIcons() {
    size_t decoded = 0;
    for (const fs::directory_entry& item : fs::directory_iterator(L"icons")) {
        std::string bytes;
        if (!readFile(item.path().u8string(), bytes)) continue;
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                      static_cast<int>(bytes.size()), &width, &height, &channels, 4);
        if (pixels) ++decoded;
        stbi_image_free(pixels);
    }
    return decoded;
}

PROCESS_MEMORY_COUNTERS memoryCounters() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

double peakMegabytes() { return memoryCounters().PeakWorkingSetSize / (1024.0 * 1024.0); }
double workingSetMegabytes() { return memoryCounters().WorkingSetSize / (1024.0 * 1024.0); }

void printFigure(const char* what, int count, const char* measure, double value, const char* unit) {
    std::printf("figure\t%s_%d_%s\t%.3f\t%s\n", what, count, measure, value, unit);
}

void runSize(const fs::path& root, int count, const fs::path& iconProgram) {
    const fs::path work = root / std::to_wstring(count);
    fs::remove_all(work);
    fs::create_directories(work);
    fs::current_path(work);
    const fs::path apps = work / L"apps";
    const double setUp = secondsOf([&] { makeApplications(apps, count, iconProgram); });

    clearCatalogue();
    hiddenPaths.clear();
    appFolder = apps.native();

    const double workingSetBefore = workingSetMegabytes();
    const double uncached = secondsOf(rescanFolder);
    const double uncachedPeak = peakMegabytes();
    const double uncachedGrowth = workingSetMegabytes() - workingSetBefore;
    const size_t listed = appList.size();
    const double cached = bestOf(3, [] {
        clearCatalogue();
        rescanFolder();
    });
    // What the scans above spent reading the version resources of the new
    // entries (scan/version_names.h), measured apart: every listed program
    // read again (these copies have none, so it is the cost of looking),
    // and as many reads of a program that names itself.
    std::vector<std::wstring> programs;
    for (const AppEntry& entry : appList) programs.push_back(entry.path);
    const double versionLook = bestOf(3, [&] {
        std::string description, product;
        for (const std::wstring& path : programs) readVersionNames(path, description, product);
    });
    const std::wstring named = (iconProgram.parent_path() / L"version_probe.exe").native();
    const double versionNamed = fs::exists(named) ? bestOf(3,
                                                           [&] {
                                                               std::string description, product;
                                                               for (size_t i = 0; i < programs.size(); ++i)
                                                                   readVersionNames(named, description, product);
                                                           })
                                                  : 0.0;
    size_t floorCount = 0, decodedCount = 0;
    const double scanFloor = bestOf(3, [&] { floorCount = listTwoLevels(apps); });
    const double decodeFloor = bestOf(3, [&] { decodedCount = decodeCachedIcons(); });
    const double load = bestOf(3, loadSettings);
    const size_t loaded = appList.size();
    std::string settingsBytes;
    const double readFloor = bestOf(3, [&] { readFile(SETTINGS_FILE, settingsBytes); });

    std::printf("%6d folders (set-up %.1f s): %zu listed, %zu loaded, %zu found by the floor, %zu icons decoded\n",
                count, setUp, listed, loaded, floorCount, decodedCount);
    std::printf("  scan, icons not cached  %9.1f ms   (%.2f ms per folder; working set %+.1f MB, peak %.1f MB)\n",
                uncached * 1e3, uncached * 1e3 / count, uncachedGrowth, uncachedPeak);
    std::printf("  scan, icons cached      %9.1f ms   floor: listing %.1f ms   (%.2f x)\n", cached * 1e3,
                scanFloor * 1e3, cached / scanFloor);
    std::printf("  load settings.ini       %9.1f ms   floor: reading %.1f ms (%zu bytes)   (%.2f x)\n", load * 1e3,
                readFloor * 1e3, settingsBytes.size(), load / readFloor);
    std::printf("  decoding every PNG      %9.1f ms   (left to the rows as they are drawn)\n", decodeFloor * 1e3);
    std::printf("  version names, in scan  %9.1f ms   (%.3f ms per program; %.3f ms each for one that has them)\n",
                versionLook * 1e3, versionLook * 1e3 / count, versionNamed * 1e3 / count);
    std::printf("  peak working set so far %.1f MB\n", peakMegabytes());
    printFigure("scan_uncached", count, "ms_per_program", uncached * 1e3 / count, "ms");
    printFigure("scan_uncached", count, "peak_mb", uncachedPeak, "MB");
    printFigure("scan_cached", count, "ms", cached * 1e3, "ms");
    printFigure("scan_listing_floor", count, "ms", scanFloor * 1e3, "ms");
    printFigure("settings_read", count, "ms", readFloor * 1e3, "ms");
    printFigure("settings_load", count, "ms", load * 1e3, "ms");
    printFigure("version_names", count, "ms_per_program", versionLook * 1e3 / count, "ms");
    printFigure("version_names_named", count, "ms_per_program", versionNamed * 1e3 / count, "ms");
    std::fflush(stdout);

    clearCatalogue();
    fs::current_path(root);
    std::error_code leftOver;  // a file still held open only stays behind
    fs::remove_all(work, leftOver);
}

// The icon step next to the shell's icon call that it replaced, on distinct
// copies of the icon program, taking turns so that both see the same load
// (wall times on a shared machine swing several-fold between runs). Run last:
// the shell keeps every icon it hands out.
void compareWithShell(const fs::path& root, const fs::path& iconProgram, int count) {
    const fs::path work = root / L"side-by-side";
    fs::remove_all(work);
    fs::create_directories(work / L"icons");
    fs::current_path(work);
    auto copy = [&](int i) {
        const fs::path program = work / (L"program " + std::to_wstring(i) + L".exe");
        if (!CreateHardLinkW(program.c_str(), iconProgram.c_str(), nullptr)) fs::copy_file(iconProgram, program);
        return program.native();
    };
    double extracting = 0, shell = 0;
    for (int i = 0; i < count; ++i) {
        const std::wstring mine = copy(2 * i), theirs = copy(2 * i + 1);
        extracting += secondsOf([&] { extractIcon(mine, "icons/" + std::to_string(i) + ".png"); });
        shell += secondsOf([&] {
            SHFILEINFOW info{};
            if (SHGetFileInfoW(theirs.c_str(), 0, &info, sizeof info, SHGFI_ICON) && info.hIcon)
                DestroyIcon(info.hIcon);
        });
    }
    std::printf(
        "side by side over %d programs: extractIcon %.2f ms per program (PNG written), "
        "the shell's icon call alone %.2f ms\n",
        count, extracting * 1e3 / count, shell * 1e3 / count);
    fs::current_path(root);
    fs::remove_all(work);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: scan_bench ICON_PROGRAM.exe [COUNT...]\n");
        return 2;
    }
    const fs::path iconProgram = fs::absolute(fsPath(argv[1]));
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {1000, 4000, 10000};

    requireGlContext();
    const fs::path root = fs::temp_directory_path() / L"launcher-bench";
    fs::create_directories(root);
    for (int count : counts) runSize(root, count, iconProgram);
    std::printf("peak working set: %.1f MB\n", peakMegabytes());
    compareWithShell(root, iconProgram, 100);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(root);
    return 0;
}
