#include "ui/single_instance.h"

#include <cstdint>
#include <cstdio>

#include "common/fold.h"
#include "ui/tray.h"

namespace {

// The shared record: the running launcher's window, 0 until it can answer.
struct InstanceRecord {
    volatile LONG64 window;
};

HANDLE claim = nullptr;
InstanceRecord* record = nullptr;

constexpr DWORD WAIT_FOR_WINDOW_MS = 10000;
constexpr DWORD POLL_MS = 20;

// Asks the launcher whose window this is to show it.
void askToShow(HWND window) {
    // The user just started this process, so it may hand the foreground on.
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId) AllowSetForegroundWindow(processId);
    PostMessageW(window, RegisterWindowMessageW(SHOW_REQUEST_MESSAGE), 0, 0);
}

}  // namespace

std::wstring instanceObjectName(const std::wstring& folder) {
    const std::wstring key = foldPath(folder);
    // FNV-1a over the code units: object names are limited in length and may
    // not hold '\\', so the folder is named by its hash.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (wchar_t unit : key) {
        hash ^= static_cast<uint16_t>(unit);
        hash *= 0x100000001b3ull;
    }
    wchar_t name[64];
    swprintf(name, 64, L"Local\\TrayLauncher-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

// The claim is taken when the object is new. When it exists, its holder is
// either running (its window answers: it is asked to show itself), starting
// (no window yet: look again shortly), or ended while the system still holds
// the object for a moment (its window is gone: look again, holding nothing
// ourselves, so that the object can go). A holder whose window stays gone is
// not waited for: this process runs.
bool claimProgramFolder(const std::wstring& folder) {
    const std::wstring name = instanceObjectName(folder);
    for (DWORD waited = 0;; waited += POLL_MS) {
        HANDLE mapping =
            CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(InstanceRecord), name.c_str());
        // Without the object nothing can be shared; run rather than refuse.
        if (!mapping) return true;
        const bool first = GetLastError() != ERROR_ALREADY_EXISTS;
        auto* view =
            static_cast<InstanceRecord*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(InstanceRecord)));
        if (first) {
            claim = mapping;  // held, with its view, for the life of the process
            record = view;
            return true;
        }
        const HWND window = view ? reinterpret_cast<HWND>(static_cast<intptr_t>(view->window)) : nullptr;
        if (view) UnmapViewOfFile(view);
        CloseHandle(mapping);
        if (window && IsWindow(window)) {
            askToShow(window);
            return false;
        }
        if (waited >= WAIT_FOR_WINDOW_MS) return window != nullptr;
        Sleep(POLL_MS);
    }
}

void announceWindow(HWND hwnd) {
    if (record) InterlockedExchange64(&record->window, static_cast<LONG64>(reinterpret_cast<intptr_t>(hwnd)));
}
