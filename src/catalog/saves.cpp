#include "catalog/saves.h"

#include "catalog/catalog.h"
#include "catalog/drive_record.h"
#include "catalog/program_extras.h"
#include "catalog/scan_folders.h"
#include "catalog/search_memory.h"
#include "catalog/settings.h"
#include "catalog/side_file.h"
#include "common/file_io.h"

namespace {

SideFile picksFile{SEARCH_MEMORY_FILE, parseSearchMemory, formatSearchMemory, searchMemoryEdits};
SideFile recordsFile{PROGRAM_EXTRAS_FILE, parseProgramExtras, formatProgramExtras, programExtrasChangeCount};
// Read as a whole, as drive.txt is; a few lines, formatted each time.
SideFile foldersFile{SCAN_FOLDERS_FILE, [](std::string_view text, std::string*) { return parseScanFolders(text); },
                     formatScanFolders, nullptr};
// Read as a whole: a damaged drive.txt is moved aside (side_file.h).
SideFile driveFile{DRIVE_RECORD_FILE, [](std::string_view text, std::string*) { return parseDriveRecord(text); },
                   formatDriveRecord, nullptr};

wchar_t programDrive = 0;
bool programDriveRemovable = false;
// A file was written on this run's letter since drive.txt last said it.
bool driveDue = false;
bool laterDue = false;
// The first folder as settings.ini holds it (its Path= line): folders.txt
// leaves that folder out, so the two are written in step.
std::wstring settingsFolder;

struct Trouble {
    bool pending = false;  // failed, not told yet
    bool told = false;     // told once this run
    unsigned long error = 0;
    bool unreadPending = false;
};
Trouble trouble[STORED_FILE_COUNT];

Trouble& troubleOf(StoredFile file) { return trouble[static_cast<unsigned>(file)]; }

void noteFailure(StoredFile file, unsigned long error) {
    Trouble& t = troubleOf(file);
    if (t.told || t.pending) return;
    t.pending = true;
    t.error = error;
}

// One side file: whole stays true only when it holds what memory holds;
// failed is set when its write failed (a kept file fails nothing).
void saveSide(SideFile& side, StoredFile file, bool& wrote, bool& whole, bool& failed) {
    switch (saveSideFile(side)) {
        case SideFileSave::Clean:
            return;
        case SideFileSave::Written:
            wrote = true;
            return;
        case SideFileSave::Failed:
            noteFailure(file, lastFileError());
            failed = true;
            whole = false;
            return;
        case SideFileSave::Kept:
            whole = false;
            return;
    }
}

void loadSide(SideFile& side, StoredFile file) {
    loadSideFile(side);
    troubleOf(file).unreadPending = side.kept;
}

}  // namespace

const char* storedFileName(StoredFile file) {
    switch (file) {
        case StoredFile::Settings:
            return SETTINGS_FILE;
        case StoredFile::Picks:
            return SEARCH_MEMORY_FILE;
        case StoredFile::Records:
            return PROGRAM_EXTRAS_FILE;
        case StoredFile::Folders:
            return SCAN_FOLDERS_FILE;
        case StoredFile::Drive:
            return DRIVE_RECORD_FILE;
    }
    return "";
}

void setProgramDrive(wchar_t letter, bool removable) {
    programDrive = letter;
    programDriveRemovable = removable;
}

void loadSearchMemory() { loadSide(picksFile, StoredFile::Picks); }
void loadProgramExtras() { loadSide(recordsFile, StoredFile::Records); }
void loadScanFolders() { loadSide(foldersFile, StoredFile::Folders); }
void loadDriveRecord() {
    loadSide(driveFile, StoredFile::Drive);
    driveDue = false;
}

void loadSideFiles() {
    for (Trouble& t : trouble) t = Trouble{};  // a run begins: each file is told anew
    loadSearchMemory();
    loadProgramExtras();
    loadScanFolders();  // after settings.ini: a line naming its folder is dropped
    settingsFolder = appFolder;
    loadDriveRecord();
}

namespace {

bool saveOneSide(SideFile& side, StoredFile file) {
    bool wrote = false, whole = true, failed = false;
    saveSide(side, file, wrote, whole, failed);
    return whole;
}

}  // namespace

bool saveSearchMemory() { return saveOneSide(picksFile, StoredFile::Picks); }

bool saveProgramExtras() { return saveOneSide(recordsFile, StoredFile::Records); }

bool saveScanFolders() { return saveOneSide(foldersFile, StoredFile::Folders); }

bool saveDriveRecord() { return saveOneSide(driveFile, StoredFile::Drive); }

bool saveChanges() {
    laterDue = false;
    // whole: every file drive.txt vouches for holds what memory holds;
    // failed: a write failed, and is owed.
    bool wrote = false, whole = true, failed = false;
    // The first file written on a removable drive's new letter ends what the
    // old letter's record vouches for: it is withdrawn before, so that a crash
    // or a pulled stick between the files leaves no record, and a start on
    // either letter moves the other's paths (the rule without a record).
    const wchar_t recordBefore = recordedDrive();
    if (programDriveRemovable && programDrive != 0 && recordBefore != 0 && recordBefore != programDrive &&
        (settingsChanged() || sideFileOwed(picksFile) || sideFileOwed(recordsFile) || sideFileOwed(foldersFile))) {
        bool unused = false, cleared = true;
        recordDrive(0);
        saveSide(driveFile, StoredFile::Drive, unused, cleared, failed);
        if (!cleared) recordDrive(recordBefore);
    }
    bool settingsSaved = false;
    if (settingsSavesOff()) {
        whole = false;  // told at start; what it holds is not this run's
    } else {
        bool written = false;
        if (saveSettingsIfChanged(written)) {
            wrote |= written;
            settingsSaved = true;
            settingsFolder = appFolder;
        } else {
            whole = false;
            failed = true;
            unsigned long error = 0;
            if (takeFailedSave(error)) noteFailure(StoredFile::Settings, error);
        }
    }
    saveSide(picksFile, StoredFile::Picks, wrote, whole, failed);
    saveSide(recordsFile, StoredFile::Records, wrote, whole, failed);
    // While settings.ini names another first folder than memory does (the
    // first one taken out, the stick moved), folders.txt waits for it: written
    // alone it would drop the folder that was to take the Path= line, or
    // name the first one twice. A settings.ini that names none (never read)
    // loses nothing that way.
    if (settingsSaved || settingsFolder.empty() || sameFolder(settingsFolder, appFolder))
        saveSide(foldersFile, StoredFile::Folders, wrote, whole, failed);
    else if (sideFileOwed(foldersFile))
        whole = false;
    driveDue |= wrote;
    // Last: drive.txt, for the letter these files were written on.
    bool unused = false, driveWhole = true;
    if (!driveDue || programDrive == 0 || recordedDrive() == programDrive) {
        driveDue = false;
        // A drive.txt.new that stood in for it goes into place all the same.
        if (driveFile.recovered) saveSide(driveFile, StoredFile::Drive, unused, driveWhole, failed);
        return !failed;
    }
    const wchar_t before = recordedDrive();
    if (!whole) {
        // Some files hold this letter's paths now, others the old one's. The
        // old letter recorded moves what is stored on it at a start here,
        // but at a start back there this letter's paths would stay. On a
        // removable drive no record does both (the rule without a record
        // moves the letters that are absent); elsewhere the old letter stays.
        if (before != 0 && programDriveRemovable) {
            recordDrive(0);
            saveSide(driveFile, StoredFile::Drive, unused, driveWhole, failed);
            if (!driveWhole) recordDrive(before);
        }
        return !failed;
    }
    recordDrive(programDrive);
    saveSide(driveFile, StoredFile::Drive, unused, driveWhole, failed);
    if (!driveWhole) {
        recordDrive(before);  // owed: tried again with the next save
        return !failed;
    }
    driveDue = false;
    return !failed;
}

void saveChangesLater() { laterDue = true; }

bool saveChangesIfDue() { return laterDue ? saveChanges() : true; }

bool takeFailedSave(StoredFile& file, unsigned long& systemError) {
    for (unsigned i = 0; i < STORED_FILE_COUNT; ++i) {
        Trouble& t = trouble[i];
        if (!t.pending) continue;
        t.pending = false;
        t.told = true;
        file = static_cast<StoredFile>(i);
        systemError = t.error;
        return true;
    }
    return false;
}

bool takeUnreadFile(StoredFile& file) {
    for (unsigned i = 0; i < STORED_FILE_COUNT; ++i) {
        if (!trouble[i].unreadPending) continue;
        trouble[i].unreadPending = false;
        file = static_cast<StoredFile>(i);
        return true;
    }
    return false;
}
