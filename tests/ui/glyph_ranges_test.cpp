#include "ui/glyph_ranges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint16_t> rangesOf(const std::string& text) {
    CodepointSet codepoints;
    addCodepoints(text, codepoints);
    return glyphRanges(codepoints);
}

}  // namespace

// Every character of the text, once, in ascending pairs with touching runs
// joined; what the library draws as U+FFFD asks for U+FFFD.
TEST(GlyphRanges, FromUtf8Texts) {
    struct Case {
        const char* text;
        std::vector<uint16_t> ranges;
    } const cases[] = {
        {"", {0}},
        {"A", {0x41, 0x41, 0}},
        {"CAB", {0x41, 0x43, 0}},                               // any order, joined into one run
        {"ACA", {0x41, 0x41, 0x43, 0x43, 0}},                   // a gap keeps two pairs; repeats count once
        {"\t\r\nA\x1F\x7F", {0x41, 0x41, 0}},                   // controls are never drawn as glyphs
        {"\xC2\x80\xC2\x9F\xC2\xA0", {0xA0, 0xA0, 0}},          // nor are C1 controls; the no-break space is
        {"\xCE\xA9\xCE\xB1", {0x3A9, 0x3A9, 0x3B1, 0x3B1, 0}},  // Ωα
        {"\xD0\x9C\xD0\x9D", {0x41C, 0x41D, 0}},                // МН
        {"\xE6\x97\xA5\xE6\x9C\xAC", {0x65E5, 0x65E5, 0x672C, 0x672C, 0}},  // 日本
        {"\xEF\xBF\xBF", {0xFFFF, 0xFFFF, 0}},                              // the last 16-bit character
        {"\xF0\x9F\x98\x80", {0xFFFD, 0xFFFD, 0}},                          // past U+FFFF: the library draws U+FFFD
        {"a\xF0\x9F\x98\x80z", {0x61, 0x61, 0x7A, 0x7A, 0xFFFD, 0xFFFD, 0}},
        {"\xFF", {0xFFFD, 0xFFFD, 0}},          // malformed
        {"\xC3", {0xFFFD, 0xFFFD, 0}},          // cut short
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0}},  // an encoded surrogate is malformed
        {"\xEF\xBF\xBD", {0xFFFD, 0xFFFD, 0}},  // U+FFFD itself
    };
    for (const Case& c : cases) EXPECT_EQ(rangesOf(c.text), c.ranges) << c.text;
}

TEST(GlyphRanges, TextsAddUp) {
    CodepointSet codepoints;
    addCodepoints("ab", codepoints);
    addCodepoints("dc", codepoints);
    addCodepoints("b", codepoints);
    EXPECT_EQ(glyphRanges(codepoints), (std::vector<uint16_t>{0x61, 0x64, 0}));
}

// Sets not built from text: zero and characters past U+FFFF never reach the
// table, where 0 ends it and 16 bits cannot hold them.
TEST(GlyphRanges, LeavesOutWhatTheTableCannotHold) {
    EXPECT_EQ(glyphRanges({0}), (std::vector<uint16_t>{0}));
    EXPECT_EQ(glyphRanges({0x10000, 0x1F600}), (std::vector<uint16_t>{0}));
    EXPECT_EQ(glyphRanges({0xFFFE, 0xFFFF, 0x10000}), (std::vector<uint16_t>{0xFFFE, 0xFFFF, 0}));
}

// Latin-1 for typing into the search box, and the Turkish letters outside it.
TEST(GlyphRanges, BaseIsLatin1AndTurkish) {
    CodepointSet codepoints;
    addBaseCodepoints(codepoints);
    EXPECT_EQ(glyphRanges(codepoints),
              (std::vector<uint16_t>{0x20, 0x7E, 0xA0, 0xFF, 0x11E, 0x11F, 0x130, 0x131, 0x15E, 0x15F, 0}));
}

// What the fonts skip when gathering the names' characters: a printable
// ASCII text, and only such a text, adds nothing to the base set.
TEST(GlyphRanges, PrintableAsciiAddsNothingToTheBase) {
    struct Case {
        const char* text;
        bool printableAscii;
    } const cases[] = {
        {"", true},
        {"Notepad++ 8.5 (x64) ~{|}", true},
        {" !", true},
        {"a\tb", false},  // a control is not drawn, but the text is not all printable
        {"\x7F", false},
        {"Caf\xC3\xA9", false},       // é
        {"\xE6\x97\xA5", false},      // 日
        {"\xC4\x9F", false},          // ğ, in the base, but decoded like any other
        {"\xF0\x9F\x98\x80", false},  // past U+FFFF
        {"\xFF", false},              // malformed
    };
    CodepointSet base;
    addBaseCodepoints(base);
    for (const Case& c : cases) {
        EXPECT_EQ(isPrintableAscii(c.text), c.printableAscii) << c.text;
        CodepointSet withText = base;
        addCodepoints(c.text, withText);
        if (c.printableAscii) {
            EXPECT_EQ(withText, base) << c.text;
        }
    }
    CodepointSet withEmoji = base;
    addCodepoints("\xF0\x9F\x98\x80", withEmoji);
    EXPECT_NE(withEmoji, base);  // U+FFFD: a text that is not printable ASCII can add
}
