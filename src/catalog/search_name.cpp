#include "catalog/search_name.h"

#include <algorithm>

#include "common/unicode_fold.h"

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

namespace {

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

// One key as prepareName builds it: the word open at its end, and, when
// asked for, where in the original name each byte of its text came from.
struct KeyBuilder {
    SearchKey& key;
    std::vector<uint32_t>* origin;  // null: not asked for
    bool inWord = false;
    size_t wordStart = 0;
};

void closeWord(KeyBuilder& b) {
    if (!b.inWord) return;
    b.inWord = false;
    const size_t end = b.key.text.size();
    if (end > 0xFFFF) return;
    b.key.words += static_cast<char16_t>(b.wordStart);
    b.key.words += static_cast<char16_t>(end);
}

void openWord(KeyBuilder& b, char32_t letter) {
    closeWord(b);
    const size_t start = b.key.text.size();
    if (start > 0 && start <= 0xFFFF) b.key.wordStarts += static_cast<char16_t>(start);
    appendUtf8(b.key.initials, letter);
    b.inWord = true;
    b.wordStart = start;
}

void append(KeyBuilder& b, char32_t c, size_t from) {
    appendUtf8(b.key.text, c);
    if (b.origin) b.origin->resize(b.key.text.size(), static_cast<uint32_t>(from));
}

// A letter with its diacritics dropped, folded again ('É' -> 'é' -> 'e').
char32_t bareLetter(char32_t folded) { return foldLetter(baseLetter(folded)); }

}  // namespace

// Both keys of a name; with origins, each byte of their texts is mapped to
// the original byte it came from (plus one entry for the end of the text).
SearchName prepareSearchNameMapped(std::string_view name, std::vector<uint32_t>* foldedOrigin,
                                   std::vector<uint32_t>* bareOrigin) {
    SearchName result;
    KeyBuilder folded{result.folded, foldedOrigin};
    KeyBuilder bare{result.bare, bareOrigin};
    result.folded.text.reserve(name.size());
    Kind previous = Kind::Separator;
    for (size_t i = 0; i < name.size();) {
        const size_t from = i;
        const char32_t c = nextCodepoint(name, i);
        const char32_t f = foldLetter(c);
        if (isCombiningMark(c)) {  // part of the letter before it: only the folded form keeps it
            append(folded, f, from);
            result.hasBare = true;
            continue;
        }
        const char32_t b = bareLetter(f);
        if (b != f) result.hasBare = true;
        const Kind kind = kindOf(c);
        if (beginsWord(previous, kind)) {
            openWord(folded, f);
            openWord(bare, b);
        } else if (kind == Kind::Separator) {
            closeWord(folded);
            closeWord(bare);
        }
        previous = kind;
        append(folded, f, from);
        append(bare, b, from);
    }
    closeWord(folded);
    closeWord(bare);
    if (foldedOrigin) foldedOrigin->push_back(static_cast<uint32_t>(name.size()));
    if (bareOrigin) bareOrigin->push_back(static_cast<uint32_t>(name.size()));
    if (!result.hasBare) result.bare = SearchKey{};
    return result;
}

SearchName prepareSearchName(std::string_view name) { return prepareSearchNameMapped(name, nullptr, nullptr); }

SearchQuery prepareQuery(std::string_view query, bool prefixOnly) {
    SearchQuery result;
    result.prefixOnly = prefixOnly;
    result.text.reserve(query.size());
    for (size_t i = 0; i < query.size();) {
        const char32_t c = nextCodepoint(query, i);
        const char32_t f = foldLetter(c);
        // The mark as typed, as a name's marks are told: one mark, U+0345,
        // folds to a letter (ι).
        if (isCombiningMark(c) || bareLetter(f) != f) result.exact = true;
        appendUtf8(result.text, f);
    }
    if (result.text.find(' ') != std::string::npos) {
        for (size_t at = 0; at < result.text.size();) {
            const size_t space = std::min(result.text.find(' ', at), result.text.size());
            if (space > at) result.words.push_back(result.text.substr(at, space - at));
            at = space + 1;
        }
    }
    return result;
}

OwnNames prepareOwnNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty()) joined += '\t';
        joined += name;
    }
    const SearchName prepared = prepareSearchNameMapped(joined, nullptr, nullptr);
    OwnNames own;
    if (joined.empty()) return own;
    own.folded = prepared.folded.text;
    own.starts =
        std::u16string(1, u'\0') + prepared.folded.wordStarts;  // a tab is a separator: each name begins a word
    own.hasBare = prepared.hasBare;
    if (own.hasBare) {
        own.bare = prepared.bare.text;
        own.bareStarts = std::u16string(1, u'\0') + prepared.bare.wordStarts;
    }
    return own;
}
