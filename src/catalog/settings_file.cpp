#include "catalog/settings.h"

#include <functional>

#include "catalog/catalog.h"
#include "catalog/language.h"
#include "common/file_io.h"

const char* const SETTINGS_FILE = "settings.ini";
const char* const SETTINGS_BACKUP_FILE = "settings.ini.bak";

namespace {

const std::string FRESH_FILE = std::string(SETTINGS_FILE) + ".new";
// Where a .new that is torn but holds entries goes, so that no save writes over it.
const std::string TORN_FILE = std::string(SETTINGS_FILE) + ".new.bad";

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
// The settings came from settings.ini.new, which is still the only copy: it
// is renamed into place before anything writes a .new again.
bool recoveredNotInPlace = false;
bool userRemovedEntries = false;
bool backedUp = false;

// The state in memory is newer than the file: the last save failed.
bool saveOwed = false;
// Of the bytes the file held when it was last read or written.
size_t savedHash = 0;

size_t hashOf(const std::string& bytes) { return std::hash<std::string>{}(bytes); }

bool saveFailed() {
    saveOwed = true;
    fileError = lastFileError();
    if (!saveFailurePending) pendingSaveError = fileError;
    saveFailurePending = true;
    return false;
}

// Copies the file as it is now to the .bak before a save that loses lines;
// false when that was due and could not be made, the file being there but
// unreadable for the moment included: the save is then refused and owed.
bool backUpBeforeLoss() {
    if (!settingsBackupWanted(appsLinesAtLoad, appList.size(), userRemovedEntries, backedUp)) return true;
    std::string old;
    if (readFile(SETTINGS_FILE, old)) {
        if (!writeFileReplacing(SETTINGS_BACKUP_FILE, old)) return false;
    } else if (!fileAbsent(SETTINGS_FILE)) {
        return false;
    }
    backedUp = true;  // or there was no file left to copy
    return true;
}

bool writeSettings(const std::string& bytes) {
    if (storedFileUnread) return false;
    // The recovered .new goes into place first: the save's own .new would truncate it.
    if (recoveredNotInPlace) {
        if (!replaceFile(FRESH_FILE, SETTINGS_FILE)) return saveFailed();
        recoveredNotInPlace = false;
    }
    if (!backUpBeforeLoss()) return saveFailed();
    if (writeFileReplacing(SETTINGS_FILE, bytes)) {
        saveOwed = false;
        savedHash = hashOf(bytes);
        return true;
    }
    return saveFailed();
}

// A .new left when settings.ini is absent: taken when complete (settings.h);
// moved aside when torn but holding entries, so that no save overwrites
// them. False when it could not be moved aside: then nothing is saved over it.
bool takeFreshFile(SettingsFileState& state, bool& recovered) {
    std::string text;
    if (!readFile(FRESH_FILE, text)) return true;
    if (settingsTextComplete(text) && parseSettings(text)) {
        state = SettingsFileState::Read;
        recovered = true;
        return true;
    }
    if (!settingsTextHasEntries(text)) return true;
    return replaceFile(FRESH_FILE, TORN_FILE);
}

}  // namespace

bool saveSettings() { return writeSettings(formatSettings()); }

bool saveSettingsIfChanged(bool& written) {
    written = false;
    if (storedFileUnread) return false;
    const std::string bytes = formatSettings();
    if (!recoveredNotInPlace && !saveOwed && hashOf(bytes) == savedHash) return true;
    written = writeSettings(bytes);
    return written;
}

void rewriteSettingsWithNextSave() { saveOwed = true; }

bool settingsChanged() {
    if (storedFileUnread) return false;
    return recoveredNotInPlace || saveOwed || hashOf(formatSettings()) != savedHash;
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
        const bool absent = fileAbsent(SETTINGS_FILE);
        state = absent ? SettingsFileState::Absent : SettingsFileState::Unreadable;
        // What a save cut short left behind (settings.h).
        if (absent && !takeFreshFile(state, recovered)) {
            fileError = lastFileError();
            state = SettingsFileState::Unreadable;
        }
    }
    recoveredFromNew = recovered;
    recoveredNotInPlace = recovered;
    storedFileUnread = state == SettingsFileState::Unreadable || state == SettingsFileState::NotUtf8;
    appsLinesAtLoad = state == SettingsFileState::Read ? settingsAppsLinesRead() : 0;
    userRemovedEntries = false;
    backedUp = false;
    saveOwed = false;
    savedHash = hashOf(formatSettings());  // what is read (or, with no file, nothing) is not owed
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
