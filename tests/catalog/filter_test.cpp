#include "catalog/filter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/language.h"
#include "support/catalog_state.h"

namespace {

MatchGroup groupOf(const char* name, const char* query, bool prefixOnly = false) {
    return matchGroup(prepareSearchName(name), prepareQuery(query, prefixOnly));
}

constexpr MatchGroup PREFIX = MatchGroup::Prefix, WORD = MatchGroup::Word, INITIALS = MatchGroup::Initials,
                     ANYWHERE = MatchGroup::Anywhere, NONE = MatchGroup::None;

struct GroupCase {
    const char* name;
    const char* query;
    MatchGroup group;
};

void expectGroups(const std::vector<GroupCase>& cases, bool prefixOnly = false) {
    for (const GroupCase& c : cases)
        EXPECT_EQ(static_cast<int>(groupOf(c.name, c.query, prefixOnly)), static_cast<int>(c.group))
            << "\"" << c.name << "\" / \"" << c.query << "\"";
}

}  // namespace

// What a name begins with is found as before: ASCII letters in any case,
// everything else byte for byte when it has no case (digits, punctuation).
TEST(SearchFilter, PrefixesInAnyCase) {
    expectGroups({
        {"Abc", "", PREFIX},  // an empty query shows everything
        {"", "", PREFIX},
        {"Abc", "ab", PREFIX},
        {"Abc", "AB", PREFIX},
        {"abc", "aB", PREFIX},
        {"Abc", "abc", PREFIX},
        {"Abc", "abcd", NONE},  // longer than the name
        {"", "a", NONE},
        {"[x] tool", "[X", PREFIX},
        {"Z@", "z@", PREFIX},
        {"@", "`", NONE},  // neighbours of the letters do not fold
        {"Visual Studio Code", "visual st", PREFIX},
    });
}

// Case folds in every script; the Turkish I, ı, İ and i are one letter.
TEST(SearchFilter, CaseFoldsInEveryScript) {
    expectGroups({
        {"\xC5\x9E"
         "ahin",
         "\xC5\x9F", PREFIX},  // ş finds Şahin
        {"\xC3\x87"
         "ay",
         "\xC3\xA7"
         "AY",
         PREFIX},  // çAY finds Çay
        {"\xC4\xB0"
         "stanbul",
         "istanbul", PREFIX},  // istanbul finds İstanbul
        {"\xC4\xB0"
         "zmir",
         "iz", PREFIX},  // İzmir: iz, IZ, İz, ız
        {"\xC4\xB0"
         "zmir",
         "IZ", PREFIX},
        {"\xC4\xB0"
         "zmir",
         "\xC4\xB0"
         "z",
         PREFIX},
        {"\xC4\xB0"
         "zmir",
         "\xC4\xB1"
         "z",
         PREFIX},
        {"IZMIR",
         "\xC4\xB0"
         "zm\xC4\xB1",
         PREFIX},  // İzmı finds IZMIR
        {"D\xC4\xB1"
         "\xC5\x9F",
         "DI", PREFIX},                                                                    // DI finds Dış
        {"\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", "\xCF\x83\xCE\xBF\xCF\x86", PREFIX},  // σοφ finds Σοφία
        {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82", PREFIX},  // οδος finds ΟΔΟΣ
        {"\xCE\xBF\xCE\xB4\xCF\x8C\xCF\x82", "\xCE\xA3", ANYWHERE},  // Σ finds the final ς of οδός
        {"\xD0\x96\xD1\x83\xD0\xBA", "\xD0\xB6\xD0\xA3", PREFIX},    // жУ finds Жук
        {"\xD0\x96\xD1\x83\xD0\xBA", "\xD0\xB7", NONE},              // з is another letter
        {"\xD4\xB1\xD6\x80\xD5\xA1", "\xD5\xA1\xD6\x80", PREFIX},    // Armenian: ար finds Արա
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x9C\xAC", ANYWHERE},      // no case: exact
    });
}

// A query without diacritics ignores those of Latin letters; one with a
// diacritic matches it exactly.
TEST(SearchFilter, DiacriticsOnlyWhenTyped) {
    expectGroups({
        {"\xC3\x87"
         "ay",
         "cay", PREFIX},  // cay finds Çay
        {"Cay", "cay", PREFIX},
        {"\xC3\x87"
         "ay",
         "\xC3\xA7"
         "ay",
         PREFIX},  // çay finds Çay
        {"Cay",
         "\xC3\xA7"
         "ay",
         NONE},                                      // ... not Cay
        {"R\xC3\xA9sum\xC3\xA9", "resume", PREFIX},  // resume finds Résumé
        {"R\xC3\xA9sum\xC3\xA9", "RESUME", PREFIX},
        {"R\xC3\xA9sum\xC3\xA9", "r\xC3\xA9sum\xC3\xA9", PREFIX},
        {"R\xC3\xA9sum\xC3\xA9", "r\xC3\xA9sume", NONE},  // the typed é is exact, and so the rest
        {"Re\xCC\x81sume\xCC\x81", "resume", PREFIX},     // decomposed accents are dropped too
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "lodz", PREFIX},                // Łódź: strokes count as diacritics
        {"Gro\xC3\x9F", "gross", NONE},  // ß is a letter of its own
        {"Gro\xC3\x9F", "gro\xC3\x9F", PREFIX},
        {"\xC8\x98"
         "tefan",
         "stefan", PREFIX},                                              // Ș from Latin Extended-B
        {"Vi\xE1\xBB\x87t", "viet", PREFIX},                             // ệ from Latin Extended Additional
        {"\xCE\x86\xCE\xBB\xCF\x86\xCE\xB1", "\xCE\xB1\xCE\xBB", NONE},  // αλ: Greek tonos is no Latin diacritic
    });
}

// After the prefixes: a later word, the initials, then anywhere.
TEST(SearchFilter, WordStartsInitialsAndAnywhere) {
    expectGroups({
        {"Visual Studio Code", "code", WORD},
        {"Visual Studio Code", "studio c", WORD},
        {"NetPaintEditor", "paint", WORD},  // a capital after a small letter
        {"NetPaintEditor", "editor", WORD},
        {"XMLHttp", "http", ANYWHERE},  // a capital after a capital begins nothing
        {"my-tool_v2", "tool", WORD},   // after punctuation
        {"my-tool_v2", "v2", WORD},
        {"Win10Pro", "10", WORD},   // a digit run begins a word
        {"Win10Pro", "pro", WORD},  // and so does the letter after it
        {"Win10Pro", "0", ANYWHERE},
        {"[x] tool", "x", WORD},
        {"Visual Studio Code", "vsc", INITIALS},
        {"Visual Studio Code", "VS", INITIALS},
        {"NetPaintEditor", "npe", INITIALS},
        {"Visual Studio Code", "vscx", NONE},
        {"Visual Studio Code", "tudio", ANYWHERE},
        {"Visual Studio Code", "o c", ANYWHERE},
        {"\xC3\x87"
         "ay Evi",
         "ev", WORD},
        {"\xC3\x87"
         "ay Evi",
         "ce", INITIALS},  // initials without diacritics too
        {"\xC3\x87"
         "ay Evi",
         "\xC3\xA7"
         "e",
         INITIALS},
        {"Eski\xC5\x9E"
         "ehir",
         "\xC5\x9F"
         "ehir",
         WORD},  // Ş is a capital after a small letter
        {"\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xAE\xCE\xA3\xCE\xB5\xCF\x81\xCE\xB1", "\xCF\x83\xCE\xB5\xCF\x81",
         WORD},                                                      // ΚαλήΣερα: Σ after ή
        {"\xCE\xBF\xCE\xB4\xCF\x8C\xCF\x82", "\xCF\x82", ANYWHERE},  // a final ς begins no word
        {"Notepad", "tep", ANYWHERE},
        {"Notepad", "x", NONE},
    });
}

// Search=prefix: prefixes only, as before.
TEST(SearchFilter, PrefixOnlyListsPrefixesAlone) {
    expectGroups(
        {
            {"Visual Studio Code", "vis", PREFIX},
            {"Visual Studio Code", "code", NONE},
            {"Visual Studio Code", "vsc", NONE},
            {"Visual Studio Code", "tudio", NONE},
            {"\xC3\x87"
             "ay",
             "cay", PREFIX},
        },
        true);
}

// Malformed UTF-8 neither crashes nor matches letters it does not hold.
TEST(SearchFilter, MalformedTextIsReplacementCharacters) {
    expectGroups({
        {"\xC3"
         "ay",
         "ay", WORD},  // a cut sequence is one U+FFFD, a sign between words
        {"\xC3"
         "ay",
         "\xC3", PREFIX},              // and so is a cut query
        {"\xE0\x80\x80x", "x", WORD},  // an overlong form: three of them, then a word
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", PREFIX},  // an encoded surrogate
        {"a\xF4\x90\x80\x80", "a", PREFIX},
    });
}

// The rows: prefix matches first in list order, then the later groups, each
// in list order; with an empty query every row, all of them "prefixes".
TEST(SearchFilter, RowsComeGroupByGroup) {
    const std::vector<const char*> list = {
        "Code Runner",   "Git",        "NetPaintEditor", "Paint",     "Paint.NET",
        "Pipe Analyzer", "QuickPaint", "Sprint",         "Unpainted", "Visual Studio Code",
    };
    std::vector<SearchName> names;
    for (const char* name : list) names.push_back(prepareSearchName(name));
    struct Case {
        const char* query;
        bool prefixOnly;
        std::vector<size_t> shown;
        size_t prefixRows;
    } const cases[] = {
        {"paint", false, {3, 4, 2, 6, 8}, 2},  // Paint, Paint.NET; NetPaintEditor, QuickPaint; Unpainted
        {"paint", true, {3, 4}, 2},
        {"pa", false, {3, 4, 2, 6, 5, 8}, 2},  // ...; Pipe Analyzer by initials
        {"code", false, {0, 9}, 1},
        {"xyz", false, {}, 0},
        {"", false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
    };
    std::vector<size_t> shown = {42};  // whatever was there before goes
    for (const Case& c : cases) {
        const size_t prefixRows = filterNames(names, prepareQuery(c.query, c.prefixOnly), shown);
        EXPECT_EQ(shown, c.shown) << c.query << (c.prefixOnly ? " (prefix only)" : "");
        EXPECT_EQ(prefixRows, c.prefixRows) << c.query;
    }
}

// The prefix group is the list the prefix-only search has always shown:
// for names and queries without diacritics, exactly the names whose bytes
// begin with the query's, A to Z folded, in list order; the later groups
// only follow them.
TEST(SearchFilter, PrefixRowsAreTheFormerRows) {
    const std::vector<std::string> list = {
        "7-Zip", "Alpha",     "alphabet",   "Beta Tool", "BetaMax",  "bet",
        "Code",  "Notepad++", "my-tool_v2", "Zeta beta", "[x] tool", "",
    };
    std::vector<SearchName> names;
    for (const std::string& name : list) names.push_back(prepareSearchName(name));
    auto formerlyShown = [](const std::string& name, const std::string& query) {
        if (query.size() > name.size()) return false;
        for (size_t i = 0; i < query.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(query[i])))
                return false;
        return true;
    };
    std::vector<size_t> shown;
    for (const char* query : {"", "a", "AL", "bet", "BETA", "t", "tool", "7", "[", "-", "zeta b", "n", "x"}) {
        std::vector<size_t> former;
        for (size_t i = 0; i < list.size(); ++i)
            if (formerlyShown(list[i], query)) former.push_back(i);
        for (const bool prefixOnly : {false, true}) {
            const size_t prefixRows = filterNames(names, prepareQuery(query, prefixOnly), shown);
            ASSERT_LE(prefixRows, shown.size());
            EXPECT_EQ(std::vector<size_t>(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(prefixRows)),
                      former)
                << query;
            if (prefixOnly) {
                EXPECT_EQ(shown, former) << query;
            }
        }
    }
}

// The catalogue's rows follow its changes: a new entry, a renamed one, a
// removed one, and the setting between prefix-only and every group.
TEST(SearchFilter, CatalogueRowsFollowChanges) {
    resetCatalogueState();
    appendEntry(makeEntry("Paint", L"C:\\p.exe"));
    appendEntry(makeEntry("NetPaint", L"C:\\n.exe"));
    sortCatalogue();  // NetPaint, Paint
    auto rows = [](const char* query, bool prefixOnly) {
        const SearchRows& found = searchCatalogue(query, prefixOnly);
        std::vector<std::string> names;
        for (size_t i : found.shown) names.push_back(appList[i].name);
        return std::make_pair(names, found.prefixRows);
    };
    using Rows = std::pair<std::vector<std::string>, size_t>;
    EXPECT_EQ(rows("paint", false), (Rows{{"Paint", "NetPaint"}, 1}));
    EXPECT_EQ(rows("paint", true), (Rows{{"Paint"}, 1}));
    appendEntry(makeEntry("Paintbrush", L"C:\\b.exe"));
    sortCatalogue();
    EXPECT_EQ(rows("paint", false), (Rows{{"Paint", "Paintbrush", "NetPaint"}, 2}));
    repointEntry(0, L"C:\\m.exe", "MyPaint", "icons/MyPaint.png");  // NetPaint becomes MyPaint
    sortCatalogue();
    EXPECT_EQ(rows("paint", false), (Rows{{"Paint", "Paintbrush", "MyPaint"}, 2}));
    removeEntry(1);  // Paint
    EXPECT_EQ(rows("paint", false), (Rows{{"Paintbrush", "MyPaint"}, 1}));
    EXPECT_EQ(rows("", false), (Rows{{"MyPaint", "Paintbrush"}, 2}));
    resetCatalogueState();
    EXPECT_EQ(rows("paint", false), (Rows{{}, 0}));
}

// Each entry carries its name as the filter compares it, made when the
// entry came or was re-pointed, so that a search after a change has nothing
// left to prepare; a sort moves it with its entry.
TEST(SearchFilter, EntriesCarryTheirPreparedNames) {
    resetCatalogueState();
    appendEntry(makeEntry("Résumé Writer", L"C:\\r.exe"));
    appendEntry(makeEntry("Alpha", L"C:\\a.exe"));
    sortCatalogue();  // Alpha, Résumé Writer
    repointEntry(0, L"C:\\z.exe", "Zeta Tool", "icons/Zeta Tool.png");
    sortCatalogue();  // Résumé Writer, Zeta Tool
    for (const AppEntry& entry : appList) {
        const SearchName expected = prepareSearchName(entry.name);
        EXPECT_EQ(entry.search.folded.text, expected.folded.text) << entry.name;
        EXPECT_EQ(entry.search.folded.wordStarts, expected.folded.wordStarts) << entry.name;
        EXPECT_EQ(entry.search.bare.text, expected.bare.text) << entry.name;
        EXPECT_EQ(entry.search.hasBare, expected.hasBare) << entry.name;
    }
    ASSERT_EQ(appList.size(), 2u);
    EXPECT_EQ(appList[0].search.bare.text, "resume writer");
    EXPECT_EQ(appList[1].search.folded.initials, "zt");
    resetCatalogueState();
}

TEST(LanguageIndexOf, OnlyTheExactEnglishFileName) {
    struct Case {
        const char* file;
        int index;
    } const cases[] = {
        {"english.lng", 1}, {"turkish.lng", 0}, {"English.lng", 0}, {"english.lng ", 0}, {"", 0}, {"other.lng", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(languageIndexOf(c.file), c.index) << c.file;
    EXPECT_STREQ(languageFiles[languageIndexOf("english.lng")], "english.lng");
    EXPECT_STREQ(languageFiles[languageIndexOf("x")], "turkish.lng");
}
