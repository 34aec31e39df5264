// Open folder of a row: the program's folder in the file explorer with the
// program selected, as Explorer's own "Open file location" does.
//
//   openFolderSelecting(file)
//       SHOpenFolderAndSelectItems on file's item; false when the shell has
//       no item for it (a file that is gone) or refused, so that the caller
//       opens the folder alone.
#pragma once

#include <string>

bool openFolderSelecting(const std::wstring& file);
