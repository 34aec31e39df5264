#include "catalog/filter.h"

#include <algorithm>
#include <array>

#include "catalog/catalog.h"
#include "catalog/list_changes.h"
#include "catalog/program_extras.h"
#include "catalog/line_fields.h"
#include "catalog/recent_starts.h"
#include "catalog/search_memory.h"
#include "common/unicode_fold.h"

namespace {

bool startsWith(std::string_view text, std::string_view prefix, size_t at = 0) {
    return text.size() >= at + prefix.size() && text.compare(at, prefix.size(), prefix) == 0;
}

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes [begin, end) of a key's text.
struct Piece {
    size_t begin;
    size_t end;
};

size_t wordCount(const SearchKey& key) { return key.words.size() / 2; }
size_t wordBegin(const SearchKey& key, size_t k) { return key.words[2 * k]; }
size_t wordEnd(const SearchKey& key, size_t k) { return key.words[2 * k + 1]; }

// Whether wanted from byte pos on is spelled by the beginnings of words k,
// k + 1, ... of the key, each at least one letter; spaces in wanted may
// stand between the pieces ("vs code"). The longest beginning of each word
// is tried first. tried marks the (word, pos) pairs already tried and
// failed, which keeps names of many alike words linear.
bool spellsFrom(const SearchKey& key, std::string_view wanted, size_t pos, size_t k, uint8_t* tried,
                std::vector<Piece>* pieces) {
    const size_t words = wordCount(key);
    uint8_t& seen = tried[k * (wanted.size() + 1) + pos];
    if (seen) return false;
    seen = 1;
    const size_t begin = wordBegin(key, k), end = wordEnd(key, k);
    size_t common = 0;
    while (pos + common < wanted.size() && begin + common < end && key.text[begin + common] == wanted[pos + common])
        ++common;
    for (size_t length = common; length > 0; --length) {
        size_t next = pos + length;
        if (next < wanted.size() && isContinuationByte(wanted[next])) continue;  // pieces end between letters
        while (next < wanted.size() && wanted[next] == ' ') ++next;              // a typed space only ends the piece
        const bool done = next == wanted.size();
        // The next word must begin with the next letter: looked at here, it
        // spares most calls.
        if (done || (k + 1 < words && key.text[wordBegin(key, k + 1)] == wanted[next] &&
                     spellsFrom(key, wanted, next, k + 1, tried, pieces))) {
            if (pieces) pieces->push_back({begin, begin + length});
            return true;
        }
    }
    return false;
}

bool compressedMatch(const SearchKey& key, std::string_view wanted, std::vector<Piece>* pieces) {
    const size_t words = wordCount(key);
    if (wanted.empty() || words < 2) return false;
    bool any = false;
    for (size_t k = 0; k + 1 < words && !any; ++k) any = key.text[wordBegin(key, k)] == wanted[0];
    if (!any) return false;
    // On the stack for the names of every day; kept between calls for long ones.
    uint8_t local[512];
    static std::vector<uint8_t> large;
    const size_t size = words * (wanted.size() + 1);
    uint8_t* tried = local;
    if (size > sizeof local) {
        large.assign(size, 0);
        tried = large.data();
    } else {
        std::fill(local, local + size, uint8_t{0});
    }
    for (size_t k = 0; k + 1 < words; ++k)
        if (key.text[wordBegin(key, k)] == wanted[0] && spellsFrom(key, wanted, 0, k, tried, pieces)) return true;
    return false;
}

// Every query word the beginning of a different word of the key: a matching
// of query words to name words, grown one augmenting path at a time, so that
// "ab a" finds "Ab Ax" whichever word "a" took first.
bool assignWord(const SearchKey& key, const std::vector<std::string>& words, size_t w, uint8_t* visited, int* takenBy) {
    for (size_t k = 0; k < wordCount(key); ++k) {
        if (visited[k] || !startsWith(key.text, words[w], wordBegin(key, k))) continue;
        visited[k] = 1;
        if (takenBy[k] < 0 || assignWord(key, words, static_cast<size_t>(takenBy[k]), visited, takenBy)) {
            takenBy[k] = static_cast<int>(w);
            return true;
        }
    }
    return false;
}

bool anyOrderMatch(const SearchKey& key, const std::vector<std::string>& words, std::vector<Piece>* pieces) {
    const size_t count = wordCount(key);
    if (words.empty() || words.size() > count) return false;
    // On the stack for the names of every day; kept between calls for long ones.
    constexpr size_t LOCAL_WORDS = 64;
    uint8_t localVisited[LOCAL_WORDS];
    int localTakenBy[LOCAL_WORDS];
    static std::vector<uint8_t> largeVisited;
    static std::vector<int> largeTakenBy;
    uint8_t* visited = localVisited;
    int* takenBy = localTakenBy;
    if (count > LOCAL_WORDS) {
        largeVisited.resize(count);
        largeTakenBy.resize(count);
        visited = largeVisited.data();
        takenBy = largeTakenBy.data();
    }
    std::fill(takenBy, takenBy + count, -1);
    for (size_t w = 0; w < words.size(); ++w) {
        std::fill(visited, visited + count, uint8_t{0});
        if (!assignWord(key, words, w, visited, takenBy)) return false;
    }
    if (pieces)
        for (size_t k = 0; k < count; ++k)
            if (takenBy[k] >= 0)
                pieces->push_back(
                    {wordBegin(key, k), wordBegin(key, k) + words[static_cast<size_t>(takenBy[k])].size()});
    return true;
}

size_t letterCount(std::string_view text) {
    size_t count = 0;
    for (const char c : text) count += !isContinuationByte(c);
    return count;
}

// Whether the letters of wanted (its spaces aside) stand in text in the same
// order, each taken at its leftmost place after the one before: the first
// place is the one a reader looks for, and taking it never loses a match a
// later one would have. Both texts are well-formed UTF-8 (both are built by
// appendUtf8), so a letter's bytes found whole are that letter. A query of
// spaces alone has no letters to find.
bool lettersInOrder(std::string_view text, std::string_view wanted, std::vector<Piece>* pieces) {
    size_t at = 0;
    bool any = false;
    const size_t piecesBefore = pieces ? pieces->size() : 0;
    for (size_t i = 0; i < wanted.size();) {
        const size_t from = i;
        nextCodepoint(wanted, i);
        if (wanted[from] == ' ') continue;
        // A letter's accents, typed after it, are part of it.
        for (size_t next = i; next < wanted.size() && isCombiningMark(nextCodepoint(wanted, next));) i = next;
        const size_t found = i - from == 1 ? text.find(wanted[from], at) : text.find(wanted.substr(from, i - from), at);
        if (found == std::string_view::npos) {
            if (pieces) pieces->resize(piecesBefore);  // a failed match marks nothing
            return false;
        }
        at = found + (i - from);
        if (pieces) pieces->push_back({found, at});
        any = true;
    }
    return any;
}

// The one comparison behind both the groups and the marks: the group of a
// key for the query and, when asked for, the pieces of the key that matched.
MatchGroup matchKey(const SearchKey& key, const SearchQuery& query, std::vector<Piece>* pieces) {
    const std::string_view text = key.text, wanted = query.text;
    if (startsWith(text, wanted)) {
        if (pieces && !wanted.empty()) pieces->push_back({0, wanted.size()});
        return MatchGroup::Prefix;
    }
    if (query.prefixOnly) return MatchGroup::None;
    for (const char16_t start : key.wordStarts)
        if (startsWith(text, wanted, start)) {
            if (pieces) pieces->push_back({start, start + wanted.size()});
            return MatchGroup::Word;
        }
    if (startsWith(key.initials, wanted)) {
        if (pieces) {
            // The k-th letter of the query is the first letter of word k.
            for (size_t at = 0, k = 0; at < wanted.size() && k < wordCount(key); ++k) {
                size_t next = at + 1;
                while (next < wanted.size() && isContinuationByte(wanted[next])) ++next;
                pieces->push_back({wordBegin(key, k), wordBegin(key, k) + (next - at)});
                at = next;
            }
        }
        return MatchGroup::Initials;
    }
    // Each word of a query with spaces begins a piece of a compressed name or
    // a word of its own, and so a word of the name: most names fail here.
    bool wordsBeginWords = true;
    for (const std::string& word : query.words)
        if (key.initials.find(word[0]) == std::string::npos) wordsBeginWords = false;
    if (wordsBeginWords && compressedMatch(key, wanted, pieces)) return MatchGroup::Compressed;
    if (wordsBeginWords && anyOrderMatch(key, query.words, pieces)) return MatchGroup::AnyOrder;
    const size_t found = text.find(wanted);
    if (found != std::string_view::npos) {
        if (pieces) pieces->push_back({found, found + wanted.size()});
        return MatchGroup::Anywhere;
    }
    // A query of one letter is found anywhere or nowhere.
    if (query.words.empty() && letterCount(wanted) < 2) return MatchGroup::None;
    if (lettersInOrder(text, wanted, pieces)) return MatchGroup::InOrder;
    return MatchGroup::None;
}

}  // namespace

MatchGroup matchGroup(const SearchName& name, const SearchQuery& query) {
    const SearchKey& key = name.hasBare && !query.exact ? name.bare : name.folded;
    return matchKey(key, query, nullptr);
}

bool matchesOwnName(const OwnNames& own, const SearchQuery& query) {
    if (query.prefixOnly || query.text.empty()) return false;
    const bool bare = own.hasBare && !query.exact;
    const std::string& text = bare ? own.bare : own.folded;
    for (const char16_t start : bare ? own.bareStarts : own.starts)
        if (startsWith(text, query.text, start)) return true;
    return false;
}

MatchGroup matchEntry(const SearchName& name, const OwnNames& own, const SearchQuery& query) {
    const MatchGroup group = matchGroup(name, query);
    if (group < MatchGroup::OwnNames) return group;
    return matchesOwnName(own, query) ? MatchGroup::OwnNames : group;
}

MatchGroup matchSpans(std::string_view name, const SearchQuery& query, std::vector<MatchSpan>& spans) {
    spans.clear();
    std::vector<uint32_t> foldedOrigin, bareOrigin;
    const SearchName prepared = prepareSearchNameMapped(name, &foldedOrigin, &bareOrigin);
    const bool bare = prepared.hasBare && !query.exact;
    const SearchKey& key = bare ? prepared.bare : prepared.folded;
    const std::vector<uint32_t>& origin = bare ? bareOrigin : foldedOrigin;
    std::vector<Piece> pieces;
    const MatchGroup group = matchKey(key, query, &pieces);
    for (const Piece& piece : pieces) {
        MatchSpan span{origin[piece.begin], origin[piece.end]};
        // The accents written after a matched letter belong to it.
        for (size_t at = span.end; at < name.size();) {
            if (!isCombiningMark(nextCodepoint(name, at))) break;
            span.end = static_cast<uint32_t>(at);
        }
        spans.push_back(span);
    }
    std::sort(spans.begin(), spans.end(), [](const MatchSpan& a, const MatchSpan& b) { return a.begin < b.begin; });
    // Pieces that meet (the "net" and "p" of "netp") are one mark.
    std::vector<MatchSpan> merged;
    for (const MatchSpan& span : spans) {
        if (!merged.empty() && span.begin <= merged.back().end)
            merged.back().end = std::max(merged.back().end, span.end);
        else
            merged.push_back(span);
    }
    spans = std::move(merged);
    return group;
}

namespace {

const OwnNames NO_OWN_NAMES;

// The rows of the empty query, every entry in list order: the pinned ones
// move to the top in the order of their pins (list order among equal pins,
// which only a hand-edited file has). Answers how many lead.
size_t leadWithPinned(std::vector<size_t>& shown) {
    std::vector<size_t> pinned;
    for (const size_t index : shown)
        if (appList[index].pin != 0) pinned.push_back(index);
    if (pinned.empty()) return 0;
    std::stable_sort(pinned.begin(), pinned.end(), [](size_t a, size_t b) { return appList[a].pin < appList[b].pin; });
    std::vector<size_t> rest;
    rest.reserve(shown.size() - pinned.size());
    for (const size_t index : shown)
        if (appList[index].pin == 0) rest.push_back(index);
    shown = std::move(pinned);
    shown.insert(shown.end(), rest.begin(), rest.end());
    return shown.size() - rest.size();
}

// The rows of one keystroke: nameAt(i) is the prepared name of row i,
// ownNamesAt(i) the other names its program goes by.
template <typename NameAt, typename OwnNamesAt>
size_t filterRows(size_t count, NameAt nameAt, OwnNamesAt ownNamesAt, const SearchQuery& query,
                  std::vector<size_t>& shown) {
    shown.clear();
    // Kept between calls to reuse their memory: word, initials, compressed,
    // any order, anywhere, own names, letters in order.
    static std::array<std::vector<size_t>, static_cast<size_t>(MatchGroup::None) - 1> later;
    for (auto& group : later) group.clear();
    for (size_t i = 0; i < count; ++i) {
        const MatchGroup group = matchEntry(nameAt(i), ownNamesAt(i), query);
        if (group == MatchGroup::Prefix)
            shown.push_back(i);
        else if (group != MatchGroup::None)
            later[static_cast<size_t>(group) - 1].push_back(i);
    }
    const size_t prefixRows = shown.size();
    for (const auto& group : later) shown.insert(shown.end(), group.begin(), group.end());
    return prefixRows;
}

}  // namespace

size_t filterNames(const std::vector<SearchName>& names, const SearchQuery& query, std::vector<size_t>& shown) {
    return filterRows(
        names.size(), [&](size_t i) -> const SearchName& { return names[i]; },
        [](size_t) -> const OwnNames& { return NO_OWN_NAMES; }, query, shown);
}

size_t filterNames(const std::vector<SearchName>& names, const std::vector<OwnNames>& ownNames,
                   const SearchQuery& query, std::vector<size_t>& shown) {
    return filterRows(
        names.size(), [&](size_t i) -> const SearchName& { return names[i]; },
        [&](size_t i) -> const OwnNames& { return i < ownNames.size() ? ownNames[i] : NO_OWN_NAMES; }, query, shown);
}

size_t filterEntries(const std::vector<AppEntry>& entries, const SearchQuery& query, std::vector<size_t>& shown) {
    return filterRows(
        entries.size(), [&](size_t i) -> const SearchName& { return entries[i].search(); },
        [&](size_t i) -> const OwnNames& { return entries[i].ownNames(); }, query, shown);
}

void applySearchMemory(SearchRows& rows, const SearchQuery& query) {
    rows.rememberedRows = 0;
    if (query.prefixOnly || query.text.empty()) return;
    const std::wstring* remembered = rememberedPathOfKey(query.text);
    if (!remembered) return;
    std::vector<size_t>& shown = rows.shown;
    // Only while the program still matches the query: then it is among the rows.
    const auto row = std::find_if(shown.begin(), shown.end(),
                                  [&](size_t index) { return samePath(appList[index].path, *remembered); });
    if (row == shown.end()) return;
    const size_t position = static_cast<size_t>(row - shown.begin());
    std::rotate(shown.begin(), row, row + 1);  // the rows before it move down one, in their order
    // It leads the prefix group now; from a later group it adds one row above the line.
    if (position >= rows.prefixRows) ++rows.prefixRows;
    rows.rememberedRows = 1;
}

const SearchRows& searchCatalogue(std::string_view query, bool prefixOnly) {
    static SearchRows rows;
    static std::string rowsQuery;
    static bool rowsPrefixOnly = false;
    static uint64_t rowsVersion = 0;
    static uint64_t rowsMemoryVersion = 0;
    static uint64_t rowsExtrasVersion = 0;
    static bool rowsReady = false;

    prepareSearchNames();  // the first search or show makes them (catalog/catalog.h)
    syncEntryExtras();
    const uint64_t version = catalogueVersion();
    if (rowsReady && rowsVersion == version && rowsMemoryVersion == searchMemoryVersion() &&
        rowsExtrasVersion == programExtrasVersion() && rowsQuery == query && rowsPrefixOnly == prefixOnly)
        return rows;
    const SearchQuery prepared = prepareQuery(query, prefixOnly);
    rows.prefixRows = filterEntries(appList, prepared, rows.shown);
    applySearchMemory(rows, prepared);  // the program last started from this query leads
    rows.pinnedRows = prepared.text.empty() ? leadWithPinned(rows.shown) : 0;
    rows.recentRows = prepared.text.empty() ? leadWithRecent(rows.shown, rows.pinnedRows) : 0;
    rowsMemoryVersion = searchMemoryVersion();
    rowsExtrasVersion = programExtrasVersion();
    rowsQuery = query;
    rowsPrefixOnly = prefixOnly;
    rowsVersion = version;
    rowsReady = true;
    return rows;
}
