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

    // The real program's icon is cached and loaded.
    const AppEntry& tool = appList[1];
    EXPECT_NE(tool.texture, 0u);
    EXPECT_EQ(readImage("icons/Tool.png").width, 32);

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

TEST_F(FolderScan, EachRunAddsTheNextUnlistedProgram) {
    file(L"Pair\\a.exe", true);
    file(L"Pair\\b.exe");
    rescanFolder();
    ASSERT_EQ(appList.size(), 1u);
    const std::wstring first = appList[0].path;
    const std::string icon = readBytes("icons/Pair.png");

    rescanFolder();
    ASSERT_EQ(appList.size(), 2u);
    EXPECT_EQ(names(), (std::vector<std::string>{"Pair", "Pair"}));
    std::vector<std::wstring> found = paths();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::wstring>{under(L"Pair\\a.exe"), under(L"Pair\\b.exe")}));
    EXPECT_EQ(readBytes("icons/Pair.png"), icon);  // made once, from the first program

    rescanFolder();
    EXPECT_EQ(appList.size(), 2u);
    EXPECT_TRUE(first == found[0] || first == found[1]);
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
    ASSERT_NE(appList[0].texture, 0u);
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, appList[0].texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 5);
}

TEST_F(FolderScan, IconsAsAFileMeansNoIcons) {
    writeBytes("icons", "I am a file");
    file(L"Tool\\tool.exe", true);
    rescanFolder();
    ASSERT_EQ(appList.size(), 1u);
    EXPECT_EQ(appList[0].texture, 0u);
    EXPECT_EQ(readBytes("icons"), "I am a file");
    EXPECT_NE(readBytes(SETTINGS_FILE), "<missing>");
}

TEST_F(FolderScan, NoSubfoldersStillSortsAndSaves) {
    file(L"a.exe");
    appendEntry(makeEntry("zeta", L"C:\\z.exe"));
    appendEntry(makeEntry("Alpha", L"C:\\a.exe"));
    rescanFolder();
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "zeta"}));
    EXPECT_NE(readBytes(SETTINGS_FILE).find("Alpha="), std::string::npos);
}

TEST_F(FolderScan, NoFolderOrAGoneFolderDoesNothing) {
    appendEntry(makeEntry("zeta", L"C:\\z.exe"));
    appendEntry(makeEntry("Alpha", L"C:\\a.exe"));
    for (const std::wstring& chosen : {std::wstring(), (folder.path() / L"gone").native()}) {
        appFolder = chosen;
        rescanFolder();
        EXPECT_EQ(names(), (std::vector<std::string>{"zeta", "Alpha"}));  // not even sorted
        EXPECT_FALSE(fs::exists(SETTINGS_FILE));
        EXPECT_FALSE(fs::exists("icons"));
    }
}

}  // namespace
