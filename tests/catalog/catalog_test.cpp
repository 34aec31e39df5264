#include "catalog/catalog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/catalog_state.h"

namespace {

std::vector<std::string> names() {
    std::vector<std::string> result;
    for (const AppEntry& entry : appList) result.push_back(entry.name);
    return result;
}

class Catalogue : public testing::Test {
protected:
    void SetUp() override { resetCatalogueState(); }
    void TearDown() override { resetCatalogueState(); }
};

// Later entries move up one place; the path index follows.
TEST_F(Catalogue, RemoveEntryTakesOnlyThatEntry) {
    appendEntry(makeEntry("a", L"C:\\a.exe"));
    appendEntry(makeEntry("b", L"C:\\b.exe"));
    appendEntry(makeEntry("c", L"C:\\c.exe"));
    removeEntry(0);
    ASSERT_EQ(names(), (std::vector<std::string>{"b", "c"}));
    EXPECT_FALSE(containsPath(L"C:\\a.exe"));
    EXPECT_TRUE(containsPath(L"c:/B.EXE"));
    removeEntry(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"b"}));
    EXPECT_FALSE(containsPath(L"C:\\c.exe"));
}

// Several at once, in one pass: the rest keep their order, the index forgets
// exactly the removed paths, and nothing at all is a change of nothing.
TEST_F(Catalogue, RemoveEntriesTakesExactlyThoseIndices) {
    struct Case {
        std::vector<size_t> indices;
        std::vector<std::string> left;
    } const cases[] = {
        {{}, {"a", "b", "c", "d", "e"}}, {{0}, {"b", "c", "d", "e"}}, {{4}, {"a", "b", "c", "d"}},
        {{1, 3}, {"a", "c", "e"}},       {{0, 1, 2, 3, 4}, {}},
    };
    for (const Case& c : cases) {
        resetCatalogueState();
        for (const char* name : {"a", "b", "c", "d", "e"})
            appendEntry(makeEntry(name, L"C:\\" + std::wstring(name, name + 1) + L".exe"));
        const uint64_t before = catalogueVersion();
        removeEntries(c.indices);
        EXPECT_EQ(names(), c.left) << testing::PrintToString(c.indices);
        for (const AppEntry& entry : appList) EXPECT_TRUE(containsPath(entry.path)) << entry.name;
        for (size_t index : c.indices) {
            const std::wstring path = L"C:\\" + std::wstring(1, static_cast<wchar_t>(L'a' + index)) + L".exe";
            EXPECT_FALSE(containsPath(path)) << testing::PrintToString(c.indices);
        }
        EXPECT_EQ(catalogueVersion() != before, !c.indices.empty());
    }
}

TEST_F(Catalogue, ClearCatalogueEmptiesTheListAndKeepsTheRest) {
    appendEntry(makeEntry("a", L"C:\\a.exe"));
    appendEntry(makeEntry("b", L"C:\\b.exe"));
    hiddenPaths.insert(L"C:\\Old");
    appFolder = L"C:\\Apps";
    clearCatalogue();
    EXPECT_TRUE(appList.empty());
    EXPECT_FALSE(containsPath(L"C:\\a.exe"));
    EXPECT_EQ(hiddenPaths, std::set<std::wstring>{L"C:\\Old"});
    EXPECT_EQ(appFolder, L"C:\\Apps");
}

}  // namespace

// The font checks the entries again only when the version moved, so every
// change of a name or path moves it; ordering, which brings no new text,
// does not.
TEST_F(Catalogue, VersionMovesWithEveryChangeOfTheEntries) {
    appendEntry(makeEntry("b", L"C:\\b.exe"));
    appendEntry(makeEntry("a", L"C:\\a.exe"));
    struct Step {
        const char* what;
        std::function<void()> change;
        bool moves;
    } const steps[] = {
        {"appendEntry", [] { appendEntry(makeEntry("c", L"C:\\c.exe")); }, true},
        {"repointEntry", [] { repointEntry(0, L"C:\\d.exe", "d", "icons/d.png"); }, true},
        {"sortCatalogue", [] { sortCatalogue(); }, false},
        {"removeEntry", [] { removeEntry(1); }, true},
        {"clearCatalogue", [] { clearCatalogue(); }, true},
    };
    for (const Step& step : steps) {
        const uint64_t before = catalogueVersion();
        step.change();
        EXPECT_EQ(catalogueVersion() != before, step.moves) << step.what;
    }
}
