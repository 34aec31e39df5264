#include "scan/folder_changes.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "support/catalog_state.h"

namespace {

using State = SubfolderLook::State;

// The marker flag is not derived from the files: a case with ".hidden" in its listing must also
// pass true.
SubfolderLook folder(std::wstring name, std::vector<std::wstring> files, bool marker = false) {
    return {std::move(name), State::Folder, marker, std::move(files)};
}
SubfolderLook gone(std::wstring name) { return {std::move(name), State::Gone, false, {}}; }
// Unknown differs from Gone in its effect: a gone subfolder loses its entries, while one that
// could not be looked at keeps them.
SubfolderLook unknown(std::wstring name) { return {std::move(name), State::Unknown, false, {}}; }

// A catalogue as a user's looks after a while: scanned entries, one pointed
// deeper into its folder by hand, one added from elsewhere, one whose path
// was typed in another spelling, and a neighbour folder whose name begins
// like the chosen one.
class FolderChangesTest : public testing::Test {
protected:
    void SetUp() override {
        resetCatalogueState();
        appFolder = L"C:\\Apps";
        // The order matters, because removals and vanished subfolders are expected in the order of
        // appList, which is the order of appending here.
        for (const auto& [name, path] : std::vector<std::pair<std::string, std::wstring>>{
                 {"Game", L"C:\\Apps\\Game\\game.exe"},
                 {"Tool", L"C:\\Apps\\Tool\\bin\\tool.exe"},
                 {"Other", L"D:\\Other\\other.exe"},
                 {"loose", L"C:\\Apps\\loose.exe"},
                 {"Mixed", L"c:/apps/MIXED/m.exe"},
                 {"Neighbour", L"C:\\Apps2\\Game\\game.exe"},
             })
            appendEntry(makeEntry(name, path));
        // Secret has no entry, so only this path keeps it from being added or from waiting.
        hiddenPaths = {L"C:\\Apps\\Secret"};
    }
    void TearDown() override { resetCatalogueState(); }

    // The indices point into appList as it was when folderChanges ran, so they must be turned into
    // names before anything is added, removed or sorted.
    static std::vector<std::string> removedNames(const FolderChanges& changes) {
        std::vector<std::string> names;
        for (size_t index : changes.removed) names.push_back(appList[index].name);
        return names;
    }
    static std::vector<std::wstring> addedPaths(const FolderChanges& changes) {
        std::vector<std::wstring> paths;
        for (const AppEntry& entry : changes.added) paths.push_back(entry.path);
        return paths;
    }
};

TEST_F(FolderChangesTest, EachSubfolderGainsOrLosesOnItsOwn) {
    // Added and waiting follow the order of the looks, removed follows the list. With Tool, B,
    // Game, A and C looked at in that order, B comes before A among the added, yet Game comes
    // before Tool among the removed. When New and NEW are both given, the first spelling is the
    // one used in the path.
    struct Case {
        const char* what;
        std::vector<SubfolderLook> looks;
        std::vector<std::wstring> added;
        std::vector<std::string> removed;
        std::vector<std::wstring> waiting;
    } const cases[] = {
        {"a new subfolder gets its first program in listing order",
         {folder(L"New", {L"readme.txt", L"b.exe", L"a.exe"})},
         {L"C:\\Apps\\New\\b.exe"},
         {},
         {}},
        {"a program only by a case-blind reading of its name is none; the subfolder waits",
         {folder(L"New", {L"SETUP.EXE", L"tool.exe.bak"})},
         {},
         {},
         {L"New"}},
        {"an empty new subfolder waits", {folder(L"Empty", {})}, {}, {}, {L"Empty"}},
        {"a .hidden marker keeps it out, and it does not wait",
         {folder(L"New", {L".hidden", L"a.exe"}, true)},
         {},
         {},
         {}},
        {"a hidden folder stays out", {folder(L"Secret", {L"s.exe"})}, {}, {}, {}},
        {"a subfolder that holds an entry never gets a second", {folder(L"Game", {L"a.exe", L"game.exe"})}, {}, {}, {}},
        {"an entry deeper down counts as the subfolder's", {folder(L"Tool", {L"setup.exe"})}, {}, {}, {}},
        {"another spelling of the subfolder holds its entry", {folder(L"mixed", {L"x.exe"})}, {}, {}, {}},
        {"a gone subfolder loses its entry", {gone(L"Game")}, {}, {"Game"}, {}},
        {"and an entry deeper down, named in any case", {gone(L"tool")}, {}, {"Tool"}, {}},
        {"an entry spelled with '/' and capitals goes too", {gone(L"Mixed")}, {}, {"Mixed"}, {}},
        {"a name that only begins like a subfolder takes nothing", {gone(L"Gam")}, {}, {}, {}},
        {"a program lying in the folder itself is no subfolder's", {gone(L"loose.exe")}, {}, {}, {}},
        {"what could not be looked at changes nothing", {unknown(L"Game"), unknown(L"New")}, {}, {}, {}},
        {"a rename: the old name goes, the new one is a new subfolder",
         {gone(L"Game"), folder(L"Game 2", {L"game.exe"})},
         {L"C:\\Apps\\Game 2\\game.exe"},
         {"Game"},
         {}},
        {"several at once, each on its own",
         {gone(L"Tool"), folder(L"B", {L"b.exe"}), gone(L"Game"), folder(L"A", {L"a.exe"}), folder(L"C", {})},
         {L"C:\\Apps\\B\\b.exe", L"C:\\Apps\\A\\a.exe"},
         {"Game", "Tool"},
         {L"C"}},
        {"one subfolder named twice is looked at once",
         {folder(L"New", {L"a.exe"}), folder(L"NEW", {L"a.exe"})},
         {L"C:\\Apps\\New\\a.exe"},
         {},
         {}},
    };
    // The cases share one catalogue without a reset between them, which works only because
    // folderChanges reports changes and applies none.
    for (const Case& c : cases) {
        const FolderChanges changes = folderChanges(appFolder, c.looks);
        EXPECT_EQ(addedPaths(changes), c.added) << c.what;
        EXPECT_EQ(removedNames(changes), c.removed) << c.what;
        EXPECT_EQ(changes.waiting, c.waiting) << c.what;
    }
}

// A new entry is the one the scan would make: named after the subfolder,
// with the icon of that name; the catalogue itself is left alone.
TEST_F(FolderChangesTest, NewEntryIsTheScansAndNothingIsAppliedYet) {
    const size_t before = appList.size();
    // The name has a dot on purpose: a subfolder's name is taken whole, so ".v2" is not cut off as
    // an extension would be.
    const FolderChanges changes = folderChanges(appFolder, {folder(L"\u00C7ay.v2", {L"start.exe"})});
    ASSERT_EQ(changes.added.size(), 1u);
    EXPECT_EQ(changes.added[0].name,
              "\xC3\x87"
              "ay.v2");
    EXPECT_EQ(changes.added[0].iconPath,
              "icons/\xC3\x87"
              "ay.v2.png");
    EXPECT_EQ(appList.size(), before);
}

// The chosen folder as the user picked it: with a trailing separator, or
// its root, paths come out as the scan forms them.
TEST_F(FolderChangesTest, FolderSpellingsFormThePathsAsTheScanDoes) {
    // Just one backslash goes between folder and name, and none is added where the folder already
    // ends in one. The rest of the folder's spelling is kept, so "C:/Apps" gives
    // "C:/Apps\New\a.exe" with mixed slashes.
    struct Case {
        std::wstring folder;
        std::wstring added;
    } const cases[] = {
        {L"C:\\Apps\\", L"C:\\Apps\\New\\a.exe"},
        {L"C:/Apps", L"C:/Apps\\New\\a.exe"},
        {L"E:\\", L"E:\\New\\a.exe"},
    };
    for (const Case& c : cases) {
        const FolderChanges changes = folderChanges(c.folder, {folder(L"New", {L"a.exe"})});
        EXPECT_EQ(addedPaths(changes), std::vector<std::wstring>{c.added}) << testing::PrintToString(c.folder);
    }
    // With the trailing separator the entries of the folder are still found.
    EXPECT_EQ(removedNames(folderChanges(L"C:\\Apps\\", {gone(L"Game")})), std::vector<std::string>{"Game"});
}

// The result has two parts: first the listed subfolders that hold no entry and aren't hidden, in
// listing order, then those that entries point into but the listing lacks. With only New listed,
// that gives New, then Game, Tool and MIXED. Entries on D:, in C:\Apps2 or directly in C:\Apps
// name no subfolder of the chosen folder and add nothing.
TEST_F(FolderChangesTest, AfterLostNoticesOnlyEntryLessAndVanishedSubfoldersAreLookedAt) {
    struct Case {
        const char* what;
        std::vector<std::wstring> listed;
        std::vector<std::wstring> names;
    } const cases[] = {
        {"all there, nothing new", {L"Game", L"Tool", L"MIXED"}, {}},
        {"listed in another case still holds its entry", {L"game", L"TOOL", L"mixed"}, {}},
        {"new ones, not the hidden one", {L"Game", L"Secret", L"New", L"Tool", L"MIXED", L"Z"}, {L"New", L"Z"}},
        {"vanished ones in list order, spelled as the entries spell them",
         {L"New"},
         {L"New", L"Game", L"Tool", L"MIXED"}},
    };
    for (const Case& c : cases) EXPECT_EQ(subfoldersToLookAt(appFolder, c.listed), c.names) << c.what;
}

// The launcher's own icon cache is known by its full path, however the
// chosen folder and the name are spelled; only the subfolder that is it.
TEST(IconCacheFolder, OnlyTheCacheItselfIsKnown) {
    struct Case {
        const wchar_t* folder;
        const wchar_t* name;
        const wchar_t* cache;
        bool isCache;
    } const cases[] = {
        {L"C:\\Apps", L"icons", L"C:\\Apps\\icons", true},
        {L"C:\\Apps\\", L"Icons", L"c:/apps/ICONS/", true},
        {L"\\\\?\\C:\\Apps", L"icons", L"\\\\?\\C:\\Apps\\icons", true},
        {L"C:\\Apps", L"icons", L"C:\\Launcher\\icons", false},  // the launcher lives elsewhere
        {L"C:\\Apps", L"icons2", L"C:\\Apps\\icons", false},
        {L"C:\\Apps", L"Tool", L"C:\\Apps\\icons", false},
        {L"C:\\Apps", L"", L"C:\\Apps\\", false},
        {L"C:\\Apps2", L"icons", L"C:\\Apps\\2icons", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(isIconCacheFolder(cases[i].folder, cases[i].name, cases[i].cache), cases[i].isCache) << "case " << i;
}

// A subfolder that is a link or junction to a disk that is not plugged in
// is there, only not reachable: its entry stays, as for a name that could
// not be looked at. Only nothing (or a file) at the name drops it.
TEST_F(FolderChangesTest, LinkWhoseTargetIsAwayKeepsItsEntry) {
    struct Case {
        ItemKind kind;
        State state;
        std::vector<std::string> removed;  // of the look at "Game" in that state
    } const cases[] = {
        {ItemKind::Missing, State::Gone, {"Game"}}, {ItemKind::File, State::Gone, {"Game"}},
        {ItemKind::BrokenLink, State::Unknown, {}}, {ItemKind::Unknown, State::Unknown, {}},
        {ItemKind::Folder, State::Folder, {}},
    };
    for (const Case& c : cases) {
        const State state = lookStateOf(c.kind);
        EXPECT_EQ(state, c.state) << static_cast<int>(c.kind);
        SubfolderLook look{
            L"Game", state, false,
            state == State::Folder ? std::vector<std::wstring>{L"game.exe"} : std::vector<std::wstring>{}};
        const FolderChanges changes = folderChanges(appFolder, {look});
        EXPECT_EQ(removedNames(changes), c.removed) << static_cast<int>(c.kind);
        EXPECT_TRUE(changes.added.empty()) << static_cast<int>(c.kind);
    }
}

// The step depends only on the three arguments, so no fixture is needed.
TEST(WatchSteps, DeviceNoticesCloseAndReopenTheWatch) {
    using N = DeviceNotice;
    using S = WatchStatus;
    using W = WatchStep;
    // Removal notices count only when they name the watch, but an arriving volume reopens a closed
    // or lost watch without naming it. The status keeps steps from being repeated: once the watch
    // is ClosedForDevice, a RemoveComplete asks for nothing more, while a QueryRemoveFailed brings
    // it back. Unwatchable and NoFolder stay as they are when a volume arrives.
    struct Case {
        N notice;
        bool namesTheWatch;
        S status;
        W step;
    } const cases[] = {
        {N::QueryRemove, true, S::Open, W::Close},
        {N::QueryRemove, false, S::Open, W::None},  // another device
        {N::QueryRemove, true, S::ClosedForDevice, W::None},
        {N::RemovePending, true, S::Open, W::Close},
        {N::RemoveComplete, true, S::Open, W::Close},  // removed without asking
        {N::RemoveComplete, true, S::ClosedForDevice, W::None},
        {N::QueryRemoveFailed, true, S::ClosedForDevice, W::Reopen},  // the eject was refused
        {N::QueryRemoveFailed, false, S::ClosedForDevice, W::None},
        {N::QueryRemoveFailed, true, S::Open, W::None},
        {N::VolumeArrival, false, S::ClosedForDevice, W::Reopen},
        {N::VolumeArrival, false, S::Lost, W::Reopen},
        {N::VolumeArrival, false, S::Open, W::None},
        {N::VolumeArrival, false, S::Unwatchable, W::None},
        {N::VolumeArrival, false, S::NoFolder, W::None},
        {N::Other, true, S::Open, W::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.step, watchStepFor(c.notice, c.namesTheWatch, c.status))
            << static_cast<int>(c.notice) << " names " << c.namesTheWatch << " status " << static_cast<int>(c.status);
}

}  // namespace
