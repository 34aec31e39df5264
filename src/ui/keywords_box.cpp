/*
 * Edits one program's keywords in a line box. startKeywords comes first: it records the program's
 * path and fills in its current words. drawKeywordsBox then passes the typed text through a
 * callback to setKeywords, and the catalog is saved only when that reports success.
 */
#include "ui/keywords_box.h"

#include "catalog/catalog.h"
#include "catalog/program_extras.h"
#include "catalog/saves.h"
#include "ui/line_box.h"

namespace {

std::wstring keywordsPath;  // the program whose words are edited: the list may change meanwhile
LineBox box{"KeywordsBox", "KEYWORDS", PROGRAM_KEYWORDS_LIMIT};  // what programs.txt allows

std::string trimmed(const std::string& words) {
    const size_t first = words.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // With two spaces, "a b" and one space, first is 2 and the last kept index 4, so 3 characters
    // remain.
    return words.substr(first, words.find_last_not_of(" \t") - first + 1);
}

bool keepTypedWords(const char* typed) {
    if (setKeywords(keywordsPath, typed)) saveChanges();
    return true;
}

}  // namespace

bool keywordsBoxOpen() { return lineBoxOpen(box); }

bool setKeywords(const std::wstring& path, const std::string& words) {
    if (!containsPath(path)) return false;
    // Starts from the whole record, so that storing it again keeps the program's other extras.
    ProgramExtras record = programExtrasCopyOf(path);
    record.keywords = trimmed(words);
    if (record.keywords.size() > PROGRAM_KEYWORDS_LIMIT) return false;  // the file would refuse the line
    // One character replaces one, so the length checked above still holds.
    for (char& c : record.keywords)
        if (c == '\t') c = ' ';
    return putProgramExtras(std::move(record));
}

void startKeywords(size_t index, const ImVec2& where) {
    keywordsPath = appList[index].path;
    const ProgramExtras* found = programExtrasOf(keywordsPath);
    openLineBox(box, found ? found->keywords : std::string(), where);
}

void drawKeywordsBox(WindowView& view) { drawLineBox(box, view, keepTypedWords); }
