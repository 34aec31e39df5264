// What the real program holds at rest, and what a show costs when its window
// was kept and when it was made anew, side by side with Wine's notepad.exe (a
// plain Win32 window: the floor for a program with a window under Wine).
//
// For 1,000 and 10,000 stored entries (every icon cached, so nothing is
// scanned or extracted) the program is started with "ReleaseAfter=2" in its
// settings, and then, in this order:
//
//   hidden at start       resident memory once its tray icon is there and it
//                         has settled (the window was never made)
//   first show            time from the show request to the first frame
//   shown at start        resident memory with the first screen drawn
//   shown, scrolled       resident memory after Page Down through the whole
//                         list (every row drawn once)
//   released              resident memory once the window, hidden, was
//                         released (two seconds later) and it has settled
//   cold show             show request to first frame after a release
//                         (median of three)
//   warm show             show request to first frame while the window is
//                         kept (median of five)
//
// Before them, the floor of a show with the same renderer: bare_window.exe
// beside this program, started with --on-request (and "direct3d" unless
// OpenGL is asked for), shown once (its first frame: GLFW initialised, the
// window and its context or device made, shown and presented) and then
// closed and shown again three times (made anew, GLFW kept, as the
// launcher's cold show), timed the same way; its figures carry TAG too.
//
// With --renderer=NAME before the counts, the program's settings ask for
// that renderer (their Renderer= line: Direct3D11, OpenGL, OpenGL3, OpenGL2;
// by default the program chooses, Direct3D 11 first), and the renderer that
// drew is printed after the first show. With --tag=TAG, every figure's key
// has TAG before its unit: scripts/bench.sh runs it once more with OpenGL
// asked for, tagged "_gl3", and once more for 1,000 entries with Mesa told
// to offer OpenGL 2.1 (GLSL 1.20) as an old or basic driver does, so that
// the window is drawn with the UI library's OpenGL 2 renderer
// (ui/renderer_choice.h), tagged "_gl2". Mesa reads the variables from the
// Unix environment the program was started with: set from inside Wine
// (SetEnvironmentVariable), they do not reach a program started from there.
//
// "First frame": the window is visible and the program has drawn and
// presented the frame that shows it (see timedShow). Resident memory is the
// Unix process's VmRSS (unix_process.h).
//
// With --records every entry also has a record in programs.txt, as a list
// kept by this version has (its executable's two names read, version=read),
// and the figures' keys end with "_records" (after TAG, if any).
//
// Usage: rest_bench.exe TrayLauncher.exe ICON_PROGRAM.exe [--renderer=NAME] [--tag=TAG] [--records] [COUNT...]
//        (the bare window is measured in every run without --records when
//        bare_window.exe lies beside rest_bench.exe)
//        (needs a display with a window manager, as a desktop has: without
//        one, Wine waits up to two seconds in every hide for the unmapping
//        to be confirmed, and a show asked for meanwhile waits with it; the
//        counts are 1000 and 10000 unless given)
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/release_setting.h"
#include "catalog/renderer_setting.h"
#include "catalog/settings.h"
#include "common/text.h"
#include "launcher_fixture.h"
#include "timing.h"
#include "desktop/tray.h"
#include "unix_process.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr DWORD SETTLE_MS = 3000;
constexpr int RELEASE_SECONDS = 2;

DWORD launcherProcessId = 0;
bool withRecords = false;  // --records

// Handles this thread's messages (the WinEvents come as messages) until
// `ready` holds; false after two minutes or when the process ended.
template <typename Ready>
bool pumpUntil(HANDLE process, Ready ready) {
    const auto start = Clock::now();
    while (!ready()) {
        MsgWaitForMultipleObjects(1, &process, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return false;
        if (Clock::now() - start > std::chrono::seconds(120)) return false;
    }
    return true;
}

void settle(HANDLE process, DWORD ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    pumpUntil(process, [&] { return Clock::now() >= until; });
}

// Whether the program's thread has come round its loop once since: it
// handles messages sent to it only between frames.
bool answers(HWND window) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored) != 0;
}

// Milliseconds from a show request to the first frame; negative on failure.
// The frame is built in the loop's turn that shows the window, after the
// messages waiting then; so once the window is visible, the second of two
// messages sent one after the other is answered after that frame, and after
// whatever else that turn of the loop does.
template <typename FindWindow>
double timedShow(HANDLE process, HWND requests, const wchar_t* request, FindWindow findWindow) {
    const auto start = Clock::now();
    PostMessageW(requests, RegisterWindowMessageW(request), 0, 0);
    HWND window = nullptr;
    const bool shown = pumpUntil(process, [&] {
        window = findWindow();
        return window && IsWindowVisible(window);
    });
    if (!shown || !answers(window) || !answers(window)) {
        std::fprintf(stderr, "the window did not show\n");
        return -1;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double timedShow(HANDLE process, HWND tray) {
    return timedShow(process, tray, SHOW_REQUEST_MESSAGE, [] { return launcherWindow(launcherProcessId); });
}

// Closes the window as its close button does and waits until it is hidden.
bool hide(HANDLE process) {
    HWND window = launcherWindow(launcherProcessId);
    if (!window) return false;
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // as the frame's close button
    return pumpUntil(process, [&] { return !IsWindowVisible(window); });
}

// Page Down through the whole list: the keys are queued at once and the UI
// library takes one per frame; done when the program has been idle for a
// second (less than 5 % of a core in each half: the caret's blink costs
// Wine's Direct3D, which draws through OpenGL, a few milliseconds a frame, so
// its CPU time never stands quite still).
bool scrollThrough(HANDLE process, int pid, int entries) {
    HWND window = launcherWindow(launcherProcessId);
    if (!window) return false;
    const UINT scan = MapVirtualKeyW(VK_NEXT, MAPVK_VK_TO_VSC);
    const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16) | (1 << 24);
    const LPARAM up = down | (static_cast<LPARAM>(1) << 30) | (static_cast<LPARAM>(1) << 31);
    for (int i = 0; i < entries / 10 + 20; ++i) {  // a page holds ten rows or more
        PostMessageW(window, WM_KEYDOWN, VK_NEXT, down);
        PostMessageW(window, WM_KEYUP, VK_NEXT, up);
    }
    double before = unixCpuSeconds(pid);
    for (int quiet = 0; quiet < 2;) {
        settle(process, 500);
        const double now = unixCpuSeconds(pid);
        quiet = now - before < 0.025 ? quiet + 1 : 0;
        before = now;
        if (now < 0) return false;
    }
    return true;
}

void figure(const std::string& key, double value, const char* unit) {
    if (value >= 0) std::printf("figure\t%s\t%.1f\t%s\n", key.c_str(), value, unit);
}

// Wine's notepad.exe with its window up: resident memory once settled.
double notepadMegabytes() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    wchar_t commandLine[] = L"notepad.exe";
    if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    WaitForInputIdle(process.hProcess, 30000);
    settle(process.hProcess, SETTLE_MS);
    wchar_t system[MAX_PATH] = L"";
    GetSystemDirectoryW(system, MAX_PATH);
    int pid = findWineProcess(std::wstring(system) + L"\\notepad.exe");
    if (pid == 0)
        pid = findUnixProcess([](int candidate) {
            const std::vector<std::string> args = commandLineOf(candidate);
            return !args.empty() && lowered(baseName(args[0])) == "notepad.exe";
        });
    const double megabytes = unixResidentMegabytes(pid);
    figure("rest_notepad_anon_mb", unixResidentMegabytes(pid, "RssAnon"), "MB");
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return megabytes;
}

// The bare window's first show and the median of three shows of a window made
// anew, in milliseconds (negative when it went wrong).
void measureBareWindow(const fs::path& bareWindow, bool direct3d, const std::string& tag) {
    std::wstring commandLine = L"\"" + bareWindow.native() + L"\" --on-request" + (direct3d ? L" direct3d" : L"");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "bare_window.exe did not start\n");
        return;
    }
    const DWORD id = process.dwProcessId;
    auto ownWindow = [id](const wchar_t* className, const wchar_t* title) {
        HWND found = FindWindowW(className, title);
        DWORD owner = 0;
        if (found) GetWindowThreadProcessId(found, &owner);
        return owner == id ? found : nullptr;
    };
    auto bare = [&] { return ownWindow(nullptr, L"Bare Window"); };
    HWND requests = nullptr;
    double first = -1;
    std::vector<double> cold;
    if (pumpUntil(process.hProcess,
                  [&] { return (requests = ownWindow(L"BareWindowRequests", nullptr)) != nullptr; })) {
        settle(process.hProcess, SETTLE_MS);
        first = timedShow(process.hProcess, requests, L"BareWindowShow", bare);
        for (int run = 0; first >= 0 && run < 3; ++run) {
            HWND window = bare();
            PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            if (!pumpUntil(process.hProcess, [&] { return bare() == nullptr; })) break;
            settle(process.hProcess, 500);
            cold.push_back(timedShow(process.hProcess, requests, L"BareWindowShow", bare));
        }
    }
    std::printf("bare %s window%s: first show %.1f ms, made anew %.1f ms\n", direct3d ? "Direct3D 11" : "OpenGL",
                tag.c_str(), first, cold.empty() ? -1.0 : median(cold));
    figure("show_first_bare" + tag + "_ms", first, "ms");
    if (cold.size() == 3) figure("show_cold_bare" + tag + "_ms", median(cold), "ms");
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The renderer that draws the program's window (RENDERER_MESSAGE, tray.h).
std::string drawnBy(HWND tray) {
    DWORD_PTR drawing = 0;
    if (!SendMessageTimeoutW(tray, RegisterWindowMessageW(RENDERER_MESSAGE), RENDERER_DRAWING, 0, SMTO_NORMAL, 20000,
                             &drawing))
        return "?";
    const char* names[] = {"none", "OpenGL 2", "OpenGL 3", "Direct3D 11"};
    return drawing < 4 ? names[drawing] : "?";
}

// One run of the program with `count` entries; false when it went wrong.
// `tag` ends the figures' names before their unit.
bool measure(const fs::path& base, const fs::path& launcher, const fs::path& iconProgram, int count,
             const std::string& tag, const std::string& renderer) {
    const fs::path folder = base / (std::to_wstring(count) + utf8ToWide(tag));
    makeProgramFolder(folder, launcher, iconProgram, count);
    loadSettings();
    if (withRecords) {
        std::string records;
        for (const AppEntry& entry : appList)
            records += wideToUtf8(entry.path) + "\tdescription=" + entry.name + " editor\tproduct=" + entry.name +
                       " suite\tversion=read\r\n";
        std::FILE* file = std::fopen("programs.txt", "wb");
        if (!file || std::fwrite(records.data(), 1, records.size(), file) != records.size()) return false;
        std::fclose(file);
    }
    releaseSettingText = std::to_string(RELEASE_SECONDS);
    if (!renderer.empty()) rendererSettingText = renderer;
    saveSettings();
    clearCatalogue();

    const fs::path exe = folder / launcher.filename();
    // Started as the shell starts a program (at logon, or from Explorer).
    SHELLEXECUTEINFOW start{};
    start.cbSize = sizeof start;
    start.fMask = SEE_MASK_NOCLOSEPROCESS;
    start.lpVerb = L"open";
    start.lpFile = exe.c_str();
    start.lpDirectory = folder.c_str();
    start.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&start) || !start.hProcess) return false;
    PROCESS_INFORMATION process{};
    process.hProcess = start.hProcess;
    process.dwProcessId = GetProcessId(start.hProcess);
    launcherProcessId = process.dwProcessId;
    HWND tray = nullptr;
    bool ok = waitFor(process.hProcess, [&] { return (tray = trayWindow(process.dwProcessId)) && hasTrayIcon(tray); });
    const int pid = ok ? findWineProcess(exe) : 0;
    const std::string n = std::to_string(count) + tag;
    if (ok && pid != 0) {
        settle(process.hProcess, SETTLE_MS);
        const double hiddenAtStart = unixResidentMegabytes(pid);
        figure("rest_hidden_start_anon_" + n + "_mb", unixResidentMegabytes(pid, "RssAnon"), "MB");
        const double firstShow = timedShow(process.hProcess, tray);
        std::printf("%d entries%s: drawn by %s\n", count, tag.c_str(), drawnBy(tray).c_str());
        settle(process.hProcess, SETTLE_MS);
        const double shownAtStart = unixResidentMegabytes(pid);
        ok = scrollThrough(process.hProcess, pid, count);
        const double scrolled = unixResidentMegabytes(pid);
        std::vector<double> cold, warm;
        for (int run = 0; ok && run < 3; ++run) {
            ok = hide(process.hProcess) &&
                 pumpUntil(process.hProcess, [&] { return launcherWindow(process.dwProcessId) == nullptr; });
            settle(process.hProcess, SETTLE_MS);
            if (run == 0) {
                figure("rest_released_" + n + "_mb", unixResidentMegabytes(pid), "MB");
                figure("rest_released_anon_" + n + "_mb", unixResidentMegabytes(pid, "RssAnon"), "MB");
            }
            if (!ok) std::fprintf(stderr, "%d entries: the window was not released\n", count);
            if (ok) cold.push_back(timedShow(process.hProcess, tray));
        }
        for (int run = 0; ok && run < 5; ++run) {
            ok = hide(process.hProcess);
            if (!ok) std::fprintf(stderr, "%d entries: the window did not hide\n", count);
            settle(process.hProcess, 300);  // well within the two seconds it is kept
            if (ok) warm.push_back(timedShow(process.hProcess, tray));
            if (ok && launcherWindow(process.dwProcessId) == nullptr)
                std::fprintf(stderr, "%d entries: released before the warm show\n", count);
        }
        std::printf("%d entries%s: hidden at start %.1f MB, shown %.1f MB, scrolled through %.1f MB\n", count,
                    tag.c_str(), hiddenAtStart, shownAtStart, scrolled);
        std::printf("%d entries%s: first show %.1f ms, cold show %.1f ms, warm show %.1f ms\n", count, tag.c_str(),
                    firstShow, median(cold), median(warm));
        figure("rest_hidden_start_" + n + "_mb", hiddenAtStart, "MB");
        figure("rest_shown_start_" + n + "_mb", shownAtStart, "MB");
        figure("rest_scrolled_" + n + "_mb", scrolled, "MB");
        figure("show_first_" + n + "_ms", firstShow, "ms");
        figure("show_cold_" + n + "_ms", median(cold), "ms");
        figure("show_warm_" + n + "_ms", median(warm), "ms");
    } else {
        ok = false;
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hProcess);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: rest_bench TrayLauncher.exe ICON_PROGRAM.exe [--renderer=NAME] [--tag=TAG] [--records] "
                     "[COUNT...]\n");
        return 2;
    }
    const fs::path launcher = fs::absolute(fs::path(utf8ToWide(argv[1])));
    const fs::path iconProgram = fs::absolute(fs::path(utf8ToWide(argv[2])));
    const fs::path base = fs::temp_directory_path() / L"rest_bench";
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // each figure as soon as it is measured
    std::string tag, renderer;
    int first = 3;
    for (; first < argc && std::string(argv[first]).rfind("--", 0) == 0; ++first) {
        const std::string option = argv[first];
        if (option.rfind("--tag=", 0) == 0) tag = option.substr(6);
        if (option.rfind("--renderer=", 0) == 0) renderer = option.substr(11);
        if (option == "--records") withRecords = true;
    }
    const bool compared = tag.empty();
    if (withRecords) tag += "_records";
    if (compared) {  // a tagged run compares the program with itself
        const double notepad = notepadMegabytes();
        std::printf("notepad.exe: %.1f MB\n", notepad);
        figure("rest_notepad_mb", notepad, "MB");
    }
    if (!withRecords) {
        wchar_t self[MAX_PATH] = L"";
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        const fs::path bareWindow = fs::path(self).parent_path() / L"bare_window.exe";
        const bool direct3d = renderer.rfind("OpenGL", 0) != 0;
        if (fs::exists(bareWindow)) measureBareWindow(bareWindow, direct3d, tag);
    }
    int status = 0;
    std::vector<int> counts;
    for (int i = first; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {1000, 10000};
    for (int count : counts) {
        if (!measure(base, launcher, iconProgram, count, tag, renderer)) {
            std::fprintf(stderr, "%d entries: the run went wrong\n", count);
            status = 1;
        }
    }
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(base, ignored);
    return status;
}
