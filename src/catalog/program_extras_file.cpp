/*
 * Loads the program records through one shared side file and saves them formatted afresh.
 */
#include "catalog/program_extras.h"
#include "catalog/side_file.h"

namespace {

SideFile storedFile{PROGRAM_EXTRAS_FILE};

}  // namespace

void loadProgramExtras() { loadSideFile(storedFile, parseProgramExtras); }

bool saveProgramExtras() { return saveSideFile(storedFile, formatProgramExtras()); }
