// The search filter, fed a name and a query cut from the same bytes (the
// first byte says where): preparing and comparing never faults, and the
// marks agree with the comparison:
//  - matchSpans reports the group matchGroup gives the prepared name, with
//    and without prefix-only search;
//  - its spans lie inside the name, in order, never empty or touching, and
//    begin and end between characters (never inside a UTF-8 sequence);
//  - a row of a query with something besides spaces, in any group, has a mark.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalog/filter.h"
#include "common/text.h"

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "search_fuzz: %s\n", what);
    std::abort();
}

bool insideSequence(const std::string& text, size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t cut = data[0] % size;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string name = bytes.substr(0, cut), query = bytes.substr(cut < bytes.size() ? cut : bytes.size());
    const SearchName prepared = prepareSearchName(name);
    const bool wellFormed = name.find('\0') == std::string::npos && wideToUtf8(utf8ToWide(name)) == name;
    std::vector<MatchSpan> spans;
    for (const bool prefixOnly : {false, true}) {
        const SearchQuery wanted = prepareQuery(query, prefixOnly);
        const MatchGroup group = matchSpans(name, wanted, spans);
        if (group != matchGroup(prepared, wanted)) fail("the marks' group differs from the row's");
        for (size_t k = 0; k < spans.size(); ++k) {
            if (spans[k].begin >= spans[k].end || spans[k].end > name.size()) fail("a span is empty or past the name");
            if (k > 0 && spans[k].begin <= spans[k - 1].end) fail("spans out of order or touching");
            // Malformed bytes are characters of their own (U+FFFD each), so
            // only well-formed sequences are checked for cuts.
            if (wellFormed && (insideSequence(name, spans[k].begin) || insideSequence(name, spans[k].end)))
                fail("a span cuts a character");
        }
        if (group != MatchGroup::None && query.find_first_not_of(' ') != std::string::npos && spans.empty())
            fail("a matched row without a mark");
    }
    return 0;
}
