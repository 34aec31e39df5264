#include "catalog/settings.h"

#include <filesystem>
#include <system_error>

#include "catalog/language.h"
#include "common/file_io.h"

const char* const SETTINGS_FILE = "settings.ini";

namespace {

// Set when loadSettings found a settings file it could not read (held open by
// another program, or a folder of that name). Its entries never reached the
// catalogue, so writing the catalogue over it would lose them: saves leave it
// alone until a later load reads it.
bool storedFileUnread = false;

}  // namespace

void saveSettings() {
    if (storedFileUnread) return;
    writeFileReplacing(SETTINGS_FILE, formatSettings());
}

void loadSettings() {
    std::string text;
    if (readFile(SETTINGS_FILE, text)) {
        storedFileUnread = false;
        parseSettings(text);
    } else {
        // Only a file that is really absent may be created by the next save;
        // when even that cannot be told, the file is treated as there.
        std::error_code error;
        const bool absent = !std::filesystem::exists(SETTINGS_FILE, error) && !error;
        storedFileUnread = !absent;
    }
    loadLanguage(langFile);
}
