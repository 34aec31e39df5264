#include "desktop/eject.h"

#include <windows.h>
#include <restartmanager.h>
#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/language.h"
#include "catalog/saves.h"
#include "catalog/settings.h"
#include "common/dialog_owner.h"
#include "common/text.h"
#include "desktop/eject_device.h"
#include "desktop/program_start.h"
#include "common/system_error.h"

static_assert(RM_STATUS_STOPPED == RmStatusStopped && RM_STATUS_STOPPED_OTHER == RmStatusStoppedOther,
              "Restart Manager values are those of the Win32 headers");

namespace {

std::wstring text(const char* key) { return utf8ToWide(tr(key)); }

// The drive the launcher's executable lies on, 0 for none (a share).
wchar_t programDrive() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length < 3 || length >= MAX_PATH || !imageOnDrive(path, path[0])) return 0;
    return path[0] >= L'a' && path[0] <= L'z' ? static_cast<wchar_t>(path[0] - L'a' + L'A') : path[0];
}

struct RunningProgram {
    DWORD processId = 0;
    FILETIME created{};
    std::wstring label;
    ProcessReach reach = ProcessReach::Askable;
};

// The integrity level of a process's token (its mandatory label's RID).
bool integrityLevel(HANDLE process, unsigned long& level) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return false;
    DWORD size = 0;
    GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size ? size : 1);
    bool known = false;
    if (size && GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size)) {
        const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
        const DWORD count = *GetSidSubAuthorityCount(label->Label.Sid);
        if (count > 0) {
            level = *GetSidSubAuthority(label->Label.Sid, count - 1);
            known = true;
        }
    }
    CloseHandle(token);
    return known;
}

struct WindowsOf {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK collectWindow(HWND hwnd, LPARAM param) {
    auto& found = *reinterpret_cast<WindowsOf*>(param);
    DWORD processId = 0;
    GetWindowThreadProcessId(hwnd, &processId);
    if (processId == found.processId) found.windows.push_back(hwnd);
    return TRUE;
}

std::vector<HWND> topWindowsOf(DWORD processId) {
    WindowsOf found{processId, {}};
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&found));
    return found.windows;
}

// The title of the program's main window: its first visible, unowned
// top-level window with one.
std::wstring mainWindowTitle(DWORD processId) {
    for (HWND hwnd : topWindowsOf(processId)) {
        if (!IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER)) continue;
        wchar_t title[256] = L"";
        if (GetWindowTextW(hwnd, title, 256) > 0) return title;
    }
    return L"";
}

std::vector<RunningProgram> programsOnDrive(wchar_t letter) {
    std::vector<RunningProgram> programs;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return programs;
    unsigned long ownLevel = 0;
    const bool ownKnown = integrityLevel(GetCurrentProcess(), ownLevel);
    DWORD ownSession = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &ownSession);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == 0) continue;
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process) continue;  // a protected process of the system: none runs from a stick
        wchar_t image[MAX_PATH * 2];
        DWORD length = MAX_PATH * 2;
        if (QueryFullProcessImageNameW(process, 0, image, &length) && imageOnDrive(image, letter)) {
            RunningProgram program;
            program.processId = entry.th32ProcessID;
            FILETIME exited, kernel, user;
            GetProcessTimes(process, &program.created, &exited, &kernel, &user);
            DWORD session = 0;
            const bool sameSession = ProcessIdToSessionId(entry.th32ProcessID, &session) && session == ownSession;
            unsigned long level = 0;
            const bool levelKnown = ownKnown && integrityLevel(process, level);
            program.reach =
                processReach(entry.th32ProcessID == GetCurrentProcessId(), sameSession, levelKnown, ownLevel, level);
            program.label = programLabel(mainWindowTitle(entry.th32ProcessID), image);
            if (program.reach != ProcessReach::Launcher) programs.push_back(program);
        }
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return programs;
}

std::wstring listText(const std::vector<RunningProgram>& programs) {
    std::wstring list;
    for (const RunningProgram& program : programs) {
        list += L"\n    " + program.label;
        if (program.reach == ProcessReach::Elevated) list += L" (" + text("EJECT_ADMIN") + L")";
        if (program.reach == ProcessReach::OtherSession) list += L" (" + text("EJECT_OTHER_USER") + L")";
    }
    return list;
}

unsigned long long startTicks(const FILETIME& time) {
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The listed program, opened with `access` (plus what reading its start
// needs) only while it is the one listed (stillListedProcess): its id may
// have gone to another process since. The handle open keeps the id from
// being given away again while it is used.
HANDLE openListed(const RunningProgram& program, DWORD access) {
    HANDLE process = OpenProcess(access | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, program.processId);
    FILETIME created{}, exited, kernel, user;
    if (process && !GetProcessTimes(process, &created, &exited, &kernel, &user)) created = FILETIME{};
    if (stillListedProcess(process != nullptr, startTicks(program.created), startTicks(created))) return process;
    if (process) CloseHandle(process);
    return nullptr;
}

// WM_CLOSE, posted (a program that hangs does not hold up the launcher), to
// the windows windowsToClose picks.
void closeWindowsOf(const RunningProgram& program) {
    HANDLE process = openListed(program, SYNCHRONIZE);
    if (!process) return;
    const std::vector<HWND> windows = topWindowsOf(program.processId);
    std::vector<TopWindow> facts;
    for (HWND hwnd : windows)
        facts.push_back(
            {IsWindowVisible(hwnd) != FALSE, GetWindow(hwnd, GW_OWNER) != nullptr, IsWindowEnabled(hwnd) != FALSE});
    for (size_t index : windowsToClose(facts)) PostMessageW(windows[index], WM_CLOSE, 0, 0);
    CloseHandle(process);
}

// Asks each program to close: the Restart Manager first, as Windows
// documents for closing an application; WM_CLOSE for those it did not take
// care of ("RmShutdown", "Using Restart Manager with a Secondary Installer").
void askToClose(const std::vector<RunningProgram>& programs) {
    std::vector<RM_UNIQUE_PROCESS> processes;
    for (const RunningProgram& program : programs) processes.push_back({program.processId, program.created});
    std::vector<bool> closed(programs.size(), false);
    DWORD session = 0;
    WCHAR key[CCH_RM_SESSION_KEY + 1] = L"";
    if (!processes.empty() && RmStartSession(&session, 0, key) == ERROR_SUCCESS) {
        if (RmRegisterResources(session, 0, nullptr, static_cast<UINT>(processes.size()), processes.data(), 0,
                                nullptr) == ERROR_SUCCESS) {
            const DWORD shutdown = RmShutdown(session, 0, nullptr);  // no RmForceShutdown
            UINT needed = 0, count = 0;
            DWORD reasons = 0;
            std::vector<RM_PROCESS_INFO> listed;
            DWORD listing = RmGetList(session, &needed, &count, nullptr, &reasons);
            if (listing == ERROR_MORE_DATA && needed > 0) {
                listed.resize(needed);
                count = needed;
                listing = RmGetList(session, &needed, &count, listed.data(), &reasons);
                listed.resize(listing == ERROR_SUCCESS ? count : 0);
            } else {
                listed.clear();
            }
            for (size_t i = 0; i < programs.size(); ++i) {
                const auto it = std::find_if(listed.begin(), listed.end(), [&](const RM_PROCESS_INFO& info) {
                    return info.Process.dwProcessId == programs[i].processId;
                });
                const bool isListed = it != listed.end();
                closed[i] = restartManagerClosed(shutdown, isListed, isListed ? it->AppStatus : 0);
            }
        }
        RmEndSession(session);
    }
    for (size_t i = 0; i < programs.size(); ++i)
        if (!closed[i]) closeWindowsOf(programs[i]);
}

// Waits until every program asked has ended, or CLOSE_WAIT_MS passed, with
// the launcher's messages handled meanwhile (its tray icon answers; a second
// Eject is refused while this one runs).
void waitForEnd(const std::vector<RunningProgram>& programs) {
    std::vector<HANDLE> handles;
    for (const RunningProgram& program : programs) {
        HANDLE process = openListed(program, SYNCHRONIZE);
        if (process) handles.push_back(process);
    }
    const ULONGLONG deadline = GetTickCount64() + CLOSE_WAIT_MS;
    bool quit = false;
    int quitCode = 0;
    while (!quit && !handles.empty() && handles.size() < MAXIMUM_WAIT_OBJECTS && GetTickCount64() < deadline) {
        const DWORD left = static_cast<DWORD>(deadline - GetTickCount64());
        const DWORD woken =
            MsgWaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, left, QS_ALLINPUT);
        if (woken < WAIT_OBJECT_0 + handles.size()) {
            CloseHandle(handles[woken - WAIT_OBJECT_0]);
            handles.erase(handles.begin() + (woken - WAIT_OBJECT_0));
        } else if (woken == WAIT_OBJECT_0 + handles.size()) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    quit = true;
                    quitCode = static_cast<int>(msg.wParam);
                    break;
                }
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        } else {
            break;
        }
    }
    for (HANDLE handle : handles) CloseHandle(handle);
    if (quit) PostQuitMessage(quitCode);  // for the frame loop, once this returns
}

std::vector<RunningProgram> askable(const std::vector<RunningProgram>& programs) {
    std::vector<RunningProgram> result;
    for (const RunningProgram& program : programs)
        if (program.reach == ProcessReach::Askable) result.push_back(program);
    return result;
}

std::wstring menuText;
bool menuLooked = false;
bool ejectRunning = false;

int ask(const std::wstring& message, UINT kind) {
    // Owned by the window while it shows, which is always on top.
    return MessageBoxW(dialogOwner(), message.c_str(), menuText.c_str(), kind | MB_SETFOREGROUND);
}

// Closes what runs from the drive, with the user: false when the user
// cancelled (or only the user can close what is left and chose Cancel).
bool closeProgramsOnDrive(wchar_t letter) {
    bool asked = false;
    for (;;) {
        const std::vector<RunningProgram> programs = programsOnDrive(letter);
        const std::vector<RunningProgram> canAsk = askable(programs);
        const EjectStep step = ejectStep(canAsk.size(), programs.size() - canAsk.size());
        if (step == EjectStep::Go) return true;
        if (!asked && step == EjectStep::AskToClose) {
            const std::wstring message =
                text("EJECT_RUNNING") + L"\n" + listText(programs) + L"\n\n" + text("EJECT_ASK_CLOSE");
            if (ask(message, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
        } else {
            const std::wstring message = text(asked ? "EJECT_STILL_RUNNING" : "EJECT_RUNNING") + L"\n" +
                                         listText(programs) + L"\n\n" + text("EJECT_RETRY");
            if (ask(message, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) return false;
        }
        asked = true;
        if (!canAsk.empty()) {
            askToClose(canAsk);
            waitForEnd(canAsk);
        }
    }
}

// The last save of the launcher's own files before it ends for the eject:
// whatever is owed (catalog/saves.h); nothing is written to the stick after
// it. False, with what failed, when a file could not be saved.
bool makeLastSave(std::wstring& failure) {
    if (saveChanges()) return true;
    StoredFile file = StoredFile::Settings;
    unsigned long error = 0;
    // A failure told before (each is told once) still stops the eject; what
    // failed is then named where it is known (settings.ini's last error).
    if (takeFailedSave(file, error) || (error = settingsFileError()) != 0)
        failure = utf8ToWide(storedFileName(file)) + L": " + systemErrorText(error);
    return false;
}

std::wstring tempFolder() {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return L"";
    return folder;
}

// The user's own temporary folder in the profile, with its closing '\',
// when it exists: where the helper goes when TEMP points at the stick.
std::wstring profileTempFolder() {
    PWSTR local = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DONT_VERIFY, nullptr, &local)) && local)
        folder = std::wstring(local) + L"\\Temp\\";
    CoTaskMemFree(local);
    const DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return L"";
    return folder;
}

// Copies the launcher into the temporary folder and starts the copy as the
// helper; 0 when it runs, else the system's error (the copy is gone then).
unsigned long startHelper(wchar_t letter) {
    const std::wstring temp = helperFolder(tempFolder(), profileTempFolder(), letter);
    if (temp.empty()) return ERROR_PATH_NOT_FOUND;
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;
    const std::wstring copy = temp + helperCopyName(GetCurrentProcessId());
    // Never written over: CopyFileW writes through a link found under that
    // name (a symbolic one, "Symbolic Link Effects on File Systems
    // Functions", or a hard one) into the file it shares, which is then run
    // as the helper. DeleteFileW takes away the name alone, and one made
    // again in between fails the copy.
    DeleteFileW(copy.c_str());
    if (!CopyFileW(self, copy.c_str(), TRUE)) return GetLastError();

    // The helper learns of the launcher's end by this handle, inherited, not
    // by the process id, which Windows may give another process once the
    // launcher has ended.
    HANDLE launcher = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &launcher, SYNCHRONIZE, TRUE,
                         0)) {
        const DWORD error = GetLastError();
        DeleteFileW(copy.c_str());
        return error;
    }
    HelperCall call;
    call.launcherHandle = static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(launcher));
    call.letter = letter;
    for (size_t i = 0; i < HELPER_TEXT_KEY_COUNT; ++i)
        call.texts.emplace_back(HELPER_TEXT_KEYS[i], tr(HELPER_TEXT_KEYS[i]));
    // The program's name is read up to its closing quote, without escapes.
    std::wstring commandLine = L"\"" + copy + L"\"";
    for (const std::wstring& arg : helperArguments(call)) commandLine += L" " + quotedArgument(arg);

    // Only that one handle is inherited.
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<unsigned char> attributes(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    DWORD flags = 0;
    if (size && InitializeProcThreadAttributeList(list, 1, 0, &size) &&
        UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &launcher, sizeof launcher, nullptr,
                                  nullptr)) {
        startup.lpAttributeList = list;
        flags = EXTENDED_STARTUPINFO_PRESENT;
    }
    PROCESS_INFORMATION started{};
    // Its current folder is the temporary one: nothing of it holds the stick.
    const BOOL ok = CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr,
                                   temp.c_str(), &startup.StartupInfo, &started);
    const DWORD error = ok ? 0 : GetLastError();
    if (startup.lpAttributeList) DeleteProcThreadAttributeList(list);
    if (!ok) {
        CloseHandle(launcher);
        DeleteFileW(copy.c_str());
        return error;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return 0;  // launcher's handle stays open until the process ends
}

}  // namespace

bool ejectMenuText(std::wstring& item) {
    if (!menuLooked) {
        menuLooked = true;
        const wchar_t letter = programDrive();
        if (letter && driveOffersEject(letter)) {
            menuText = std::wstring(1, letter) + L":";
            const std::wstring label = driveLabel(letter);
            if (!label.empty()) menuText += L" (" + label + L")";
        }
    }
    if (menuText.empty()) return false;
    item = text("TRAY_EJECT") + L" " + menuText;
    return true;
}

bool chooseEject() {
    std::wstring title;
    if (ejectRunning || !ejectMenuText(title)) return false;
    ejectRunning = true;
    const std::wstring drive = menuText;
    menuText = title;  // the dialogs' title: the menu item chosen
    const wchar_t letter = drive[0];
    bool leave = false;
    if (closeProgramsOnDrive(letter)) {
        std::wstring failure;
        unsigned long error = 0;
        if (!makeLastSave(failure)) {
            ask(text("EJECT_SAVE_FAILED") + L"\n" + failure, MB_OK | MB_ICONWARNING);
        } else if ((error = startHelper(letter)) != 0) {
            ask(text("EJECT_HELPER_FAILED") + L"\n" + systemErrorText(error), MB_OK | MB_ICONWARNING);
        } else {
            leave = true;
        }
    }
    menuText = drive;
    ejectRunning = false;
    return leave;
}

// In both folders a helper may have been made in (helperFolder).
void removeHelperCopiesIn(const std::wstring& temp) {
    if (temp.empty()) return;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((temp + L"TrayLauncher-eject-*.exe").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        // A copy still running cannot be deleted: the next start does it.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && isHelperCopyName(found.cFileName))
            DeleteFileW((temp + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

void removeHelperCopies() {
    const std::wstring temp = tempFolder(), profileTemp = profileTempFolder();
    removeHelperCopiesIn(temp);
    if (CompareStringOrdinal(temp.c_str(), -1, profileTemp.c_str(), -1, TRUE) != CSTR_EQUAL)
        removeHelperCopiesIn(profileTemp);
}
