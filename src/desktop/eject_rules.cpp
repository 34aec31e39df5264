/*
 * Makes the choices of Eject from plain values: which drive and device qualify, which programs and
 * windows are asked to close, how the helper is called and what its result means. Two pairs must
 * be changed together: helperArguments writes what parseHelperArguments reads, and helperCopyName
 * makes the names isHelperCopyName accepts. At the end of the helper's run, ejectOutcome reduces
 * the collected facts to one outcome and ejectResultKeys turns that into the keys of the message.
 */
#include "desktop/eject_rules.h"

#include <cwchar>

#include "common/text.h"

const wchar_t* const EJECT_HELPER_SWITCH = L"--eject-helper";

// A key that ejectResultKeys returns or the helper's message adds must also stand here, because
// the launcher hands over just these texts.
const char* const HELPER_TEXT_KEYS[] = {
    "TITLE",
    "EJECT_DONE",
    "EJECT_LAUNCHER_RUNS",
    "EJECT_NO_DEVICE",
    "EJECT_VETO_APP",
    "EJECT_VETO_SERVICE",
    "EJECT_VETO_OPEN_FILE",
    "EJECT_HOLDERS",
    "EJECT_VETO_RIGHTS",
    "EJECT_GONE",
    "EJECT_VETO_OTHER",
    "EJECT_FAILED",
    "EJECT_REMOTE",
};
const size_t HELPER_TEXT_KEY_COUNT = sizeof HELPER_TEXT_KEYS / sizeof HELPER_TEXT_KEYS[0];

namespace {

// Changes only a to z, whatever the locale, which is enough for drive letters and the copy's name.
wchar_t upper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The file name of a path: what follows its last separator.
std::wstring fileNameOf(const std::wstring& path) {
    const size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

bool allBlank(const std::wstring& text) { return text.find_first_not_of(L" \t\r\n") == std::wstring::npos; }

// Takes decimal digits only, without sign or blanks. 20 digits is the length of the largest 64-bit
// number; on false, value may hold a partial result.
bool parseNumber(const std::wstring& text, unsigned long long& value) {
    if (text.empty() || text.size() > 20) return false;
    value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
        const unsigned long long next = value * 10 + static_cast<unsigned long long>(c - L'0');
        // Catches overflow: for 18446744073709551616 the last step wraps to 0, and 0 / 10 is not
        // the 1844674407370955161 held before.
        if (next / 10 != value) return false;
        value = next;
    }
    return true;
}

const wchar_t* const COPY_PREFIX = L"TrayLauncher-eject-";
const wchar_t* const COPY_SUFFIX = L".exe";

}  // namespace

// Windows' own drive is refused before its kind is looked at. deviceRemovable matters for fixed
// drives only, so the caller may pass false for a removable one.
bool driveEjectable(unsigned driveType, bool deviceRemovable, bool holdsWindows) {
    if (holdsWindows) return false;
    if (driveType == DRIVE_KIND_REMOVABLE) return true;
    return driveType == DRIVE_KIND_FIXED && deviceRemovable;
}

// The lowest index is the removable device nearest the volume: {0, 0, 0x4, 0x4} gives 2. The one
// above it may carry other devices that would go with it.
int removableDeviceIndex(const std::vector<unsigned long>& capabilities) {
    for (size_t i = 0; i < capabilities.size(); ++i)
        if (capabilities[i] & DEVICE_CAP_REMOVABLE) return static_cast<int>(i);
    return -1;
}

bool imageOnDrive(std::wstring_view image, wchar_t letter) {
    if (image.substr(0, 4) == L"\\\\?\\" || image.substr(0, 4) == L"\\??\\") image.remove_prefix(4);
    if (image.size() < 3 || image[1] != L':' || !isSeparator(image[2])) return false;
    const wchar_t drive = upper(image[0]);
    return drive >= L'A' && drive <= L'Z' && drive == upper(letter);
}

ProcessReach processReach(bool isLauncher, bool sameSession, bool levelKnown, unsigned long ownLevel,
                          unsigned long theirLevel) {
    if (isLauncher) return ProcessReach::Launcher;
    if (!sameSession) return ProcessReach::OtherSession;
    // The levels are compared only when both could be read. An equal level can be asked; 0x3000
    // seen from 0x2000 cannot.
    if (!levelKnown || theirLevel > ownLevel) return ProcessReach::Elevated;
    return ProcessReach::Askable;
}

std::wstring programLabel(const std::wstring& windowTitle, const std::wstring& image) {
    if (!allBlank(windowTitle)) return windowTitle;
    return fileNameOf(image);
}

// Returns indexes into windows, which the caller uses on its own list of handles. With a visible
// but disabled main window and an enabled hidden one, visible stays empty and hidden is {1}, but
// the loop further down finds the main window and nothing is closed.
std::vector<size_t> windowsToClose(const std::vector<TopWindow>& windows) {
    std::vector<size_t> visible, hidden;
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].owned || !windows[i].enabled) continue;
        (windows[i].visible ? visible : hidden).push_back(i);
    }
    if (!visible.empty()) return visible;
    // A program whose only window is under its own prompt shows a disabled
    // one: it is not sent a hidden one's close either.
    for (const TopWindow& window : windows)
        if (window.visible && !window.owned) return {};
    return hidden;
}

bool stillListedProcess(bool opened, unsigned long long listedStart, unsigned long long startNow) {
    // Zero is refused by name because two unread start times would otherwise compare equal.
    return opened && listedStart != 0 && startNow == listedStart;
}

bool restartManagerClosed(unsigned long shutdownResult, bool listed, unsigned status) {
    if (!listed) return false;
    if (status & (RM_STATUS_STOPPED | RM_STATUS_STOPPED_OTHER)) return true;
    // A listed program without a stopped bit is left to WM_CLOSE even when the shutdown reported
    // success.
    return shutdownResult == RM_ERROR_FAIL_SHUTDOWN;
}

EjectStep ejectStep(size_t askable, size_t onlyUser) {
    // One program that can be asked is enough: askable 1 and onlyUser 2 still give AskToClose.
    if (askable > 0) return EjectStep::AskToClose;
    return onlyUser > 0 ? EjectStep::UserMustClose : EjectStep::Go;
}

// Handle 412, letter E and one text give --eject-helper, 412, E, TITLE=Launcher. The arguments are
// not quoted yet; the caller does that.
std::vector<std::wstring> helperArguments(const HelperCall& call) {
    std::vector<std::wstring> args{EJECT_HELPER_SWITCH, std::to_wstring(call.launcherHandle),
                                   std::wstring(1, call.letter)};
    for (const auto& [key, text] : call.texts) args.push_back(utf8ToWide(key) + L"=" + utf8ToWide(text));
    return args;
}

bool parseHelperArguments(const std::vector<std::wstring>& args, HelperCall& call) {
    if (args.size() < 3 || args[0] != EJECT_HELPER_SWITCH) return false;
    // Filled separately and moved out at the end, so a refused command line leaves call as it was.
    HelperCall parsed;
    if (!parseNumber(args[1], parsed.launcherHandle) || parsed.launcherHandle == 0) return false;
    if (args[2].size() != 1 || upper(args[2][0]) < L'A' || upper(args[2][0]) > L'Z') return false;
    parsed.letter = upper(args[2][0]);
    for (size_t i = 3; i < args.size(); ++i) {
        // Splits at the first '=', so a text may contain more of them: "EJECT_DONE=a=b" has the
        // text "a=b". A text may be empty, a key may not.
        const size_t equals = args[i].find(L'=');
        if (equals == std::wstring::npos || equals == 0) return false;
        parsed.texts.emplace_back(wideToUtf8(args[i].substr(0, equals)), wideToUtf8(args[i].substr(equals + 1)));
    }
    call = std::move(parsed);
    return true;
}

std::wstring helperFolder(const std::wstring& temp, const std::wstring& profileTemp, wchar_t letter) {
    // A folder without a drive letter, such as a network path, does not count as on the drive and
    // is accepted.
    if (!temp.empty() && !imageOnDrive(temp, letter)) return temp;
    if (!profileTemp.empty() && !imageOnDrive(profileTemp, letter)) return profileTemp;
    return L"";
}

std::wstring helperCopyName(unsigned long processId) { return COPY_PREFIX + std::to_wstring(processId) + COPY_SUFFIX; }

// Decides what may be deleted: the wildcard of the caller's search also finds names such as
// TrayLauncher-eject-notes.exe, which the digit test turns down.
bool isHelperCopyName(std::wstring_view name) {
    const size_t prefix = std::wcslen(COPY_PREFIX), suffix = std::wcslen(COPY_SUFFIX);
    // Leaves at least one character for the number and keeps the loops below within the name.
    if (name.size() <= prefix + suffix) return false;
    for (size_t i = 0; i < prefix; ++i)
        if (upper(name[i]) != upper(COPY_PREFIX[i])) return false;
    for (size_t i = 0; i < suffix; ++i)
        if (upper(name[name.size() - suffix + i]) != upper(COPY_SUFFIX[i])) return false;
    const std::wstring_view digits = name.substr(prefix, name.size() - prefix - suffix);
    // The largest 32-bit process id, 4294967295, has ten digits.
    if (digits.size() > 10) return false;
    for (wchar_t c : digits)
        if (c < L'0' || c > L'9') return false;
    return true;
}

EjectOutcome ejectOutcome(const EjectFacts& facts) {
    // These two tests must come first: configResult and vetoType start as success and no veto, so
    // a device never asked would otherwise be reported as ejected.
    if (!facts.launcherEnded) return EjectOutcome::LauncherRuns;
    if (!facts.deviceFound) return EjectOutcome::NoDevice;
    if (facts.configResult == CONFIG_REMOVE_VETOED || facts.vetoType != VETO_NONE) return EjectOutcome::Vetoed;
    return facts.configResult == CONFIG_SUCCESS ? EjectOutcome::Ejected : EjectOutcome::Failed;
}

// The cases that return at once skip the remote-session hint; those that break can get it. Veto
// type 12 in a remote session gives EJECT_VETO_RIGHTS and then EJECT_REMOTE.
std::vector<std::string> ejectResultKeys(EjectOutcome outcome, unsigned vetoType, bool remoteSession) {
    std::vector<std::string> keys;
    switch (outcome) {
        case EjectOutcome::Ejected:
            return {"EJECT_DONE"};
        case EjectOutcome::LauncherRuns:
            return {"EJECT_LAUNCHER_RUNS"};
        case EjectOutcome::NoDevice:
            keys = {"EJECT_NO_DEVICE"};
            break;
        case EjectOutcome::Failed:
            keys = {"EJECT_FAILED"};
            break;
        case EjectOutcome::Vetoed:
            switch (vetoType) {
                case VETO_ALREADY_REMOVED:
                    return {"EJECT_GONE"};
                case VETO_WINDOWS_APP:
                    keys = {"EJECT_VETO_APP"};
                    break;
                case VETO_WINDOWS_SERVICE:
                    keys = {"EJECT_VETO_SERVICE"};
                    break;
                case VETO_OUTSTANDING_OPEN:
                    keys = {"EJECT_VETO_OPEN_FILE"};
                    break;
                case VETO_INSUFFICIENT_RIGHTS:
                    keys = {"EJECT_VETO_RIGHTS"};
                    break;
                // Also reached with type 0, when the result says vetoed but no type was given.
                default:
                    keys = {"EJECT_VETO_OTHER"};
            }
            break;
    }
    // Ejecting from a remote session needs a right a user there may lack.
    if (remoteSession) keys.push_back("EJECT_REMOTE");
    return keys;
}
