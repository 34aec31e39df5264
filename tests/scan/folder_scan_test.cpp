#include "scan/folder_scan.h"

#include <windows.h>
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/settings.h"
#include "common/fold.h"
#include "common/long_path.h"
#include "common/fs_path.h"
#include "common/text.h"
#include "support/catalog_state.h"
#include "support/gl_context.h"
#include "support/images.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The scanned folder lies in the test's own folder, which is also the
// program folder (settings.ini and icons are written there).
class FolderScan : public testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        resetCatalogueState();
        apps = folder.path() / L"apps";
        fs::create_directory(apps);
        appFolder = apps.native();
    }
    void TearDown() override { resetCatalogueState(); }

    // Creates apps/<relative>, with the folders on its way; a real program
    // with an icon when real is set, else an empty file.
    void file(const std::wstring& relative, bool real = false) {
        const fs::path target = apps / relative;
        fs::create_directories(target.parent_path());
        if (real)
            fs::copy_file(testProgramFolder() / L"icon_probe.exe", target);
        else
            writeBytes(target, "");
    }
    void dir(const std::wstring& relative) { fs::create_directories(apps / relative); }

    std::wstring under(const std::wstring& relative) const { return (apps / relative).native(); }

    static std::vector<std::string> names() {
        std::vector<std::string> result;
        for (const AppEntry& e : appList) result.push_back(e.name);
        return result;
    }
    static std::vector<std::wstring> paths() {
        std::vector<std::wstring> result;
        for (const AppEntry& e : appList) result.push_back(e.path);
        return result;
    }

    TempFolder folder;
    fs::path apps;
};

TEST_F(FolderScan, OneEntryPerSubfolderNamedAfterIt) {
    file(L"Tool\\tool.exe", true);
    file(L"my.game\\readme.txt");
    file(L"my.game\\start.exe");
    file(L"\u00C7ay \u65E5\\\u00E7.exe");
    file(L"loose.exe");         // directly in the folder: never taken
    file(L"Empty\\notes.txt");  // no program: nothing
    rescanFolder();
    EXPECT_EQ(names(), (std::vector<std::string>{"my.game", "Tool",
                                                 "\xC3\x87"
                                                 "ay \xE6\x97\xA5"}));
    EXPECT_EQ(paths(), (std::vector<std::wstring>{under(L"my.game\\start.exe"), under(L"Tool\\tool.exe"),
                                                  under(L"\u00C7ay \u65E5\\\u00E7.exe")}));
    for (const AppEntry& e : appList) EXPECT_EQ(e.iconPath, "icons/" + e.name + ".png");

    // The real program's icon is cached, where the entry says.
    EXPECT_EQ(readImage(fsPath(appList[1].iconPath)).width, 32);
    EXPECT_FALSE(appList[1].iconMissing);

    // The scan ends with a save of what it found.
    const std::string saved = readBytes(SETTINGS_FILE);
    EXPECT_NE(saved.find("Tool=" + wideToUtf8(under(L"Tool\\tool.exe")) + "|icons/Tool.png\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\xC3\x87"
                         "ay \xE6\x97\xA5="),
              std::string::npos);
}

TEST_F(FolderScan, ExtensionMustBeExactlyDotExe) {
    const std::vector<std::wstring> refused = {L"TOOL.EXE", L"Tool.Exe", L"tool.exe.bak",
                                               L".exe",     L"tool.ex",  L"toolexe"};
    for (const std::wstring& name : refused) file(L"Refused\\" + name);
    file(L"Taken\\my.tool.exe");
    dir(L"Folder\\x.exe");  // the type is not looked at
    rescanFolder();
    EXPECT_EQ(paths(), (std::vector<std::wstring>{under(L"Folder\\x.exe"), under(L"Taken\\my.tool.exe")}));
}

// "First" is the order the subfolder is listed in, which the scan walks (not
// the order the files were made in): each run adds the next one.
TEST_F(FolderScan, EachRunAddsTheNextUnlistedProgram) {
    for (const wchar_t* name : {L"b.exe", L"c.exe", L"a.txt", L"a.exe"}) file(std::wstring(L"Trio\\") + name);
    std::vector<std::wstring> listed;
    for (const fs::directory_entry& item : fs::directory_iterator(apps / L"Trio"))
        if (item.path().extension() == L".exe") listed.push_back(item.path().native());
    ASSERT_EQ(listed.size(), 3u);
    // Only the first has the probe's icon, so the cached icon shows which one made it.
    fs::copy_file(testProgramFolder() / L"icon_probe.exe", listed[0], fs::copy_options::overwrite_existing);

    std::vector<std::wstring> expected;
    std::string icon;  // the cached icon as the first run made it
    for (const std::wstring& next : listed) {
        rescanFolder();
        expected.push_back(next);
        std::vector<std::wstring> found = paths();
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << "run " << expected.size();
        if (expected.size() == 1) {
            const Image image = readImage("icons/Trio.png");
            ASSERT_GT(image.width, 3) << "the first run cached no icon";
            ASSERT_GT(image.height, 2);
            EXPECT_EQ(image.pixel(3, 2)[0], 255);  // the probe's red: made from the first program
            icon = readBytes("icons/Trio.png");
        } else {
            EXPECT_EQ(readBytes("icons/Trio.png"), icon) << "run " << expected.size();  // not made again
        }
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"Trio", "Trio", "Trio"}));

    rescanFolder();
    EXPECT_EQ(appList.size(), 3u);
}

TEST_F(FolderScan, ProgramsAlreadyListedInAnyCaseAreNotAddedAgain) {
    file(L"Tool\\tool.exe");
    appendEntry(makeEntry("tool", (apps / L"TOOL" / L"TOOL.EXE").native()));
    rescanFolder();
    EXPECT_EQ(names(), (std::vector<std::string>{"tool"}));
}

TEST_F(FolderScan, HiddenFoldersAreSkipped) {
    file(L"Marked\\m.exe");
    writeBytes(apps / L"Marked" / L".hidden", "");
    file(L"MarkedByFolder\\m.exe");
    dir(L"MarkedByFolder\\.hidden");
    file(L"Game\\g.exe");
    file(L"Other\\o.exe");
    hiddenPaths = {under(L"Game"), foldCase(under(L"Other")), under(L"Other") + L"\\"};
    rescanFolder();
    EXPECT_EQ(names(), (std::vector<std::string>{"Other"}));  // the set lookup is exact
}

// The subfolder path is the folder, one backslash and the name, whether or not
// the chosen folder ends in a separator.
TEST_F(FolderScan, TrailingSeparatorOfTheFolderDoesNotMatter) {
    file(L"Game\\g.exe");
    file(L"Tool\\t.exe");
    for (const std::wstring& chosen : {apps.native() + L"\\", apps.native()}) {
        resetCatalogueState();
        hiddenPaths = {under(L"Game")};
        appFolder = chosen;
        rescanFolder();
        EXPECT_EQ(paths(), (std::vector<std::wstring>{apps.native() + L"\\Tool\\t.exe"}));
    }
}

TEST_F(FolderScan, CachedIconIsReusedAsItIs) {
    file(L"Tool\\tool.exe", true);
    fs::create_directory("icons");
    const unsigned char red[4] = {255, 0, 0, 255};
    const std::string cached = pngBytes(5, 3, red);
    writeBytes("icons/Tool.png", cached);
    rescanFolder();
    ASSERT_EQ(appList.size(), 1u);
    EXPECT_EQ(readBytes("icons/Tool.png"), cached);
    EXPECT_EQ(appList[0].iconPath, "icons/Tool.png");
    EXPECT_FALSE(appList[0].iconMissing);
}

// An entry already listed keeps its icon path, and its icon is not extracted
// again even when the cached file is gone; only new entries get icons.
TEST_F(FolderScan, ListedEntriesKeepTheirIconAndGetNoNewOne) {
    file(L"Tool\\tool.exe", true);
    rescanFolder();
    ASSERT_EQ(appList.size(), 1u);
    ASSERT_TRUE(fs::remove("icons/Tool.png"));

    file(L"Later\\later.exe", true);
    rescanFolder();
    ASSERT_EQ(names(), (std::vector<std::string>{"Later", "Tool"}));
    EXPECT_EQ(readImage("icons/Later.png").width, 32);
    EXPECT_EQ(appList[1].iconPath, "icons/Tool.png");
    EXPECT_FALSE(fs::exists("icons/Tool.png"));
}

// A subfolder another program holds open without sharing cannot be listed,
// whoever runs the scan: FindFirstFileW fails with a sharing violation (as
// "System Volume Information" refuses a listing at a drive's root). That one
// subfolder is passed over: every other one, before it or after it in
// listing order, is added, and the list is sorted and saved. (A path longer
// than MAX_PATH is no failure: the scan lists it through its extended-length
// form, see PathsPastMaxPathAreScanned.)
TEST_F(FolderScan, UnlistableSubfolderIsPassedOverAndTheScanGoesOn) {
    const std::vector<std::wstring> subfolders = {L"Alpha", L"Bravo", L"Mike", L"Xray", L"Zulu"};
    for (const std::wstring& name : subfolders) file(name + L"\\" + name + L".exe");
    std::vector<std::wstring> listed;
    for (const fs::directory_entry& item : fs::directory_iterator(apps)) listed.push_back(item.path().native());
    ASSERT_EQ(listed.size(), subfolders.size());

    for (size_t locked = 0; locked < listed.size(); ++locked) {
        SCOPED_TRACE(wideToUtf8(listed[locked]));
        resetCatalogueState();
        appFolder = apps.native();
        appendEntry(makeEntry("zz by hand", L"C:\\z.exe"));
        appendEntry(makeEntry("Hand", L"C:\\h.exe"));
        writeBytes(SETTINGS_FILE, "old");

        struct Lock {
            HANDLE handle;
            ~Lock() { CloseHandle(handle); }
        } lock{CreateFileW(listed[locked].c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                           nullptr)};
        ASSERT_NE(lock.handle, INVALID_HANDLE_VALUE);
        std::error_code error;
        fs::directory_iterator probe(listed[locked], error);
        ASSERT_TRUE(error) << "the held folder can still be listed";

        rescanFolder();
        std::vector<std::string> expected = {"Hand", "zz by hand"};
        for (size_t i = 0; i < listed.size(); ++i)
            if (i != locked) expected.push_back(wideToUtf8(fs::path(listed[i]).filename().native()));
        std::vector<std::string> found = names();
        EXPECT_TRUE(std::is_sorted(appList.begin(), appList.end(), nameLess));
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);

        const std::string saved = readBytes(SETTINGS_FILE);
        EXPECT_EQ(saved, formatSettings());
        for (size_t i = 0; i < listed.size(); ++i)
            EXPECT_EQ(saved.find(wideToUtf8(listed[i]) + "\\") != std::string::npos, i != locked) << i;
    }
}

// Files and folders past MAX_PATH (260 units) can be made and removed only
// through the extended-length form of their paths.
void makeLongFolder(const std::wstring& path) { CreateDirectoryW(extendedLengthPath(path).c_str(), nullptr); }
void copyToLongPath(const fs::path& from, const std::wstring& to) {
    CopyFileW(from.c_str(), extendedLengthPath(to).c_str(), FALSE);
}
void removeLongTree(const std::wstring& path) {
    const std::wstring extended = extendedLengthPath(path);
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW((extended + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeLongTree(path + L"\\" + name);
            else
                DeleteFileW((extended + L"\\" + name).c_str());
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(extended.c_str());
}

// A chosen folder deeper than MAX_PATH, and a program whose name alone takes
// its path past it, are scanned like any other: first program, ".hidden",
// hiddenPaths.
TEST_F(FolderScan, PathsPastMaxPathAreScanned) {
    std::wstring deep = apps.native();
    for (int level = 0; deep.size() <= 300; ++level) {
        deep += L"\\level " + std::to_wstring(level) + L" " + std::wstring(50, L'd');
        makeLongFolder(deep);
    }
    struct Cleanup {
        std::wstring root;
        ~Cleanup() { removeLongTree(root); }
    } cleanup{apps.native() + L"\\level 0 " + std::wstring(50, L'd')};
    const struct {
        std::wstring chosen;
        std::wstring program;  // the first program, under chosen
    } cases[] = {
        {deep, L"Tool\\tool.exe"},
        {apps.native(), L"Tool\\tool " + std::wstring(240, L'x') + L".exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.chosen + L"\\" + c.program));
        resetCatalogueState();
        fs::remove_all("icons");
        for (const wchar_t* name : {L"Marked", L"Game", L"Tool"}) {
            makeLongFolder(c.chosen + L"\\" + name);
            copyToLongPath(testProgramFolder() / L"icon_probe.exe", c.chosen + L"\\" + name + L"\\x.exe");
        }
        makeLongFolder(c.chosen + L"\\Marked\\.hidden");
        DeleteFileW(extendedLengthPath(c.chosen + L"\\Tool\\x.exe").c_str());
        const std::wstring program = c.chosen + L"\\" + c.program;
        copyToLongPath(testProgramFolder() / L"icon_probe.exe", program);
        ASSERT_GT(program.size(), static_cast<size_t>(MAX_PATH));

        appFolder = c.chosen;
        hiddenPaths = {c.chosen + L"\\Game"};
        rescanFolder();
        ASSERT_EQ(paths(), (std::vector<std::wstring>{program}));
        EXPECT_EQ(appList[0].name, "Tool");
        // No icon: the system's icon calls take no path past MAX_PATH.
        EXPECT_FALSE(fs::exists("icons/Tool.png"));
        for (const wchar_t* name : {L"Marked", L"Game", L"Tool"}) removeLongTree(c.chosen + L"\\" + name);
    }
}

// The chosen folder itself is held open by another program, shared with
// nobody: it can be looked at but not listed. The scan adds nothing, keeps
// the list, and sorts and saves it as after any scan.
TEST_F(FolderScan, UnlistableChosenFolderKeepsTheList) {
    file(L"Tool\\tool.exe");
    appendEntry(makeEntry("zeta", L"C:\\z.exe"));
    appendEntry(makeEntry("Alpha", L"C:\\a.exe"));
    struct Lock {
        HANDLE handle;
        ~Lock() { CloseHandle(handle); }
    } lock{CreateFileW(apps.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    ASSERT_NE(lock.handle, INVALID_HANDLE_VALUE);
    rescanFolder();
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "zeta"}));
    EXPECT_EQ(readBytes(SETTINGS_FILE), formatSettings());
    EXPECT_EQ(appFolder, apps.native());
}

TEST_F(FolderScan, IconsAsAFileMeansNoIcons) {
    writeBytes("icons", "I am a file");
    file(L"Tool\\tool.exe", true);
    rescanFolder();
    ASSERT_EQ(appList.size(), 1u);
    EXPECT_EQ(readImage(fsPath(appList[0].iconPath)).width, 0);  // nothing to decode
    EXPECT_EQ(readBytes("icons"), "I am a file");
    EXPECT_NE(readBytes(SETTINGS_FILE), "<missing>");
}

TEST_F(FolderScan, NoSubfoldersStillSortsAndSaves) {
    file(L"a.exe");
    appendEntry(makeEntry("zeta", L"C:\\z.exe"));
    appendEntry(makeEntry("Alpha", L"C:\\a.exe"));
    EXPECT_TRUE(rescanFolder());
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "zeta"}));
    EXPECT_NE(readBytes(SETTINGS_FILE).find("Alpha="), std::string::npos);
}

TEST_F(FolderScan, NoFolderOrAGoneFolderDoesNothing) {
    appendEntry(makeEntry("zeta", L"C:\\z.exe"));
    appendEntry(makeEntry("Alpha", L"C:\\a.exe"));
    for (const std::wstring& chosen : {std::wstring(), (folder.path() / L"gone").native()}) {
        appFolder = chosen;
        EXPECT_FALSE(rescanFolder());
        EXPECT_EQ(names(), (std::vector<std::string>{"zeta", "Alpha"}));  // not even sorted
        EXPECT_FALSE(fs::exists(SETTINGS_FILE));
        EXPECT_FALSE(fs::exists("icons"));
    }
}

}  // namespace
