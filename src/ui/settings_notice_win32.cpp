/*
 * Keeps at most one notice about the settings file waiting and shows it later, as a message box or
 * a tray balloon. noteSettingsAtStart fills the waiting key and error; tellSettingsTrouble shows
 * and clears them, and looks for a failed save only when nothing waits.
 */
#include "ui/settings_notice.h"

#include <windows.h>

#include <string>

#include "catalog/language.h"
#include "common/dialog_owner.h"
#include "common/text.h"
#include "ui/tray.h"

namespace {

const char* waitingKey = nullptr;  // what is to be told next, or null
unsigned long waitingError = 0;
// Never set back, so a failed save is told once per process; a notice from the start does not
// count.
bool saveFailureTold = false;

std::wstring text(const char* key) { return utf8ToWide(tr(key)); }

std::wstring programFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    // The result leaves out the terminator on success but is the size needed when the buffer is
    // too small: a path of 300 characters gives 301, and the folder is left empty.
    const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, buffer);
    return length > 0 && length <= MAX_PATH ? std::wstring(buffer, length) : std::wstring();
}

// The system's own words for an error, in the user's language.
std::wstring systemReason(unsigned long error) {
    if (error == 0) return {};
    wchar_t* words = nullptr;
    // Windows allocates the text and stores its address in words, which LocalFree gives back.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    std::wstring reason = length > 0 ? std::wstring(words, length) : std::wstring();
    LocalFree(words);
    while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' '))
        reason.pop_back();
    // An error without system text still shows its number, 5000 as "(5000)".
    if (reason.empty()) reason = L"(" + std::to_wstring(error) + L")";
    return reason;
}

std::wstring noticeText(const char* key, unsigned long error) {
    std::wstring message = text(key) + L"\n" + programFolder() + L"\n";
    const std::wstring reason = systemReason(error);
    if (!reason.empty()) message += reason + L"\n";
    return message + text("CHANGES_UNTIL_EXIT");
}

}  // namespace

void noteSettingsAtStart(SettingsFileState state) {
    if (state == SettingsFileState::Unreadable) {
        waitingKey = "SETTINGS_UNREADABLE";
        waitingError = settingsFileError();
    } else if (state == SettingsFileState::NotUtf8) {
        waitingKey = "SETTINGS_NOT_UTF8";
        waitingError = 0;  // the file was read; only its encoding is wrong
    }
}

void tellSettingsTrouble(bool windowShown) {
    unsigned long error = 0;
    if (!waitingKey && !saveFailureTold && takeFailedSave(error)) {
        saveFailureTold = true;
        waitingKey = "SAVE_FAILED";
        waitingError = error;
    }
    if (!waitingKey) return;
    const std::wstring message = noticeText(waitingKey, waitingError);
    // Cleared before showing: MessageBoxW runs its own message loop, and a call made from within
    // it must not show this notice again.
    waitingKey = nullptr;
    if (windowShown)
        MessageBoxW(dialogOwner(), message.c_str(), text("SETTINGS_NOT_SAVED").c_str(), MB_OK | MB_ICONWARNING);
    else
        showTrayBalloon(text("SETTINGS_NOT_SAVED"), message);
}
