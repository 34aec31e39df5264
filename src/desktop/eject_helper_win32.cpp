// The eject helper: a copy of the launcher in the temporary folder, started
// by the launcher's Eject (eject.h), run with nothing of the stick open.
#include <windows.h>
#include <restartmanager.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "catalog/language.h"
#include "common/text.h"
#include "desktop/eject.h"
#include "desktop/eject_device.h"

namespace {

std::wstring text(const char* key) { return utf8ToWide(tr(key)); }

// Wine ejects nothing; the end-to-end tests stand in for the device's
// answer with "CONFIGRET VETOTYPE [VETONAME]" in this variable. The device
// is then not looked for at all.
const wchar_t* const EJECT_ANSWER_VARIABLE = L"TRAYLAUNCHER_TEST_EJECT_ANSWER";

// Reads two numbers and takes the rest as the veto's name: "0x17 5 E:" gives configResult 23,
// vetoType 5 and the name "E:", which ejectOutcome counts as vetoed. Base 0 lets the numbers be
// hexadecimal or decimal.
bool standInAnswer(EjectFacts& facts, std::wstring& vetoName) {
    wchar_t value[512];
    const DWORD length = GetEnvironmentVariableW(EJECT_ANSWER_VARIABLE, value, 512);
    // 512 or more is the size the value would need, not a length read. As with an unset variable,
    // the facts stay untouched and the real device is asked.
    if (length == 0 || length >= 512) return false;
    wchar_t* rest = nullptr;
    facts.configResult = wcstoul(value, &rest, 0);
    facts.vetoType = static_cast<unsigned>(wcstoul(rest, &rest, 0));
    while (*rest == L' ') ++rest;
    vetoName = rest;
    facts.deviceFound = true;
    return true;
}

// The programs the Restart Manager sees holding a file of the stick: the
// files in its top folder and the folders right under it, as a veto for an
// open file names only the device. At most MAX_FILES files are asked about.
constexpr size_t MAX_FILES = 2000;

// The folder must end in '\', as names are appended directly. depth is the number of folder levels
// still to enter: with 1, E:\a.exe and E:\games\b.exe are listed, but E:\games\data\c.dat is not.
void listFiles(const std::wstring& folder, int depth, std::vector<std::wstring>& files) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        // Folders that are reparse points are not entered, since a junction can lead to another
        // drive.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (depth > 0 && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                listFiles(folder + name + L"\\", depth - 1, files);
        } else if (files.size() < MAX_FILES) {
            // The recursion shares one vector, so the limit holds for the whole listing and not
            // for each folder.
            files.push_back(folder + name);
        }
    } while (files.size() < MAX_FILES && FindNextFileW(search, &found));
    FindClose(search);
}

std::wstring fileHolders(wchar_t letter) {
    std::vector<std::wstring> files;
    listFiles(std::wstring(1, letter) + L":\\", 1, files);
    if (files.empty()) return L"";
    std::vector<LPCWSTR> names;
    // These pointers lead into the strings of files, which must stay unchanged until the files are
    // registered.
    for (const std::wstring& file : files) names.push_back(file.c_str());
    DWORD session = 0;
    WCHAR key[CCH_RM_SESSION_KEY + 1] = L"";
    if (RmStartSession(&session, 0, key) != ERROR_SUCCESS) return L"";
    std::wstring holders;
    if (RmRegisterResources(session, static_cast<UINT>(names.size()), names.data(), 0, nullptr, 0, nullptr) ==
        ERROR_SUCCESS) {
        UINT needed = 0, count = 0;
        DWORD reasons = 0;
        // The first call has no room for entries, so ERROR_MORE_DATA means that there are holders
        // and needed says how many. If more appear before the second call, it can fail and holders
        // stays empty, which makes resultText leave out the heading too.
        if (RmGetList(session, &needed, &count, nullptr, &reasons) == ERROR_MORE_DATA && needed > 0) {
            std::vector<RM_PROCESS_INFO> listed(needed);
            count = needed;
            if (RmGetList(session, &needed, &count, listed.data(), &reasons) == ERROR_SUCCESS)
                for (UINT i = 0; i < count; ++i) holders += L"\n    " + std::wstring(listed[i].strAppName);
        }
    }
    RmEndSession(session);
    return holders;
}

// Joins the texts of the chosen keys with blank lines and puts each detail right after the text it
// belongs to. For veto type 3 with the name "Editor", the text of EJECT_VETO_APP is followed by an
// indented line "Editor". The drive is searched for holders only after an open-file veto.
std::wstring resultText(const EjectFacts& facts, const std::wstring& vetoName, wchar_t letter) {
    const EjectOutcome outcome = ejectOutcome(facts);
    std::wstring message;
    for (const std::string& key : ejectResultKeys(outcome, facts.vetoType, GetSystemMetrics(SM_REMOTESESSION) != 0)) {
        if (!message.empty()) message += L"\n\n";
        message += text(key.c_str());
        if (key == "EJECT_NO_DEVICE") message += L" " + std::wstring(1, letter) + L":";
        if ((key == "EJECT_VETO_APP" || key == "EJECT_VETO_SERVICE") && !vetoName.empty())
            message += L"\n    " + vetoName;
        if (key == "EJECT_VETO_OTHER") message += L" " + std::to_wstring(facts.vetoType) + L" " + vetoName;
        if (key == "EJECT_FAILED") message += L" " + std::to_wstring(facts.configResult);
        if (key == "EJECT_VETO_OPEN_FILE") {
            const std::wstring holders = fileHolders(letter);
            if (!holders.empty()) message += L"\n" + text("EJECT_HOLDERS") + holders;
        }
    }
    return message;
}

}  // namespace

bool ejectHelperAsked(HelperCall& call) {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return false;
    std::vector<std::wstring> args;
    // Starts at 1 to skip the executable's name. The strings are copied because LocalFree releases
    // them together with the array.
    for (int i = 1; i < count; ++i) args.emplace_back(argv[i]);
    LocalFree(argv);
    return parseHelperArguments(args, call);
}

// Returns 0 only when the device was ejected, and 1 for every other outcome, after the user has
// closed the message.
int runEjectHelper(const HelperCall& call) {
    for (const auto& [key, value] : call.texts) translations[key] = value;
    // An inherited handle has the same value in the child process, which is why a plain number on
    // the command line is enough.
    HANDLE launcher = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(call.launcherHandle));
    EjectFacts facts;
    // A timeout and a failed wait both count as the launcher still running; then no eject is
    // tried.
    facts.launcherEnded = WaitForSingleObject(launcher, LAUNCHER_END_WAIT_MS) == WAIT_OBJECT_0;
    CloseHandle(launcher);
    std::wstring vetoName;
    unsigned long device = 0;
    // Each step runs only if the one before it succeeded. Facts not reached keep their defaults,
    // and ejectOutcome reports the first step that failed.
    if (facts.launcherEnded && !standInAnswer(facts, vetoName)) {
        facts.deviceFound = removableDeviceOf(call.letter, device);
        if (facts.deviceFound) facts.configResult = ejectDevice(device, facts.vetoType, vetoName);
    }
    const bool ejected = ejectOutcome(facts) == EjectOutcome::Ejected;
    MessageBoxW(nullptr, resultText(facts, vetoName, call.letter).c_str(), text("TITLE").c_str(),
                MB_OK | (ejected ? MB_ICONINFORMATION : MB_ICONWARNING) | MB_SETFOREGROUND | MB_TOPMOST);
    return ejected ? 0 : 1;
}
