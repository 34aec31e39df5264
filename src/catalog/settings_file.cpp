#include "catalog/settings.h"

#include <filesystem>
#include <system_error>

#include "catalog/catalog.h"
#include "catalog/drive_record.h"
#include "catalog/language.h"
#include "common/file_io.h"

const char* const SETTINGS_FILE = "settings.ini";
const char* const SETTINGS_BACKUP_FILE = "settings.ini.bak";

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
// For the copy to settings.ini.bak (settings.h): the [Apps] lines of the file
// as loaded, whether the user removed entries since, whether it was copied.
size_t appsLinesAtLoad = 0;
bool recoveredFromNew = false;
bool userRemovedEntries = false;
bool backedUp = false;

// The state in memory is newer than the file: the last save failed.
bool saveOwed = false;

bool saveFailed() {
    saveOwed = true;
    fileError = lastFileError();
    if (!saveFailurePending) pendingSaveError = fileError;
    saveFailurePending = true;
    return false;
}

// Copies the file as it is now to the .bak before a save that loses lines;
// false when that was due and could not be made.
bool backUpBeforeLoss() {
    if (!settingsBackupWanted(appsLinesAtLoad, appList.size(), userRemovedEntries, backedUp)) return true;
    std::string old;
    if (readFile(SETTINGS_FILE, old) && !writeFileReplacing(SETTINGS_BACKUP_FILE, old)) return false;
    backedUp = true;  // or there was no file left to copy
    return true;
}

}  // namespace

bool saveSettings() {
    if (storedFileUnread) return false;
    if (!backUpBeforeLoss()) return saveFailed();
    if (writeFileReplacing(SETTINGS_FILE, formatSettings())) {
        saveOwed = false;
        noteSettingsSaved();  // the drive the paths were written on
        return true;
    }
    return saveFailed();
}

SettingsFileState loadSettings() {
    SettingsFileState state;
    std::string text;
    bool recovered = false;
    if (readFile(SETTINGS_FILE, text)) {
        state = parseSettings(text) ? SettingsFileState::Read : SettingsFileState::NotUtf8;
    } else {
        fileError = lastFileError();
        // Only a file that is really absent may be created by the next save;
        // when even that cannot be told, the file is treated as there.
        std::error_code error;
        const bool absent = !std::filesystem::exists(SETTINGS_FILE, error) && !error;
        state = absent ? SettingsFileState::Absent : SettingsFileState::Unreadable;
        // What a save cut short left behind, when it is whole (settings.h).
        const std::string fresh = std::string(SETTINGS_FILE) + ".new";
        if (absent && readFile(fresh, text) && settingsTextComplete(text) && parseSettings(text)) {
            state = SettingsFileState::Read;
            recovered = true;
        }
    }
    recoveredFromNew = recovered;
    storedFileUnread = state == SettingsFileState::Unreadable || state == SettingsFileState::NotUtf8;
    appsLinesAtLoad = state == SettingsFileState::Read ? settingsAppsLinesRead() : 0;
    userRemovedEntries = false;
    backedUp = false;
    loadLanguage(langFile);
    return state;
}

bool settingsSavesOff() { return storedFileUnread; }

bool settingsRecoveredFromNew() { return recoveredFromNew; }

void noteEntriesRemovedByUser() { userRemovedEntries = true; }

unsigned long settingsFileError() { return fileError; }

bool saveSettingsIfOwed() { return saveOwed && saveSettings(); }

bool takeFailedSave(unsigned long& systemError) {
    if (!saveFailurePending) return false;
    saveFailurePending = false;
    systemError = pendingSaveError;
    return true;
}
