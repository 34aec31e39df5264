/*
 * Connects the drive record to its side file; until setProgramDrive gives a letter,
 * noteSettingsSaved does nothing.
 */
#include "catalog/drive_record.h"
#include "catalog/side_file.h"

namespace {

SideFile storedFile{DRIVE_RECORD_FILE};
wchar_t programDrive = 0;

}  // namespace

void loadDriveRecord() { loadSideFile(storedFile, parseDriveRecord); }

bool saveDriveRecord() { return saveSideFile(storedFile, formatDriveRecord()); }

void setProgramDrive(wchar_t letter) { programDrive = letter; }

void noteSettingsSaved() {
    if (programDrive == 0) return;
    const wchar_t before = recordedDrive();
    // Putting the old letter back after a failed write keeps recordDrive from answering false next
    // time.
    if (recordDrive(programDrive) && !saveDriveRecord()) recordDrive(before);  // tried again with the next save
}
