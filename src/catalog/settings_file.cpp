#include "catalog/settings.h"

#include "catalog/language.h"
#include "common/file_io.h"

const char* const SETTINGS_FILE = "settings.ini";

void saveSettings() { writeFileReplacing(SETTINGS_FILE, formatSettings()); }

void loadSettings() {
    std::string text;
    if (readFile(SETTINGS_FILE, text)) parseSettings(text);
    loadLanguage(langFile);
}
