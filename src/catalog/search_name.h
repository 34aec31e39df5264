// What the search filter compares of a name (catalog/filter.h says how it
// compares): the name folded once, where its words begin, and its initials.
// The bottom piece of the catalogue: an entry carries its prepared name
// (catalog.h) and the remembered picks key their queries by it
// (search_memory.h), so neither needs the filter itself.
//
//   prepareSearchName(name)  what the filter compares of one UTF-8 name.
//   prepareSearchNameMapped(name, foldedOrigin, bareOrigin)
//                            the same, and for each byte of the two texts
//                            the byte of name it came from (plus one for
//                            the end): what the marks of a row are made of.
//   prepareQuery(query, prefixOnly)
//                            the same for a UTF-8 query.
//   prepareOwnNames(names)   what the filter compares of a program's other
//                            UTF-8 names.
//   nextCodepoint(text, i)   the code point at byte i, moving i past it;
//                            U+FFFD, one per bad byte, for malformed UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One form of a name: its folded UTF-8 text, the byte offsets in it of the
// words after the first, and the first letters of all its words.
struct SearchKey {
    std::string text;
    std::u16string wordStarts;  // offsets past 65535 are left out
    std::string initials;
    std::u16string words;  // the start and end offset of every word, in pairs; words past 65535 are left out
};

struct SearchName {
    SearchKey folded;      // case folded
    SearchKey bare;        // also without diacritics; used only when hasBare
    bool hasBare = false;  // the name has diacritics to drop
};

struct SearchQuery {
    std::string text;    // folded, and without diacritics unless exact
    bool exact = false;  // the query has diacritics: compare with the folded names
    bool prefixOnly = false;
    std::vector<std::string> words;  // the parts of text between spaces, when it has a space
};

// The other names a program goes by (group 7), as the filter compares
// them: joined by tabs, which no query holds, and folded once for all, where
// each name and each later word of one begins. Kept small and in one piece:
// every keystroke reads it for every entry that the name's groups miss.
struct OwnNames {
    std::string folded;         // case folded
    std::string bare;           // also without diacritics; used only when hasBare
    std::u16string starts;      // offsets in folded where a name or a later word begins; past 65535 left out
    std::u16string bareStarts;  // the same in bare
    bool hasBare = false;
};

SearchName prepareSearchName(std::string_view name);
SearchName prepareSearchNameMapped(std::string_view name, std::vector<uint32_t>* foldedOrigin,
                                   std::vector<uint32_t>* bareOrigin);
SearchQuery prepareQuery(std::string_view query, bool prefixOnly);
OwnNames prepareOwnNames(const std::vector<std::string>& names);
char32_t nextCodepoint(std::string_view text, size_t& i);
