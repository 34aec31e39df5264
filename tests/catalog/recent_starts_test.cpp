/*
 * Notes program starts by path and checks where those programs land in the empty query: after the
 * pinned rows, newest start first, ahead of the rest in list order. A noted start goes into
 * programExtras at once, but the rows here keep their old order until seeProgramExtras runs or the
 * records are parsed again. Searches combine the global appList with those records, so a start
 * outlasts the removal of its entry. The tests reset this shared state before and after use.
 */
#include "catalog/recent_starts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/filter.h"
#include "catalog/pins.h"
#include "catalog/program_extras.h"
#include "support/catalog_state.h"

namespace {

std::wstring pathOf(const std::string& name) {
    return L"C:\\Apps\\" + std::wstring(name.begin(), name.end()) + L"\\x.exe";
}

// The empty query's rows as "pinned / recent / the rest", a group left out
// when it is empty.
std::string emptyQueryRows() {
    const SearchRows& rows = searchCatalogue("", false);
    std::vector<std::string> groups(3);
    for (size_t row = 0; row < rows.shown.size(); ++row) {
        // Rows come as three runs, told apart by position alone. With 1 pinned and 5 recent rows,
        // row 0 is pinned, rows 1 to 5 are recent and row 6 starts the rest.
        const size_t group = row < rows.pinnedRows ? 0 : row < rows.pinnedRows + rows.recentRows ? 1 : 2;
        if (!groups[group].empty()) groups[group] += ' ';
        groups[group] += appList[rows.shown[row]].name;
    }
    std::string out;
    const char* const labels[] = {"pinned: ", "recent: ", ""};
    for (size_t group = 0; group < 3; ++group) {
        // Skipping an empty group also skips its separator, so a list with no pins or starts reads
        // "A B C".
        if (groups[group].empty()) continue;
        if (!out.empty()) out += " / ";
        out += (group < 2 ? labels[group] : "") + groups[group];
    }
    return out;
}

void listOf(const std::vector<const char*>& names) {
    // Clears the records as well as the list, so a start left by an earlier test cannot move a
    // row.
    resetCatalogueState();
    for (const char* name : names) appendEntry(makeEntry(name, pathOf(name)));
    sortCatalogue();
}

size_t indexOf(const char* name) {
    for (size_t i = 0; i < appList.size(); ++i)
        if (appList[i].name == name) return i;
    return appList.size();
}

}  // namespace

// The steps run in order on one list of A to H.
TEST(RecentStarts, FollowTheEmptyQueryNewestFirstEachProgramOnce) {
    listOf({"A", "B", "C", "D", "E", "F", "G", "H"});
    // A start and the window shown again.
    const auto start = [](const char* name) {
        // The pointer is copied into the returned lambda, which runs later from the table; the
        // names are string literals, so it stays valid.
        return [name] {
            const bool changed = noteProgramStarted(pathOf(name));
            // Showing the window has something new exactly when the start did: starting the newest
            // program again returns false from both calls.
            EXPECT_EQ(seeProgramExtras(), changed) << name;
            return changed;
        };
    };
    const struct Step {
        const char* what;
        std::function<bool()> change;
        bool changed;
        const char* rows;
    } steps[] = {
        {"nothing started", [] { return false; }, false, "A B C D E F G H"},
        {"start C", start("C"), true, "recent: C / A B D E F G H"},
        {"start A", start("A"), true, "recent: A C / B D E F G H"},
        {"start A again: the newest already", start("A"), false, "recent: A C / B D E F G H"},
        {"start C again, spelled otherwise, the window still shown",
         [] { return noteProgramStarted(L"c:/apps/C/X.EXE"); }, true, "recent: A C / B D E F G H"},
        {"the window shown again", [] { return seeProgramExtras(); }, true, "recent: C A / B D E F G H"},
        {"start E, F, G, H",
         [] {
             // && stops at the first false, so all four starts must report a change before the
             // window is shown. Six programs are then started but only five rows are recent, so A,
             // the oldest start, falls back among the rest.
             return noteProgramStarted(pathOf("E")) && noteProgramStarted(pathOf("F")) &&
                    noteProgramStarted(pathOf("G")) && noteProgramStarted(pathOf("H")) && seeProgramExtras();
         },
         true, "recent: H G F E C / A B D"},
        {"pin G: listed once, among the pinned", [] { return pinProgram(pathOf("G")); }, true,
         "pinned: G / recent: H F E C A / B D"},
        {"forget F", [] { return forgetRecentStart(pathOf("F")); }, true, "pinned: G / recent: H E C A / B D F"},
        {"forget F again: not a recent one", [] { return forgetRecentStart(pathOf("F")); }, false,
         "pinned: G / recent: H E C A / B D F"},
        {"E leaves the list",
         [] {
             removeEntry(indexOf("E"));
             return true;
         },
         true, "pinned: G / recent: H C A / B D F"},
        {"start the pinned G: it stays among the pinned", start("G"), true, "pinned: G / recent: H C A / B D F"},
        {"unpin G: the newest start", [] { return unpinProgram(pathOf("G")); }, true, "recent: G H C A / B D F"},
        {"E back in the list, still started",
         [] {
             // E was started after C and before H, and its record outlived the entry, so it
             // returns between them.
             appendEntry(makeEntry("E", pathOf("E")));
             sortCatalogue();
             return true;
         },
         true, "recent: G H E C A / B D F"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.change(), step.changed) << step.what;
        EXPECT_EQ(emptyQueryRows(), step.rows) << step.what;
    }
    // A query keeps its groups: a recent start moves no row there.
    const SearchRows& rows = searchCatalogue("c", false);
    EXPECT_EQ(rows.recentRows, 0u);
    resetCatalogueState();
}

// The starts survive a restart in programs.txt, where only the latest few
// keep a number; at the file's limit they are numbered again, oldest first,
// rather than write one the file cannot read.
TEST(RecentStarts, SurviveTheFileKeepAFewAndRenumberAtTheLimit) {
    listOf({"A", "B", "C"});
    EXPECT_EQ(emptyQueryRows(), "A B C");
    noteProgramStarted(pathOf("B"));
    noteProgramStarted(pathOf("A"));
    EXPECT_EQ(emptyQueryRows(), "A B C") << "not yet seen";
    const std::string saved = formatProgramExtras();
    // A later start gets a higher number; the records stand in the order they were made, B first.
    EXPECT_EQ(saved, "C:\\Apps\\B\\x.exe\tstarted=1\r\nC:\\Apps\\A\\x.exe\tstarted=2\r\n");
    ASSERT_TRUE(parseProgramExtras(""));
    EXPECT_EQ(emptyQueryRows(), "A B C");
    ASSERT_TRUE(parseProgramExtras(saved));
    EXPECT_EQ(emptyQueryRows(), "recent: A B / C");

    ASSERT_TRUE(parseProgramExtras("C:\\Apps\\A\\x.exe\tstarted=999999\tpin=1\r\nC:\\Apps\\B\\x.exe\tstarted=7\r\n"));
    EXPECT_TRUE(noteProgramStarted(pathOf("C")));
    std::vector<unsigned> started;
    for (const ProgramExtras& record : programExtras) started.push_back(record.started);
    // Renumbered by age, not by place: B goes from 7 to 1, A from 999999 to 2, and C, the newest,
    // gets 3.
    EXPECT_EQ(started, (std::vector<unsigned>{2, 1, 3}));
    EXPECT_EQ(programExtrasOf(pathOf("A"))->pin, 1u) << "the rest of the record stays";
    EXPECT_TRUE(parseProgramExtras(formatProgramExtras())) << "every number written is one the file reads";

    // However many programs are started, the file keeps the latest few.
    resetCatalogueState();
    std::vector<std::string> names;
    // Counting from 100 keeps the numbers three digits long, so name order matches start order and
    // P149 is the newest.
    for (int i = 0; i < 50; ++i) names.push_back("P" + std::to_string(100 + i));
    for (const std::string& name : names) appendEntry(makeEntry(name, pathOf(name)));
    sortCatalogue();
    for (const std::string& name : names) noteProgramStarted(pathOf(name));
    seeProgramExtras();
    size_t withStart = 0;
    for (const ProgramExtras& record : programExtras) withStart += record.started != 0;
    EXPECT_EQ(withStart, RECENT_STARTS_KEPT);
    EXPECT_EQ(programExtras.size(), RECENT_STARTS_KEPT) << "a record left with nothing is dropped";
    // The 40 characters hold the five recent rows and the first of the rest, where P100 leads in
    // list order.
    EXPECT_EQ(emptyQueryRows().substr(0, 40), "recent: P149 P148 P147 P146 P145 / P100 ");
    resetCatalogueState();
}

// A start number the file cannot hold makes its line damaged, as a bad pin
// does (the other lines are read); an older launcher keeps the field as one
// it does not know.
TEST(RecentStarts, ReadOnlyInTheRange) {
    resetCatalogueState();
    for (const char* bad : {"started=0", "started=1000000", "started=-1", "started=07", "started=x", "started="}) {
        // The bad line comes first, so finding B's record shows that parsing went on past it.
        EXPECT_FALSE(parseProgramExtras(std::string("C:\\A\\a.exe\t") + bad + "\r\nC:\\B\\b.exe\tstarted=4\r\n"))
            << bad;
        ASSERT_EQ(programExtras.size(), 1u) << bad;
        EXPECT_EQ(programExtras[0].started, 4u) << bad;
    }
    // The highest number accepted, one below the refused 1000000.
    EXPECT_TRUE(parseProgramExtras("C:\\A\\a.exe\tstarted=999999\r\n"));
    resetCatalogueState();
}
