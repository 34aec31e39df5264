// Remembered picks: for each query a program was started from, the program
// last started from it. Typing exactly that query again (folded as the search
// folds, see filter.h) lists that program's row once, first, above the match
// groups, as long as it still matches the query; every other row stays where
// the groups put it. A query nobody started anything from lists as it always
// did. With prefix-only search (Search=prefix) nothing is remembered or used.
//
// The memories are keyed by the program's path (compared as containsPath
// compares them), so they follow an entry whatever it is named, and at most
// SEARCH_MEMORY_LIMIT queries are kept: the ones used last.
//
// They live in "searches.txt" beside settings.ini, so that settings.ini keeps
// exactly the bytes it always had. One line per query, oldest first:
//
//   <folded query> TAB <path>
//
// UTF-8, CR LF line ends (bare LF read too), no byte-order mark (one at the
// start is skipped); '%', TAB, CR and LF inside a field are written as %25,
// %09, %0D and %0A, and a field's first byte EF (the first of a byte-order
// mark) as %EF. Blank lines are skipped. Anything else (a line without
// exactly one TAB, an empty field, another '%' sequence, bytes that are no
// UTF-8) makes the file damaged: see catalog/side_file.h.
//
// Pure state and text, free of platform calls; the UI saves after a change.
//
//   rememberPick(query, path[, prefixOnly])
//                               the program at path was started from query:
//                               it becomes the query's memory (replacing any
//                               other), the newest one, used the next time
//                               the query is typed. False (nothing kept) for
//                               an empty query, and with prefix-only search.
//   forgetSearch(query)         drops the query's memory; false when none.
//   moveSearchMemories(from, to)
//                               memories of the program at from now belong to
//                               the one at to (Edit path); false when none.
//   forgetSearchMemoriesOf(path)
//                               drops the memories of that program (hidden or
//                               removed); false when none.
//   moveSearchMemoriesAll(moves)
//                               moveSearchMemories for many (from, to)
//                               pairs at once, in one pass (a drive move);
//                               an empty to forgets from's memories. False
//                               when nothing changed.
//   takeSearchMemoriesOf(paths) forgetSearchMemoriesOf for many paths in one
//                               pass, answering each path's queries (oldest
//                               first), in the order of paths.
//   forgetUnlistedSearchMemories()
//                               drops the memories whose program appList no
//                               longer holds; false when none.
//   rememberedPath(query)       the path remembered for the query, or null.
//   applySearchMemory(rows, query)
//                               moves the remembered row of query to the
//                               front of rows (see SearchRows); called where
//                               the rows of a query are built.
//   searchMemoryVersion()       grows with every change of the memories
//                               but a pick: rows already built for a query
//                               (searchCatalogue) stay as they are after a
//                               program is started from it, and a forgotten
//                               or moved memory shows at once.
//
//   formatSearchMemory()        the file's bytes for the current memories.
//   parseSearchMemory(text)     replaces the memories with the text's; false,
//                               leaving none, when the text is damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/filter.h"

extern const char* const SEARCH_MEMORY_FILE;  // "searches.txt"
constexpr size_t SEARCH_MEMORY_LIMIT = 500;

struct SearchMemory {
    std::string query;  // as prepareQuery folds it
    std::wstring path;
};

// Oldest first; read-only outside search_memory.cpp.
extern const std::vector<SearchMemory>& searchMemories;

bool rememberPick(std::string_view query, const std::wstring& path, bool prefixOnly = false);
bool forgetSearch(std::string_view query);
bool moveSearchMemories(const std::wstring& from, const std::wstring& to);
bool forgetSearchMemoriesOf(const std::wstring& path);
bool moveSearchMemoriesAll(const std::vector<std::pair<std::wstring, std::wstring>>& moves);
std::vector<std::vector<std::string>> takeSearchMemoriesOf(const std::vector<std::wstring>& paths);
bool forgetUnlistedSearchMemories();
const std::wstring* rememberedPath(std::string_view query);
void applySearchMemory(SearchRows& rows, const SearchQuery& query);
uint64_t searchMemoryVersion();

std::string formatSearchMemory();
bool parseSearchMemory(std::string_view text);

// The file side (search_memory_file.cpp):
//   loadSearchMemory()  reads the file once at start. A damaged file is moved
//                       aside to "searches.txt.bad" (replacing an older one)
//                       and the memory starts empty; a file that cannot be
//                       read, or a damaged one that cannot be moved aside, is
//                       never written over.
//   saveSearchMemory()  rewrites the file whole and crash-safe (file_io.h).
void loadSearchMemory();
bool saveSearchMemory();
