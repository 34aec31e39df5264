/*
 * Checks the conversions between UTF-8 and UTF-16, the ASCII case folding and the cutting of text
 * to a number of UTF-16 units. Malformed input is never refused in either direction: it turns into
 * U+FFFD, and the tables fix how many of those come out. Expected wide strings spell characters
 * beyond U+FFFF as two units, which relies on the 16-bit wchar_t of Windows.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fold.h"

using namespace std::string_literals;

struct Utf8Case {
    const char* label;
    std::string utf8;
    std::wstring wide;
};

class Utf8ToWide : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToWide, Decodes) { EXPECT_EQ(utf8ToWide(GetParam().utf8), GetParam().wide); }

// The count of replacements follows how far a sequence was valid. E6 97 is a good start of a
// three-byte character, so it becomes one U+FFFD, and the Z after it survives. In ED A0 80 the
// second byte can't follow ED, so each of the three bytes is replaced by itself. Literals are
// split after some escapes because \x takes every hex digit that follows: "\x87ay" would read the
// a as part of the number.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8ToWide,
                         testing::Values(Utf8Case{"empty", "", L""},
                                         Utf8Case{"ascii", "C:\\Apps\\tool.exe", L"C:\\Apps\\tool.exe"},
                                         Utf8Case{"turkish",
                                                  "\xC3\x87"
                                                  "ay \xC4\x9F\xC3\xBC\xC5\x9F",
                                                  L"\u00C7ay \u011F\u00FC\u015F"},
                                         Utf8Case{"cjk", "\xE6\x97\xA5\xE6\x9C\xAC", L"\u65E5\u672C"},
                                         Utf8Case{"astral to surrogate pair", "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
                                         Utf8Case{"stops at embedded zero", "ab\0cd"s, L"ab"},
                                         Utf8Case{"lone continuation byte",
                                                  "a\x80"
                                                  "b",
                                                  L"a\uFFFD"
                                                  L"b"},
                                         Utf8Case{"truncated sequence is one replacement", "a\xE6\x97", L"a\uFFFD"},
                                         Utf8Case{"truncated then ascii", "\xE6\x97Z", L"\uFFFDZ"},
                                         Utf8Case{"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
                                         Utf8Case{"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
                                         Utf8Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
                                         Utf8Case{"invalid lead byte", "\xFF", L"\uFFFD"}),
                         [](const testing::TestParamInfo<Utf8Case>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "beyond U+10FFFF" becomes "beyond_U_10FFFF". A new label with other
                             // punctuation needs its character added here, and labels must stay
                             // distinct after the replacement.
                             std::string name;
                             for (char c : std::string(info.param.label)) name += (c == ' ' || c == '+') ? '_' : c;
                             return name;
                         });

TEST(WideToUtf8, EncodesEveryUnit) {
    EXPECT_EQ(wideToUtf8(L""), "");
    EXPECT_EQ(wideToUtf8(L"D:\\Apps"), "D:\\Apps");
    EXPECT_EQ(wideToUtf8(L"\u00C7ay\u65E5"),
              "\xC3\x87"
              "ay\xE6\x97\xA5");
    EXPECT_EQ(wideToUtf8(L"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
    // A zero unit is encoded like any other here, while utf8ToWide stops at a zero byte. Text with
    // an embedded zero therefore does not survive the round trip.
    EXPECT_EQ(wideToUtf8(L"a\0b"s), "a\0b"s);
}

TEST(WideToUtf8, UnpairedSurrogateBecomesReplacement) {
    EXPECT_EQ(wideToUtf8(std::wstring(1, wchar_t(0xD800))), "\xEF\xBF\xBD");
    // Only the unpaired unit is replaced; its neighbours a and b are kept, so a bad surrogate
    // doesn't swallow the character after it.
    EXPECT_EQ(wideToUtf8(std::wstring{L'a', wchar_t(0xDC00), L'b'}),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(wideToUtf8(std::wstring{wchar_t(0xD83D), L'x'}), "\xEF\xBF\xBDx");
}

TEST(WideToUtf8, RoundTripsThroughUtf8ToWide) {
    const std::wstring text = L"C:\\Oyunlar\\\u00C7ay \u011F\u00FC\u015F \u65E5\u672C\\\xD83D\xDE00.exe";
    EXPECT_EQ(utf8ToWide(wideToUtf8(text)), text);
}

TEST(FoldCase, LowersOnlyAsciiCapitals) {
    // The characters @ and [ sit just before A and just after Z, and ` and { do the same around a
    // to z, so a range that is off by one shows up here.
    EXPECT_EQ(foldCase(std::string("AZaz@[`{09")), "azaz@[`{09");
    EXPECT_EQ(foldCase(std::string("\xC3\x87"
                                   "AY")),
              "\xC3\x87"
              "ay");  // "Ç" keeps its bytes
    EXPECT_EQ(foldCase(std::wstring(L"\u00C7\u0130TOOL")), L"\u00C7\u0130tool");
}

// The tray tooltip holds 127 units: a cut lands on a character boundary.
TEST(CutToUnits, NeverSplitsACharacter) {
    const std::wstring smile = L"\xD83D\xDE00";  // one character, two units
    struct Case {
        std::wstring text;
        size_t maxUnits;
        std::wstring expected;
    };
    const std::wstring long127 = std::wstring(127, L'a');
    // In the last case the cut at 2 would fall between the second D83D and its DE00, so it moves
    // back to 1 and the first, unpaired D83D remains. With two smiles and a limit of 1 not even
    // one pair fits, and the result is empty.
    const Case cases[] = {
        {L"", 127, L""},
        {long127, 127, long127},                                                         // fits exactly
        {long127 + L"b", 127, long127},                                                  // one too long
        {std::wstring(126, L'a') + smile, 127, std::wstring(126, L'a')},                 // pair across the boundary
        {std::wstring(125, L'a') + smile + L"b", 127, std::wstring(125, L'a') + smile},  // pair just inside
        {std::wstring(126, L'a') + smile, 128, std::wstring(126, L'a') + smile},         // fits exactly
        {smile + smile, 1, L""},
        {L"\xD83D\xD83D\xDE00", 2, L"\xD83D"},  // a lone high surrogate before the pair is its own unit
    };
    for (const Case& c : cases) {
        const std::wstring cut = cutToUnits(c.text, c.maxUnits);
        EXPECT_EQ(cut, c.expected) << "text of " << c.text.size() << " units cut to " << c.maxUnits;
        EXPECT_LE(cut.size(), c.maxUnits);
    }
}
