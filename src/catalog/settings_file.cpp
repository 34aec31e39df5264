#include "catalog/settings.h"

#include <filesystem>
#include <system_error>

#include "catalog/language.h"
#include "common/file_io.h"

const char* const SETTINGS_FILE = "settings.ini";

namespace {

// Set when loadSettings found a settings file it could not read (held open by
// another program, a folder of that name, or saved as UTF-16). Its entries
// never reached the catalogue, so writing the catalogue over it would lose
// them: saves leave it alone until a later load reads it.
bool storedFileUnread = false;
unsigned long fileError = 0;
// A save failed and the ui has not taken it yet; the reason of the first one.
bool saveFailurePending = false;
unsigned long pendingSaveError = 0;

}  // namespace

bool saveSettings() {
    if (storedFileUnread) return false;
    if (writeFileReplacing(SETTINGS_FILE, formatSettings())) return true;
    fileError = lastFileError();
    if (!saveFailurePending) pendingSaveError = fileError;
    saveFailurePending = true;
    return false;
}

SettingsFileState loadSettings() {
    SettingsFileState state;
    std::string text;
    if (readFile(SETTINGS_FILE, text)) {
        state = parseSettings(text) ? SettingsFileState::Read : SettingsFileState::NotUtf8;
    } else {
        fileError = lastFileError();
        // Only a file that is really absent may be created by the next save;
        // when even that cannot be told, the file is treated as there.
        std::error_code error;
        const bool absent = !std::filesystem::exists(SETTINGS_FILE, error) && !error;
        state = absent ? SettingsFileState::Absent : SettingsFileState::Unreadable;
    }
    storedFileUnread = state == SettingsFileState::Unreadable || state == SettingsFileState::NotUtf8;
    loadLanguage(langFile);
    return state;
}

bool settingsSavesOff() { return storedFileUnread; }

unsigned long settingsFileError() { return fileError; }

bool takeFailedSave(unsigned long& systemError) {
    if (!saveFailurePending) return false;
    saveFailurePending = false;
    systemError = pendingSaveError;
    return true;
}
