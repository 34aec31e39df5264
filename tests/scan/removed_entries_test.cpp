// What a removed entry carried, kept for a while and given back when its
// subfolder returns.
#include "scan/removed_entries.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalog/program_extras.h"
#include "catalog/search_memory.h"
#include "common/fold.h"
#include "support/catalog_state.h"

namespace {

constexpr uint64_t MINUTE = 60 * 1000;

class RemovedEntries : public testing::Test {
protected:
    void SetUp() override {
        resetCatalogueState();
        forgetRemovedEntries();
        appFolder = L"C:\\Apps";
        // Foo, renamed by the user and pointed deeper by Edit path, with a
        // pick and arguments; Bar as scanned.
        AppEntry foo = makeEntry("My Foo", L"C:\\Apps\\Foo\\bin\\foo.exe");
        appendEntry(foo);
        appendEntry(makeEntry("Bar", L"C:\\Apps\\Bar\\bar.exe"));
        sortCatalogue();
        rememberPick("my", L"C:\\Apps\\Foo\\bin\\foo.exe");
        ProgramExtras extras;
        extras.path = L"C:\\Apps\\Foo\\bin\\foo.exe";
        extras.arguments = "--quiet";
        putProgramExtras(extras);
    }
    void TearDown() override {
        forgetRemovedEntries();
        resetCatalogueState();
    }

    size_t indexOf(const std::string& name) {
        for (size_t i = 0; i < appList.size(); ++i)
            if (appList[i].name == name) return i;
        return appList.size();
    }
    // Foo goes (its entry removed as the live folder removes it).
    void fooGoes(uint64_t at) {
        const size_t index = indexOf("My Foo");
        const KeptStores stores = keepRemovedEntries(appFolder, {index}, at);
        EXPECT_TRUE(stores.picks);
        EXPECT_TRUE(stores.extras);
        removeEntries({index});
        EXPECT_EQ(rememberedPath("my"), nullptr);
        EXPECT_EQ(programExtrasOf(L"C:\\Apps\\Foo\\bin\\foo.exe"), nullptr);
    }
    // A subfolder named `name` is back, with what the scan would add for it.
    static FolderChanges backAs(const std::wstring& name, bool withTopProgram) {
        FolderChanges changes;
        if (withTopProgram)
            changes.added.push_back(makeEntry("scanned", L"C:\\Apps\\" + name + L"\\setup.exe"));
        else
            changes.waiting.push_back(name);
        return changes;
    }
};

// Given back within the time, under the name as now spelt, only where the
// program is there again; never after the time, and only once.
TEST_F(RemovedEntries, ComeBackWithTheirSubfolder) {
    struct Case {
        const char* label;
        std::wstring returning;
        bool withTopProgram;
        uint64_t after;
        std::set<std::wstring> present;
        bool given;
    } const cases[] = {
        {"back at once", L"Foo", true, 0, {L"c:\\apps\\foo\\bin\\foo.exe"}, true},
        {"back after nine minutes, without a top-level program",
         L"Foo",
         false,
         9 * MINUTE,
         {L"c:\\apps\\foo\\bin\\foo.exe"},
         true},
        {"at ten minutes", L"Foo", true, 10 * MINUTE, {L"c:\\apps\\foo\\bin\\foo.exe"}, true},
        {"another case of the name", L"FOO", true, MINUTE, {L"c:\\apps\\foo\\bin\\foo.exe"}, true},
        {"after eleven minutes", L"Foo", true, 11 * MINUTE, {L"c:\\apps\\foo\\bin\\foo.exe"}, false},
        {"its program is not there", L"Foo", true, 0, {}, false},
        {"another subfolder", L"Foo.old", true, 0, {L"c:\\apps\\foo.old\\bin\\foo.exe"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        fooGoes(1000);
        EXPECT_EQ(removedEntriesKept(), 1u);
        FolderChanges changes = backAs(c.returning, c.withTopProgram);
        const FolderChanges asScanned = changes;
        const auto exists = [&](const std::wstring& path) { return c.present.count(foldPath(path)) != 0; };
        const KeptStores stores = giveBackRemovedEntries(appFolder, changes, exists, 1000 + c.after);
        EXPECT_EQ(stores.picks, c.given);
        EXPECT_EQ(stores.extras, c.given);
        if (c.given) {
            ASSERT_EQ(changes.added.size(), 1u);
            const std::wstring path = L"C:\\Apps\\" + c.returning + L"\\bin\\foo.exe";
            EXPECT_EQ(changes.added[0].name, "My Foo");
            EXPECT_EQ(changes.added[0].path, path);
            EXPECT_EQ(changes.added[0].iconPath, "icons/My Foo.png");
            EXPECT_TRUE(changes.waiting.empty());
            ASSERT_NE(rememberedPath("my"), nullptr);
            EXPECT_EQ(*rememberedPath("my"), path);
            ASSERT_NE(programExtrasOf(path), nullptr);
            EXPECT_EQ(programExtrasOf(path)->arguments, "--quiet");
        } else {
            ASSERT_EQ(changes.added.size(), asScanned.added.size());
            if (!changes.added.empty()) {
                EXPECT_EQ(changes.added[0].name, "scanned");
            }
            EXPECT_EQ(changes.waiting, asScanned.waiting);
            EXPECT_EQ(rememberedPath("my"), nullptr);
        }
        // Once Foo is back (given or found wanting), or the time is up, nothing
        // is kept of it; another subfolder's return leaves it kept.
        EXPECT_EQ(removedEntriesKept(), c.returning == L"Foo.old" ? 1u : 0u);
    }
}

// A pick made meanwhile for the same query is not overwritten; an entry that
// is listed again already is not given back twice; Change folder forgets.
TEST_F(RemovedEntries, NeverOverwriteWhatCameMeanwhile) {
    fooGoes(0);
    rememberPick("my", L"C:\\Apps\\Bar\\bar.exe");
    FolderChanges changes = backAs(L"Foo", false);
    const KeptStores stores = giveBackRemovedEntries(
        appFolder, changes, [](const std::wstring&) { return true; }, MINUTE);
    EXPECT_FALSE(stores.picks);
    EXPECT_EQ(*rememberedPath("my"), L"C:\\Apps\\Bar\\bar.exe");
    ASSERT_EQ(changes.added.size(), 1u);

    // Listed already (Add program found it meanwhile): nothing comes back.
    SetUp();
    fooGoes(0);
    appendEntry(makeEntry("Added", L"C:\\Apps\\Foo\\bin\\foo.exe"));
    changes = backAs(L"Foo", true);
    giveBackRemovedEntries(
        appFolder, changes, [](const std::wstring&) { return true; }, MINUTE);
    ASSERT_EQ(changes.added.size(), 1u);
    EXPECT_EQ(changes.added[0].name, "scanned");

    SetUp();
    fooGoes(0);
    forgetRemovedEntries();
    EXPECT_EQ(removedEntriesKept(), 0u);
}

// Its name taken meanwhile by an entry of another subfolder (a folder of the
// same name scanned from another folder, one added by hand): the entry comes
// back under a name of its own, the one the scan gives, since icons are kept
// by name. Its name still free, it keeps it.
TEST_F(RemovedEntries, ComeBackUnderANameOfTheirOwn) {
    fooGoes(0);
    appendEntry(makeEntry("My Foo", L"D:\\Tools\\foo.exe"));
    sortCatalogue();
    FolderChanges changes = backAs(L"Foo", true);
    giveBackRemovedEntries(
        appFolder, changes, [](const std::wstring&) { return true; }, MINUTE);
    ASSERT_EQ(changes.added.size(), 1u);
    EXPECT_EQ(changes.added[0].path, L"C:\\Apps\\Foo\\bin\\foo.exe");
    EXPECT_EQ(changes.added[0].name, "Foo");
    EXPECT_EQ(changes.added[0].iconPath, "icons/Foo.png");
    EXPECT_EQ(programExtrasOf(L"C:\\Apps\\Foo\\bin\\foo.exe")->arguments, "--quiet") << "its record all the same";

    SetUp();
    fooGoes(0);
    changes = backAs(L"Foo", true);
    giveBackRemovedEntries(
        appFolder, changes, [](const std::wstring&) { return true; }, MINUTE);
    ASSERT_EQ(changes.added.size(), 1u);
    EXPECT_EQ(changes.added[0].name, "My Foo");
}

// Only entries in subfolders of the chosen folder are kept; a second removal
// of the same subfolder replaces what was kept of it.
TEST_F(RemovedEntries, KeptPerSubfolderOfTheFolder) {
    appendEntry(makeEntry("Elsewhere", L"D:\\Other\\x.exe"));
    appendEntry(makeEntry("Loose", L"C:\\Apps\\loose.exe"));
    sortCatalogue();
    keepRemovedEntries(appFolder, {indexOf("Elsewhere"), indexOf("Loose")}, 0);
    EXPECT_EQ(removedEntriesKept(), 0u);
    keepRemovedEntries(appFolder, {indexOf("Bar")}, 0);
    keepRemovedEntries(appFolder, {indexOf("Bar")}, MINUTE);
    EXPECT_EQ(removedEntriesKept(), 1u);
    keepRemovedEntries(appFolder, {indexOf("My Foo")}, 2 * MINUTE);
    EXPECT_EQ(removedEntriesKept(), 2u);
    keepRemovedEntries(appFolder, {}, 12 * MINUTE);  // Bar's went at 11, Foo's stays till 12
    EXPECT_EQ(removedEntriesKept(), 1u);
}

}  // namespace
