/*
 * Checks when two paths count as the same and in which order names and hidden paths stand. The
 * tests work on the catalogue's global state, which the fixture resets before and after each test,
 * so none sees another's entries. The path tests append entries and ask containsPath; the order
 * tests call nameLess directly and then check the list that sortCatalogue leaves.
 */
#include "catalog/catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/catalog_state.h"

namespace {

std::vector<std::string> names() {
    std::vector<std::string> result;
    for (const AppEntry& entry : appList) result.push_back(entry.name);
    return result;
}

// The duplicate test and the display order; entries without textures, so no
// OpenGL is needed.
class CatalogueOrder : public testing::Test {
protected:
    void SetUp() override { resetCatalogueState(); }
    void TearDown() override { resetCatalogueState(); }
};

struct PathCase {
    const wchar_t* listed;
    const wchar_t* asked;
    bool found;
};

// The comparison is textual: a dot folder or a doubled separator is not resolved, and the whole
// path must agree, so tool.ex does not find tool.exe.
TEST_F(CatalogueOrder, ContainsPathFoldsAsciiAndSlashesOnly) {
    const PathCase cases[] = {
        {L"c:\\games\\tool\\TOOL.EXE", L"C:/Games/Tool/tool.exe", true},
        {L"C:\\Games\\\u00E7ay\\x.exe", L"C:\\Games\\\u00C7ay\\x.exe", false},  // only ASCII letters fold
        {L"C:\\Games\\\u00C7ay\\x.exe", L"C:\\GAMES\\\u00C7ay\\X.EXE", true},
        {L"C:\\Games\\Tool\\tool.exe", L"C:\\Games\\\\Tool\\tool.exe", false},  // doubled separator
        {L"C:\\Games\\Tool\\tool.exe", L"C:\\Games\\Tool\\tool.exe ", false},   // blanks stay
        {L"C:\\Games\\Tool\\tool.exe", L"C:\\Games\\.\\Tool\\tool.exe", false},
        {L"C:\\Games\\Tool\\tool.exe", L"C:\\Games\\Tool\\tool.ex", false},
        {L"C:/a/b.exe", L"c:\\A\\B.EXE", true},
    };
    for (const PathCase& c : cases) {
        // The rows share one test, so the fixture does not reset between them; an earlier row's
        // path could otherwise answer for this one.
        resetCatalogueState();
        appendEntry(makeEntry("x", c.listed));
        EXPECT_EQ(containsPath(c.asked), c.found) << testing::PrintToString(std::wstring(c.listed)) << " vs "
                                                  << testing::PrintToString(std::wstring(c.asked));
    }
}

TEST_F(CatalogueOrder, ContainsPathOnEmptyCatalogueIsFalse) {
    EXPECT_FALSE(containsPath(L""));
    EXPECT_FALSE(containsPath(L"C:\\x.exe"));
}

TEST_F(CatalogueOrder, ContainsPathFollowsRemovalAndRepointing) {
    appendEntry(makeEntry("a", L"C:\\A\\a.exe"));
    appendEntry(makeEntry("b", L"C:\\B\\b.exe"));
    appendEntry(makeEntry("b2", L"c:\\b\\B.exe"));  // same path, other case: allowed by the catalogue
    // Takes b; b2 moves from index 2 to 1, which is why the same call below removes b2.
    removeEntry(1);
    EXPECT_TRUE(containsPath(L"C:\\B\\b.exe"));  // the other entry with that path remains
    removeEntry(1);
    EXPECT_FALSE(containsPath(L"C:\\B\\b.exe"));
    repointEntry(0, L"D:\\New\\n.exe", "n", "icons/n.png");
    EXPECT_FALSE(containsPath(L"C:\\A\\a.exe"));
    EXPECT_TRUE(containsPath(L"d:/new/N.EXE"));
    EXPECT_EQ(appList[0].name, "n");
    EXPECT_EQ(appList[0].iconPath, "icons/n.png");
    clearCatalogue();
    EXPECT_FALSE(containsPath(L"D:\\New\\n.exe"));
}

// Letters fold to lower case: '_' is 95, below 'a' at 97 but above 'A' at 65, so folding to
// capitals would put _tool after apple. The byte C3 is 195 unsigned and follows 'z' at 122; as a
// signed char it would be -61 and come first.
TEST_F(CatalogueOrder, NameLessOrdersByFoldedUnsignedBytes) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"Apple", "banana", true},
        {"banana", "Apple", false},
        {"app", "apple", true},
        {"apple", "app", false},
        {"7zip", "apple", true},
        {"_tool", "apple", true},
        {"Tool", "tool", false},
        {"tool", "Tool", false},
        {"a", "a", false},
        {"", "a", true},
        {"a", "", false},
        {"zebra",
         "\xC3\x87"
         "ay",
         true},  // non-ASCII first byte sorts after every ASCII letter
        {"\xC3\x87"
         "ay",
         "zebra", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameLess(makeEntry(c.a, L""), makeEntry(c.b, L"")), c.less) << c.a << " < " << c.b;
}

TEST_F(CatalogueOrder, SortCatalogueAppliesNameLess) {
    // The wstring copies one byte of the name, so cherry gets C:\c.exe; the first bytes all
    // differ, and so do the paths.
    for (const char* name : {"cherry",
                             "\xC3\x87"
                             "ay",
                             "banana", "_tool", "Apple", "7zip"})
        appendEntry(makeEntry(name, L"C:\\" + std::wstring(name, name + 1) + L".exe"));
    sortCatalogue();
    EXPECT_EQ(names(), (std::vector<std::string>{"7zip", "_tool", "Apple", "banana", "cherry",
                                                 "\xC3\x87"
                                                 "ay"}));
}

// No folding here: B (66) comes before a (97), and U+00E7 (231) is last. C:\a precedes C:\a\x
// because it is a prefix of it.
TEST_F(CatalogueOrder, HiddenPathsOrderIsByUnsignedCodeUnit) {
    hiddenPaths = {L"C:\\b", L"C:\\B", L"C:\\\u00E7", L"C:\\a", L"C:\\a\\x"};
    const std::vector<std::wstring> expected = {L"C:\\B", L"C:\\a", L"C:\\a\\x", L"C:\\b", L"C:\\\u00E7"};
    EXPECT_EQ(std::vector<std::wstring>(hiddenPaths.begin(), hiddenPaths.end()), expected);
}

}  // namespace
