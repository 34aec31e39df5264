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

// Asks the launcher that holds the claim to show its window. It may still be
// starting; it publishes its window before its first modal dialog.
void askRunningInstanceToShow(InstanceRecord* running) {
    HWND window = nullptr;
    for (DWORD waited = 0; waited <= WAIT_FOR_WINDOW_MS; waited += POLL_MS) {
        window = reinterpret_cast<HWND>(static_cast<intptr_t>(running->window));
        if (window) break;
        Sleep(POLL_MS);
    }
    if (!window) return;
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

bool claimProgramFolder(const std::wstring& folder) {
    const std::wstring name = instanceObjectName(folder);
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
    if (view) {
        askRunningInstanceToShow(view);
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return false;
}

void announceWindow(HWND hwnd) {
    if (record) InterlockedExchange64(&record->window, static_cast<LONG64>(reinterpret_cast<intptr_t>(hwnd)));
}
