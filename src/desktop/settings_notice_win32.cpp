#include "desktop/settings_notice.h"

#include <windows.h>

#include <string>

#include "catalog/language.h"
#include "catalog/saves.h"
#include "common/dialog_owner.h"
#include "common/system_error.h"
#include "common/text.h"
#include "desktop/tray.h"

namespace {

const char* waitingKey = nullptr;  // what is to be told next, or null
unsigned long waitingError = 0;
std::wstring waitingFile;      // the file beside settings.ini it is about, when not settings.ini
bool recoveryWaiting = false;  // the settings came from the .new a cut-short save left

std::wstring text(const char* key) { return utf8ToWide(tr(key)); }

std::wstring programFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, buffer);
    return length > 0 && length <= MAX_PATH ? std::wstring(buffer, length) : std::wstring();
}

std::wstring noticeText(const char* key, unsigned long error) {
    std::wstring message = text(key) + L"\n" + programFolder() + L"\n";
    if (!waitingFile.empty()) message += waitingFile + L"\n";
    if (error != 0) message += systemErrorText(error) + L"\n";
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
    recoveryWaiting = settingsRecoveredFromNew();
}

void tellSettingsTrouble(bool windowShown) {
    if (recoveryWaiting) {
        // Good news rather than trouble: nothing was lost, and nothing is to do.
        recoveryWaiting = false;
        const std::wstring message = text("SETTINGS_RECOVERED") + L"\n" + programFolder();
        if (windowShown)
            MessageBoxW(dialogOwner(), message.c_str(), text("SETTINGS_RECOVERED_TITLE").c_str(),
                        MB_OK | MB_ICONINFORMATION);
        else
            showTrayBalloon(text("SETTINGS_RECOVERED_TITLE"), message);
        return;
    }
    // Each file's trouble once per run (catalog/saves.h): a side file kept
    // as it was at start, then a save that failed.
    unsigned long error = 0;
    StoredFile file = StoredFile::Settings;
    if (!waitingKey && takeUnreadFile(file)) {
        waitingKey = "FILE_UNREADABLE";
        waitingError = 0;
        waitingFile = utf8ToWide(storedFileName(file));
    } else if (!waitingKey && takeFailedSave(file, error)) {
        waitingKey = "SAVE_FAILED";
        waitingError = error;
        waitingFile = file == StoredFile::Settings ? std::wstring() : utf8ToWide(storedFileName(file));
    }
    if (!waitingKey) return;
    const std::wstring message = noticeText(waitingKey, waitingError);
    waitingKey = nullptr;
    waitingFile.clear();
    if (windowShown)
        MessageBoxW(dialogOwner(), message.c_str(), text("SETTINGS_NOT_SAVED").c_str(), MB_OK | MB_ICONWARNING);
    else
        showTrayBalloon(text("SETTINGS_NOT_SAVED"), message);
}
