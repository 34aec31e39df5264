#include "catalog/saves.h"

#include "catalog/drive_record.h"
#include "catalog/program_extras.h"
#include "catalog/search_memory.h"
#include "catalog/settings.h"
#include "catalog/side_file.h"
#include "common/file_io.h"

namespace {

SideFile picksFile{SEARCH_MEMORY_FILE, parseSearchMemory, formatSearchMemory, searchMemoryEdits};
SideFile recordsFile{PROGRAM_EXTRAS_FILE, parseProgramExtras, formatProgramExtras, programExtrasChangeCount};
// Read as a whole: a damaged drive.txt is moved aside (side_file.h).
SideFile driveFile{DRIVE_RECORD_FILE, [](std::string_view text, std::string*) { return parseDriveRecord(text); },
                   formatDriveRecord, nullptr};

wchar_t programDrive = 0;
bool programDriveRemovable = false;
// A file was written on this run's letter since drive.txt last said it.
bool driveDue = false;
bool laterDue = false;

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

// One side file: false when it does not hold what memory holds.
bool saveSide(SideFile& side, StoredFile file, bool& wrote) {
    switch (saveSideFile(side)) {
        case SideFileSave::Clean:
            return true;
        case SideFileSave::Written:
            wrote = true;
            return true;
        case SideFileSave::Failed:
            noteFailure(file, lastFileError());
            return false;
        case SideFileSave::Kept:
            return false;
    }
    return false;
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
void loadDriveRecord() {
    loadSide(driveFile, StoredFile::Drive);
    driveDue = false;
}

void loadSideFiles() {
    for (Trouble& t : trouble) t = Trouble{};  // a run begins: each file is told anew
    loadSearchMemory();
    loadProgramExtras();
    loadDriveRecord();
}

bool saveSearchMemory() {
    bool wrote = false;
    return saveSide(picksFile, StoredFile::Picks, wrote);
}

bool saveProgramExtras() {
    bool wrote = false;
    return saveSide(recordsFile, StoredFile::Records, wrote);
}

bool saveDriveRecord() {
    bool wrote = false;
    return saveSide(driveFile, StoredFile::Drive, wrote);
}

bool saveChanges() {
    laterDue = false;
    bool wrote = false, whole = true;
    if (settingsSavesOff()) {
        whole = false;  // told at start; what it holds is not this run's
    } else {
        bool written = false;
        if (saveSettingsIfChanged(written)) {
            wrote |= written;
        } else {
            whole = false;
            unsigned long error = 0;
            if (takeFailedSave(error)) noteFailure(StoredFile::Settings, error);
        }
    }
    whole = saveSide(picksFile, StoredFile::Picks, wrote) && whole;
    whole = saveSide(recordsFile, StoredFile::Records, wrote) && whole;
    driveDue |= wrote;
    // Last: drive.txt, for the letter these files were written on.
    bool unused = false;
    if (!driveDue || programDrive == 0 || recordedDrive() == programDrive) {
        driveDue = false;
        // A drive.txt.new that stood in for it goes into place all the same.
        return (!driveFile.recovered || saveSide(driveFile, StoredFile::Drive, unused)) && whole;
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
            if (!saveSide(driveFile, StoredFile::Drive, unused)) recordDrive(before);
        }
        return false;
    }
    recordDrive(programDrive);
    if (!saveSide(driveFile, StoredFile::Drive, unused)) {
        recordDrive(before);  // owed: tried again with the next save
        return false;
    }
    driveDue = false;
    return true;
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
