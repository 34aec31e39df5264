// How long the real program takes from its start to its tray icon, with a
// stored catalogue of 1, 1,000 and 10,000 entries whose icons are cached,
// next to what loading that catalogue costs inside one process:
//
//   read         reading settings.ini, nothing else
//   read+parse   loadSettings: reading and parsing the file into the
//                catalogue (no icon is decoded: that waits for a row to be
//                drawn), best of three; the floor of start-up
//   to tray      CreateProcess of TrayLauncher.exe until Windows answers for
//                its tray icon (best of three starts)
//   over 1st     to tray minus to tray of the first count (one entry): what
//                the catalogue's size adds to start-up, without the cost of
//                starting a process (large under Wine)
//   peak         the program's peak working set once its icon is there
//                (the largest of the three starts)
//
// Each catalogue lives in a program folder of its own (a copy of the ready-to-
// run folder), whose scanned folder exists, so start-up asks nothing and scans
// nothing.
//
// Usage: startup_bench.exe TrayLauncher.exe ICON_PROGRAM.exe [COUNT...]
//        (needs a display)
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/language.h"
#include "catalog/settings.h"
#include "common/file_io.h"
#include "common/text.h"
#include "scan/icon_cache.h"
#include "support/catalog_state.h"
#include "support/gl_context.h"
#include "launcher_fixture.h"
#include "timing.h"

namespace fs = std::filesystem;

namespace {

struct Start {
    double seconds = -1;  // negative when it never showed its icon
    double peakMegabytes = 0;
};

// Seconds from CreateProcess until the program's tray icon exists, and the
// memory it took; the program is ended afterwards.
Start startToTray(const fs::path& exe) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + exe.native() + L"\"";
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, exe.parent_path().c_str(),
                        &startup, &process))
        return Start();
    Start result;
    for (;;) {
        HWND window = trayWindow(process.dwProcessId);
        if (window && hasTrayIcon(window)) {
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            PROCESS_MEMORY_COUNTERS counters{};
            if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters))
                result.peakMegabytes = counters.PeakWorkingSetSize / (1024.0 * 1024.0);
            break;
        }
        // Polling gently: every look is a round trip to the system (Wine's
        // server), which the starting program needs as well.
        if (WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(120)) break;
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench TrayLauncher.exe ICON_PROGRAM.exe [COUNT...]\n");
        return 2;
    }
    const fs::path launcher = fs::absolute(fs::path(utf8ToWide(argv[1])));
    const fs::path iconProgram = fs::absolute(fs::path(utf8ToWide(argv[2])));
    std::vector<int> counts;
    for (int i = 3; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {1, 1000, 10000};
    requireGlContext();
    const fs::path base = fs::temp_directory_path() / L"startup_bench";

    std::printf("%8s %10s %12s %12s %14s %12s %12s %10s\n", "entries", "read", "read+parse", "to tray", "/ read+parse",
                "over 1st", "/ read+parse", "peak");
    std::string figures;
    double firstToTray = -1;
    for (int count : counts) {
        const fs::path folder = base / std::to_wstring(count);
        makeProgramFolder(folder, launcher, iconProgram, count);
        std::string bytes;
        const double read = bestOf(3, [&] { readFile(SETTINGS_FILE, bytes); });
        const double parse = bestOf(3, loadSettings);
        if (appList.size() != static_cast<size_t>(count)) std::fprintf(stderr, "loaded %zu entries\n", appList.size());
        clearCatalogue();
        double toTray = 1e9, peak = 0;
        for (int run = 0; run < 3; ++run) {
            const Start started = startToTray(folder / launcher.filename());
            if (started.seconds >= 0) toTray = std::min(toTray, started.seconds);
            peak = std::max(peak, started.peakMegabytes);
        }
        if (firstToTray < 0) firstToTray = toTray;
        const double over = toTray - firstToTray;
        std::printf("%8d %7.1f ms %9.1f ms %9.1f ms %13.2fx %9.1f ms %11.2fx %7.1f MB\n", count, read * 1e3,
                    parse * 1e3, toTray * 1e3, toTray / parse, over * 1e3, over / parse, peak);
        char lines[256];
        std::snprintf(lines, sizeof lines,
                      "figure\tstartup_read_parse_%d_ms\t%.2f\tms\nfigure\tstartup_to_tray_%d_ms\t%.1f\tms\n"
                      "figure\tstartup_peak_%d_mb\t%.1f\tMB\n",
                      count, parse * 1e3, count, toTray * 1e3, count, peak);
        figures += lines;
        std::fflush(stdout);
        fs::current_path(base);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::printf("%s", figures.c_str());
    return 0;
}
