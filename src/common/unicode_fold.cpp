#include "common/unicode_fold.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// Code points first to last (every stride-th one) fold to themselves plus
// delta; small marks small letters that fold all the same (final sigma).
struct FoldRange {
    uint32_t first;
    uint32_t last;
    int32_t delta;
    uint8_t stride;
    uint8_t small;
};

#include "common/unicode_fold_table.inc"

// The range that holds c, or null.
const FoldRange* rangeOf(char32_t c) {
    const auto* end = std::end(FOLD_RANGES);
    const auto* range =
        std::upper_bound(std::begin(FOLD_RANGES), end, c, [](char32_t v, const FoldRange& r) { return v < r.first; });
    if (range == std::begin(FOLD_RANGES)) return nullptr;
    --range;
    if (c > range->last || (c - range->first) % range->stride != 0) return nullptr;
    return range;
}

template <size_t N>
char32_t lookUpBase(const char (&table)[N], char32_t first, char32_t c) {
    if (c < first || c - first >= N - 1) return 0;
    const char base = table[c - first];
    return base == ' ' ? 0 : static_cast<char32_t>(base);
}

}  // namespace

char32_t foldLetter(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    const FoldRange* range = rangeOf(c);
    return range ? static_cast<char32_t>(static_cast<int32_t>(c) + range->delta) : c;
}

bool isCapital(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    const FoldRange* range = rangeOf(c);
    return range && !range->small;
}

char32_t baseLetter(char32_t c) {
    if (c < 0xC0) return c;
    char32_t base = lookUpBase(BASE_LETTERS_00C0, 0xC0, c);
    if (!base) base = lookUpBase(BASE_LETTERS_1E00, 0x1E00, c);
    return base ? base : c;
}
