// Rename itself (ui/rename_box.h): the entry keeps its program, takes the
// name, its cached icon follows it, and the settings are saved at once; a
// refused name changes nothing.
#include "ui/rename_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalog/catalog.h"
#include "catalog/settings.h"
#include "common/text.h"
#include "support/catalog_state.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Alpha (the icon probe program) and Tool, each with its cached icon, and
// the settings saved with them.
struct RenameFixture {
    TempFolder folder;
    std::wstring probe = (testProgramFolder() / L"icon_probe.exe").native();
    RenameFixture() {
        resetCatalogueState();
        fs::create_directory("icons");
        appendEntry(makeEntry("Alpha", probe));
        appendEntry(makeEntry("Tool", L"C:\\Tools\\tool.exe"));
        sortCatalogue();
        writeBytes("icons/Alpha.png", "alpha icon");
        writeBytes("icons/Tool.png", "tool icon");
        saveSettings();
    }
    ~RenameFixture() { resetCatalogueState(); }
};

size_t indexOf(const std::string& name) {
    for (size_t i = 0; i < appList.size(); ++i)
        if (appList[i].name == name) return i;
    return appList.size();
}

}  // namespace

TEST(RenameEntry, TheIconFileMovesWithTheName) {
    RenameFixture fixture;
    const std::wstring path = appList[indexOf("Alpha")].path;
    ASSERT_EQ(renameEntry(indexOf("Alpha"), "Zed Editor"), NameProblem::None);
    const size_t renamed = indexOf("Zed Editor");
    ASSERT_LT(renamed, appList.size());
    EXPECT_EQ(renamed, 1u) << "sorted after the rename";
    EXPECT_EQ(appList[renamed].path, path);
    EXPECT_EQ(appList[renamed].iconPath, "icons/Zed Editor.png");
    EXPECT_EQ(readBytes(fixture.folder.path() / "icons" / "Zed Editor.png"), "alpha icon");
    EXPECT_FALSE(fs::exists(fixture.folder.path() / "icons" / "Alpha.png"));
    const std::string saved = readBytes(fixture.folder.path() / SETTINGS_FILE);
    EXPECT_NE(saved.find("Zed Editor=" + wideToUtf8(path) + "|icons/Zed Editor.png\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Alpha="), std::string::npos) << saved;

    // A change of case alone is a rename too.
    ASSERT_EQ(renameEntry(renamed, "ZED EDITOR"), NameProblem::None);
    EXPECT_EQ(appList[indexOf("ZED EDITOR")].iconPath, "icons/ZED EDITOR.png");
    EXPECT_EQ(readBytes(fixture.folder.path() / "icons" / "ZED EDITOR.png"), "alpha icon");
}

// An icon file another entry draws too (two entries once had one name)
// stays; the renamed entry's icon is taken again from its program.
TEST(RenameEntry, ASharedIconFileStaysAndTheIconIsTakenAgain) {
    RenameFixture fixture;
    AppEntry twin = makeEntry("Twin", fixture.probe);
    twin.iconPath = "icons/tool.png";  // the same file as Tool's, in another case
    appendEntry(twin);
    sortCatalogue();
    ASSERT_EQ(renameEntry(indexOf("Twin"), "Probe"), NameProblem::None);
    EXPECT_EQ(readBytes(fixture.folder.path() / "icons" / "Tool.png"), "tool icon");
    const std::string fresh = readBytes(fixture.folder.path() / "icons" / "Probe.png");
    EXPECT_EQ(fresh.substr(0, 8), "\x89PNG\r\n\x1a\n") << "not taken from the program";
}

TEST(RenameEntry, RefusedNamesChangeNothing) {
    RenameFixture fixture;
    appendEntry(
        makeEntry("\xC3\x87"
                  "ay",
                  L"C:\\Tools\\cay.exe"));  // Çay
    sortCatalogue();
    saveSettings();
    const std::string settings = readBytes(fixture.folder.path() / SETTINGS_FILE);
    struct Case {
        const char* name;
        NameProblem problem;
    } const cases[] = {
        {"", NameProblem::Empty},
        {"a:b", NameProblem::BadCharacter},
        {"Alpha ", NameProblem::TrailingDotOrSpace},
        {"LPT1", NameProblem::ReservedName},
        {"TOOL", NameProblem::Taken},
        {"\xC3\xA7"
         "AY",
         NameProblem::Taken},  // çAY: one file name with Çay's icon
    };
    for (const Case& c : cases) {
        EXPECT_EQ(renameEntry(indexOf("Alpha"), c.name), c.problem) << c.name;
        EXPECT_LT(indexOf("Alpha"), appList.size()) << c.name;
        EXPECT_EQ(readBytes(fixture.folder.path() / SETTINGS_FILE), settings) << c.name;
        EXPECT_EQ(readBytes(fixture.folder.path() / "icons" / "Alpha.png"), "alpha icon") << c.name;
    }
}
