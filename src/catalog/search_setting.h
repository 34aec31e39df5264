// How the list is searched, from the [Settings] line "Search=" of
// settings.ini:
//
//   no Search= line, or any other value   every match group (see filter.h):
//                                         prefixes, later words, initials,
//                                         then anywhere in the name
//   "Search=prefix"                       only names that begin with the
//                                         query (any case, blanks around it)
//
// searchSettingText keeps the value exactly as read, so that saving the
// settings writes the line back unchanged; a file without the line is
// written without it.
#pragma once

#include <optional>
#include <string>

// The value of the Search= line as read; empty optional = the file has none.
extern std::optional<std::string> searchSettingText;

bool prefixSearchOnly();
