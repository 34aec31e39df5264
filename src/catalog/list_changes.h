// What ties the catalogue's stores together: the entries (catalog.h), the
// program records (program_extras.h) and the remembered picks
// (search_memory.h) stand on their own, each knowing nothing of the others;
// a change of the list that concerns the others goes through here, so that a
// record or a pick never outlives its program by accident, and never leaves
// it either. Nothing here saves: the caller saves with saveChanges
// (catalog/saves.h) once its change is done.
//
//   forgetUnlistedPrograms()
//       drops the records and picks of programs the list no longer holds
//       (Change folder: the entries of the old folder took theirs along).
//       True when any went.
//   forgetProgram(path)
//       drops the record and picks of the program at path (Hide). True
//       when it had any.
//   moveProgram(from, to)
//       the record and picks of the program at from now belong to the one at
//       to (Edit path); a record to had is replaced. True when any moved.
//   moveStoresWithTheDrive(programFolder, exists, facts)
//       the drive rule (drive_rebase.h) at start, for every store on its own
//       paths: the catalogue (appFolder, the entries, the hidden folders),
//       then every record and every pick, whether or not an entry has its
//       path, so that a programs.txt left on the old letter by a failed save
//       still moves. When two entries become one path the catalogue keeps
//       the first in list order, and the records keep that entry's record;
//       of records with no entry behind them that meet, the first in file
//       order stays. exists is asked once per path. True when anything moved.
//   syncEntryExtras()
//       brings every entry's pin, its recent start and its names from
//       programs.txt in step with
//       the records there. Cheap when neither the entries nor the records
//       changed since the last call; otherwise one pass over both,
//       re-preparing only the names that changed. searchCatalogue calls it
//       first.
#pragma once

#include <string>

#include "catalog/drive_rebase.h"

bool forgetUnlistedPrograms();
bool forgetProgram(const std::wstring& path);
bool moveProgram(const std::wstring& from, const std::wstring& to);
bool moveStoresWithTheDrive(const std::wstring& programFolder, const PathExists& exists, const DriveFacts& facts);
void syncEntryExtras();
