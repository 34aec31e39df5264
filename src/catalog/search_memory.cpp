/*
 * Keeps one list of query and path pairs, ordered from the oldest pick to the newest, with at most
 * one pair for a folded query. A pick moves its query to the end, and the limit cuts from the
 * front. Queries given as typed are folded by keyOf before they are looked up, while paths are
 * compared without regard to spelling. Two counters tell others that the list changed, and the
 * file's text is written from the list and read back into it whole.
 */
#include "catalog/search_memory.h"

#include <algorithm>
#include <unordered_map>

#include "catalog/line_fields.h"
#include "catalog/search_name.h"
#include "common/fold.h"
#include "common/text.h"
#include "common/text_lines.h"

const char* const SEARCH_MEMORY_FILE = "searches.txt";

namespace {

std::vector<SearchMemory> memories;  // oldest first
// Rises only together with edits, while a pick raises edits alone; neither is ever set back.
uint64_t changes = 0;
uint64_t edits = 0;  // every change, picks too: what the save compares

// The key of a query: its text as the filter compares it.
std::string keyOf(std::string_view query) { return prepareQuery(query, false).text; }

// Expects a key already folded. No stored query is empty, so an empty key finds nothing.
std::vector<SearchMemory>::iterator findQuery(const std::string& key) {
    return std::find_if(memories.begin(), memories.end(), [&](const SearchMemory& m) { return m.query == key; });
}

// The test runs while remove_if shifts the list, so it must not read or change the memories
// itself.
template <typename Drop>
bool dropWhere(Drop drop) {
    const auto kept = std::remove_if(memories.begin(), memories.end(), drop);
    if (kept == memories.end()) return false;
    memories.erase(kept, memories.end());
    ++changes;
    ++edits;
    return true;
}

}  // namespace

const std::vector<SearchMemory>& searchMemories = memories;

bool rememberPick(std::string_view query, const std::wstring& path, bool prefixOnly) {
    std::string key = keyOf(query);
    if (key.empty() || path.empty() || prefixOnly) return false;
    const auto found = findQuery(key);
    // Erased and appended rather than changed in place, because the position in the list is the
    // age of the pick.
    if (found != memories.end()) memories.erase(found);
    memories.push_back({std::move(key), path});
    // With 501 memories the range to erase is the first one alone, the oldest.
    if (memories.size() > SEARCH_MEMORY_LIMIT)
        memories.erase(memories.begin(), memories.end() - static_cast<std::ptrdiff_t>(SEARCH_MEMORY_LIMIT));
    ++edits;
    // No new version: the rows of the query picked from stay as they are
    // under the user's eyes and highlight; the pick counts from the next
    // time the query is typed.
    return true;
}

bool forgetSearch(std::string_view query) {
    const auto found = findQuery(keyOf(query));
    if (found == memories.end()) return false;
    memories.erase(found);
    ++changes;
    ++edits;
    return true;
}

bool moveSearchMemories(const std::wstring& from, const std::wstring& to) {
    bool moved = false;
    for (SearchMemory& memory : memories)
        if (samePath(memory.path, from)) {
            memory.path = to;
            moved = true;
        }
    if (moved) {
        ++changes;
        ++edits;
    }
    return moved;
}

bool forgetSearchMemoriesOf(const std::wstring& path) {
    return dropWhere([&](const SearchMemory& m) { return samePath(m.path, path); });
}

std::vector<std::vector<std::string>> takeSearchMemoriesOf(const std::vector<std::wstring>& paths) {
    std::vector<std::vector<std::string>> taken(paths.size());
    if (memories.empty()) return taken;
    std::unordered_map<std::wstring, size_t> placeOf;  // folded path -> its first place in paths
    placeOf.reserve(paths.size());
    // emplace keeps the first place of a path given twice, so its queries land there and the later
    // place stays empty.
    for (size_t i = 0; i < paths.size(); ++i) placeOf.emplace(foldPath(paths[i]), i);
    dropWhere([&](const SearchMemory& m) {
        const auto found = placeOf.find(foldPath(m.path));
        if (found == placeOf.end()) return false;
        taken[found->second].push_back(m.query);
        return true;
    });
    return taken;
}

bool forgetSearchMemoriesUnless(const std::function<bool(const std::wstring&)>& listed) {
    return dropWhere([&](const SearchMemory& m) { return !listed(m.path); });
}

bool repathSearchMemories(const std::function<std::wstring(const std::wstring&)>& movedPath) {
    bool moved = false;
    for (SearchMemory& memory : memories) {
        std::wstring path = movedPath(memory.path);
        // Compared exactly, not by samePath, so a new spelling of the same path is stored and
        // counts as a change.
        if (path.empty() || path == memory.path) continue;
        memory.path = std::move(path);
        moved = true;
    }
    if (moved) {
        ++changes;
        ++edits;
    }
    return moved;
}

// The pointer leads into the list itself: a later pick, drop or parse can leave it dangling, so
// copy the path to keep it.
const std::wstring* rememberedPath(std::string_view query) {
    const auto found = findQuery(keyOf(query));
    return found == memories.end() ? nullptr : &found->path;
}

const std::wstring* rememberedPathOfKey(std::string_view key) {
    const auto found = findQuery(std::string(key));
    return found == memories.end() ? nullptr : &found->path;
}

uint64_t searchMemoryVersion() { return changes; }

uint64_t searchMemoryEdits() { return edits; }

std::string formatSearchMemory() {
    std::string text;
    for (const SearchMemory& memory : memories) {
        appendEscapedField(text, memory.query);
        text += '\t';
        appendEscapedField(text, wideToUtf8(memory.path));
        text += "\r\n";
    }
    return text;
}

bool parseSearchMemory(std::string_view text, std::string* damaged) {
    std::vector<SearchMemory> read;
    std::unordered_map<std::string, size_t> readAt;  // key -> place in read; a place emptied when a later line took it
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool whole = true;
    std::string query, path;
    forEachLine(text, [&](std::string_view line) {
        if (line.empty()) return;
        const size_t tab = line.find('\t');
        // UTF-8 is checked after unescaping because %EF stands for the first byte of a longer
        // character; before it is put back, the bytes that follow would look malformed.
        if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos ||
            !unescapeField(line.substr(0, tab), query) || !unescapeField(line.substr(tab + 1), path) || query.empty() ||
            path.empty() || !wellFormedUtf8(query) || !wellFormedUtf8(path)) {
            whole = false;
            if (damaged) damaged->append(line).append("\r\n");
            return;
        }
        // Folded again: a line written by hand finds its query as typed.
        std::string key = keyOf(query);
        // For lines with the queries a, b, a the first a is emptied and its place becomes 2, so
        // that b, a remain. Emptying instead of erasing keeps the other places in readAt right.
        const auto [place, first] = readAt.emplace(key, read.size());
        if (!first) {
            read[place->second].query.clear();  // the later line is the newer pick
            place->second = read.size();
        }
        read.push_back({std::move(key), utf8ToWide(path)});
    });
    // Also drops a line whose query folds to nothing. It comes before the limit, so that emptied
    // entries do not push out real ones.
    read.erase(std::remove_if(read.begin(), read.end(), [](const SearchMemory& m) { return m.query.empty(); }),
               read.end());
    if (read.size() > SEARCH_MEMORY_LIMIT)
        read.erase(read.begin(), read.end() - static_cast<std::ptrdiff_t>(SEARCH_MEMORY_LIMIT));
    memories = std::move(read);
    // Counted even when the text held just what memory held.
    ++changes;
    ++edits;
    return whole;
}
