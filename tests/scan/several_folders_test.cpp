// Several scanned folders: names of their own for entries of subfolders of
// one name, a folder taken out and added back, and the files of several
// folders as a launcher that knows one folder reads and writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/filter.h"
#include "catalog/list_changes.h"
#include "catalog/program_extras.h"
#include "catalog/scan_folders.h"
#include "catalog/settings.h"
#include "scan/folder_changes.h"
#include "scan/folder_removal.h"
#include "scan/removed_entries.h"
#include "scan/scan_rules.h"
#include "support/catalog_state.h"
#include "support/listed_entries.h"

namespace {

constexpr uint64_t MINUTE = 60 * 1000;

SubfolderLook folderLook(std::wstring name, std::vector<std::wstring> files) {
    return {std::move(name), SubfolderLook::State::Folder, false, std::move(files)};
}

// What the live folder does when it looks at every named subfolder of
// folder: the changes, given back what was kept, applied.
void applyLooks(const std::wstring& folder, const std::vector<SubfolderLook>& looks, uint64_t now) {
    FolderChanges changes = folderChanges(folder, looks);
    giveBackRemovedEntries(
        folder, changes, [](const std::wstring&) { return true; }, now);
    keepRemovedEntries(folder, changes.removed, now);
    removeEntries(changes.removed);
    for (AppEntry& entry : changes.added) appendEntry(std::move(entry));
    sortCatalogue();
}

std::vector<std::string> names() {
    std::vector<std::string> result;
    for (const AppEntry& entry : appList) result.push_back(entry.name);
    return result;
}

class SeveralFolders : public testing::Test {
protected:
    void SetUp() override {
        resetCatalogueState();
        forgetRemovedEntries();
    }
    void TearDown() override {
        forgetRemovedEntries();
        resetCatalogueState();
    }
};

TEST_F(SeveralFolders, EveryEntryGetsANameOfItsOwn) {
    struct Case {
        const char* label;
        std::vector<std::wstring> folders;
        std::vector<AppEntry> listed;  // already there
        std::wstring folder, subfolder;
        std::string name;
    } const cases[] = {
        {"no other: the subfolder's name", {L"C:\\Apps", L"D:\\Games"}, {}, L"D:\\Games", L"Tools", "Tools"},
        {"taken in another folder: the folder's name after it",
         {L"C:\\Apps", L"D:\\Games"},
         {makeEntry("Tools", L"C:\\Apps\\Tools\\t.exe")},
         L"D:\\Games",
         L"Tools",
         "Tools (Games)"},
        {"file names compare in any case, in every script",
         {L"C:\\Apps", L"D:\\Games"},
         {makeEntry("\xC3\x87"
                    "ay",
                    L"C:\\Apps\\\u00C7ay\\t.exe")},
         L"D:\\Games",
         L"\u00E7ay",
         "\xC3\xA7"
         "ay (Games)"},
        {"two folders of one name: the drive too",
         {L"C:\\Apps", L"D:\\Apps"},
         {makeEntry("Tools", L"C:\\Apps\\Tools\\t.exe")},
         L"D:\\Apps",
         L"Tools",
         "Tools (D Apps)"},
        {"and numbered when even that is taken",
         {L"C:\\Apps", L"C:\\Old\\Apps", L"D:\\x"},
         {makeEntry("Tools", L"C:\\Apps\\Tools\\t.exe"), makeEntry("Tools (Apps)", L"D:\\x\\Tools (Apps)\\t.exe"),
          makeEntry("Tools (C Apps)", L"D:\\x\\Tools (C Apps)\\t.exe")},
         L"C:\\Old\\Apps",
         L"Tools",
         "Tools (Apps 2)"},
        {"a drive's root is named by its letter",
         {L"C:\\Apps", L"E:\\"},
         {makeEntry("Tools", L"C:\\Apps\\Tools\\t.exe")},
         L"E:\\",
         L"Tools",
         "Tools (E)"},
        {"a program added by hand under that name counts too",
         {L"C:\\Apps"},
         {makeEntry("Tools", L"D:\\Elsewhere\\Tools.exe")},
         L"C:\\Apps",
         L"Tools",
         "Tools (Apps)"},
        {"the subfolder's own entries share its name (a second program of it)",
         {L"C:\\Apps", L"D:\\Games"},
         {makeEntry("Tools", L"C:\\Apps\\Tools\\t.exe"), makeEntry("Tools (Games)", L"D:\\Games\\Tools\\a.exe")},
         L"D:\\Games",
         L"Tools",
         "Tools (Games)"},
        {"its own entry under the plain name, pointed deeper",
         {L"C:\\Apps", L"D:\\Games"},
         {makeEntry("Tools", L"D:\\Games\\tools\\bin\\t.exe")},
         L"D:\\Games",
         L"Tools",
         "Tools"},
    };
    for (const Case& c : cases) {
        resetCatalogueState();
        for (const std::wstring& folder : c.folders) addScanFolder(folder);
        for (const AppEntry& entry : c.listed) appendEntry(entry);
        EXPECT_EQ(distinctEntryName(entryNamesInUse(), c.subfolder, c.folder), c.name) << c.label;
    }
}

// Both folders hold a "Tools": two entries, two icons, and a search finds
// both.
TEST_F(SeveralFolders, SubfoldersOfOneNameAreBothListedAndFound) {
    addScanFolder(L"C:\\Apps");
    addScanFolder(L"D:\\Games");
    applyLooks(L"C:\\Apps", {folderLook(L"Tools", {L"tool.exe"})}, 0);
    applyLooks(L"D:\\Games", {folderLook(L"Tools", {L"game.exe"}), folderLook(L"Chess", {L"chess.exe"})}, 0);
    EXPECT_EQ(listedEntries(), (std::vector<ListedEntry>{
                                   {"Chess", L"D:\\Games\\Chess\\chess.exe", "icons/Chess.png"},
                                   {"Tools", L"C:\\Apps\\Tools\\tool.exe", "icons/Tools.png"},
                                   {"Tools (Games)", L"D:\\Games\\Tools\\game.exe", "icons/Tools (Games).png"},
                               }));
    EXPECT_EQ(searchCatalogue("tools", false).shown.size(), 2u);
    // The first folder's look at its own subfolders leaves the other's alone.
    applyLooks(L"C:\\Apps", {{L"Tools", SubfolderLook::State::Gone, false, {}}}, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Chess", "Tools (Games)"}));
}

// Taken out of the list, a folder's entries go with what they carried; added
// back within the while, its catch-up gives them back: the pin, the name the
// user gave.
TEST_F(SeveralFolders, AFolderRemovedAndAddedBackGivesBackWhatItsEntriesCarried) {
    struct Case {
        const char* label;
        uint64_t backAfter;
        bool givenBack;
    } const cases[] = {
        {"added back at once", MINUTE, true},
        {"added back after the while", REMOVED_ENTRY_KEEP_MS + MINUTE, false},
    };
    for (const Case& c : cases) {
        resetCatalogueState();
        forgetRemovedEntries();
        addScanFolder(L"C:\\Apps");
        addScanFolder(L"D:\\Games");
        appendEntry(makeEntry("Tools", L"C:\\Apps\\Tools\\tool.exe"));
        appendEntry(makeEntry("My chess", L"D:\\Games\\Chess\\chess.exe"));
        appendEntry(makeEntry("Tools (Games)", L"D:\\Games\\Tools\\game.exe"));
        appendEntry(makeEntry("Hand", L"F:\\hand.exe"));
        sortCatalogue();
        ProgramExtras pin;
        pin.path = L"D:\\Games\\Tools\\game.exe";
        pin.pin = 1;
        putProgramExtras(pin);
        syncEntryExtras();

        const std::vector<size_t> indices = entriesOfFolder(L"d:\\games\\");
        ASSERT_EQ(indices.size(), 2u) << c.label;
        EXPECT_EQ(entriesCarryingUserMade(indices, L"D:\\Games"), 2u) << c.label;  // a name, a pin
        keepRemovedEntries(L"D:\\Games", indices, 0);
        removeEntries(indices);
        removeScanFolder(L"D:\\Games");
        EXPECT_EQ(names(), (std::vector<std::string>{"Hand", "Tools"})) << c.label;
        EXPECT_EQ(programExtrasOf(L"D:\\Games\\Tools\\game.exe"), nullptr) << c.label;

        addScanFolder(L"D:\\Games");
        applyLooks(L"D:\\Games", {folderLook(L"Chess", {L"chess.exe"}), folderLook(L"Tools", {L"game.exe"})},
                   c.backAfter);
        syncEntryExtras();
        if (c.givenBack) {
            EXPECT_EQ(names(), (std::vector<std::string>{"Hand", "My chess", "Tools", "Tools (Games)"})) << c.label;
            ASSERT_NE(programExtrasOf(L"D:\\Games\\Tools\\game.exe"), nullptr) << c.label;
            EXPECT_EQ(programExtrasOf(L"D:\\Games\\Tools\\game.exe")->pin, 1u) << c.label;
        } else {
            EXPECT_EQ(names(), (std::vector<std::string>{"Chess", "Hand", "Tools", "Tools (Games)"})) << c.label;
            EXPECT_EQ(programExtrasOf(L"D:\\Games\\Tools\\game.exe"), nullptr) << c.label;
        }
    }
}

// A subfolder of one name in two folders is two subfolders for the memory of
// removed entries too: one coming back does not take the other's.
TEST_F(SeveralFolders, RemovedEntriesAreKeptPerFolder) {
    addScanFolder(L"C:\\Apps");
    addScanFolder(L"D:\\Games");
    appendEntry(makeEntry("Renamed", L"C:\\Apps\\Tools\\tool.exe"));
    sortCatalogue();
    applyLooks(L"C:\\Apps", {{L"Tools", SubfolderLook::State::Gone, false, {}}}, 0);
    EXPECT_EQ(removedEntriesKept(), 1u);
    applyLooks(L"D:\\Games", {folderLook(L"Tools", {L"tool.exe"})}, MINUTE);
    EXPECT_EQ(names(), (std::vector<std::string>{"Tools"}));
    EXPECT_EQ(removedEntriesKept(), 1u);
    applyLooks(L"C:\\Apps", {folderLook(L"Tools", {L"tool.exe"})}, MINUTE);
    EXPECT_EQ(names(), (std::vector<std::string>{"Renamed", "Tools"}));
}

TEST_F(SeveralFolders, WhatTheUserMadeIsToldApart) {
    const auto extrasOf = [](std::string arguments, std::string keywords, unsigned pin, std::string description) {
        ProgramExtras extras;
        extras.arguments = std::move(arguments);
        extras.keywords = std::move(keywords);
        extras.pin = pin;
        extras.description = std::move(description);
        extras.versionRead = !extras.description.empty();
        return extras;
    };
    struct Case {
        const char* label;
        AppEntry entry;
        ProgramExtras extras;
        bool made;
    } const cases[] = {
        {"as scanned", makeEntry("Tools", L"D:\\Games\\Tools\\t.exe"), {}, false},
        {"as scanned beside another folder's", makeEntry("Tools (Games)", L"D:\\Games\\Tools\\t.exe"), {}, false},
        {"renamed", makeEntry("Toolbox", L"D:\\Games\\Tools\\t.exe"), {}, true},
        {"renamed with brackets", makeEntry("Toolbox (mine)", L"D:\\Games\\Tools\\t.exe"), {}, true},
        {"kept arguments", makeEntry("Tools", L"D:\\Games\\Tools\\t.exe"), extrasOf("--quiet", "", 0, ""), true},
        {"keywords", makeEntry("Tools", L"D:\\Games\\Tools\\t.exe"), extrasOf("", "box", 0, ""), true},
        {"a pin", makeEntry("Tools", L"D:\\Games\\Tools\\t.exe"), extrasOf("", "", 3, ""), true},
        {"only the names its executable gives", makeEntry("Tools", L"D:\\Games\\Tools\\t.exe"),
         extrasOf("", "", 0, "Tool Suite"), false},
    };
    for (const Case& c : cases) {
        resetCatalogueState();
        ProgramExtras extras = c.extras;
        extras.path = c.entry.path;
        putProgramExtras(extras);
        EXPECT_EQ(carriesUserMade(c.entry, L"D:\\Games"), c.made) << c.label;
    }
}

// What a launcher that knows one folder does with the files of several: it
// reads settings.ini alone (folders.txt is no file of its own), keeps every
// [Apps] entry, entries of the other folders among them, as it keeps
// programs added by hand (its look at its folder never names them), and
// writes them back; the new launcher then finds all of its folders again.
TEST_F(SeveralFolders, FilesOfSeveralFoldersSurviveALauncherThatKnowsOne) {
    addScanFolder(L"C:\\Apps");
    addScanFolder(L"D:\\Tools");
    addScanFolder(L"E:\\Games");
    appendEntry(makeEntry("Tools", L"C:\\Apps\\Tools\\t.exe"));
    appendEntry(makeEntry("Tools (Tools)", L"D:\\Tools\\Tools\\t.exe"));
    appendEntry(makeEntry("Chess", L"E:\\Games\\Chess\\chess.exe"));
    sortCatalogue();
    hiddenPaths = {L"E:\\Games\\Old"};
    const std::string settings = formatSettings();
    const std::string folders = formatScanFolders();
    const std::vector<ListedEntry> entries = listedEntries();

    struct Case {
        const char* label;
        std::wstring olderChose;  // the older launcher's Change folder; empty: none
        std::vector<std::wstring> foldersAfter;
    } const cases[] = {
        {"started and ended", L"", {L"C:\\Apps", L"D:\\Tools", L"E:\\Games"}},
        {"its Change folder chose one of the others", L"E:\\Games", {L"E:\\Games", L"D:\\Tools"}},
    };
    for (const Case& c : cases) {
        // The older launcher: settings.ini only.
        resetCatalogueState();
        ASSERT_TRUE(parseSettings(settings)) << c.label;
        EXPECT_EQ(appFolder, L"C:\\Apps") << c.label;
        EXPECT_EQ(listedEntries(), entries) << c.label;
        // Its catch-up with its one folder names none of the others' subfolders
        // and drops none of their entries.
        const std::vector<std::wstring> lookAt = subfoldersToLookAt(appFolder, {L"Tools"});
        EXPECT_TRUE(lookAt.empty()) << c.label;
        EXPECT_TRUE(folderChanges(appFolder, {folderLook(L"Tools", {L"t.exe"})}).removed.empty()) << c.label;
        std::string written = formatSettings();
        EXPECT_EQ(written, settings) << c.label;  // every entry and hidden folder written back
        if (!c.olderChose.empty()) {
            appFolder = c.olderChose;  // its Change folder empties the list and scans that one
            clearCatalogue();
            appendEntry(makeEntry("Chess", L"E:\\Games\\Chess\\chess.exe"));
            written = formatSettings();
        }

        // This launcher again: settings.ini, then folders.txt as the older one left it.
        resetCatalogueState();
        ASSERT_TRUE(parseSettings(written)) << c.label;
        ASSERT_TRUE(parseScanFolders(folders)) << c.label;
        EXPECT_EQ(scanFolders(), c.foldersAfter) << c.label;
        EXPECT_EQ(hiddenPaths, (std::set<std::wstring>{L"E:\\Games\\Old"})) << c.label;
    }
}

}  // namespace
