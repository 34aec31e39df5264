#include "scan/show_hidden_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/settings.h"
#include "common/path.h"
#include "common/fs_path.h"
#include "common/text.h"
#include "scan/folder_scan.h"
#include "support/catalog_state.h"
#include "support/gl_context.h"
#include "support/images.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Three programs in the chosen folder, scanned; Beta has a real icon. The
// test's folder is the program folder (settings.ini, icons).
class ShowHiddenFolder : public testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        resetCatalogueState();
        apps = folder.path() / L"apps";
        for (const wchar_t* name : {L"Alpha", L"Beta", L"Gamma"}) fs::create_directories(apps / name);
        writeBytes(apps / L"Alpha" / L"alpha.exe", "");
        fs::copy_file(testProgramFolder() / L"icon_probe.exe", apps / L"Beta" / L"beta.exe");
        writeBytes(apps / L"Gamma" / L"gamma.exe", "");
        appFolder = apps.native();
        rescanFolder();
    }
    void TearDown() override { resetCatalogueState(); }

    // What the row menu's Hide does.
    static void hide(size_t index) {
        hiddenPaths.insert(parentFolder(appList[index].path));
        removeEntry(index);
        saveSettings();
    }
    static std::vector<std::string> names() {
        std::vector<std::string> result;
        for (const AppEntry& e : appList) result.push_back(e.name);
        return result;
    }
    std::wstring under(const std::wstring& relative) const { return (apps / relative).native(); }
    static bool savedHidden(const std::wstring& folder) {
        return readBytes(SETTINGS_FILE).find("\r\nPath=" + wideToUtf8(folder) + "\r\n") != std::string::npos;
    }

    TempFolder folder;
    fs::path apps;
};

// Hidden, then shown: the entry is back at its place with its icon, the
// other hidden folder stays hidden, and the file says so.
TEST_F(ShowHiddenFolder, BringsTheEntryBackWithItsIconAndSaves) {
    ASSERT_EQ(names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    hide(1);
    hide(0);
    ASSERT_EQ(names(), (std::vector<std::string>{"Gamma"}));
    ASSERT_TRUE(savedHidden(under(L"Beta")));

    showHiddenFolder(under(L"Beta"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Beta", "Gamma"}));
    const AppEntry& beta = appList[0];
    EXPECT_EQ(beta.path, under(L"Beta\\beta.exe"));
    EXPECT_EQ(beta.iconPath, "icons/Beta.png");
    EXPECT_EQ(readImage(fsPath(beta.iconPath)).width, 32);  // what drawing its row decodes
    EXPECT_EQ(hiddenPaths, (std::set<std::wstring>{under(L"Alpha")}));

    const std::string saved = readBytes(SETTINGS_FILE);
    EXPECT_EQ(saved, formatSettings());
    EXPECT_FALSE(savedHidden(under(L"Beta")));
    EXPECT_TRUE(savedHidden(under(L"Alpha")));
    EXPECT_NE(saved.find("Beta=" + wideToUtf8(under(L"Beta\\beta.exe")) + "|icons/Beta.png\r\n"), std::string::npos);

    // The file alone brings back the same state.
    resetCatalogueState();
    loadSettings();
    EXPECT_EQ(names(), (std::vector<std::string>{"Beta", "Gamma"}));
    EXPECT_EQ(hiddenPaths, (std::set<std::wstring>{under(L"Alpha")}));
}

// As Refresh does, the scan also adds what else is new.
TEST_F(ShowHiddenFolder, ScansLikeRefresh) {
    hide(0);
    fs::create_directories(apps / L"Delta");
    writeBytes(apps / L"Delta" / L"delta.exe", "");
    showHiddenFolder(under(L"Alpha"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Beta", "Delta", "Gamma"}));
    EXPECT_TRUE(hiddenPaths.empty());
}

// With nothing to scan (no folder, a gone folder, a folder outside the chosen
// one) the folder still leaves the hidden ones, and that is saved; the other
// hidden folder stays hidden.
TEST_F(ShowHiddenFolder, SavesAlsoWhenNothingIsScanned) {
    hide(2);
    const std::wstring outside = (folder.path() / L"elsewhere").native();
    struct Case {
        std::wstring shown, chosen, staying;
    };
    const Case cases[] = {
        {under(L"Gamma"), L"", under(L"Other")},                                 // no folder chosen
        {under(L"Gamma"), (folder.path() / L"gone").native(), under(L"Other")},  // chosen, since gone
        {outside, apps.native(), under(L"Gamma")},                               // a program added by hand
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wideToUtf8(c.shown) + " with " + wideToUtf8(c.chosen));
        hiddenPaths = {c.shown, c.staying};
        appFolder = c.chosen;
        fs::remove(SETTINGS_FILE);
        showHiddenFolder(c.shown);
        EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Beta"}));
        EXPECT_EQ(hiddenPaths, (std::set<std::wstring>{c.staying}));
        EXPECT_EQ(readBytes(SETTINGS_FILE), formatSettings());
    }
}

// Only an element of the set, exactly, is shown; anything else changes
// nothing and writes nothing.
TEST_F(ShowHiddenFolder, AFolderThatIsNotHiddenChangesNothing) {
    hide(0);
    fs::remove(SETTINGS_FILE);
    fs::create_directories(apps / L"Delta");
    writeBytes(apps / L"Delta" / L"delta.exe", "");
    for (const std::wstring& other : {under(L"alpha"), under(L"Alpha\\"), under(L"Beta"), std::wstring()}) {
        showHiddenFolder(other);
        EXPECT_EQ(names(), (std::vector<std::string>{"Beta", "Gamma"}));
        EXPECT_EQ(hiddenPaths, (std::set<std::wstring>{under(L"Alpha")}));
        EXPECT_FALSE(fs::exists(SETTINGS_FILE));
    }
}

}  // namespace
