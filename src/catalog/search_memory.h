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
// UTF-8) is a damaged line: it costs only itself. The other lines are read,
// and the damaged ones are kept for the user in "searches.txt.bad"
// (catalog/side_file.h).
//
// Pure state and text, free of platform calls; saved through catalog/saves.h.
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
//   takeSearchMemoriesOf(paths) forgetSearchMemoriesOf for many paths in one
//                               pass, answering each path's queries (oldest
//                               first), in the order of paths.
//   forgetSearchMemoriesUnless(listed)
//                               drops the memories whose program listed()
//                               denies (catalog/list_changes.h asks the
//                               catalogue); false when none.
//   repathSearchMemories(movedPath)
//                               each memory's program moves to
//                               movedPath(path) where that is not empty (a
//                               drive move); false when none moved.
//   rememberedPath(query)       the path remembered for the query, or null.
//   rememberedPathOfKey(key)    the same for a query already folded
//                               (SearchQuery::text); the filter leads its rows
//                               with it (catalog/filter.h).
//   searchMemoryVersion()       grows with every change of the memories
//                               but a pick: rows already built for a query
//                               (searchCatalogue) stay as they are after a
//                               program is started from it, and a forgotten
//                               or moved memory shows at once.
//   searchMemoryEdits()         grows with every change, picks too: whether
//                               searches.txt is owed (catalog/saves.h).
//
//   formatSearchMemory()        the file's bytes for the current memories.
//   parseSearchMemory(text[, damaged])
//                               replaces the memories with those of the
//                               text's good lines; false when a line was
//                               damaged, each such line then appended to
//                               damaged as it stood, with CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
std::vector<std::vector<std::string>> takeSearchMemoriesOf(const std::vector<std::wstring>& paths);
bool forgetSearchMemoriesUnless(const std::function<bool(const std::wstring&)>& listed);
bool repathSearchMemories(const std::function<std::wstring(const std::wstring&)>& movedPath);
const std::wstring* rememberedPath(std::string_view query);
const std::wstring* rememberedPathOfKey(std::string_view key);
uint64_t searchMemoryVersion();
uint64_t searchMemoryEdits();

std::string formatSearchMemory();
bool parseSearchMemory(std::string_view text, std::string* damaged = nullptr);
