// The one save path (catalog/saves.h) and settings.ini's own file rules, with
// the files in memory (support/memory_files.h): what is owed is written and
// what failed is told once and made again; a file that could not be read is
// never written over; a complete .new stands in for a missing file and is
// put in place before anything writes a .new again; drive.txt comes last.
#include "catalog/saves.h"

#include <gtest/gtest.h>

#include <string>

#include "catalog/drive_rebase.h"
#include "catalog/drive_record.h"
#include "catalog/list_changes.h"
#include "catalog/pins.h"
#include "catalog/program_extras.h"
#include "catalog/scan_folders.h"
#include "catalog/search_memory.h"
#include "catalog/settings.h"
#include "support/catalog_state.h"
#include "support/memory_files.h"

namespace {

const std::string SETTINGS =
    "[Settings]\r\nPath=E:\\Apps\r\nLangFile=english.lng\r\n\r\n[Apps]\r\n"
    "Tool=E:\\Apps\\Tool\\tool.exe|icons/Tool.png\r\nOther=E:\\Apps\\Other\\o.exe|icons/Other.png\r\n"
    "\r\n[Hidden]\r\n";

class Saves : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override {
        clearMemoryFiles();
        resetCatalogueState();
        parseDriveRecord("");
        setProgramDrive(0);
    }
    // A start with the files as memoryFiles() has them.
    static SettingsFileState start(wchar_t drive = 0, bool removable = false) {
        resetCatalogueState();
        parseDriveRecord("");
        const SettingsFileState state = loadSettings();
        setProgramDrive(drive, removable);
        loadSideFiles();
        return state;
    }
    static std::string file(const std::string& name) {
        const auto found = memoryFiles().find(name);
        return found == memoryFiles().end() ? "<none>" : found->second;
    }
};

}  // namespace

// Only what changed is written, each file once per change, none after.
TEST_F(Saves, WritesWhatIsOwedAndNothingElse) {
    memoryFiles()["settings.ini"] = SETTINGS;
    start();
    EXPECT_TRUE(saveChanges());
    EXPECT_EQ(writeCount("settings.ini"), 0u) << "a load owes nothing";
    ASSERT_TRUE(pinProgram(L"E:\\Apps\\Tool\\tool.exe"));
    EXPECT_TRUE(saveChanges());
    EXPECT_EQ(file("programs.txt"), "E:\\Apps\\Tool\\tool.exe\tpin=1\r\n");
    EXPECT_EQ(writeCount("settings.ini"), 0u);
    EXPECT_EQ(writeCount("searches.txt"), 0u);
    ASSERT_TRUE(rememberPick("to", L"E:\\Apps\\Tool\\tool.exe"));  // a pick, though the rows keep their version
    hiddenPaths.insert(L"E:\\Apps\\Gone");
    EXPECT_TRUE(saveChanges());
    EXPECT_EQ(file("searches.txt"), "to\tE:\\Apps\\Tool\\tool.exe\r\n");
    EXPECT_NE(file("settings.ini").find("[Hidden]\r\nPath=E:\\Apps\\Gone\r\n"), std::string::npos);
    EXPECT_EQ(writeCount("programs.txt"), 1u);
    EXPECT_TRUE(saveChanges());
    EXPECT_EQ(writeCount("settings.ini") + writeCount("searches.txt") + writeCount("programs.txt"), 3u);
}

// A save that fails is told once per file and run, with the system's
// reason, and is owed: the next call (the next change, the exit) makes it.
TEST_F(Saves, AFailedSaveIsToldOnceAndMadeAgain) {
    for (const char* name : {"settings.ini", "searches.txt", "programs.txt"}) {
        SCOPED_TRACE(name);
        clearMemoryFiles();
        start();
        refusedWrites().insert(name);
        appFolder = L"D:\\Apps";
        rememberPick("a", L"D:\\Apps\\A\\a.exe");
        pinProgram(L"D:\\Apps\\A\\a.exe");
        EXPECT_FALSE(saveChanges());
        StoredFile failed = StoredFile::Drive;
        unsigned long error = 0;
        ASSERT_TRUE(takeFailedSave(failed, error));
        EXPECT_STREQ(storedFileName(failed), name);
        EXPECT_EQ(error, 5u);
        EXPECT_FALSE(takeFailedSave(failed, error)) << "told once";
        EXPECT_EQ(file(name), "<none>");
        EXPECT_FALSE(saveChanges()) << "still refused";
        EXPECT_FALSE(takeFailedSave(failed, error)) << "once per run, however often it fails";
        refusedWrites().clear();
        EXPECT_TRUE(saveChanges()) << "owed without another change";
        EXPECT_NE(file(name), "<none>");
        EXPECT_FALSE(memoryFiles().count(std::string(name) + ".new"));
    }
}

// A side file that is there but cannot be read is never written over, and
// the user is told once that its changes live in memory only; the others
// are saved as usual.
TEST_F(Saves, AnUnreadableSideFileIsKeptAndTold) {
    memoryFiles()["programs.txt"] = "held by another program";
    unreadableFiles().insert("programs.txt");
    start();
    StoredFile unread = StoredFile::Settings;
    ASSERT_TRUE(takeUnreadFile(unread));
    EXPECT_EQ(unread, StoredFile::Records);
    EXPECT_FALSE(takeUnreadFile(unread));
    unreadableFiles().clear();
    pinProgram(L"C:\\a.exe");
    rememberPick("a", L"C:\\a.exe");
    EXPECT_TRUE(saveChanges()) << "nothing that can be written is owed";
    EXPECT_EQ(file("programs.txt"), "held by another program");
    EXPECT_EQ(writeCount("programs.txt"), 0u);
    EXPECT_EQ(file("searches.txt"), "a\tC:\\a.exe\r\n");
    StoredFile failed;
    unsigned long error;
    EXPECT_FALSE(takeFailedSave(failed, error)) << "told at start, not at each save";
}

// What a save cut short on a pulled stick leaves: a complete .new stands in
// for the missing file, and is renamed into place before anything writes a
// .new again, so that the only copy is never truncated; a torn one is left
// out (side files: it ends without its line end).
TEST_F(Saves, SideFilesRecoverFromACompleteNew) {
    struct Case {
        const char* name;
        const char* fresh;
        bool taken;
    } const cases[] = {
        {"programs.txt", "C:\\a.exe\tpin=1\r\nC:\\b.exe\targuments=-x\r\n", true},
        {"programs.txt", "C:\\a.exe\tpin=1\r\nC:\\b.exe\targum", false},
        {"searches.txt", "a\tC:\\a.exe\r\n", true},
        {"searches.txt", "a\tC:\\a.ex", false},
        {"drive.txt", "E:\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.fresh);
        clearMemoryFiles();
        const std::string fresh = std::string(c.name) + ".new";
        memoryFiles()[fresh] = c.fresh;
        start(L'E');
        const bool read = std::string(c.name) == "programs.txt"   ? programExtras.size() == 2
                          : std::string(c.name) == "searches.txt" ? searchMemories.size() == 1
                                                                  : recordedDrive() == L'E';
        EXPECT_EQ(read, c.taken);
        if (!c.taken) continue;
        // Refused: the rename into place fails, and the .new stays whole.
        refusedWrites().insert(c.name);
        pinProgram(L"C:\\c.exe");
        rememberPick("c", L"C:\\c.exe");
        EXPECT_FALSE(saveChanges());
        EXPECT_EQ(file(fresh), c.fresh);
        refusedWrites().clear();
        EXPECT_TRUE(saveChanges());
        EXPECT_FALSE(memoryFiles().count(fresh));
        if (std::string(c.name) == "drive.txt")
            EXPECT_EQ(file(c.name), c.fresh) << "in place, the same letter";
        else
            EXPECT_NE(file(c.name).find(std::string(c.fresh).substr(0, 10)), std::string::npos) << "kept";
    }
}

// A .new left beside a missing side file that is not whole is still the only
// copy of its lines: one with a damaged line among good ones is taken like the
// file itself (the line kept in the .bad), and a torn one is moved aside to
// name + ".new.bad", so that the next save's own .new never writes over it;
// when it cannot be moved, the side file is kept as it is and never written.
TEST_F(Saves, ASideNewThatIsNotWholeIsNeverWrittenOver) {
    const std::string damagedLine = "C:\\c.exe\tpin=0";
    const std::string withDamage = "C:\\a.exe\tpin=1\r\n" + damagedLine + "\r\nC:\\b.exe\targuments=-x\r\n";
    struct Case {
        const char* name;
        std::string fresh;
        bool movable;
    } const cases[] = {
        {"programs.txt", "C:\\a.exe\tpin=1\r\nC:\\b.exe\targum", true},
        {"programs.txt", "C:\\a.exe\tpin=1\r\nC:\\b.exe\targum", false},
        {"searches.txt", "a\tC:\\a.exe\r\nb\tC:\\b.ex", true},
        {"drive.txt", "E:\r\nF:\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.fresh);
        clearMemoryFiles();
        const std::string fresh = std::string(c.name) + ".new";
        memoryFiles()[fresh] = c.fresh;
        if (!c.movable) refusedWrites().insert(fresh + ".bad");
        start(L'E');
        pinProgram(L"C:\\d.exe");
        rememberPick("d", L"C:\\d.exe");
        saveChanges();
        saveChanges();
        if (c.movable) {
            EXPECT_EQ(file(fresh + ".bad"), c.fresh) << "moved aside";
        } else {
            EXPECT_EQ(file(fresh), c.fresh) << "left where it is";
            EXPECT_EQ(file(c.name), "<none>") << "never written while the .new is there";
            StoredFile unread;
            EXPECT_TRUE(takeUnreadFile(unread));
        }
    }

    clearMemoryFiles();
    memoryFiles()["programs.txt.new"] = withDamage;
    start(L'E');
    EXPECT_EQ(programExtras.size(), 2u) << "the good lines are read";
    EXPECT_NE(file("programs.txt.bad").find(damagedLine), std::string::npos);
    pinProgram(L"C:\\d.exe");
    EXPECT_TRUE(saveChanges());
    EXPECT_FALSE(memoryFiles().count("programs.txt.new"));
    for (const char* kept : {"C:\\a.exe\tpin=1", "C:\\b.exe\targuments=-x", "C:\\d.exe"})
        EXPECT_NE(file("programs.txt").find(kept), std::string::npos) << kept;
}
// drive.txt is written last, when the letter changed and every file it
// vouches for holds what memory holds; after a save that failed the files
// hold both letters' paths: the old letter stays recorded, or, on a
// removable drive, none (so that a start on either letter moves the other's).
TEST_F(Saves, TheDriveRecordComesLastAndOnlyForWholeSaves) {
    for (const bool removable : {false, true}) {
        SCOPED_TRACE(removable);
        clearMemoryFiles();
        memoryFiles()["settings.ini"] = SETTINGS;
        memoryFiles()["drive.txt"] = "E:\r\n";
        start(L'F', removable);
        appFolder = L"F:\\Apps";  // as the drive move leaves it
        pinProgram(L"F:\\Apps\\Tool\\tool.exe");
        refusedWrites().insert("programs.txt");
        EXPECT_FALSE(saveChanges());
        EXPECT_NE(file("settings.ini").find("Path=F:\\Apps"), std::string::npos);
        EXPECT_EQ(file("drive.txt"), removable ? "" : "E:\r\n");
        refusedWrites().clear();
        EXPECT_TRUE(saveChanges());
        EXPECT_EQ(file("drive.txt"), "F:\r\n");
        EXPECT_EQ(file("programs.txt"), "F:\\Apps\\Tool\\tool.exe\tpin=1\r\n");
    }
    // No change on this letter: nothing is written, drive.txt neither.
    clearMemoryFiles();
    memoryFiles()["drive.txt"] = "E:\r\n";
    start(L'F', true);
    EXPECT_TRUE(saveChanges());
    EXPECT_EQ(file("drive.txt"), "E:\r\n");
}

// The stick (E: at the last save) started as F:, the move saved, and the
// stick pulled between two files of that save: settings.ini holds F: paths,
// programs.txt still E: ones. Plugged in as E: again, the paths of either
// letter are found on E:, with their pins, whichever file the save reached.
TEST_F(Saves, AStickPulledBetweenTwoFilesOfAMoveStillMovesBack) {
    const auto startOn = [](wchar_t letter) {
        start(letter, true);
        const std::wstring folder = std::wstring(1, letter) + L":\\Launcher";
        const DriveFacts facts{recordedDrive(), true,
                               [letter](wchar_t d) { return d == letter ? DriveState::Ready : DriveState::Absent; }};
        moveStoresWithTheDrive(
            folder, [letter](const std::wstring& path) { return path[0] == letter; }, facts);
        syncEntryExtras();
    };
    for (const char* pulledAfter : {"settings.ini", "programs.txt"}) {
        SCOPED_TRACE(pulledAfter);
        clearMemoryFiles();
        memoryFiles()["settings.ini"] = SETTINGS;
        memoryFiles()["programs.txt"] = "E:\\Apps\\Tool\\tool.exe\tpin=1\r\n";
        memoryFiles()["drive.txt"] = "E:\r\n";
        startOn(L'F');
        ASSERT_EQ(appList[1].path, L"F:\\Apps\\Tool\\tool.exe");
        pullStickAfter(pulledAfter);
        EXPECT_FALSE(saveChanges());
        pullStickAfter("");
        startOn(L'E');
        ASSERT_EQ(appList.size(), 2u);
        EXPECT_EQ(appList[1].path, L"E:\\Apps\\Tool\\tool.exe");
        EXPECT_EQ(appList[1].pin, 1u) << "the pin is the entry's again";
    }
}
// The same with folders.txt the only file the move changes (the list's
// first folder on a fixed drive, a further one on the stick, no entries):
// pulled after folders.txt, the stick plugged in as E: again finds its
// folder on E:, not on the letter it had for a moment.
TEST_F(Saves, AStickPulledAfterFoldersTxtOfAMoveStillMovesBack) {
    const auto startOn = [](wchar_t letter) {
        start(letter, true);
        const std::wstring folder = std::wstring(1, letter) + L":\\Launcher";
        const DriveFacts facts{recordedDrive(), true,
                               [letter](wchar_t d) { return d == letter ? DriveState::Ready : DriveState::Absent; }};
        moveStoresWithTheDrive(
            folder, [letter](const std::wstring& path) { return path[0] == letter || path[0] == L'C'; }, facts);
    };
    memoryFiles()["settings.ini"] = "[Settings]\r\nPath=C:\\Apps\r\n\r\n[Apps]\r\n\r\n[Hidden]\r\n";
    memoryFiles()["folders.txt"] = "E:\\More\r\n";
    memoryFiles()["drive.txt"] = "E:\r\n";
    startOn(L'F');
    ASSERT_EQ(moreFolders, std::vector<std::wstring>{L"F:\\More"});
    pullStickAfter("folders.txt");
    EXPECT_FALSE(saveChanges());
    pullStickAfter("");
    startOn(L'E');
    EXPECT_EQ(appFolder, L"C:\\Apps");
    EXPECT_EQ(moreFolders, std::vector<std::wstring>{L"E:\\More"});
}

// The first folder taken out while settings.ini cannot be written: the next
// folder was to move into its Path= line and out of folders.txt. Written
// alone, folders.txt would drop it while settings.ini still names the old
// first one, and the next start would have lost a folder the user kept.
TEST_F(Saves, TheNextFolderSurvivesAFailedSaveOfSettingsIni) {
    memoryFiles()["settings.ini"] = SETTINGS;
    memoryFiles()["folders.txt"] = "E:\\More\r\nE:\\Games\r\n";
    start();
    ASSERT_EQ(scanFolders().size(), 3u);
    refusedWrites().insert("settings.ini");
    ASSERT_TRUE(removeScanFolder(L"E:\\Apps"));
    EXPECT_FALSE(saveChanges());
    start();
    EXPECT_TRUE(isScanFolder(L"E:\\More")) << "folders.txt: " << file("folders.txt");
    EXPECT_TRUE(isScanFolder(L"E:\\Games"));
    refusedWrites().clear();
    ASSERT_TRUE(removeScanFolder(L"E:\\Apps"));
    EXPECT_TRUE(saveChanges());
    start();
    EXPECT_EQ(scanFolders(), (std::vector<std::wstring>{L"E:\\More", L"E:\\Games"}));
}

// settings.ini.new in place of a missing settings.ini: renamed into place
// before the save writes (its .new would truncate the only copy), and the
// .bak a save that loses lines needs is taken from it.
TEST_F(Saves, ARecoveredSettingsNewIsPutInPlaceFirst) {
    memoryFiles()["settings.ini.new"] = SETTINGS;
    ASSERT_EQ(start(), SettingsFileState::Read);
    EXPECT_TRUE(settingsRecoveredFromNew());
    ASSERT_EQ(appList.size(), 2u);
    refusedWrites().insert("settings.ini");
    removeEntry(0);  // an update of the folder: lines are lost that no command removed
    EXPECT_FALSE(saveChanges());
    EXPECT_EQ(file("settings.ini.new"), SETTINGS) << "the only copy, untouched";
    refusedWrites().clear();
    EXPECT_TRUE(saveChanges());
    EXPECT_EQ(file("settings.ini.bak"), SETTINGS);
    EXPECT_EQ(file("settings.ini").find("Other="), std::string::npos);
    EXPECT_NE(file("settings.ini").find("Tool="), std::string::npos);
    EXPECT_FALSE(memoryFiles().count("settings.ini.new"));
}

// A save that would lose lines while settings.ini cannot be read (a sync
// tool holds it) has no .bak to make: it is refused and owed, and made
// with its .bak once the file can be read.
TEST_F(Saves, ALossWithoutItsBackupIsRefusedAndOwed) {
    memoryFiles()["settings.ini"] = SETTINGS;
    start();
    unreadableFiles().insert("settings.ini");
    removeEntry(1);
    EXPECT_FALSE(saveChanges());
    StoredFile failed = StoredFile::Drive;
    unsigned long error = 0;
    ASSERT_TRUE(takeFailedSave(failed, error));
    EXPECT_EQ(failed, StoredFile::Settings);
    EXPECT_EQ(file("settings.ini"), SETTINGS);
    EXPECT_FALSE(memoryFiles().count("settings.ini.bak"));
    unreadableFiles().clear();
    EXPECT_TRUE(saveChanges());
    EXPECT_EQ(file("settings.ini.bak"), SETTINGS);
    EXPECT_NE(file("settings.ini"), SETTINGS);
}

// A torn settings.ini.new (no settings.ini beside it) that holds entries is
// moved aside, never overwritten; one torn before [Apps] is only ignored.
TEST_F(Saves, ATornSettingsNewWithEntriesIsMovedAside) {
    const std::string tornInHidden = SETTINGS.substr(0, SETTINGS.size() - 3);  // "[Hidd"
    ASSERT_EQ(tornInHidden.find("[Hidden]"), std::string::npos);
    memoryFiles()["settings.ini.new"] = tornInHidden;
    EXPECT_EQ(start(), SettingsFileState::Absent);
    EXPECT_EQ(file("settings.ini.new.bad"), tornInHidden);
    appFolder = L"D:\\Chosen";
    EXPECT_TRUE(saveChanges());
    EXPECT_EQ(file("settings.ini.new.bad"), tornInHidden);

    clearMemoryFiles();
    memoryFiles()["settings.ini.new"] = "[Settings]\r\nPath=D:\\Ap";
    EXPECT_EQ(start(), SettingsFileState::Absent);
    EXPECT_FALSE(memoryFiles().count("settings.ini.new.bad"));
}
