#include "catalog/filter.h"

#include <array>

#include "catalog/catalog.h"
#include "catalog/search_memory.h"
#include "common/unicode_fold.h"

namespace {

// The next code point of text from byte i, moving i past it; U+FFFD for a
// byte that starts no well-formed sequence (an overlong form, a surrogate,
// a value past U+10FFFF or a cut sequence), and i moves by one byte then.
char32_t nextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t c = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

enum class Kind { Separator, Digit, Capital, Small };

// Spaces, punctuation and symbols separate words: every ASCII character that
// is no letter or digit, Latin-1's signs, and the general, supplemental and
// CJK punctuation blocks. Everything else counts as a letter (scripts without
// case are all "small").
bool isSeparator(char32_t c) {
    if (c < 0x80) return !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    return c < 0xC0 || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x2E00 && c <= 0x2E7F) ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
           (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65) || c == 0xFFFD;
}

Kind kindOf(char32_t c) {
    if (c >= '0' && c <= '9') return Kind::Digit;
    if (isSeparator(c)) return Kind::Separator;
    return isCapital(c) ? Kind::Capital : Kind::Small;
}

bool beginsWord(Kind previous, Kind kind) {
    if (kind == Kind::Separator) return false;
    if (previous == Kind::Separator) return true;
    if ((kind == Kind::Digit) != (previous == Kind::Digit)) return true;
    return kind == Kind::Capital && previous == Kind::Small;
}

void markWord(SearchKey& key, size_t start, char32_t letter) {
    if (start > 0 && start <= 0xFFFF) key.wordStarts += static_cast<char16_t>(start);
    appendUtf8(key.initials, letter);
}

// A letter with its diacritics dropped, folded again ('É' -> 'é' -> 'e').
char32_t bareLetter(char32_t folded) { return foldLetter(baseLetter(folded)); }

bool startsWith(std::string_view text, std::string_view prefix, size_t at = 0) {
    return text.size() >= at + prefix.size() && text.compare(at, prefix.size(), prefix) == 0;
}

}  // namespace

SearchName prepareSearchName(std::string_view name) {
    SearchName result;
    SearchKey& folded = result.folded;
    SearchKey& bare = result.bare;
    folded.text.reserve(name.size());
    Kind previous = Kind::Separator;
    for (size_t i = 0; i < name.size();) {
        const char32_t c = nextCodepoint(name, i);
        const char32_t f = foldLetter(c);
        if (isCombiningMark(c)) {  // part of the letter before it: only the folded form keeps it
            appendUtf8(folded.text, f);
            result.hasBare = true;
            continue;
        }
        const char32_t b = bareLetter(f);
        if (b != f) result.hasBare = true;
        const Kind kind = kindOf(c);
        if (beginsWord(previous, kind)) {
            markWord(folded, folded.text.size(), f);
            markWord(bare, bare.text.size(), b);
        }
        previous = kind;
        appendUtf8(folded.text, f);
        appendUtf8(bare.text, b);
    }
    if (!result.hasBare) bare = SearchKey{};
    return result;
}

SearchQuery prepareQuery(std::string_view query, bool prefixOnly) {
    SearchQuery result;
    result.prefixOnly = prefixOnly;
    result.text.reserve(query.size());
    for (size_t i = 0; i < query.size();) {
        const char32_t f = foldLetter(nextCodepoint(query, i));
        if (isCombiningMark(f) || bareLetter(f) != f) result.exact = true;
        appendUtf8(result.text, f);
    }
    return result;
}

MatchGroup matchGroup(const SearchName& name, const SearchQuery& query) {
    const SearchKey& key = name.hasBare && !query.exact ? name.bare : name.folded;
    const std::string_view text = key.text, wanted = query.text;
    if (startsWith(text, wanted)) return MatchGroup::Prefix;
    if (query.prefixOnly) return MatchGroup::None;
    for (const char16_t start : key.wordStarts)
        if (startsWith(text, wanted, start)) return MatchGroup::Word;
    if (startsWith(key.initials, wanted)) return MatchGroup::Initials;
    if (text.find(wanted) != std::string_view::npos) return MatchGroup::Anywhere;
    return MatchGroup::None;
}

namespace {

// The rows of one keystroke: nameAt(i) is the prepared name of row i.
template <typename NameAt>
size_t filterRows(size_t count, NameAt nameAt, const SearchQuery& query, std::vector<size_t>& shown) {
    shown.clear();
    // Kept between calls to reuse their memory.
    static std::array<std::vector<size_t>, 3> later;  // word, initials, anywhere
    for (auto& group : later) group.clear();
    for (size_t i = 0; i < count; ++i) {
        const MatchGroup group = matchGroup(nameAt(i), query);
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
        names.size(), [&](size_t i) -> const SearchName& { return names[i]; }, query, shown);
}

size_t filterEntries(const std::vector<AppEntry>& entries, const SearchQuery& query, std::vector<size_t>& shown) {
    return filterRows(
        entries.size(), [&](size_t i) -> const SearchName& { return entries[i].search; }, query, shown);
}

const SearchRows& searchCatalogue(std::string_view query, bool prefixOnly) {
    static SearchRows rows;
    static std::string rowsQuery;
    static bool rowsPrefixOnly = false;
    static uint64_t rowsVersion = 0;
    static uint64_t rowsMemoryVersion = 0;
    static bool rowsReady = false;

    const uint64_t version = catalogueVersion();
    if (rowsReady && rowsVersion == version && rowsMemoryVersion == searchMemoryVersion() && rowsQuery == query &&
        rowsPrefixOnly == prefixOnly)
        return rows;
    const SearchQuery prepared = prepareQuery(query, prefixOnly);
    rows.prefixRows = filterEntries(appList, prepared, rows.shown);
    applySearchMemory(rows, prepared);  // the program last started from this query leads
    rowsMemoryVersion = searchMemoryVersion();
    rowsQuery = query;
    rowsPrefixOnly = prefixOnly;
    rowsVersion = version;
    rowsReady = true;
    return rows;
}
