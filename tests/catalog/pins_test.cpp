/*
 * Pins programs by path and checks the rows a search then returns: pinned ones lead the empty
 * query in pin order, while a typed query keeps its own order. A test fills the global appList,
 * sorts it, changes pins and then reads the order back through searchCatalogue. The pins
 * themselves live in programExtras, apart from the list, so they outlast a removed entry and can
 * be written to text and parsed back. Both are shared between tests, which is why each test resets
 * the catalogue at its start and its end.
 */
#include "catalog/pins.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/filter.h"
#include "catalog/program_extras.h"
#include "support/catalog_state.h"

namespace {

// Widens the name char by char, so it suits plain ASCII names only. Programs differ just by
// folder: "A" becomes C:\Apps\A\x.exe.
std::wstring pathOf(const std::string& name) {
    return L"C:\\Apps\\" + std::wstring(name.begin(), name.end()) + L"\\x.exe";
}

// The empty query's rows as "pinned | the rest".
std::string emptyQueryRows(bool prefixOnly = false) {
    const SearchRows& rows = searchCatalogue("", prefixOnly);
    std::string out;
    for (size_t row = 0; row < rows.shown.size(); ++row) {
        // The bar goes before the first row that is not pinned: with pinnedRows 2, row 2 gets it,
        // as in "C A | B D". With pinnedRows 0 the row > 0 test leaves it out.
        if (row > 0) out += row == rows.pinnedRows ? " | " : " ";
        out += appList[rows.shown[row]].name;
    }
    // When all rows are pinned no row follows to carry the bar, so it is added here: "A C B D |".
    if (rows.pinnedRows == rows.shown.size() && !rows.shown.empty()) out += " |";
    return out;
}

size_t indexOf(const char* name) {
    for (size_t i = 0; i < appList.size(); ++i)
        if (appList[i].name == name) return i;
    return appList.size();
}

}  // namespace

// Pinned programs lead the empty query in the order they were pinned and
// moved; the steps run in order on one list of A, B, C, D.
TEST(Pins, LeadTheEmptyQueryInPinOrder) {
    resetCatalogueState();
    for (const char* name : {"A", "B", "C", "D"}) appendEntry(makeEntry(name, pathOf(name)));
    sortCatalogue();
    const struct Step {
        const char* what;
        std::function<bool()> change;
        bool changed;
        const char* rows;
    } steps[] = {
        {"nothing pinned", [] { return false; }, false, "A B C D"},
        {"pin C", [] { return pinProgram(pathOf("C")); }, true, "C | A B D"},
        {"pin A", [] { return pinProgram(pathOf("A")); }, true, "C A | B D"},
        {"pin C again", [] { return pinProgram(L"c:/apps/c/X.EXE"); }, false, "C A | B D"},
        {"A up", [] { return movePinnedProgram(pathOf("A"), -1); }, true, "A C | B D"},
        {"A up at the top", [] { return movePinnedProgram(pathOf("A"), -1); }, false, "A C | B D"},
        {"C down at the end", [] { return movePinnedProgram(pathOf("C"), 1); }, false, "A C | B D"},
        {"B moves: not pinned", [] { return movePinnedProgram(pathOf("B"), -1); }, false, "A C | B D"},
        {"unpin B: not pinned", [] { return unpinProgram(pathOf("B")); }, false, "A C | B D"},
        {"pin B", [] { return pinProgram(pathOf("B")); }, true, "A C B | D"},
        {"pin D", [] { return pinProgram(pathOf("D")); }, true, "A C B D |"},
        {"unpin A", [] { return unpinProgram(pathOf("A")); }, true, "C B D | A"},
        {"C removed from the list",
         [] {
             // Looked up when the step runs, since the index depends on the steps before it.
             removeEntry(indexOf("C"));
             return true;
         },
         true, "B D | A"},
        {"D up past the gone C", [] { return movePinnedProgram(pathOf("D"), -1); }, true, "D B | A"},
        {"B down: D was the one before it", [] { return movePinnedProgram(pathOf("B"), 1); }, false, "D B | A"},
        {"C back in the list, still pinned",
         [] {
             // The order was C B D when C left, and D then changed places with B alone, so C
             // returns in front: C D B.
             appendEntry(makeEntry("C", pathOf("C")));
             sortCatalogue();
             return true;
         },
         true, "C D B | A"},
        {"D hidden: its pin goes with it", [] { return !takeProgramExtras(pathOf("D")).empty(); }, true, "C B | A D"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.change(), step.changed) << step.what;
        EXPECT_EQ(emptyQueryRows(), step.rows) << step.what;
    }
    EXPECT_EQ(emptyQueryRows(true), "C B | A D") << "prefix-only search shows the pins too";
    resetCatalogueState();
}

// Pins survive a restart (they are the file's pin fields), and a pin at the
// file's limit numbers the pins again rather than write one it cannot read.
TEST(Pins, SurviveTheFileAndItsLimit) {
    resetCatalogueState();
    for (const char* name : {"A", "B", "C"}) appendEntry(makeEntry(name, pathOf(name)));
    sortCatalogue();
    pinProgram(pathOf("B"));
    pinProgram(pathOf("A"));
    const std::string saved = formatProgramExtras();
    // Parsing replaces the records held in memory, so empty text drops the pins while appList
    // stays filled.
    ASSERT_TRUE(parseProgramExtras(""));
    EXPECT_EQ(emptyQueryRows(), "A B C");
    ASSERT_TRUE(parseProgramExtras(saved));
    EXPECT_EQ(emptyQueryRows(), "B A | C");

    ASSERT_TRUE(parseProgramExtras("C:\\Apps\\A\\x.exe\tpin=999999\r\nC:\\Apps\\B\\x.exe\tpin=5\r\n"));
    EXPECT_TRUE(pinProgram(pathOf("C")));
    EXPECT_EQ(emptyQueryRows(), "B A C |");
    std::vector<unsigned> pins;
    for (const ProgramExtras& record : programExtras) pins.push_back(record.pin);
    // Records keep their order A, B, C, but numbers follow pin order: 5 becomes 1, 999999 becomes
    // 2, and the new pin takes 3.
    EXPECT_EQ(pins, (std::vector<unsigned>{2, 1, 3}));
    EXPECT_TRUE(parseProgramExtras(formatProgramExtras())) << "every pin written is one the file reads";
    resetCatalogueState();
}

// With a query, pinned rows keep their groups and places: nothing jumps.
TEST(Pins, KeepTheirPlaceUnderAQuery) {
    resetCatalogueState();
    for (const char* name : {"Paint", "Pad", "NetPaint"}) appendEntry(makeEntry(name, pathOf(name)));
    sortCatalogue();  // NetPaint, Pad, Paint
    pinProgram(pathOf("NetPaint"));
    const SearchRows& rows = searchCatalogue("pa", false);
    std::vector<std::string> names;
    for (size_t index : rows.shown) names.push_back(appList[index].name);
    // Pad and Paint begin with "pa"; NetPaint only contains it, and its pin does not lift it.
    EXPECT_EQ(names, (std::vector<std::string>{"Pad", "Paint", "NetPaint"}));
    EXPECT_EQ(rows.pinnedRows, 0u);
    EXPECT_NE(appList[rows.shown[2]].pin, 0u) << "the row knows it is pinned, for its mark";
    resetCatalogueState();
}
