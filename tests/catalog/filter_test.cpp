#include "catalog/filter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/language.h"
#include "catalog/program_extras.h"
#include "common/text.h"
#include "support/catalog_state.h"

namespace {

MatchGroup groupOf(const char* name, const char* query, bool prefixOnly = false) {
    return matchGroup(prepareSearchName(name), prepareQuery(query, prefixOnly));
}

constexpr MatchGroup PREFIX = MatchGroup::Prefix, WORD = MatchGroup::Word, INITIALS = MatchGroup::Initials,
                     COMPRESSED = MatchGroup::Compressed, ANY_ORDER = MatchGroup::AnyOrder,
                     ANYWHERE = MatchGroup::Anywhere, IN_ORDER = MatchGroup::InOrder, NONE = MatchGroup::None;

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
        // α with a combining ypogegrammeni, the one mark that folds to a
        // letter (ι): typed as it is written, the name finds itself.
        {"\xCE\xB1\xCD\x85", "\xCE\xB1\xCD\x85", PREFIX},
        {"\xCE\xB1\xCD\x85", "\xCE\xB1", PREFIX},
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

// A query that runs across the beginnings of consecutive words, and query
// words that each begin a different word of the name, in any order.
TEST(SearchFilter, CompressedNamesAndWordsInAnyOrder) {
    std::string manyWords, manyA;
    for (int i = 0; i < 40; ++i) manyWords += "aaaa ";
    for (int i = 0; i < 60; ++i) manyA += "a";
    std::string manyQueryWords;
    for (int i = 0; i < 30; ++i) manyQueryWords += "a ";
    const std::string deepRun = manyA + "b", deepWords = manyQueryWords + "b";
    expectGroups({
        {"Visual Studio Code", "vscode", COMPRESSED},  // v + s + code
        {"Visual Studio Code", "visstudco", COMPRESSED},
        {"Visual Studio Code", "scode", COMPRESSED},  // from a later word on
        {"Visual Studio 2019", "vs20", COMPRESSED},   // a digit run is a word
        {"Visual Studio 2019", "vs2019", COMPRESSED},
        {"NetPaintEditor", "netpe", COMPRESSED},
        {"NetPaintEditor", "nped", COMPRESSED},
        {"Visual Studio Code", "vcode", IN_ORDER},      // the words must follow each other: letters in order only
        {"Visual Studio Code", "vsxode", NONE},         // every letter belongs to a word's beginning
        {"Visual Studio Code", "vs code", COMPRESSED},  // a space between the pieces
        {"Visual Studio Code", "vs ", COMPRESSED},      // typing on to "vs code"
        {"Visual Studio Code", "vis  stu", COMPRESSED},
        {"Visual Studio Code", "vs ode", IN_ORDER},
        {"Visual Studio Code", "vsc", INITIALS},  // the initials come first
        {"Visual Studio Code", "studioc", COMPRESSED},
        {"Aab Ab", "aab", PREFIX},      // the longest beginning first, the shorter ones too:
        {"Aax Ab", "aab", COMPRESSED},  // "aa" + "b" after "aax" failed
        {"\xC3\x87"
         "ay Evi",
         "cayev", COMPRESSED},  // without diacritics: Çay Evi
        {"\xC3\x87"
         "ay Evi",
         "\xC3\xA7"
         "aev",
         COMPRESSED},
        {"\xC4\xB0"
         "stanbul Harita",
         "isthar", COMPRESSED},  // İ folds to i
        {"Visual Studio Code", "code studio", ANY_ORDER},
        {"Visual Studio 2019", "2019 vis", ANY_ORDER},
        {"Visual Studio Code", "CODE VISUAL STUDIO", ANY_ORDER},
        {"Visual Studio Code", "code  vis ", ANY_ORDER},  // spaces around the words do not count
        {"Visual Studio Code", "code ", ANY_ORDER},       // typing on to "code studio"
        {"Visual Studio Code", "visual code", ANY_ORDER},
        {"Visual Studio Code", "studio studio", NONE},  // each query word takes a word of its own
        {"Studio Studio", "studio studio", PREFIX},
        {"Ab Ax", "a ab", ANY_ORDER},  // "a" gives "Ab" up to "ab"
        {"Visual Studio Code", "code tudio", NONE},
        {"NetPaintEditor", "editor net", ANY_ORDER},
        {"\xC3\x87"
         "ay Evi",
         "evi cay", ANY_ORDER},
        {"Visual Studio Code", " ", ANYWHERE},
        // Alike words stay quick: a ctest timeout, not a number, catches a
        // search that tries every way of splitting the query.
        {manyWords.c_str(), deepRun.c_str(), NONE},
        {manyWords.c_str(), deepWords.c_str(), NONE},
        {manyWords.c_str(), manyQueryWords.c_str(), COMPRESSED},  // "a" + "a" + ...
    });
    expectGroups({{"Visual Studio Code", "vscode", NONE}, {"Visual Studio Code", "code studio", NONE}}, true);
}

// The marked characters: brackets round the bytes matchSpans gives, for each
// group and for folded, accent-free, decomposed and Turkish letters.
TEST(SearchFilter, MarksTheCharactersThatMatched) {
    auto marked = [](const std::string& name, const char* query, bool prefixOnly = false) {
        std::vector<MatchSpan> spans = {{7, 9}};  // whatever was there before goes
        matchSpans(name, prepareQuery(query, prefixOnly), spans);
        std::string out;
        size_t at = 0;
        for (const MatchSpan& span : spans) {
            out += name.substr(at, span.begin - at) + "[" + name.substr(span.begin, span.end - span.begin) + "]";
            at = span.end;
        }
        return out + name.substr(at);
    };
    const struct {
        const char* name;
        const char* query;
        const char* marked;
    } cases[] = {
        {"Visual Studio Code", "", "Visual Studio Code"},
        {"Visual Studio Code", "vis", "[Vis]ual Studio Code"},
        {"Visual Studio Code", "code", "Visual Studio [Code]"},
        {"Visual Studio Code", "vsc", "[V]isual [S]tudio [C]ode"},
        {"Visual Studio Code", "vscode", "[V]isual [S]tudio [Code]"},
        {"Visual Studio Code", "vs code", "[V]isual [S]tudio [Code]"},
        {"Visual Studio 2019", "vs20", "[V]isual [S]tudio [20]19"},
        {"NetPaintEditor", "netpe", "[NetP]aint[E]ditor"},  // pieces that meet are one mark
        {"Visual Studio Code", "code studio", "Visual [Studio] [Code]"},
        {"Visual Studio 2019", "2019 vis", "[Vis]ual Studio [2019]"},
        {"Visual Studio Code", "tudio", "Visual S[tudio] Code"},
        {"Visual Studio Code", "xyz", "Visual Studio Code"},
        {"R\xC3\xA9sum\xC3\xA9", "resume", "[R\xC3\xA9sum\xC3\xA9]"},                // Résumé
        {"R\xC3\xA9sum\xC3\xA9", "sum\xC3\xA9", "R\xC3\xA9[sum\xC3\xA9]"},           // exact: sumé
        {"Re\xCC\x81sume\xCC\x81 Writer", "re", "[Re\xCC\x81]sume\xCC\x81 Writer"},  // the accent with its letter
        {"Re\xCC\x81sume\xCC\x81", "sume", "Re\xCC\x81[sume\xCC\x81]"},
        {"E\xCC\x81"
         "cole Writer",
         "ew", "[E\xCC\x81]cole [W]riter"},               // École, decomposed: initials
        {"\xC4\xB0zmir", "iz", "[\xC4\xB0z]mir"},         // İzmir: the İ is marked for i
        {"\xC4\xB0zmir", "\xC4\xB1z", "[\xC4\xB0z]mir"},  // and for ı
        {"Ayd\xC4\xB1n", "DIN", "Ay[d\xC4\xB1n]"},        // Aydın: the ı for I
        {"IZMIR", "\xC4\xB0zm\xC4\xB1", "[IZMI]R"},       // İzmı
        {"\xC3\x87"
         "ay Evi",
         "cae",
         "[\xC3\x87"
         "a]y [E]vi"},  // Çay Evi, compressed
        {"\xE2\x84\xAA"
         "elvin",
         "ke",
         "[\xE2\x84\xAA"
         "e]lvin"},  // the Kelvin sign folds to k: three bytes for one
        {"Stra\xC3\x9F"
         "e",
         "\xC3\x9F"
         "e",
         "Stra[\xC3\x9F"
         "e]"},
        {"Winemine", "wm", "[W]ine[m]ine"},  // letters in order: each at its leftmost place
        {"Notepad", "ntpd", "[N]o[t]e[p]a[d]"},
        {"Banana", "bnn", "[B]a[n]a[n]a"},
        {"Notepad", "no d", "[No]tepa[d]"},                               // letters that meet are one mark
        {"Re\xCC\x81sume\xCC\x81", "rem", "[Re\xCC\x81]su[m]e\xCC\x81"},  // the accent with its letter
        {"Ayd\xC4\xB1n", "ain", "[A]yd[\xC4\xB1n]"},                      // Aydın: ı for i
        {"\xC4\xB0zmir Harita", "izht", "[\xC4\xB0z]mir [H]ari[t]a"},
        {"Visual Studio Code", "code", "Visual Studio Code"},  // prefix only: no row, no mark
    };
    for (const auto& c : cases) {
        const bool prefixOnly = &c == &cases[std::size(cases) - 1];
        EXPECT_EQ(marked(c.name, c.query, prefixOnly), c.marked) << "\"" << c.name << "\" / \"" << c.query << "\"";
    }
}

// The marks come from the comparison that placed the row: for every name
// and query the group matchSpans reports is the row's group, a row of a
// non-empty query has a mark, and the marked characters, read as the search
// reads them, hold every letter of the query.
TEST(SearchFilter, MarksAgreeWithTheGroups) {
    const char* const names[] = {
        "Visual Studio Code",
        "Visual Studio 2019",
        "NetPaintEditor",
        "R\xC3\xA9sum\xC3\xA9 Writer",
        "Re\xCC\x81sume\xCC\x81",
        "\xC4\xB0zmir Harita",
        "IZMIR",
        "Win10Pro",
        "my-tool_v2",
        "XMLHttp",
        "",
        "a a a",
    };
    const char* const queries[] = {
        "",      "v",   "vis",   "code",   "vscode",     "vs20", "code studio", "2019 vis",   "netpe",
        "paint", "npe", "tudio", "resume", "r\xC3\xA9s", "sume", "iz",          "\xC4\xB1zm", "har",
        "ih",    "10",  "pro",   "wp",     "tool",       "v2",   "http",        "a a",        "a a a a",
        " ",     "o",   "xyz",   "vtd",    "zmh",        "rsm",  "i h",         "ywr",
    };
    for (const bool prefixOnly : {false, true})
        for (const char* name : names)
            for (const char* query : queries) {
                const SearchQuery prepared = prepareQuery(query, prefixOnly);
                std::vector<MatchSpan> spans;
                const MatchGroup group = matchSpans(name, prepared, spans);
                EXPECT_EQ(static_cast<int>(group), static_cast<int>(matchGroup(prepareSearchName(name), prepared)))
                    << "\"" << name << "\" / \"" << query << "\"";
                if (group == NONE || *query == '\0' || std::string(query) == " ") continue;
                ASSERT_FALSE(spans.empty()) << "\"" << name << "\" / \"" << query << "\"";
                std::string marks;
                for (size_t k = 0; k < spans.size(); ++k) {
                    ASSERT_LT(spans[k].begin, spans[k].end);
                    ASSERT_LE(spans[k].end, std::string(name).size());
                    if (k > 0) {
                        ASSERT_GT(spans[k].begin, spans[k - 1].end) << "marks in order, never touching";
                    }
                    marks += std::string(name).substr(spans[k].begin, spans[k].end - spans[k].begin);
                }
                // The marked characters hold the query's letters (spaces aside), in the search's terms.
                std::string letters;
                for (const char* c = query; *c; ++c)
                    if (*c != ' ') letters += *c;
                const SearchQuery wanted = prepareQuery(letters, false);
                const SearchName got = prepareSearchName(marks);
                const std::string& gotText = got.hasBare && !wanted.exact ? got.bare.text : got.folded.text;
                std::string gotLetters;
                for (char c : gotText)
                    if (c != ' ') gotLetters += c;
                if (group == ANY_ORDER) {
                    EXPECT_EQ(gotLetters.size(), wanted.text.size()) << "\"" << name << "\" / \"" << query << "\"";
                } else {
                    EXPECT_EQ(gotLetters, wanted.text) << "\"" << name << "\" / \"" << query << "\"";
                }
            }
}

// Last of all, the names that hold the query's letters in order, folded as
// every group folds them; each letter counts once, and the order counts.
TEST(SearchFilter, LettersInOrderLast) {
    expectGroups({
        {"Winemine", "wm", IN_ORDER},
        {"WINEMINE", "wM", IN_ORDER},
        {"Notepad", "ntpd", IN_ORDER},
        {"Regedit", "rgdt", IN_ORDER},
        {"Notepad", "dn", NONE},   // the order counts
        {"Notepad", "npp", NONE},  // and each letter of the name counts once
        {"Notepad", "notepadx", NONE},
        {"Winemine", "w m", IN_ORDER},  // spaces aside
        {"Winemine", "  ", NONE},       // but spaces alone find no letters
        {"Notepad", "np", IN_ORDER},
        {"Notepad", "ep", ANYWHERE},  // the earlier groups come first
        {"Visual Studio Code", "vsc", INITIALS},
        {"Visual Studio Code", "vtd", IN_ORDER},
        {"\xC3\x87"
         "ekirdek",
         "ckd", IN_ORDER},  // Çekirdek: a query without diacritics ignores them
        {"\xC3\x87"
         "ekirdek",
         "\xC3\xA7"
         "kd",
         IN_ORDER},  // çkd: exact
        {"Cekirdek",
         "\xC3\xA7"
         "kd",
         NONE},
        {"Ayd\xC4\xB1n", "adn", IN_ORDER},                    // Aydın
        {"Ayd\xC4\xB1n", "AIN", IN_ORDER},                    // I finds ı
        {"\xC4\xB0zmir Harita", "izht", IN_ORDER},            // İzmir Harita
        {"IZMIR", "\xC4\xB1mr", IN_ORDER},                    // ı finds I
        {"Re\xCC\x81sume\xCC\x81", "rsm", IN_ORDER},          // decomposed accents dropped
        {"Re\xCC\x81sume\xCC\x81", "re\xCC\x81m", IN_ORDER},  // or typed as they are written
        {"Resume", "re\xCC\x81m", NONE},
        {"\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", "\xCF\x83\xCF\x86", IN_ORDER},      // σφ: Σοφία
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xE6\x97\xA5\xE8\xAA\x9E", IN_ORDER},  // 日語 in 日本語
    });
    expectGroups({{"Winemine", "wm", NONE}, {"Notepad", "np", NONE}}, true);  // never with prefix-only search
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
        {"vscode", false, {9}, 0},       // compressed
        {"code studio", false, {9}, 0},  // words in any order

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

// The compressed and any-order rows stand after the initials and before the
// substrings, each group in list order.
TEST(SearchFilter, NewGroupsStandBetweenInitialsAndSubstrings) {
    const std::vector<const char*> list = {
        "Envscope",           "My VSCode",  "Very Small Complex Object", "Visual Studio Code", "VSCode Portable",
        "Code Studio Visual", "Vast Scope",
    };
    std::vector<SearchName> names;
    for (const char* name : list) names.push_back(prepareSearchName(name));
    struct Case {
        const char* query;
        std::vector<size_t> shown;
    } const cases[] = {
        {"vsco", {4, 1, 2, 3, 6, 0}},  // prefix, word, initials, compressed (two in list order), anywhere
        {"studio code", {3, 5}},       // a later word, then any order
        {"code st", {5, 3}},           // the prefix, then any order
        {"visual code", {3, 5}},       // any order, both in list order
    };
    std::vector<size_t> shown;
    for (const Case& c : cases) {
        filterNames(names, prepareQuery(c.query, false), shown);
        EXPECT_EQ(shown, c.shown) << c.query;
    }
}

// A program's other names (its folder's, its file's, its executable's
// description, the user's keywords) find it after every group of its
// name, and before the names that only hold the letters in order.
TEST(SearchFilter, OwnNamesThenLettersInOrder) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> list = {
        {"My Writer", {"Wordpad"}},       // renamed by the user
        {"Paula", {"Paula"}},             //
        {"te", {"te", "Text Editor"}},    // a folder te whose program describes itself
        {"Two", {"Two"}},                 //
        {"Wilco", {"Wilco"}},             //
        {"Wordle", {"Wordle"}},           //
        {"Zed", {"zed", "browser web"}},  // the user's keywords
    };
    std::vector<SearchName> names;
    std::vector<OwnNames> ownNames;
    for (const auto& [name, own] : list) {
        names.push_back(prepareSearchName(name));
        ownNames.push_back(prepareOwnNames(std::vector<std::string>(own.begin(), own.end())));
    }
    struct Case {
        const char* query;
        bool prefixOnly;
        std::vector<size_t> shown;
        size_t prefixRows;
    } const cases[] = {
        {"wordpad", false, {0}, 0},
        {"WORDP", false, {0}, 0},
        {"word", false, {5, 0}, 1},      // the name's own prefix first
        {"wo", false, {5, 3, 0, 4}, 1},  // prefix, anywhere, another name, letters in order
        {"text", false, {2}, 0},
        {"editor", false, {2}, 0},  // a later word of another name
        {"web", false, {6}, 0},     // a keyword, even the second one
        {"brow", false, {6}, 0},    // the beginning of one
        {"rowser", false, {}, 0},   // but not its middle
        {"pla", false, {1}, 0},     // Paula: p, l, a in order
        {"wordpad", true, {}, 0},   // prefix-only search: the name alone
        {"", false, {0, 1, 2, 3, 4, 5, 6}, 7},
    };
    std::vector<size_t> shown;
    for (const Case& c : cases) {
        const size_t prefixRows = filterNames(names, ownNames, prepareQuery(c.query, c.prefixOnly), shown);
        EXPECT_EQ(shown, c.shown) << c.query;
        EXPECT_EQ(prefixRows, c.prefixRows) << c.query;
    }
    EXPECT_EQ(static_cast<int>(matchEntry(names[0], ownNames[0], prepareQuery("wordpad", false))),
              static_cast<int>(MatchGroup::OwnNames));
    EXPECT_EQ(static_cast<int>(matchEntry(names[0], ownNames[0], prepareQuery("my", false))), static_cast<int>(PREFIX));
    std::vector<MatchSpan> spans;
    EXPECT_EQ(static_cast<int>(matchSpans("My Writer", prepareQuery("wordpad", false), spans)), static_cast<int>(NONE));
    EXPECT_TRUE(spans.empty()) << "a row found by another name marks nothing of its own";
}

// The names a path gives a program besides its entry's.
TEST(SearchFilter, ProgramPathNames) {
    const struct {
        const wchar_t* path;
        std::vector<std::string> names;
    } cases[] = {
        {L"C:\\Apps\\Wordpad\\wordpad.exe", {"Wordpad"}},  // one name once, whatever its case
        {L"C:\\Apps\\te\\Editor.EXE", {"te", "Editor"}},
        {L"C:/Apps/Paint/mspaint.exe", {"Paint", "mspaint"}},
        {L"C:\\tool.exe", {"tool"}},  // a drive is no folder's name
        {L"\\\\server\\share\\x.exe", {"share", "x"}},
        {L"D:\\My.Tools\\my.tools.exe", {"My.Tools"}},
        {L"tool.exe", {"tool"}},
        {L"C:\\Apps\\\u00E7ay\\\u00E7ay.exe",
         {"\xC3\xA7"
          "ay"}},
        {L"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(programPathNames(c.path), c.names) << wideToUtf8(c.path);
}

// The catalogue's rows find an entry by its program's names: those of its
// path from the start, and those programs.txt keeps once they are there,
// following a change of the record and an Edit path.
TEST(SearchFilter, CatalogueFindsEntriesByTheirProgramsNames) {
    resetCatalogueState();
    appendEntry(makeEntry("My Writer", L"C:\\Apps\\Wordpad\\wordpad.exe"));
    appendEntry(makeEntry("te", L"C:\\Apps\\te\\te.exe"));
    appendEntry(makeEntry("Zed", L"C:\\Apps\\Zed\\zed.exe"));
    sortCatalogue();  // My Writer, te, Zed
    auto rows = [](const char* query) {
        std::vector<std::string> names;
        for (size_t i : searchCatalogue(query, false).shown) names.push_back(appList[i].name);
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(rows("wordpad"), Names{"My Writer"});
    EXPECT_EQ(rows("text"), Names{});
    ProgramExtras te;
    te.path = L"c:/apps/te/TE.exe";  // the record is found as containsPath finds paths
    te.description = "Text Editor";
    te.product = "Tiny Tools";
    te.versionRead = true;
    putProgramExtras(te);
    EXPECT_EQ(rows("text"), Names{"te"});
    EXPECT_EQ(rows("tiny"), Names{"te"});
    ProgramExtras zed;
    zed.path = L"C:\\Apps\\Zed\\zed.exe";
    zed.keywords = "browser web";
    putProgramExtras(zed);
    EXPECT_EQ(rows("web"), (Names{"Zed"}));
    zed.keywords = "mail";
    putProgramExtras(zed);
    EXPECT_EQ(rows("web"), Names{});
    EXPECT_EQ(rows("mail"), Names{"Zed"});
    // Edit path: the entry's path names are the new program's, the record follows.
    repointEntry(2, L"C:\\Apps\\Mailer\\post.exe", "Zed", "icons/Zed.png");
    moveProgramExtras(L"C:\\Apps\\Zed\\zed.exe", L"C:\\Apps\\Mailer\\post.exe");
    EXPECT_EQ(rows("post"), Names{"Zed"});
    EXPECT_EQ(rows("mail"), Names{"Zed"});
    EXPECT_EQ(rows("zed"), Names{"Zed"});  // the entry's name, not its old file's
    takeProgramExtras(L"C:\\Apps\\Mailer\\post.exe");
    EXPECT_EQ(rows("mail"), Names{"Zed"}) << "Mailer is its folder";
    EXPECT_EQ(rows("tiny"), Names{"te"});
    resetCatalogueState();
    EXPECT_EQ(rows("wordpad"), Names{});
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

// Each entry carries its name as the filter compares it: none while the
// list was never searched (a start that stays hidden holds no prepared
// names), every entry's from the first search, and from then on made when
// an entry comes or is re-pointed, so that a search after a change has
// nothing left to prepare; a sort moves it with its entry.
TEST(SearchFilter, EntriesCarryTheirPreparedNames) {
    resetCatalogueState();
    appendEntry(makeEntry("Résumé Writer", L"C:\\r.exe"));
    EXPECT_FALSE(searchNamesPrepared());
    EXPECT_EQ(appList[0].names, nullptr);
    EXPECT_EQ(searchCatalogue("resume", false).shown, std::vector<size_t>{0});
    EXPECT_TRUE(searchNamesPrepared());
    appendEntry(makeEntry("Alpha", L"C:\\a.exe"));
    sortCatalogue();  // Alpha, Résumé Writer
    repointEntry(0, L"C:\\z.exe", "Zeta Tool", "icons/Zeta Tool.png");
    sortCatalogue();  // Résumé Writer, Zeta Tool
    for (const AppEntry& entry : appList) {
        const SearchName expected = prepareSearchName(entry.name);
        EXPECT_EQ(entry.search().folded.text, expected.folded.text) << entry.name;
        EXPECT_EQ(entry.search().folded.wordStarts, expected.folded.wordStarts) << entry.name;
        EXPECT_EQ(entry.search().bare.text, expected.bare.text) << entry.name;
        EXPECT_EQ(entry.search().hasBare, expected.hasBare) << entry.name;
    }
    ASSERT_EQ(appList.size(), 2u);
    EXPECT_EQ(appList[0].search().bare.text, "resume writer");
    EXPECT_EQ(appList[1].search().folded.initials, "zt");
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
