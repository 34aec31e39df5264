// The language table: every text the user sees is looked up by key.
//
// A language file holds lines "KEY=text" (UTF-8). The key is everything before
// the first '=', the text everything after it; nothing is trimmed. Lines
// without '=' are skipped, and a later line for the same key wins. A UTF-8
// byte-order mark at the start (an editor's "UTF-8 with BOM") is skipped; a
// file saved as UTF-16 is no language file (common/text_encoding.h).
//
//   loadLanguage(file)  replaces the table with the file's entries and makes
//                       it langFile. A file that cannot be opened, or is
//                       UTF-16, changes nothing.
//   tr(key)             the text for key: from the table (even when empty),
//                       else one of the built-in Turkish texts (in plain
//                       ASCII letters), else "??".
//                       Never null; valid until the next loadLanguage that
//                       opens a file.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

extern std::map<std::string, std::string, std::less<>> translations;
extern std::string langFile;  // starts as "turkish.lng"

// The language files the window offers, in the order of its selector.
extern const char* const languageFiles[2];  // "turkish.lng", "english.lng"
// The selector's item for a language file: 1 for exactly "english.lng",
// else 0 (Turkish, the default).
int languageIndexOf(const std::string& file);

void loadLanguage(const std::string& file);
const char* tr(std::string_view key);

// Parses the bytes of a language file into table (which it empties first).
// False, with table untouched, when the bytes are UTF-16. Pure; loadLanguage
// (language_file.cpp) is the file around it.
bool parseLanguage(std::string_view bytes, std::map<std::string, std::string, std::less<>>& table);
