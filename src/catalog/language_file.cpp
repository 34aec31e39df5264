#include "catalog/language.h"

#include "common/file_io.h"

void loadLanguage(const std::string& file) {
    std::string text;
    // A file saved as UTF-16 counts as missing, like one that cannot be read.
    if (!readFile(file, text) || !parseLanguage(text, translations)) return;
    langFile = file;
}
