/*
 * Ties the search memory's parser and formatter to one side file that loading and saving share.
 */
#include "catalog/search_memory.h"
#include "catalog/side_file.h"

namespace {

SideFile storedFile{SEARCH_MEMORY_FILE};

}  // namespace

void loadSearchMemory() { loadSideFile(storedFile, parseSearchMemory); }

bool saveSearchMemory() { return saveSideFile(storedFile, formatSearchMemory()); }
