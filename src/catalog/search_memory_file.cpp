#include <filesystem>
#include <string>
#include <system_error>

#include "catalog/search_memory.h"
#include "common/file_io.h"
#include "common/fs_path.h"

namespace {

// Set when the file is there but could not be read, or was damaged and could
// not be moved aside: writing over it would lose what it holds.
bool storedFileKept = false;

}  // namespace

void loadSearchMemory() {
    std::string text;
    storedFileKept = false;
    if (readFile(SEARCH_MEMORY_FILE, text)) {
        if (parseSearchMemory(text)) return;
        // Damaged: kept aside for whoever wants to look, and a new file is
        // started with the next pick.
        storedFileKept = !replaceFile(SEARCH_MEMORY_FILE, std::string(SEARCH_MEMORY_FILE) + ".bad");
        return;
    }
    parseSearchMemory("");
    std::error_code error;
    const bool absent = !std::filesystem::exists(fsPath(SEARCH_MEMORY_FILE), error) && !error;
    storedFileKept = !absent;
}

bool saveSearchMemory() {
    if (storedFileKept) return false;
    return writeFileReplacing(SEARCH_MEMORY_FILE, formatSearchMemory());
}
