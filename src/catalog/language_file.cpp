#include "catalog/language.h"

#include "common/file_io.h"

void loadLanguage(const std::string& file) {
    std::string text;
    if (!readFile(file, text)) return;
    parseLanguage(text, translations);
    langFile = file;
}
