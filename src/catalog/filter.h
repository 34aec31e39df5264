// The search filter of the list: which entries a query shows, and in which
// order.
//
// Names and queries are compared letter by letter after folding the case in
// every script (see common/unicode_fold.h: "çay" finds "ÇAY", "σ" finds "Σ"
// and "ς", "iz" finds "İzmir" and "IZMIR"). A query without diacritics also
// ignores those of Latin letters in the names ("cay" finds "Çay" and "Cay",
// "resume" finds "Résumé"); a query with one matches it exactly ("çay" finds
// "Çay", not "Cay").
//
// The rows come in four groups, each in list order:
//   1. prefix     the name begins with the query ("vis" -> "Visual Studio")
//   2. word       a later word begins with it ("code" -> "Visual Studio
//                 Code", "paint" -> "NetPaintEditor")
//   3. initials   the first letters of its words begin with it ("vsc" ->
//                 "Visual Studio Code", "npe" -> "NetPaintEditor")
//   4. anywhere   the name holds it anywhere ("tudi" -> "Visual Studio")
// A word begins after a space or punctuation, at a run of digits, at a letter
// after digits, and at a capital after a small letter. With prefix-only
// search (Search=prefix in settings.ini) only the first group is listed. An
// empty query shows every entry.
//
//   prepareSearchName(name)  what the filter compares of one UTF-8 name.
//   prepareQuery(query, prefixOnly)
//                            the same for a UTF-8 query.
//   matchGroup(name, query)  the group the name falls into, or None.
//   filterNames(names, query, shown)
//                            fills shown with the indices of the names that
//                            match, group by group, and returns how many of
//                            them lead as prefix matches.
//   filterEntries(entries, query, shown)
//                            the same over entries whose names the catalogue
//                            prepared (AppEntry::search).
//   searchCatalogue(query, prefixOnly)
//                            the rows of appList for the query: kept from the
//                            last call while neither the catalogue nor the
//                            query changed. The catalogue prepares each name
//                            when the entry is added or re-pointed, so a
//                            keystroke costs only the comparisons, even the
//                            first one after a change of the list, and frames
//                            without a keystroke nothing. The program last
//                            started from the query leads the rows
//                            (catalog/search_memory.h).
//
// Malformed UTF-8 counts as U+FFFD, one per bad byte.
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
};

enum class MatchGroup : uint8_t { Prefix, Word, Initials, Anywhere, None };

SearchName prepareSearchName(std::string_view name);
SearchQuery prepareQuery(std::string_view query, bool prefixOnly);
MatchGroup matchGroup(const SearchName& name, const SearchQuery& query);
size_t filterNames(const std::vector<SearchName>& names, const SearchQuery& query, std::vector<size_t>& shown);
struct AppEntry;
size_t filterEntries(const std::vector<AppEntry>& entries, const SearchQuery& query, std::vector<size_t>& shown);

struct SearchRows {
    std::vector<size_t> shown;  // indices in appList
    size_t prefixRows = 0;      // the leading rows that are prefix matches
    // 1 when the first row is there because its program was started from this
    // query before (catalog/search_memory.h), else 0. It then counts among
    // the leading rows above, whichever group it came from.
    size_t rememberedRows = 0;
};
const SearchRows& searchCatalogue(std::string_view query, bool prefixOnly);
