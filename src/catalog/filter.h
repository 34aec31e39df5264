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
// The rows come in eight groups, each in list order:
//   1. prefix     the name begins with the query ("vis" -> "Visual Studio")
//   2. word       a later word begins with it ("code" -> "Visual Studio
//                 Code", "paint" -> "NetPaintEditor")
//   3. initials   the first letters of its words begin with it ("vsc" ->
//                 "Visual Studio Code", "npe" -> "NetPaintEditor")
//   4. compressed the query runs across the beginnings of consecutive words
//                 ("vscode" -> "Visual Studio Code" as v + s + code, "vs20"
//                 -> "Visual Studio 2019", "netpe" -> "NetPaintEditor";
//                 a space may stand between the pieces: "vs code")
//   5. any order  every word of a query with spaces begins a different word
//                 of the name, in any order ("code studio" -> "Visual
//                 Studio Code", "2019 vis" -> "Visual Studio 2019")
//   6. anywhere   the name holds it anywhere ("tudi" -> "Visual Studio")
//   7. own names  another name the program goes by begins with it, or a
//                 later word of one does: its folder's name, its file's,
//                 the description and product name its executable gives,
//                 the user's keywords for it (catalog/program_extras.h):
//                 "wordpad" -> "My Writer" (Wordpad\wordpad.exe)
//   8. in order   the name holds the query's letters in the same order,
//                 spaces aside ("wm" -> "Winemine", "ntpd" -> "Notepad")
// Groups 4 and 5 come after the initials, whose queries they include (every
// initial is the beginning of a word), and before the substrings, which
// match by chance more often than by intent ("ode" in "Code" and "Node").
// Groups 7 and 8 come last, so that no row of the others ever moves for
// them: a program found by a name it does not show, then the loosest match
// of all, which lists nothing only when no name holds the letters.
// A word begins after a space or punctuation, at a run of digits, at a letter
// after digits, and at a capital after a small letter. With prefix-only
// search (Search=prefix in settings.ini) only the first group is listed. An
// empty query shows every entry.
//
//   prepareSearchName(name), prepareQuery(query, prefixOnly),
//   prepareOwnNames(names)   what the filter compares of a name, a query and
//                            a program's other names (catalog/search_name.h).
//   matchGroup(name, query)  the group the name falls into, or None.
//   matchSpans(name, query, spans)
//                            the same group for a UTF-8 name, and the byte
//                            ranges of the name that matched the query in
//                            it, in order and never touching: what the list
//                            marks in the row. The comparison is the one
//                            matchGroup makes, so a mark never disagrees
//                            with the row's place. Folded and accent-free
//                            matches mark the original characters: "İ" for
//                            "i", "é" for "e", a decomposed "é" with its
//                            accent.
//   matchesOwnName(own, query)
//                            whether one of the other names of a program
//                            finds it (group 7): it or a later word of it
//                            begins with the query. Never with prefix-only
//                            search or an empty query.
//   matchEntry(name, own, query)
//                            the group of a row: the name's own groups,
//                            then its program's other names, then letters
//                            in order. Marks come from the name alone, so a
//                            row found by another name has none, or those of
//                            its letters in order.
//   filterNames(names, query, shown)
//                            fills shown with the indices of the names that
//                            match, group by group, and returns how many of
//                            them lead as prefix matches. Given ownNames
//                            too (one per name), group 7 is looked at.
//   filterEntries(entries, query, shown)
//                            the same over entries whose names the catalogue
//                            prepared (AppEntry::search; prepareSearchNames
//                            in catalog/catalog.h).
//   searchCatalogue(query, prefixOnly)
//                            the rows of appList for the query: kept from the
//                            last call while neither the catalogue nor the
//                            query changed. The first call has the catalogue
//                            prepare every name (prepareSearchNames); from
//                            then on it prepares each when the entry is added
//                            or re-pointed, so a keystroke costs only the
//                            comparisons, even the first one after a change
//                            of the list, and frames without a keystroke
//                            nothing. The program last
//                            started from the query leads the rows
//                            (catalog/search_memory.h). Under the empty
//                            query the pinned programs lead, also with
//                            prefix-only search: they are the user's
//                            choice, not a guess; the programs started
//                            last come next (catalog/recent_starts.h).
//   applySearchMemory(rows, query)
//                            moves the remembered row of query to the
//                            front of rows (see SearchRows); called where
//                            the rows of a query are built.
//
// Malformed UTF-8 counts as U+FFFD, one per bad byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/search_name.h"

enum class MatchGroup : uint8_t { Prefix, Word, Initials, Compressed, AnyOrder, Anywhere, OwnNames, InOrder, None };

// Bytes [begin, end) of a name.
struct MatchSpan {
    uint32_t begin = 0;
    uint32_t end = 0;
    bool operator==(const MatchSpan& other) const { return begin == other.begin && end == other.end; }
};

MatchGroup matchGroup(const SearchName& name, const SearchQuery& query);
MatchGroup matchSpans(std::string_view name, const SearchQuery& query, std::vector<MatchSpan>& spans);
bool matchesOwnName(const OwnNames& own, const SearchQuery& query);
MatchGroup matchEntry(const SearchName& name, const OwnNames& own, const SearchQuery& query);
size_t filterNames(const std::vector<SearchName>& names, const SearchQuery& query, std::vector<size_t>& shown);
size_t filterNames(const std::vector<SearchName>& names, const std::vector<OwnNames>& ownNames,
                   const SearchQuery& query, std::vector<size_t>& shown);
struct AppEntry;
size_t filterEntries(const std::vector<AppEntry>& entries, const SearchQuery& query, std::vector<size_t>& shown);

struct SearchRows {
    std::vector<size_t> shown;  // indices in appList
    size_t prefixRows = 0;      // the leading rows that are prefix matches
    // 1 when the first row is there because its program was started from this
    // query before (catalog/search_memory.h), else 0. It then counts among
    // the leading rows above, whichever group it came from.
    size_t rememberedRows = 0;
    // Under the empty query, the leading rows that are pinned programs
    // (catalog/pins.h), in the order of their pins; the rest follow in list
    // order, each program once. 0 for any other query, where pinned rows
    // keep their groups and places.
    size_t pinnedRows = 0;
    // Under the empty query, the rows after the pinned ones that are the
    // programs started last, newest first (catalog/recent_starts.h); 0 for
    // any other query.
    size_t recentRows = 0;
};
const SearchRows& searchCatalogue(std::string_view query, bool prefixOnly);
void applySearchMemory(SearchRows& rows, const SearchQuery& query);
