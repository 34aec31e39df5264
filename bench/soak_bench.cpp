// Weeks in the tray, compressed: drives the real program through what a
// long-running launcher sees, and records what it holds as it goes.
//
// With 10,000 stored entries (every icon cached) and "ReleaseAfter=1", the
// program is started and then shown and hidden 1,000 times; the window is
// released after every tenth hide (the next show makes it anew). While it is
// shown, spread over the cycles, the program gets:
//
//   2,000 searches     a character typed, then Esc (two per cycle)
//     200 row menus    the Menu key opens the first row's menu, Esc closes it
//     100 languages    Shift+Tab to the language selector, Home or End
//      50 Refreshes    Shift+Tab to Refresh, Enter (the folder is scanned)
//      50 taskbars     TaskbarCreated, as when Explorer restarts
//      20 themes       apps light and dark in turn (the registry value and
//                      WM_SYSCOLORCHANGE)
//
// Each step waits for what the program shows of it (the events it raises
// for screen readers, the tray window's title, settings.ini saved), so a
// step the program missed fails the run instead of going uncounted (a key
// that shows no effect is posted again a few times first: postUntilSeen).
//
// What it holds is recorded at the start (hidden, never shown), after the
// first ten cycles (the first release), halfway and at the end, each time
// hidden with the window released and after a pause to settle:
//
//   handles, GDI, USER   GetProcessHandleCount, GetGuiResources: only
//                        Windows answers these (Wine 8 answers 0)
//   private MB           GetProcessMemoryInfo's private bytes: Windows only
//   threads              the process's threads (a thread snapshot)
//   windows              its windows, top-level and child
//   anon MB, rss MB      the Wine process's anonymous and whole resident
//                        memory (/proc; unix_process.h)
//   textures, menus, icons
//                        the program's own tally of icon textures, popup
//                        menus and icon handles it holds (held_objects.h)
//
// Goal: from the first release on, nothing grows (handles and objects within
// 5, private bytes within 2 MB). --short runs a tenth of every count over
// 1,000 entries; with --gate it fails (exit 3) when a figure that Wine
// exposes grew past its tolerance: a thread or a window more than after the
// first release, a texture, menu or icon handle still held with the window
// released, or anonymous memory grown by more than a margin above the noise
// of repeated runs. Under Wine the anonymous memory settles over the first
// hundred cycles (8 MB in the full run, then within 2 MB), so the short
// run is held to two bounds: from halfway to the end, where a leak shows
// and the noise was -2 to +2 MB, and from the first release to the end,
// where warming up gave +3 to +7 MB.
//
// Usage: soak_bench.exe TrayLauncher.exe ICON_PROGRAM.exe [--short] [--gate]
//        (needs a display with a window manager, as rest_bench does)
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/release_setting.h"
#include "catalog/settings.h"
#include "common/held_objects.h"
#include "common/text.h"
#include "launcher_fixture.h"
#include "access/accessible_model.h"
#include "desktop/tray.h"
#include "unix_process.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double SHORT_ANON_SECOND_HALF_MB = 4.0;
constexpr double SHORT_ANON_AFTER_FIRST_MB = 12.0;
constexpr DWORD SETTLE_MS = 1500;

struct Plan {
    int entries = 10000;
    int cycles = 1000;  // shows and hides; a release every tenth
    int searchesPerCycle = 2;
    int menuEvery = 5, languageEvery = 10, refreshEvery = 20, taskbarEvery = 20, themeEvery = 50;
};

HANDLE process = nullptr;
DWORD processId = 0;
int unixPid = 0;
HWND tray = nullptr;

// What the program told screen readers, counted as it comes.
long valueChanges = 0, menuStarts = 0, menuEnds = 0, focusMoves = 0;
LONG focused = 0;  // the child of the last focus event

// The last events, for the message when a step is not seen.
struct SeenEvent {
    DWORD event;
    LONG child;
    double ms;
};
std::vector<SeenEvent> lastEvents;
const auto runStart = Clock::now();

void printLastEvents() {
    for (const SeenEvent& e : lastEvents)
        std::fprintf(stderr, "  event 0x%04lx child %ld at %.0f ms\n", e.event, e.child, e.ms);
}

void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD) {
    if (object == OBJID_CLIENT) {
        if (lastEvents.size() == 12) lastEvents.erase(lastEvents.begin());
        lastEvents.push_back(
            {event, child, std::chrono::duration<double, std::milli>(Clock::now() - runStart).count()});
    }
    // The search box's value: its node, negated, is the event's child.
    if (event == EVENT_OBJECT_VALUECHANGE && object == OBJID_CLIENT && child == -NODE_SEARCH) ++valueChanges;
    if (event == EVENT_OBJECT_FOCUS && object == OBJID_CLIENT) {
        focused = child;
        ++focusMoves;
    }
    if (event == EVENT_SYSTEM_MENUPOPUPSTART) ++menuStarts;
    if (event == EVENT_SYSTEM_MENUPOPUPEND) ++menuEnds;
}

// Handles this thread's messages (the events come as messages) until
// `ready` holds; false after `seconds` or when the program ended.
template <typename Ready>
bool pumpUntil(Ready ready, int seconds = 60) {
    const auto start = Clock::now();
    while (!ready()) {
        MsgWaitForMultipleObjects(1, &process, FALSE, 5, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return false;
        if (Clock::now() - start > std::chrono::seconds(seconds)) return false;
    }
    return true;
}

void settle(DWORD ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    pumpUntil([&] { return Clock::now() >= until; });
}

// Keys posted right after a show are now and then dropped: the UI library
// forgets the keys it holds when its window loses the keyboard, and the
// window manager may take it away once more while the window comes up (a
// user's keys then are caught by the early-keys hook, posted ones are not).
// So a step whose effect is not seen within two seconds is posted again, up
// to five times; the retries are counted and printed.
long retries = 0;
template <typename Post, typename Seen>
bool postUntilSeen(Post post, Seen seen) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (attempt > 0) ++retries;
        post();
        if (pumpUntil(seen, 2)) return true;
    }
    return false;
}

// The main window, found by its class: its title changes with the language.
HWND mainWindow() {
    for (HWND hwnd = GetTopWindow(nullptr); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        wchar_t className[64] = L"";
        GetClassNameW(hwnd, className, 64);
        if (owner == processId && std::wstring(className) == L"GLFW30") return hwnd;
    }
    return nullptr;
}

bool answers(HWND window) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored) != 0;
}

// A key as the keyboard sends it: the scan code (extended for the keys of
// the navigation block) is what GLFW reads the key from.
void postKey(HWND window, UINT vk, bool down) {
    const bool extended = vk == VK_APPS || vk == VK_HOME || vk == VK_END || vk == VK_NEXT || vk == VK_PRIOR ||
                          vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN;
    LPARAM lParam = 1 | (static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16);
    if (extended) lParam |= static_cast<LPARAM>(1) << 24;
    if (!down) lParam |= (static_cast<LPARAM>(1) << 30) | (static_cast<LPARAM>(1) << 31);
    PostMessageW(window, down ? WM_KEYDOWN : WM_KEYUP, vk, lParam);
}
void pressKey(HWND window, UINT vk) {
    postKey(window, vk, true);
    postKey(window, vk, false);
}
// Shift+Tab until the keyboard is on `node` (its focus event says so); false
// when it never gets there.
bool tabBackTo(HWND window, int node) {
    // Three rounds of the window's Tab stops: a Shift+Tab posted again after
    // two seconds unseen, on a loaded machine, may have moved twice and gone
    // past the control.
    for (int tab = 0; tab < 30; ++tab) {
        const long moves = focusMoves;
        const auto shiftTab = [&] {
            postKey(window, VK_SHIFT, true);
            pressKey(window, VK_TAB);
            postKey(window, VK_SHIFT, false);
        };
        if (!postUntilSeen(shiftTab, [&] { return focusMoves > moves; })) return false;
        if (focused == -node) return true;
    }
    return false;
}

bool fail(const char* what, int cycle) {
    std::fprintf(stderr, "soak: cycle %d: %s at %.0f ms; the last events:\n", cycle, what,
                 std::chrono::duration<double, std::milli>(Clock::now() - runStart).count());
    printLastEvents();
    return false;
}

bool show() {
    PostMessageW(tray, RegisterWindowMessageW(SHOW_REQUEST_MESSAGE), 0, 0);
    HWND window = nullptr;
    if (!pumpUntil([&] { return (window = mainWindow()) && IsWindowVisible(window); })) return false;
    // Typed into once it has the keyboard, if that comes: the UI library
    // drops the keys it holds when its window loses the focus, and a window
    // manager may hand the focus round once more while a window comes up.
    pumpUntil([&] { return GetForegroundWindow() == window; }, 5);
    return answers(window) && answers(window);
}

bool hide(bool release) {
    HWND window = mainWindow();
    if (!window) return false;
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // as the frame's close button
    if (!pumpUntil([&] { return !IsWindowVisible(window); })) return false;
    return !release || pumpUntil([&] { return mainWindow() == nullptr; });
}

// One character, then Esc: each changes the search box's value.
bool search(HWND window, wchar_t letter) {
    const long before = valueChanges;
    if (!postUntilSeen([&] { PostMessageW(window, WM_CHAR, letter, 1); }, [&] { return valueChanges > before; }))
        return false;
    const long typed = valueChanges;
    return postUntilSeen([&] { pressKey(window, VK_ESCAPE); }, [&] { return valueChanges > typed; });
}

bool rowMenu(HWND window) {
    const long starts = menuStarts, ends = menuEnds;
    return postUntilSeen([&] { pressKey(window, VK_APPS); }, [&] { return menuStarts > starts; }) &&
           postUntilSeen([&] { pressKey(window, VK_ESCAPE); }, [&] { return menuEnds > ends; });
}

std::wstring trayTitle() {
    wchar_t title[256] = L"";
    GetWindowTextW(tray, title, 256);
    return title;
}

// On the language selector, Home and End choose the first and the last
// language.
bool switchLanguage(HWND window, bool toFirst) {
    const std::wstring before = trayTitle();
    if (!tabBackTo(window, NODE_LANGUAGE)) return false;
    // The other end when it is that language already.
    bool first = toFirst;
    return postUntilSeen(
        [&] {
            pressKey(window, first ? VK_HOME : VK_END);
            first = !first;
        },
        [&] { return trayTitle() != before; });
}

ULONGLONG savedAt() {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(L"settings.ini", GetFileExInfoStandard, &data)) return 0;
    return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// Enter on Refresh; its scan saves.
bool refresh(HWND window) {
    const auto before = savedAt();
    if (!tabBackTo(window, NODE_REFRESH)) {
        std::fprintf(stderr, "soak: Shift+Tab did not reach Refresh (focus on child %ld)\n", focused);
        return false;
    }
    pressKey(window, VK_RETURN);
    return pumpUntil([&] { return savedAt() != before; }, 60);  // a scan: not posted twice
}

void setAppsLight(bool light) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", 0,
                        nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    const DWORD value = light ? 1 : 0;
    RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

// The user's setting before the run, put back after it: -1 for none.
long appsLightBefore() {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return -1;
    return static_cast<long>(value);
}
void restoreAppsLight(long before) {
    if (before >= 0) {
        setAppsLight(before != 0);
        return;
    }
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                       L"AppsUseLightTheme");
}

struct Counters {
    double handles = -1, gdi = -1, user = -1, privateMb = -1, threads = -1, windows = -1, anonMb = -1, rssMb = -1;
    double textures = -1, menus = -1, icons = -1;
};

struct CounterField {
    const char* key;
    const char* label;
    double Counters::*field;
    bool windowsOnly;
};
const CounterField FIELDS[] = {
    {"handles", "handles", &Counters::handles, true},          {"gdi", "GDI objects", &Counters::gdi, true},
    {"user", "USER objects", &Counters::user, true},           {"private_mb", "private MB", &Counters::privateMb, true},
    {"threads", "threads", &Counters::threads, false},         {"windows", "windows", &Counters::windows, false},
    {"anon_mb", "anonymous MB", &Counters::anonMb, false},     {"rss_mb", "resident MB", &Counters::rssMb, false},
    {"textures", "icon textures", &Counters::textures, false}, {"menus", "popup menus", &Counters::menus, false},
    {"icons", "icon handles", &Counters::icons, false},
};

double threadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == processId) ++count;
    CloseHandle(snapshot);
    return count;
}

double windowCount() {
    struct Count {
        DWORD processId;
        int windows = 0;
    } count{processId};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* c = reinterpret_cast<Count*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner != c->processId) return TRUE;
            ++c->windows;
            EnumChildWindows(
                hwnd,
                [](HWND, LPARAM p) -> BOOL {
                    ++reinterpret_cast<Count*>(p)->windows;
                    return TRUE;
                },
                param);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.windows;
}

double held(Held kind) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(tray, RegisterWindowMessageW(HELD_OBJECTS_MESSAGE), static_cast<WPARAM>(kind), 0,
                             SMTO_NORMAL, 10000, &answer))
        return -1;
    return static_cast<double>(static_cast<LONG_PTR>(answer));
}

Counters readCounters() {
    Counters c;
    DWORD handles = 0;
    if (GetProcessHandleCount(process, &handles)) c.handles = handles;
    c.gdi = GetGuiResources(process, GR_GDIOBJECTS);
    c.user = GetGuiResources(process, GR_USEROBJECTS);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory))
        c.privateMb = static_cast<double>(memory.PrivateUsage) / (1024.0 * 1024.0);
    c.threads = threadCount();
    c.windows = windowCount();
    c.anonMb = unixResidentMegabytes(unixPid, "RssAnon");
    c.rssMb = unixResidentMegabytes(unixPid);
    c.textures = held(Held::IconTexture);
    c.menus = held(Held::Menu);
    c.icons = held(Held::IconHandle);
    return c;
}

void printCounters(const char* point, const Counters& c) {
    std::printf("%-6s", point);
    for (const CounterField& f : FIELDS) std::printf("  %s %.1f", f.label, c.*f.field);
    std::printf("\n");
    for (const CounterField& f : FIELDS)
        std::printf("figure\tsoak_%s_%s\t%.1f\t%s\n", f.key, point, c.*f.field, std::strstr(f.key, "_mb") ? "MB" : "");
}

// The cycles from `first` to `last`; false on the first step that failed.
bool runCycles(const Plan& plan, int first, int last, bool& light) {
    static const wchar_t LETTERS[] = L"a0p1l2i3c4t5o6n7e8r9";
    for (int cycle = first; cycle <= last; ++cycle) {
        if (!show()) return fail("the window did not show", cycle);
        HWND window = mainWindow();
        for (int i = 0; i < plan.searchesPerCycle; ++i)
            if (!search(window, LETTERS[(cycle * plan.searchesPerCycle + i) % 20]))
                return fail("a search was not seen", cycle);
        if (cycle % plan.menuEvery == 0 && !rowMenu(window)) return fail("the row menu did not open and close", cycle);
        if (cycle % plan.taskbarEvery == 1) PostMessageW(tray, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        if (cycle % plan.themeEvery == 2) {
            light = !light;
            setAppsLight(light);
            PostMessageW(tray, WM_SYSCOLORCHANGE, 0, 0);
        }
        // Each of these moves the keyboard off the search box; a show puts it back.
        if (cycle % plan.languageEvery == 3 && !switchLanguage(window, (cycle / plan.languageEvery) % 2 == 0))
            return fail("the language did not change", cycle);
        else if (cycle % plan.refreshEvery == 7 && !refresh(window))
            return fail("Refresh did not save", cycle);
        if (!answers(window) || !answers(window)) return fail("the window stopped answering", cycle);
        if (!hide(cycle % 10 == 0)) return fail(cycle % 10 == 0 ? "the window was not released" : "no hide", cycle);
        // The course of the memory between the recorded points.
        if (cycle % (plan.cycles / 10) == 0) {
            settle(SETTLE_MS);
            std::printf("soak: after cycle %d: anonymous %.1f MB, resident %.1f MB\n", cycle,
                        unixResidentMegabytes(unixPid, "RssAnon"), unixResidentMegabytes(unixPid));
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: soak_bench TrayLauncher.exe ICON_PROGRAM.exe [--short] [--gate]\n");
        return 2;
    }
    Plan plan;
    bool gate = false;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--short") {
            plan.entries = 1000;
            plan.cycles = 100;
        }
        if (std::string(argv[i]) == "--gate") gate = true;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const fs::path launcher = fs::absolute(fs::path(utf8ToWide(argv[1])));
    const fs::path iconProgram = fs::absolute(fs::path(utf8ToWide(argv[2])));
    // Each form in a folder of its own: the short one may run beside the full.
    const fs::path folder = fs::temp_directory_path() / (plan.cycles < 1000 ? L"soak_bench_short" : L"soak_bench");
    makeProgramFolder(folder, launcher, iconProgram, plan.entries);
    loadSettings();
    releaseSettingText = "1";
    saveSettings();
    clearCatalogue();
    const long lightBefore = appsLightBefore();
    bool light = true;
    setAppsLight(light);

    const fs::path exe = folder / launcher.filename();
    SHELLEXECUTEINFOW start{};
    start.cbSize = sizeof start;
    start.fMask = SEE_MASK_NOCLOSEPROCESS;
    start.lpVerb = L"open";
    start.lpFile = exe.c_str();
    start.lpDirectory = folder.c_str();
    start.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&start) || !start.hProcess) return 1;
    process = start.hProcess;
    processId = GetProcessId(process);
    bool ok = pumpUntil([&] { return (tray = trayWindow(processId)) && hasTrayIcon(tray); }, 120);
    unixPid = ok ? findWineProcess(exe) : 0;
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, onEvent, processId, 0, WINEVENT_OUTOFCONTEXT);
    std::vector<Counters> points;
    const auto startTime = Clock::now();
    if (ok && unixPid != 0 && hook) {
        settle(SETTLE_MS);
        points.push_back(readCounters());
        printCounters("start", points.back());
        const int half = plan.cycles / 2;
        ok = runCycles(plan, 1, 10, light);
        if (ok) settle(SETTLE_MS), points.push_back(readCounters()), printCounters("first", points.back());
        ok = ok && runCycles(plan, 11, half, light);
        if (ok) settle(SETTLE_MS), points.push_back(readCounters()), printCounters("half", points.back());
        ok = ok && runCycles(plan, half + 1, plan.cycles, light);
        if (ok) settle(SETTLE_MS), points.push_back(readCounters()), printCounters("end", points.back());
    } else {
        std::fprintf(stderr, "soak: the program did not start as expected\n");
        ok = false;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - startTime).count();
    std::printf("soak: %ld keys posted again after two seconds unseen\n", retries);
    std::printf(
        "soak: %d cycles over %d entries in %.0f s: %d searches, %d row menus, %d languages, %d Refreshes, "
        "%d TaskbarCreated, %d theme changes\n",
        plan.cycles, plan.entries, seconds, plan.cycles * plan.searchesPerCycle, plan.cycles / plan.menuEvery,
        plan.cycles / plan.languageEvery, plan.cycles / plan.refreshEvery, plan.cycles / plan.taskbarEvery,
        plan.cycles / plan.themeEvery);
    int status = ok ? 0 : 1;
    if (ok && points.size() == 4) {
        const Counters& first = points[1];
        const Counters& end = points[3];
        std::printf("soak: growth from the first release to the end:");
        for (const CounterField& f : FIELDS)
            std::printf(" %s %+.1f%s", f.label, end.*f.field - first.*f.field, f.windowsOnly ? " (Windows only)" : "");
        std::printf("\n");
        const bool grew = end.threads > first.threads || end.windows > first.windows || end.textures > 0 ||
                          end.menus > 0 || end.icons > 0 || end.anonMb - points[2].anonMb > SHORT_ANON_SECOND_HALF_MB ||
                          end.anonMb - first.anonMb > SHORT_ANON_AFTER_FIRST_MB;
        if (gate && grew) {
            std::fprintf(stderr,
                         "soak: a figure grew past its tolerance (anonymous memory: %.1f MB from halfway, %.1f MB "
                         "from the first release)\n",
                         SHORT_ANON_SECOND_HALF_MB, SHORT_ANON_AFTER_FIRST_MB);
            status = 3;
        }
    }
    if (hook) UnhookWinEvent(hook);
    restoreAppsLight(lightBefore);
    TerminateProcess(process, 0);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}
