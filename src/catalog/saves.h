// One way to save the files kept beside the program: the catalogue
// (settings.ini, catalog/settings.h), the remembered picks (searches.txt,
// search_memory.h), the program records (programs.txt, program_extras.h), the
// scanned folders after the first (folders.txt, scan_folders.h) and the drive
// record (drive.txt, drive_record.h). Each knows whether memory
// holds what it does not (a change not written yet, or a save that failed),
// and one call writes what is owed; no caller chooses files.
//
//   saveChanges()   after every change (any command, a scan, the folder's
//                   updates): writes each file that is owed, crash-safe
//                   (common/file_io.h), settings.ini first and drive.txt last.
//                   drive.txt records the program's drive only once every
//                   file it vouches for (settings.ini, searches.txt,
//                   programs.txt, folders.txt) holds what memory holds, as read on this
//                   letter. After a move to another letter with a save that
//                   failed, the files hold paths on both letters: drive.txt
//                   then keeps the old letter, so that the next start here
//                   moves what is still stored on it (catalog/list_changes.h),
//                   or, on a removable drive, says no letter at all (written
//                   empty), so that a start back on the old letter moves this
//                   one's paths too (the rule without a record). On a
//                   removable drive the old letter's record is emptied
//                   before the first of these files is written, for a
//                   crash or a pulled stick between them. True
//                   when no write failed: nothing that can be written is
//                   owed (a side file kept as it was at start, or settings.ini
//                   with saves off, owes nothing: it is never written). A file
//                   that failed stays owed and is written again by the next
//                   call (the next change, and at exit).
//                   folders.txt leaves out the folder settings.ini's Path=
//                   names: while settings.ini holds another first folder than
//                   memory (its save failed, or saves are off), folders.txt
//                   waits, so that the two never lose a folder between them.
//   saveChangesLater()
//                   a change that comes in a burst (names read a few at a
//                   time): saved between frames by saveChangesIfDue.
//   saveChangesIfDue()
//                   between frames: saveChanges when saveChangesLater asked.
//   takeFailedSave(file, systemError)
//                   a file whose save failed and was not told yet, with the
//                   system's error of its first failure; each file is told
//                   once per run (desktop/settings_notice.h tells the user).
//   takeUnreadFile(file)
//                   a side file that was there at start but could not be
//                   read (or, damaged, not moved aside): it is never written
//                   over, so what changes in it lives in memory only. Each is
//                   handed out once.
//   storedFileName(file)   "settings.ini", "searches.txt", ...
//
// Start (main.cpp): loadSettings (settings.h), setProgramDrive, then
// loadSideFiles, then the drive move (list_changes.h). The single files'
// calls below are what loadSideFiles and saveChanges are made of, for tests
// of one file.
//
//   setProgramDrive(letter, removable)
//                            the letter of the drive the launcher runs from
//                            (0, the default: none, on a share; then nothing
//                            is recorded), and whether Windows calls it
//                            removable.
//   loadSideFiles()          a run begins (nothing told yet);
//                            searches.txt, programs.txt, folders.txt (after
//                            settings.ini, whose folder it must not repeat)
//                            and drive.txt, each
//                            by catalog/side_file.h's rules (a damaged file
//                            moved aside, an unreadable one kept, a complete
//                            .new taken for a missing file).
//   saveSearchMemory(), saveProgramExtras(), saveScanFolders(), saveDriveRecord()
//                            write that file when it is owed; true when it
//                            now holds what memory holds.
//
// Pure: the files are reached only through common/file_io.h, which a host
// test replaces.
#pragma once

enum class StoredFile : unsigned char { Settings, Picks, Records, Folders, Drive };
constexpr unsigned STORED_FILE_COUNT = 5;

const char* storedFileName(StoredFile file);

void setProgramDrive(wchar_t letter, bool removable = false);
void loadSideFiles();
bool saveChanges();
void saveChangesLater();
bool saveChangesIfDue();
bool takeFailedSave(StoredFile& file, unsigned long& systemError);
bool takeUnreadFile(StoredFile& file);

void loadSearchMemory();
void loadProgramExtras();
void loadScanFolders();
void loadDriveRecord();
bool saveSearchMemory();
bool saveProgramExtras();
bool saveScanFolders();
bool saveDriveRecord();
