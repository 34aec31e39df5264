#include "desktop/single_instance.h"

#include <sddl.h>

#include <cstdint>
#include <cstdio>

#include "catalog/language.h"
#include "catalog/settings.h"
#include "common/fold.h"
#include "common/long_path.h"
#include "common/text.h"
#include "desktop/tray.h"

const wchar_t* const FOLDER_LOCK_FILE = L"launcher.lock";
const DWORD FOLDER_LOCK_OFFSET = 4096;

namespace {

HANDLE claim = nullptr;
InstanceRecord* record = nullptr;
HANDLE folderLock = nullptr;  // FOLDER_LOCK_FILE, locked, while this launcher holds the folder

// How long a start waits for the lock of a launcher that has just ended: the
// system gives back a lock of an ended process "depending upon available
// system resources" (LockFileEx).
constexpr ULONGLONG WAIT_FOR_LOCK_MS = 3000;

// How long a start waits for a launcher that is still starting or ending.
// Starting a process with an OpenGL window can take seconds on a busy machine.
constexpr ULONGLONG WAIT_FOR_HOLDER_MS = 60000;
constexpr DWORD POLL_MS = 20;

const wchar_t* const PROGRAM_NAME = L"Tray Launcher";

void tellUser(const std::wstring& folder, const wchar_t* what) {
    const std::wstring text =
        std::wstring(L"Another ") + PROGRAM_NAME + L" runs from this folder:\n\n" + folder + L"\n\n" + what;
    MessageBoxW(nullptr, text.c_str(), PROGRAM_NAME, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

// Asks the launcher whose window this is to show it. False when the request
// cannot be delivered.
bool askToShow(HWND window) {
    // The user just started this process, so it may hand the foreground on.
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId) AllowSetForegroundWindow(processId);
    return PostMessageW(window, RegisterWindowMessageW(SHOW_REQUEST_MESSAGE), 0, 0) != FALSE;
}

// Readable and writable by this user and the system only, whatever the
// process's rights. A launcher run as administrator would otherwise give its
// claim the administrators' default access, which the same user's ordinary
// starts cannot open: they would take the folder as free.
SECURITY_ATTRIBUTES* claimSecurity(SECURITY_ATTRIBUTES& attributes) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
    alignas(TOKEN_USER) BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    const bool known = GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size);
    CloseHandle(token);
    wchar_t* sid = nullptr;
    if (!known || !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &sid)) return nullptr;
    const std::wstring sddl = std::wstring(L"D:(A;;GA;;;SY)(A;;GA;;;") + sid + L")";
    LocalFree(sid);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return nullptr;
    attributes = {sizeof attributes, descriptor, FALSE};
    return &attributes;
}

// Tells who holds the folder's lock, in the language of the folder's settings.
void tellFolderHeld(const std::wstring& folder, const FolderHolder& holder) {
    loadSettings();  // only for its language: this process ends without a save
    const auto named = [](const std::string& name) { return name.empty() ? std::wstring(L"?") : utf8ToWide(name); };
    const std::wstring text = utf8ToWide(tr("FOLDER_IN_USE")) + L"\n\n" + folder + L"\n\n" +
                              utf8ToWide(tr("FOLDER_IN_USE_USER")) + L" " + named(holder.user) + L"\n" +
                              utf8ToWide(tr("FOLDER_IN_USE_COMPUTER")) + L" " + named(holder.computer);
    MessageBoxW(nullptr, text.c_str(), PROGRAM_NAME, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

std::wstring userName() {
    wchar_t name[257] = L"";
    DWORD size = 257;
    return GetUserNameW(name, &size) ? std::wstring(name) : std::wstring();
}

std::wstring computerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = L"";
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    return GetComputerNameW(name, &size) ? std::wstring(name) : std::wstring();
}

// Lets go of the session's claim, as if this process had never taken it.
void dropClaim() {
    if (record) UnmapViewOfFile(record);
    if (claim) CloseHandle(claim);
    record = nullptr;
    claim = nullptr;
}

// Waits up to POLL_MS, less when the process ends sooner.
void waitForProcess(DWORD processId) {
    HANDLE process = processId ? OpenProcess(SYNCHRONIZE, FALSE, processId) : nullptr;
    if (!process) {
        Sleep(POLL_MS);
        return;
    }
    WaitForSingleObject(process, POLL_MS);
    CloseHandle(process);
}

// The folder's final path: what it is called once 8.3 names, substituted
// drives, junctions and links are resolved. Empty when it cannot be opened.
std::wstring finalPath(const std::wstring& folder) {
    HANDLE handle =
        CreateFileW(extendedLengthPath(folder).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::wstring();
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length >= path.size()) {
        path.resize(length);
        length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    }
    CloseHandle(handle);
    if (length == 0 || length >= path.size()) return std::wstring();
    path.resize(length);
    return withoutExtendedPrefix(path);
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

std::wstring finalFolderPath(const std::wstring& folder) {
    const std::wstring resolved = finalPath(folder);
    return resolved.empty() ? folder : resolved;
}

std::wstring claimName(const std::wstring& folder) { return instanceObjectName(finalFolderPath(folder)); }

// The claim is taken when the object is new. When it exists, its holder is
// running (its window answers: it is asked to show itself), starting (no
// window yet) or ending (it said so, or its window is gone while the system
// still holds the object for a moment): then look again shortly, holding
// nothing ourselves so that the object can go. A claim that exists but
// cannot be read, a holder that cannot be asked, and one still starting or
// ending after a minute are told to the user; this process never runs beside
// another launcher of the folder.
bool claimProgramFolder(const std::wstring& folder) {
    const std::wstring name = claimName(folder);
    const ULONGLONG started = GetTickCount64();
    SECURITY_ATTRIBUTES attributes{};
    SECURITY_ATTRIBUTES* security = claimSecurity(attributes);
    bool claimed = false;
    for (;;) {
        HANDLE mapping =
            CreateFileMappingW(INVALID_HANDLE_VALUE, security, PAGE_READWRITE, 0, sizeof(InstanceRecord), name.c_str());
        const DWORD error = GetLastError();
        // Without the object nothing can be shared; run rather than refuse.
        // (It exists but cannot be opened: access denied, or the name is
        // taken by an object of another kind.)
        claimed =
            mapping ? error != ERROR_ALREADY_EXISTS : error != ERROR_ACCESS_DENIED && error != ERROR_INVALID_HANDLE;
        if (claimed) {
            record = mapping ? static_cast<InstanceRecord*>(
                                   MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(InstanceRecord)))
                             : nullptr;
            if (record) record->processId = static_cast<LONG>(GetCurrentProcessId());
            claim = mapping;  // held, with its view, for the life of the process
            break;
        }
        // Held by another launcher. One run as administrator lets this user
        // read its claim but not change it.
        if (!mapping) mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
        InstanceRecord holder{};
        const void* view = mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(InstanceRecord)) : nullptr;
        if (view) {
            const auto* shared = static_cast<const InstanceRecord*>(view);
            holder.window = shared->window;
            holder.processId = shared->processId;
            holder.closing = shared->closing;
            UnmapViewOfFile(view);
        }
        if (mapping) CloseHandle(mapping);

        const wchar_t* problem = nullptr;
        const HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(holder.window));
        if (!view) {
            problem =
                L"This start cannot reach it (it may run as administrator, or as another user): use its tray "
                L"icon, or end it and start again.";
        } else if (!holder.closing && window && IsWindow(window)) {
            if (askToShow(window)) break;
            problem =
                L"It did not accept the request to show its window (it may run as administrator): use its "
                L"tray icon instead.";
        } else if (GetTickCount64() - started > WAIT_FOR_HOLDER_MS) {
            problem = holder.closing || window ? L"It is still ending after a minute: try again once it has ended."
                                               : L"It is still starting after a minute: its tray icon appears when "
                                                 L"it is ready.";
        } else {
            waitForProcess(static_cast<DWORD>(holder.processId));
            continue;
        }
        tellUser(folder, problem);
        break;
    }
    if (security) LocalFree(security->lpSecurityDescriptor);
    if (!claimed) return false;

    // The claim holds within this session; the lock file beyond it.
    const ULONGLONG lockStarted = GetTickCount64();
    FolderHolder holder;
    FolderLock lock = takeFolderLock(FOLDER_LOCK_FILE, folderLock, holder);
    while (lock == FolderLock::Held && GetTickCount64() - lockStarted < WAIT_FOR_LOCK_MS) {
        Sleep(POLL_MS * 5);
        lock = takeFolderLock(FOLDER_LOCK_FILE, folderLock, holder);
    }
    if (lock != FolderLock::Held) return true;
    dropClaim();  // a start in this session meanwhile must not wait for this one
    tellFolderHeld(folder, holder);
    return false;
}

FolderLock takeFolderLock(const std::wstring& path, HANDLE& lockFile, FolderHolder& holder) {
    lockFile = nullptr;
    // Not shared for deleting: while it is held, the file cannot be deleted or
    // renamed away from under its lock, which would let a start make a new,
    // unlocked one.
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    bool writable = true;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // A lock needs only read access: a file marked read-only, or on a
        // folder this user may not write, is still locked where it is.
        writable = false;
        file = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return FolderLock::Unavailable;
    }
    OVERLAPPED at{};
    at.Offset = FOLDER_LOCK_OFFSET;
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD error = GetLastError();
        FolderLock result = FolderLock::Unavailable;  // a file system without locks: nothing to go by
        if (error == ERROR_LOCK_VIOLATION) {
            result = FolderLock::Held;
            std::string text(FOLDER_HOLDER_BYTES, '\0');
            OVERLAPPED from{};
            DWORD read = 0;
            if (!ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, &from)) read = 0;
            text.resize(read);
            holder = readFolderHolder(text);
        }
        CloseHandle(file);
        return result;
    }
    if (writable) {
        const std::string text = folderHolderText(userName(), computerName());
        OVERLAPPED from{};
        DWORD written = 0;
        // Only what the text says of the holder is lost when this fails.
        if (WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, &from) && written == text.size()) {
            LARGE_INTEGER end{};
            end.QuadPart = written;
            if (SetFilePointerEx(file, end, nullptr, FILE_BEGIN)) SetEndOfFile(file);
        }
    }
    lockFile = file;
    return FolderLock::Taken;
}

void announceWindow(HWND hwnd) {
    // Messages from processes with fewer rights are filtered out of an
    // elevated window unless it lets them in.
    ChangeWindowMessageFilterEx(hwnd, RegisterWindowMessageW(SHOW_REQUEST_MESSAGE), MSGFLT_ALLOW, nullptr);
    if (record) InterlockedExchange64(&record->window, static_cast<LONG64>(reinterpret_cast<intptr_t>(hwnd)));
}

void releaseProgramFolder() {
    // Nothing is saved from here on: another session or PC may start now.
    // The lock is given back before its handle is closed: LockFileEx's
    // documentation asks for it, as a lock on a share may outlive the handle
    // for a while and keep the next start out.
    if (folderLock) {
        OVERLAPPED at{};
        at.Offset = FOLDER_LOCK_OFFSET;
        UnlockFileEx(folderLock, 0, 1, 0, &at);
        CloseHandle(folderLock);
    }
    folderLock = nullptr;
    if (!record) return;
    InterlockedExchange(&record->closing, 1);
    InterlockedExchange64(&record->window, 0);
}
