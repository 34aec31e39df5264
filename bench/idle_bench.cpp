// What the real program costs while nobody uses it: the CPU time (user and
// kernel, all its threads) it takes over a stretch of seconds while it waits
// in the tray with its window hidden, and again with its window open and
// untouched.
//
//   hidden    after its tray icon exists and it has settled
//   visible   after a second start's "show" request opened the window and the
//             first frames (icon decoding) are done
//
// Beside the program itself: Wine's server (every message the program looks
// for is a round trip to it) and the X server (every frame presented is an
// image sent to it), which stand in for work the Windows kernel and desktop
// compositor would do. Figures are percent of one core.
//
// Wine answers GetProcessTimes for another process with zeros, so the times
// are the Unix processes' own, read from /proc (Z:\proc under Wine): the
// program is found by its command line, Wine's server by the WINEPREFIX in
// its environment, the X server by the display in its command line. The program runs from a folder of its own
// with a stored catalogue of a few dozen entries whose icons are cached and
// whose scanned folder exists, so it asks nothing and scans nothing.
//
// Usage: idle_bench.exe TrayLauncher.exe ICON_PROGRAM.exe [SECONDS]
//        (needs a display; SECONDS is each stretch, 60 by default)
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/settings.h"
#include "common/text.h"
#include "scan/icon_cache.h"
#include "support/catalog_state.h"
#include "launcher_fixture.h"
#include "unix_process.h"

namespace fs = std::filesystem;

namespace {

constexpr int ENTRIES = 40;
constexpr DWORD SETTLE_MS = 3000;

struct Watched {
    const char* key;
    const char* label;
    int pid;
};

// Percent of one core each process used over the next `seconds` (negative
// for one that was not found).
std::vector<double> cpuPercentOver(HANDLE launcher, const std::vector<Watched>& watched, double seconds) {
    std::vector<double> before;
    for (const Watched& w : watched) before.push_back(unixCpuSeconds(w.pid));
    const auto start = std::chrono::steady_clock::now();
    WaitForSingleObject(launcher, static_cast<DWORD>(seconds * 1000));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<double> percent;
    for (size_t i = 0; i < watched.size(); ++i) {
        const double after = unixCpuSeconds(watched[i].pid);
        percent.push_back(before[i] < 0 || after < 0 ? -1 : 100.0 * (after - before[i]) / wall);
    }
    return percent;
}

void printFigures(const char* state, const std::vector<Watched>& watched, const std::vector<double>& percent) {
    for (size_t i = 0; i < watched.size(); ++i) {
        if (percent[i] < 0) {
            std::printf("  %-8s %-22s not found\n", state, watched[i].label);
            continue;
        }
        std::printf("  %-8s %-22s %7.2f %%\n", state, watched[i].label, percent[i]);
    }
    for (size_t i = 0; i < watched.size(); ++i)
        if (percent[i] >= 0)
            std::printf("figure\tidle_%s_%s_cpu_percent\t%.2f\t%%\n", state, watched[i].key, percent[i]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: idle_bench TrayLauncher.exe ICON_PROGRAM.exe [SECONDS]\n");
        return 2;
    }
    const fs::path launcher = fs::absolute(fs::path(utf8ToWide(argv[1])));
    const fs::path iconProgram = fs::absolute(fs::path(utf8ToWide(argv[2])));
    const double seconds = argc > 3 ? std::atof(argv[3]) : 60.0;
    const fs::path base = fs::temp_directory_path() / L"idle_bench";
    makeProgramFolder(base, launcher, iconProgram, ENTRIES);

    const fs::path exe = base / launcher.filename();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + exe.native() + L"\"";
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, base.c_str(), &startup,
                        &process)) {
        std::fprintf(stderr, "cannot start the launcher\n");
        return 1;
    }
    HWND window = nullptr;
    const bool inTray =
        waitFor(process.hProcess, [&] { return (window = trayWindow(process.dwProcessId)) && hasTrayIcon(window); });
    int status = 1;
    if (!inTray) {
        std::fprintf(stderr, "the launcher showed no tray icon\n");
    } else {
        const std::string display = environmentVariable("DISPLAY");
        const std::string prefix = "WINEPREFIX=" + environmentVariable("WINEPREFIX");
        const std::string launcherPath = lowered((base / launcher.filename()).u8string());
        const std::vector<Watched> watched = {
            {"launcher", "the launcher", findUnixProcess([&](int pid) {
                 const std::vector<std::string> args = commandLineOf(pid);
                 return !args.empty() && lowered(args[0]) == launcherPath;
             })},
            {"wineserver", "Wine's server", findUnixProcess([&](int pid) {
                 const std::vector<std::string> args = commandLineOf(pid);
                 if (args.empty() || baseName(args[0]).rfind("wineserver", 0) != 0) return false;
                 const std::string environment = readProcFile(procPath(pid, L"environ"));
                 return environment.find(std::string("\0", 1) + prefix + std::string("\0", 1)) != std::string::npos ||
                        environment.rfind(prefix + std::string("\0", 1), 0) == 0;
             })},
            {"xserver", "the X server", findUnixProcess([&](int pid) {
                 const std::vector<std::string> args = commandLineOf(pid);
                 if (args.empty() || display.empty()) return false;
                 const std::string name = baseName(args[0]);
                 if (name != "Xvfb" && name != "Xorg" && name != "X") return false;
                 for (const std::string& arg : args)
                     if (arg == display) return true;
                 return false;
             })},
        };
        Sleep(SETTLE_MS);
        const std::vector<double> hidden = cpuPercentOver(process.hProcess, watched, seconds);

        // What a second start of the program sends.
        PostMessageW(window, RegisterWindowMessageW(L"TrayLauncher.ShowWindow"), 0, 0);
        if (!waitFor(process.hProcess, [&] {
                HWND shown = launcherWindow(process.dwProcessId);
                return shown && IsWindowVisible(shown);
            })) {
            std::fprintf(stderr, "the window did not open\n");
        } else {
            Sleep(SETTLE_MS);
            const std::vector<double> visible = cpuPercentOver(process.hProcess, watched, seconds);
            std::printf("CPU at rest over %.0f s each, percent of one core (%d entries):\n", seconds, ENTRIES);
            printFigures("hidden", watched, hidden);
            printFigures("visible", watched, visible);
            status = 0;
        }
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(base, ignored);
    return status;
}
