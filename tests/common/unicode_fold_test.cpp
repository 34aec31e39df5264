/*
 * Checks the per-letter Unicode helpers: foldLetter and isCapital for case, baseLetter and
 * isCombiningMark for accents. The last test sets them against foldCase and foldPath, which must
 * go on changing ASCII capitals only. The two kinds of folding give different results for the same
 * letter, so they can't be swapped for each other.
 */
#include "common/unicode_fold.h"

#include <gtest/gtest.h>

#include <string>

#include "common/fold.h"

// Simple case folding in each script the list meets, both ways round where a
// small letter folds too, and the letters it must leave alone.
TEST(UnicodeFold, FoldsCaseInEveryScript) {
    struct Case {
        char32_t letter, folded;
        // Kept apart from folding because a letter can change without being a capital: µ folds to
        // μ, ς to σ and ı to i, all with capital false. Testing whether the folded letter differs
        // would get these wrong.
        bool capital;
    } const cases[] = {
        {U'A', U'a', true},  {U'z', U'z', false}, {U'@', U'@', false},      {U'[', U'[', false},
        {U'Ç', U'ç', true},  {U'ç', U'ç', false}, {U'Ö', U'ö', true},       {U'Ş', U'ş', true},
        {U'Ğ', U'ğ', true},  {U'Ÿ', U'ÿ', true},  {U'Ā', U'ā', true},       {U'ā', U'ā', false},
        {U'Ł', U'ł', true},  {U'Ș', U'ș', true},  {U'ß', U'ß', false},      {U'ẞ', U'ß', true},
        {U'×', U'×', false}, {U'÷', U'÷', false}, {U'µ', U'μ', false},      {U'I', U'i', true},
        {U'i', U'i', false}, {U'İ', U'i', true},  {U'ı', U'i', false},      {U'Σ', U'σ', true},
        {U'σ', U'σ', false}, {U'ς', U'σ', false}, {U'Ά', U'ά', true},       {U'Ω', U'ω', true},
        {U'Ж', U'ж', true},  {U'Ё', U'ё', true},  {U'я', U'я', false},      {U'Ա', U'ա', true},
        {U'Ֆ', U'ֆ', true},  {U'ա', U'ա', false}, {U'Ａ', U'ａ', true},     {U'日', U'日', false},
        {U'ا', U'ا', false}, {U'א', U'א', false}, {0x10400, 0x10428, true}, {0x10FFFF, 0x10FFFF, false},
    };
    for (const Case& c : cases) {
        // Both sides are cast to numbers so that a failure shows code points, which tell
        // lookalikes such as µ (B5) and μ (3BC) apart.
        EXPECT_EQ(static_cast<uint32_t>(foldLetter(c.letter)), static_cast<uint32_t>(c.folded))
            << std::hex << static_cast<uint32_t>(c.letter);
        EXPECT_EQ(isCapital(c.letter), c.capital) << std::hex << static_cast<uint32_t>(c.letter);
    }
}

// The base keeps the case, É giving E and not e, so a caller that wants both must fold as well.
// Letters with two marks lose both: ệ becomes e.
TEST(UnicodeFold, BaseLettersOfLatinLettersOnly) {
    struct Case {
        char32_t letter, base;
    } const cases[] = {
        {U'é', U'e'},
        {U'É', U'E'},
        {U'Ç', U'C'},
        {U'ç', U'c'},
        {U'ş', U's'},
        {U'ğ', U'g'},
        {U'ö', U'o'},
        {U'ø', U'o'},
        {U'Ø', U'O'},
        {U'ł', U'l'},
        {U'đ', U'd'},
        {U'ħ', U'h'},
        {U'ǎ', U'a'},
        {U'ș', U's'},
        {U'ț', U't'},
        {U'ơ', U'o'},
        {U'ệ', U'e'},
        {U'ỳ', U'y'},
        {U'İ', U'I'},
        {U'ÿ', U'y'},
        // Letters of their own, and letters of other scripts, stay.
        {U'ß', U'ß'},
        {U'æ', U'æ'},
        {U'þ', U'þ'},
        {U'ı', U'ı'},
        {U'×', U'×'},
        {U'ά', U'ά'},
        {U'й', U'й'},
        {U'a', U'a'},
        {U'ɐ', U'ɐ'},
        {0xBF, 0xBF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<uint32_t>(baseLetter(c.letter)), static_cast<uint32_t>(c.base))
            << std::hex << static_cast<uint32_t>(c.letter);
    // The marks tested for are those of the block U+0300 to U+036F; 0x2FF and 0x370 are its
    // neighbours on either side.
    EXPECT_TRUE(isCombiningMark(0x301));
    EXPECT_FALSE(isCombiningMark(0x370));
    EXPECT_FALSE(isCombiningMark(0x2FF));
}

// The catalogue's order and duplicate test keep folding ASCII capitals only:
// Unicode folding is for the search.
TEST(UnicodeFold, CatalogueFoldingStaysAscii) {
    EXPECT_EQ(foldCase(std::string("\xC3\x87"
                                   "AY \xC4\xB0Z")),
              "\xC3\x87"
              "ay \xC4\xB0z");
    EXPECT_EQ(foldCase(std::wstring(L"\u00C7AY \u0130Z \u03A3")), L"\u00C7ay \u0130z \u03A3");
    // Besides lowering ASCII capitals, foldPath turns / into \, so two spellings of one path
    // compare equal. Ç stays as it is, although foldLetter would lower it.
    EXPECT_EQ(foldPath(L"C:/\u00C7ay/A.EXE"), L"c:\\\u00C7ay\\a.exe");
}
