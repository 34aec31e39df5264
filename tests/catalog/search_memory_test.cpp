// Remembered picks: the memory's text (read, written, damaged), its limit,
// how picks, renames of paths and removals change it, and how it orders the
// rows of a query.
#include "catalog/search_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalog/filter.h"
#include "catalog/list_changes.h"

#include "support/catalog_state.h"

namespace {

using Memories = std::vector<std::pair<std::string, std::wstring>>;

Memories current() {
    Memories result;
    for (const SearchMemory& m : searchMemories) result.emplace_back(m.query, m.path);
    return result;
}

}  // namespace

TEST(SearchMemoryText, ReadsEveryWellFormedFile) {
    struct Case {
        const char* name;
        std::string text;
        Memories expected;
    } const cases[] = {
        {"empty", "", {}},
        {"CR LF lines, oldest first",
         "vs\tC:\\VS\\code.exe\r\nnote\tC:\\N\\n.exe\r\n",
         {{"vs", L"C:\\VS\\code.exe"}, {"note", L"C:\\N\\n.exe"}}},
        {"bare LF, no line end at the end",
         "vs\tC:\\a.exe\nnote\tC:\\b.exe",
         {{"vs", L"C:\\a.exe"}, {"note", L"C:\\b.exe"}}},
        {"byte-order mark and blank lines skipped",
         "\xEF\xBB\xBFvs\tC:\\a.exe\r\n\r\n\r\nx\tC:\\b.exe\r\n",
         {{"vs", L"C:\\a.exe"}, {"x", L"C:\\b.exe"}}},
        {"escapes", "50%25%09off\tC:\\%25\\a.exe\r\n", {{"50%\toff", L"C:\\%\\a.exe"}}},
        {"a query that starts like a byte-order mark",
         "%EF\xBB\xBFvs\tC:\\a.exe\r\n",
         {{"\xEF\xBB\xBFvs", L"C:\\a.exe"}}},
        {"a query written by hand is folded as typed",
         "Visual ÇAY\tC:\\a.exe\r\nresume\tC:\\r.exe\r\n",
         {{"visual çay", L"C:\\a.exe"}, {"resume", L"C:\\r.exe"}}},
        {"the later line of one query is the newer pick",
         "vs\tC:\\old.exe\r\nx\tC:\\x.exe\r\nVS\tC:\\new.exe\r\n",
         {{"x", L"C:\\x.exe"}, {"vs", L"C:\\new.exe"}}},
        {"names in any script", "жук\tC:\\Жук\\ж.exe\r\n", {{"жук", L"C:\\Жук\\ж.exe"}}},
    };
    for (const Case& c : cases) {
        parseSearchMemory("old\tC:\\old.exe\r\n");
        EXPECT_TRUE(parseSearchMemory(c.text)) << c.name;
        EXPECT_EQ(current(), c.expected) << c.name;
    }
}

// A damaged line costs only itself: the good lines around it are read, in
// their order, and the damaged one is handed back as it stood.
TEST(SearchMemoryText, ADamagedLineCostsOnlyItself) {
    struct Case {
        const char* name;
        std::string line;  // without its line end
    } const cases[] = {
        {"no tab", "vs C:\\a.exe"},
        {"two tabs", "vs\tC:\\a.exe\tmore"},
        {"empty query", "\tC:\\a.exe"},
        {"empty path", "vs\t"},
        {"unknown escape", "v%41s\tC:\\a.exe"},
        {"cut escape", "vs\tC:\\a.exe%2"},
        {"bytes that are no UTF-8", "v\xFFs\tC:\\a.exe"},
        {"a zero byte", std::string("vs\tC:\\a\0.exe", 12)},
        {"garbage", "garbage"},
    };
    for (const Case& c : cases) {
        parseSearchMemory("old\tC:\\old.exe\r\n");
        std::string damaged = "before\r\n";
        EXPECT_FALSE(parseSearchMemory("ab\tC:\\b.exe\r\n" + c.line + "\nvs\tC:\\v.exe\r\n", &damaged)) << c.name;
        EXPECT_EQ(damaged, "before\r\n" + c.line + "\r\n") << c.name;
        EXPECT_EQ(formatSearchMemory(), "ab\tC:\\b.exe\r\nvs\tC:\\v.exe\r\n") << c.name;
    }
    // Only damaged lines: nothing is remembered, every line is handed back.
    std::string damaged;
    EXPECT_FALSE(parseSearchMemory("x\r\ny\r\n", &damaged));
    EXPECT_TRUE(searchMemories.empty());
    EXPECT_EQ(damaged, "x\r\ny\r\n");
    // Good lines only: nothing handed back.
    damaged.clear();
    EXPECT_TRUE(parseSearchMemory("ab\tC:\\b.exe\r\n\r\n", &damaged));
    EXPECT_EQ(damaged, "");
}

TEST(SearchMemoryText, WritesWhatItReadsBack) {
    resetCatalogueState();
    rememberPick("50% off", L"C:\\Sale\\sale.exe");
    rememberPick("Çay", L"D:\\Çay\\çay.exe");
    rememberPick("x", L"E:\\odd%09\\x.exe");
    rememberPick("\xEF\xBB\xBFz", L"C:\\z.exe");
    const std::string text = formatSearchMemory();
    EXPECT_EQ(text,
              "50%25 off\tC:\\Sale\\sale.exe\r\n"
              "çay\tD:\\Çay\\çay.exe\r\n"
              "x\tE:\\odd%2509\\x.exe\r\n"
              "%EF\xBB\xBFz\tC:\\z.exe\r\n");
    const Memories before = current();
    ASSERT_TRUE(parseSearchMemory(text));
    EXPECT_EQ(current(), before);
    EXPECT_EQ(formatSearchMemory(), text);
}

// The last SEARCH_MEMORY_LIMIT queries used are kept, from picks and from a
// longer file alike; picking again makes a query new.
TEST(SearchMemoryText, KeepsTheLastQueriesUsed) {
    resetCatalogueState();
    for (size_t i = 0; i < SEARCH_MEMORY_LIMIT; ++i) rememberPick("q" + std::to_string(i), L"C:\\a.exe");
    rememberPick("q0", L"C:\\b.exe");   // used again: now the newest
    rememberPick("new", L"C:\\c.exe");  // one too many: q1, the oldest, goes
    ASSERT_EQ(searchMemories.size(), SEARCH_MEMORY_LIMIT);
    EXPECT_EQ(rememberedPath("q1"), nullptr);
    ASSERT_NE(rememberedPath("q0"), nullptr);
    EXPECT_EQ(*rememberedPath("q0"), L"C:\\b.exe");
    EXPECT_EQ(searchMemories.front().query, "q2");
    EXPECT_EQ(searchMemories.back().query, "new");

    std::string text;
    for (size_t i = 0; i < SEARCH_MEMORY_LIMIT + 100; ++i) text += "f" + std::to_string(i) + "\tC:\\a.exe\r\n";
    ASSERT_TRUE(parseSearchMemory(text));
    ASSERT_EQ(searchMemories.size(), SEARCH_MEMORY_LIMIT);
    EXPECT_EQ(searchMemories.front().query, "f100");
    EXPECT_EQ(searchMemories.back().query, "f" + std::to_string(SEARCH_MEMORY_LIMIT + 99));
}

// One memory per query as the search folds it: case in every script, and
// accents when the query has none; a query with accents is its own.
TEST(SearchMemory, OnePickPerFoldedQuery) {
    resetCatalogueState();
    EXPECT_FALSE(rememberPick("", L"C:\\a.exe"));
    EXPECT_FALSE(rememberPick("vs", L"C:\\a.exe", true));  // with prefix-only search nothing is kept
    EXPECT_TRUE(searchMemories.empty());
    rememberPick("VS", L"C:\\a.exe");
    rememberPick("vs", L"C:\\b.exe");  // replaces it
    rememberPick("cay", L"C:\\plain.exe");
    rememberPick("ÇAY", L"C:\\accented.exe");
    EXPECT_EQ(current(), (Memories{{"vs", L"C:\\b.exe"}, {"cay", L"C:\\plain.exe"}, {"çay", L"C:\\accented.exe"}}));
    ASSERT_NE(rememberedPath("Vs"), nullptr);
    EXPECT_EQ(*rememberedPath("Vs"), L"C:\\b.exe");
    EXPECT_EQ(*rememberedPath("CAY"), L"C:\\plain.exe");
    EXPECT_EQ(*rememberedPath("çay"), L"C:\\accented.exe");
    EXPECT_EQ(rememberedPath("v"), nullptr);
    EXPECT_TRUE(forgetSearch("VS"));
    EXPECT_FALSE(forgetSearch("vs"));
    EXPECT_EQ(rememberedPath("vs"), nullptr);
}

// Memories belong to a path, compared as the catalogue compares paths (any
// case of ASCII letters, either slash).
TEST(SearchMemory, FollowsThePathOfItsEntry) {
    resetCatalogueState();
    rememberPick("a", L"C:\\Apps\\Tool\\tool.exe");
    rememberPick("b", L"C:\\Apps\\Other\\other.exe");
    rememberPick("c", L"c:/apps/tool/TOOL.exe");
    EXPECT_TRUE(moveSearchMemories(L"C:\\APPS\\tool\\tool.exe", L"D:\\New\\new.exe"));
    EXPECT_EQ(current(),
              (Memories{{"a", L"D:\\New\\new.exe"}, {"b", L"C:\\Apps\\Other\\other.exe"}, {"c", L"D:\\New\\new.exe"}}));
    EXPECT_FALSE(moveSearchMemories(L"C:\\Apps\\Tool\\tool.exe", L"E:\\e.exe"));
    EXPECT_TRUE(forgetSearchMemoriesOf(L"d:\\new\\NEW.exe"));
    EXPECT_EQ(current(), (Memories{{"b", L"C:\\Apps\\Other\\other.exe"}}));
    EXPECT_FALSE(forgetSearchMemoriesOf(L"d:\\new\\NEW.exe"));

    appendEntry(makeEntry("Listed", L"C:\\Listed\\l.exe"));
    rememberPick("l", L"c:/listed/L.EXE");
    EXPECT_TRUE(forgetUnlistedPrograms());  // "b": its program is not in the list
    EXPECT_EQ(current(), (Memories{{"l", L"c:/listed/L.EXE"}}));
    EXPECT_FALSE(forgetUnlistedPrograms());
    resetCatalogueState();
}

// The remembered program leads its query's rows, once; every other row keeps
// its group and order, and the rows of other queries are as without memory.
TEST(SearchMemory, RememberedRowLeadsItsQuery) {
    resetCatalogueState();
    for (const char* name : {"Visual Studio", "Vim", "Vivaldi", "Gvim", "Nvidia Settings"})
        appendEntry(makeEntry(name, L"C:\\" + std::wstring(name, name + 3) + L"\\x.exe"));
    sortCatalogue();  // Gvim, Nvidia Settings, Vim, Visual Studio, Vivaldi
    auto names = [](const char* query, bool prefixOnly = false) {
        const SearchRows& rows = searchCatalogue(query, prefixOnly);
        std::vector<std::string> result;
        for (size_t i : rows.shown) result.push_back(appList[i].name);
        result.push_back(std::to_string(rows.prefixRows) + "/" + std::to_string(rows.rememberedRows));
        return result;
    };
    using Names = std::vector<std::string>;
    const Names before = names("vi");
    EXPECT_EQ(before, (Names{"Vim", "Visual Studio", "Vivaldi", "Gvim", "Nvidia Settings", "3/0"}));

    struct Case {
        const char* picked;  // a path written differently from the entry's
        Names expected;
    } const cases[] = {
        // From inside the prefix group: the group keeps its three rows.
        {"c:/viv/X.EXE", {"Vivaldi", "Vim", "Visual Studio", "Gvim", "Nvidia Settings", "3/1"}},
        // From a later group: it stands above the line with the prefix rows.
        {"C:\\Nvi\\x.exe", {"Nvidia Settings", "Vim", "Visual Studio", "Vivaldi", "Gvim", "4/1"}},
        {"C:\\Gvi\\x.exe", {"Gvim", "Vim", "Visual Studio", "Vivaldi", "Nvidia Settings", "4/1"}},
        // The first row already: it stays, marked.
        {"C:\\Vim\\x.exe", {"Vim", "Visual Studio", "Vivaldi", "Gvim", "Nvidia Settings", "3/1"}},
        // A program the query does not find (or the list no longer holds): as before.
        {"C:\\Gone\\x.exe", before},
    };
    for (const Case& c : cases) {
        rememberPick("VI", std::wstring(c.picked, c.picked + std::char_traits<char>::length(c.picked)));
        EXPECT_EQ(names("visu"), (Names{"Visual Studio", "1/0"})) << c.picked;  // another query: untouched
        EXPECT_EQ(names("vi"), c.expected) << c.picked;
    }
    rememberPick("visu", L"C:\\Vim\\x.exe");  // no longer matches "visu"
    EXPECT_EQ(names("visu"), (Names{"Visual Studio", "1/0"}));

    rememberPick("vi", L"C:\\Nvi\\x.exe");
    EXPECT_EQ(names("vi", true), (Names{"Vim", "Visual Studio", "Vivaldi", "3/0"}));  // prefix-only: unused
    EXPECT_EQ(names("Vİ").front(), "Nvidia Settings");                                // folded as the search folds
    EXPECT_EQ(names("vi").front(), "Nvidia Settings");
    forgetSearch("vi");
    EXPECT_EQ(names("vi"), before);  // the rows kept for the query follow a forgotten memory at once

    // A pick leaves the rows of its query as they are, under the highlight;
    // it counts from the next time the query is typed.
    rememberPick("vi", L"C:\\Gvi\\x.exe");
    EXPECT_EQ(names("vi"), before);
    names("v");
    EXPECT_EQ(names("vi").front(), "Gvim");
    resetCatalogueState();
}
