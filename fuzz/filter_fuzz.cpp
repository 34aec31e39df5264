// The search filter, fed arbitrary bytes as the query and the names (UTF-8
// or not). Whatever the filter's groups are, these hold:
//  - no fault (the sanitizers watch every read);
//  - the shown rows are exactly the names that matchEntry matches (the
//    name's groups, then its other names, then its letters in order), each
//    once: no row shown that does not match, none left out that does; the
//    rows come group by group, each group in list order;
//  - the prefix group is the rule the search always had: the name's folded
//    text (the one without diacritics when the query has none) begins with
//    the query's; those rows lead, in list order, and are counted as such;
//    with prefix-only search they are all that is shown;
//  - a row of the other names' group has one that begins with the query or
//    has a later word that does, and its own name matches no earlier group;
//  - letters in order: a name of that group holds the query's characters
//    (spaces aside) one after another, compared unit by unit, and a name
//    that holds them so is shown when the query has no combining accent
//    and nothing past U+FFFF;
//  - an empty query shows every name in list order, and a name's own
//    beginning, cut where a character starts, finds it as a prefix;
//  - the marks agree with the rows: matchSpans reports the group matchGroup
//    gives, its spans lie inside the name, in order, never empty or
//    touching, and begin and end between characters (never inside a UTF-8
//    sequence), and a row of a query with something besides spaces has one.
// Input: one byte of choices (bit 0: prefix-only; the rest: where to cut the
// first name for the last check), then the query, then up to 16 names, each
// ended by a newline and each with the other names of its program after it,
// apart by tabs (enough for the order among rows; every name more is
// checked against every rule, so more names only make an input dearer).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/filter.h"
#include "common/text.h"

namespace {

constexpr size_t MAX_NAMES = 16;

void fail(const char* what, std::string_view query, std::string_view name) {
    std::fprintf(stderr, "filter_fuzz: %s\n--- query (%zu bytes): %.*s\n--- name (%zu bytes): %.*s\n", what,
                 query.size(), static_cast<int>(query.size()), query.data(), name.size(), static_cast<int>(name.size()),
                 name.data());
    std::abort();
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// The prefix rule as the search has always had it.
bool prefixByRule(const SearchName& name, const SearchQuery& query) {
    const std::string& text = name.hasBare && !query.exact ? name.bare.text : name.folded.text;
    return startsWith(text, query.text);
}

// The longest beginning of `name` of at most `bytes` bytes that ends where a
// character starts: never before a continuation byte, so that no sequence
// is cut (a malformed one reads the same either way).
std::string_view beginningOf(std::string_view name, size_t bytes) {
    size_t end = bytes < name.size() ? bytes : name.size();
    while (end > 0 && end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

bool insideSequence(std::string_view text, size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

void checkMarks(std::string_view name, const SearchName& prepared, const SearchQuery& query,
                std::string_view rawQuery) {
    std::vector<MatchSpan> spans;
    const MatchGroup group = matchSpans(name, query, spans);
    if (group != matchGroup(prepared, query)) fail("the marks' group differs from the row's", rawQuery, name);
    // Malformed bytes are characters of their own (U+FFFD each), so only
    // well-formed names are checked for cut sequences.
    const bool wellFormed =
        name.find('\0') == std::string_view::npos && wideToUtf8(utf8ToWide(std::string(name))) == name;
    for (size_t k = 0; k < spans.size(); ++k) {
        if (spans[k].begin >= spans[k].end || spans[k].end > name.size())
            fail("a span is empty or past the name", rawQuery, name);
        if (k > 0 && spans[k].begin <= spans[k - 1].end) fail("spans out of order or touching", rawQuery, name);
        if (wellFormed && (insideSequence(name, spans[k].begin) || insideSequence(name, spans[k].end)))
            fail("a span cuts a character", rawQuery, name);
    }
    if (group != MatchGroup::None && rawQuery.find_first_not_of(' ') != std::string_view::npos && spans.empty())
        fail("a matched row without a mark", rawQuery, name);
}

// The query's characters but spaces, one after another in the key's text,
// compared as UTF-16 units: the rule letters in order keeps, told plainly.
// Answers whenCannotTell when a text holds a zero byte, where the
// conversion ends.
bool holdsInOrder(const SearchName& name, const SearchQuery& query, bool whenCannotTell) {
    const std::string& key = name.hasBare && !query.exact ? name.bare.text : name.folded.text;
    if (key.find('\0') != std::string::npos || query.text.find('\0') != std::string::npos) return whenCannotTell;
    const std::wstring text = utf8ToWide(key);
    const std::wstring wanted = utf8ToWide(query.text);
    size_t at = 0;
    bool any = false;
    for (const wchar_t c : wanted) {
        if (c == L' ') continue;
        at = text.find(c, at);
        if (at == std::wstring::npos) return false;
        ++at;
        any = true;
    }
    return any;
}

// Whether units alone tell the query's characters: no combining mark (the
// filter keeps one with its letter), nothing past U+FFFF (two units) and no
// zero byte (where the conversion ends).
bool plainUnits(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return false;
    for (const wchar_t c : utf8ToWide(std::string(text)))
        if ((c >= 0x300 && c <= 0x36F) || (c >= 0xD800 && c <= 0xDFFF)) return false;
    return true;
}

void checkRows(const std::vector<std::string_view>& names, const std::vector<SearchName>& prepared,
               const std::vector<OwnNames>& ownNames, std::string_view rawQuery, bool prefixOnly) {
    const SearchQuery query = prepareQuery(rawQuery, prefixOnly);
    std::vector<size_t> shown;
    const size_t prefixRows = filterNames(prepared, ownNames, query, shown);
    if (prefixRows > shown.size()) fail("more prefix rows than rows", rawQuery, "");

    std::vector<int> timesShown(names.size(), 0);
    for (size_t row = 0; row < shown.size(); ++row) {
        const size_t i = shown[row];
        if (i >= names.size()) fail("a row past the names", rawQuery, "");
        if (++timesShown[i] > 1) fail("a name shown twice", rawQuery, names[i]);
        const MatchGroup group = matchEntry(prepared[i], ownNames[i], query);
        if (group == MatchGroup::None) fail("a row shown that does not match", rawQuery, names[i]);
        if (row > 0) {
            const MatchGroup before = matchEntry(prepared[shown[row - 1]], ownNames[shown[row - 1]], query);
            if (before > group || (before == group && shown[row - 1] > i))
                fail("rows out of group or list order", rawQuery, names[i]);
        }
        if (group == MatchGroup::OwnNames) {
            if (!matchesOwnName(ownNames[i], query) || matchGroup(prepared[i], query) < MatchGroup::OwnNames)
                fail("a row of the other names' group no other name finds", rawQuery, names[i]);
        }
        if (group == MatchGroup::InOrder && !holdsInOrder(prepared[i], query, true))
            fail("a row of letters in order without them in order", rawQuery, names[i]);
        if ((row < prefixRows) != (group == MatchGroup::Prefix))
            fail("the leading rows are not the prefix matches", rawQuery, names[i]);
        if (row > 0 && row < prefixRows && shown[row - 1] > i)
            fail("prefix rows out of list order", rawQuery, names[i]);
        if (prefixOnly && group != MatchGroup::Prefix)
            fail("prefix-only search shows another group", rawQuery, names[i]);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const MatchGroup group = matchGroup(prepared[i], query);
        if (timesShown[i] == 0 && matchEntry(prepared[i], ownNames[i], query) != MatchGroup::None)
            fail("a matching name is not shown", rawQuery, names[i]);
        if (timesShown[i] == 0 && !prefixOnly && plainUnits(query.text) && holdsInOrder(prepared[i], query, false))
            fail("a name holding the letters in order is not shown", rawQuery, names[i]);
        if ((group == MatchGroup::Prefix) != prefixByRule(prepared[i], query))
            fail("the prefix group differs from the prefix rule", rawQuery, names[i]);
        checkMarks(names[i], prepared[i], query, rawQuery);
    }
    if (rawQuery.empty() && (shown.size() != names.size() || prefixRows != names.size()))
        fail("an empty query does not show every name as it is", rawQuery, "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool prefixOnly = (data[0] & 1) != 0;
    const size_t cut = data[0] >> 1;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

    const size_t queryEnd = input.find('\n');
    const std::string_view query = input.substr(0, queryEnd);
    std::vector<std::string_view> names;
    std::vector<OwnNames> ownNames;
    for (size_t at = queryEnd; at != std::string_view::npos && at < input.size() && names.size() < MAX_NAMES;) {
        const size_t end = input.find('\n', at + 1);
        const std::string_view line =
            input.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1);
        const size_t tab = line.find('\t');
        names.push_back(line.substr(0, tab));
        std::vector<std::string> own;
        for (size_t from = tab; from != std::string_view::npos;) {
            const size_t next = line.find('\t', from + 1);
            own.emplace_back(
                line.substr(from + 1, next == std::string_view::npos ? std::string_view::npos : next - from - 1));
            from = next;
        }
        ownNames.push_back(prepareOwnNames(own));
        at = end;
    }
    std::vector<SearchName> prepared;
    for (std::string_view name : names) prepared.push_back(prepareSearchName(name));

    checkRows(names, prepared, ownNames, query, prefixOnly);
    checkRows(names, prepared, ownNames, "", prefixOnly);
    if (!names.empty()) {
        const std::string_view beginning = beginningOf(names[0], cut);
        if (matchGroup(prepared[0], prepareQuery(beginning, prefixOnly)) != MatchGroup::Prefix)
            fail("a name's own beginning does not find it as a prefix", beginning, names[0]);
    }
    return 0;
}
