#include "catalog/drive_rebase.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalog/list_changes.h"
#include "catalog/program_extras.h"
#include "catalog/search_memory.h"
#include "catalog/settings.h"
#include "common/fold.h"
#include "common/long_path.h"
#include "common/text.h"
#include "support/catalog_state.h"

namespace {

// A file system of a few paths, case-blind as Windows is and taking the
// extended-length form too, that notes every path it was asked about.
struct FakeDisk {
    std::set<std::wstring> present;
    std::vector<std::wstring> asked;

    explicit FakeDisk(std::initializer_list<const wchar_t*> paths) {
        for (const wchar_t* path : paths) present.insert(foldPath(path));
    }
    PathExists exists() {
        return [this](const std::wstring& path) {
            asked.push_back(path);
            return present.count(foldPath(withoutExtendedPrefix(path))) != 0;
        };
    }
};

// Every letter may move (no record, a removable program drive, every other
// letter absent): what is left to decide is the path rules.
const DriveFacts ANY_LETTER{0, true, [](wchar_t) { return DriveState::Absent; }};

// The stick was E: when the settings were saved and is F: now; C: is the
// computer's own drive.
const wchar_t* const STICK_PROGRAM = L"F:\\Launcher";

FakeDisk stickDisk() {
    return FakeDisk{
        L"F:\\Apps",
        L"F:\\Apps\\Alpha\\alpha.exe",
        L"F:\\Apps\\Gamma",
        L"F:\\Tools\\both.exe",
        L"C:\\Tools\\both.exe",  // the same path on both drives
        L"C:\\Windows\\notepad.exe",
        L"\\\\server\\share\\Apps\\Alpha\\alpha.exe",
    };
}

TEST(PathOnProgramDrive, MovesOnlyAMissingPathWithACounterpart) {
    struct Case {
        const wchar_t* stored;
        const wchar_t* programFolder;
        const wchar_t* expected;
        size_t asks;  // how often the file system is asked
    } const cases[] = {
        // A path of the stick's old letter moves, keeping everything but the letter.
        {L"E:\\Apps\\Alpha\\alpha.exe", STICK_PROGRAM, L"F:\\Apps\\Alpha\\alpha.exe", 2},
        {L"e:\\apps\\alpha\\ALPHA.exe", STICK_PROGRAM, L"F:\\apps\\alpha\\ALPHA.exe", 2},
        {L"E:/Apps/Alpha/alpha.exe", STICK_PROGRAM, L"F:/Apps/Alpha/alpha.exe", 2},
        {L"\\\\?\\E:\\Apps\\Alpha\\alpha.exe", STICK_PROGRAM, L"\\\\?\\F:\\Apps\\Alpha\\alpha.exe", 2},
        {L"E:\\Apps", STICK_PROGRAM, L"F:\\Apps", 2},
        {L"E:\\Apps\\Gamma", STICK_PROGRAM, L"F:\\Apps\\Gamma", 2},
        {L"E:\\Apps\\Alpha\\alpha.exe", L"f:\\Launcher", L"F:\\Apps\\Alpha\\alpha.exe", 2},
        {L"E:\\Apps\\Alpha\\alpha.exe", L"\\\\?\\F:\\Launcher", L"F:\\Apps\\Alpha\\alpha.exe", 2},
        {L"E:\\Apps\\Alpha\\alpha.exe", L"F:\\", L"F:\\Apps\\Alpha\\alpha.exe", 2},
        // What exists where it is stays, even where the stick has it too.
        {L"C:\\Windows\\notepad.exe", STICK_PROGRAM, L"C:\\Windows\\notepad.exe", 1},
        {L"C:\\Tools\\both.exe", STICK_PROGRAM, L"C:\\Tools\\both.exe", 1},
        // Nothing on the stick either: kept as stored, never dropped.
        {L"E:\\Old\\gone.exe", STICK_PROGRAM, L"E:\\Old\\gone.exe", 2},
        // On the program's own drive already: not even looked at.
        {L"F:\\Apps\\Missing\\m.exe", STICK_PROGRAM, L"F:\\Apps\\Missing\\m.exe", 0},
        {L"f:\\Apps\\Missing\\m.exe", STICK_PROGRAM, L"f:\\Apps\\Missing\\m.exe", 0},
        // No drive letter to change: shares, device paths, relative and
        // drive-relative paths, nothing at all.
        {L"\\\\server\\share\\Apps\\Alpha\\alpha.exe", STICK_PROGRAM, L"\\\\server\\share\\Apps\\Alpha\\alpha.exe", 0},
        {L"\\\\?\\UNC\\server\\share\\x.exe", STICK_PROGRAM, L"\\\\?\\UNC\\server\\share\\x.exe", 0},
        {L"\\\\.\\E:\\Apps\\Alpha\\alpha.exe", STICK_PROGRAM, L"\\\\.\\E:\\Apps\\Alpha\\alpha.exe", 0},
        {L"\\\\?\\E:/Apps/Alpha/alpha.exe", STICK_PROGRAM, L"\\\\?\\E:/Apps/Alpha/alpha.exe", 0},
        {L"E:Apps\\Alpha\\alpha.exe", STICK_PROGRAM, L"E:Apps\\Alpha\\alpha.exe", 0},
        {L"Apps\\Alpha\\alpha.exe", STICK_PROGRAM, L"Apps\\Alpha\\alpha.exe", 0},
        {L"E:", STICK_PROGRAM, L"E:", 0},
        {L"", STICK_PROGRAM, L"", 0},
        // A program folder on a share has no drive to move anything onto.
        {L"E:\\Apps\\Alpha\\alpha.exe", L"\\\\server\\share\\Launcher", L"E:\\Apps\\Alpha\\alpha.exe", 0},
        {L"E:\\Apps\\Alpha\\alpha.exe", L"\\\\?\\UNC\\server\\share\\Launcher", L"E:\\Apps\\Alpha\\alpha.exe", 0},
        {L"E:\\Apps\\Alpha\\alpha.exe", L"", L"E:\\Apps\\Alpha\\alpha.exe", 0},
    };
    for (const Case& c : cases) {
        FakeDisk disk = stickDisk();
        EXPECT_EQ(pathOnProgramDrive(c.stored, c.programFolder, disk.exists(), ANY_LETTER), c.expected)
            << testing::PrintToString(std::wstring(c.stored)) << " from "
            << testing::PrintToString(std::wstring(c.programFolder));
        EXPECT_EQ(disk.asked.size(), c.asks) << testing::PrintToString(std::wstring(c.stored));
    }
}

class MoveCatalogue : public testing::Test {
protected:
    void SetUp() override {
        resetCatalogueState();
        parseSearchMemory("");
    }
    void TearDown() override {
        resetCatalogueState();
        parseSearchMemory("");
    }
};

std::vector<std::string> listed() {
    std::vector<std::string> result;
    for (const AppEntry& entry : appList) result.push_back(entry.name + "=" + wideToUtf8(entry.path));
    return result;
}

// As saved on E:: the folder, scanned entries, a program from C:, one that is
// gone everywhere, and entries that meet on one path once moved.
TEST_F(MoveCatalogue, FollowsTheStickAndKeepsTheFirstOfTwoThatMeet) {
    parseSettings(
        "[Settings]\r\nPath=E:\\Apps\r\nLangFile=english.lng\r\n\r\n[Apps]\r\n"
        "Alpha=E:\\Apps\\Alpha\\alpha.exe|icons/Alpha.png\r\n"
        "Alpha again=F:\\Apps\\Alpha\\alpha.exe|icons/Alpha again.png\r\n"  // meets Alpha: goes
        "Both=F:\\Tools\\both.exe|icons/Both.png\r\n"
        "Both old=E:\\Tools\\both.exe|icons/Both old.png\r\n"  // meets Both, which comes first: goes
        "Gone=E:\\Old\\gone.exe|icons/Gone.png\r\n"
        "Notepad=C:\\Windows\\notepad.exe|icons/Notepad.png\r\n"
        "\r\n[Hidden]\r\nPath=E:\\Apps\\Gamma\r\nPath=F:\\Apps\\Gamma\r\nPath=E:\\Apps\\Beta\r\n");
    FakeDisk disk = stickDisk();
    disk.present.insert(foldPath(L"F:\\Tools"));
    ASSERT_TRUE(moveCatalogueToProgramDrive(STICK_PROGRAM, disk.exists(), ANY_LETTER));

    EXPECT_EQ(appFolder, L"F:\\Apps");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Alpha=F:\\Apps\\Alpha\\alpha.exe", "Both=F:\\Tools\\both.exe",
                                                  "Gone=E:\\Old\\gone.exe", "Notepad=C:\\Windows\\notepad.exe"}));
    EXPECT_EQ(appList[0].iconPath, "icons/Alpha.png");
    EXPECT_TRUE(containsPath(L"F:\\Apps\\Alpha\\alpha.exe"));
    EXPECT_FALSE(containsPath(L"E:\\Apps\\Alpha\\alpha.exe"));
    EXPECT_FALSE(containsPath(L"E:\\Tools\\both.exe"));
    // Gamma on either letter is one hidden folder now; Beta has no counterpart.
    EXPECT_EQ(hiddenPaths, (std::set<std::wstring>{L"E:\\Apps\\Beta", L"F:\\Apps\\Gamma"}));

    // The next save writes the paths in use, and a second start finds
    // nothing left to move.
    EXPECT_NE(formatSettings().find("Path=F:\\Apps\r\n"), std::string::npos);
    EXPECT_EQ(formatSettings().find("Alpha again"), std::string::npos);
    const uint64_t version = catalogueVersion();
    FakeDisk again = stickDisk();
    EXPECT_FALSE(moveCatalogueToProgramDrive(STICK_PROGRAM, again.exists(), ANY_LETTER));
    EXPECT_EQ(catalogueVersion(), version);
}

// Back on E: (the stick moved back): the same rule brings everything home,
// and what is flagged on an entry travels with it.
TEST_F(MoveCatalogue, MovesBackAndKeepsEachEntrysState) {
    AppEntry alpha = makeEntry("Alpha", L"F:\\Apps\\Alpha\\alpha.exe");
    alpha.iconMissing = true;
    appendEntry(alpha);
    appendEntry(makeEntry("Beta", L"F:\\Apps\\Beta\\beta.exe"));
    appFolder = L"F:\\Apps";
    ASSERT_TRUE(rememberPick("be", L"F:\\Apps\\Beta\\beta.exe"));
    FakeDisk disk{L"E:\\Apps", L"E:\\Apps\\Alpha\\alpha.exe", L"E:\\Apps\\Beta\\beta.exe"};
    ASSERT_TRUE(moveStoresWithTheDrive(L"E:\\Launcher", disk.exists(), ANY_LETTER));
    ASSERT_NE(rememberedPath("be"), nullptr);  // the pick went along
    EXPECT_EQ(*rememberedPath("be"), L"E:\\Apps\\Beta\\beta.exe");
    EXPECT_EQ(appFolder, L"E:\\Apps");
    EXPECT_EQ(listed(),
              (std::vector<std::string>{"Alpha=E:\\Apps\\Alpha\\alpha.exe", "Beta=E:\\Apps\\Beta\\beta.exe"}));
    EXPECT_TRUE(appList[0].iconMissing);
    EXPECT_FALSE(appList[1].iconMissing);
}

// The records and picks follow the rule on their own paths, listed or not
// (a programs.txt a failed save left on the old letter); where two entries
// meet, the records keep the record of the entry the list keeps, and each
// path is looked at once.
TEST_F(MoveCatalogue, RecordsAndPicksFollowOnTheirOwnPaths) {
    parseSettings(
        "[Settings]\r\nPath=E:\\Apps\r\nLangFile=english.lng\r\n\r\n[Apps]\r\n"
        "Alpha=E:\\Apps\\Alpha\\alpha.exe|icons/Alpha.png\r\n"
        "Alpha again=F:\\Apps\\Alpha\\alpha.exe|icons/Alpha again.png\r\n"
        "Both=F:\\Tools\\both.exe|icons/Both.png\r\n"
        "Both old=E:\\Tools\\both.exe|icons/Both old.png\r\n"
        "\r\n[Hidden]\r\n");
    parseProgramExtras(
        "F:\\Apps\\Alpha\\alpha.exe\targuments=again\r\n"  // the entry that goes: its record goes
        "E:\\Apps\\Alpha\\alpha.exe\tpin=1\targuments=first\r\n"
        "E:\\Tools\\both.exe\tpin=2\r\n"
        "F:\\Tools\\both.exe\tkeywords=kept\r\n"
        "E:\\Apps\\Gamma\\gamma.exe\tpin=3\r\n"    // no entry: moves on its own
        "E:\\Old\\gone.exe\tkeywords=stays\r\n");  // nothing on F: stays
    ASSERT_TRUE(rememberPick("g", L"E:\\Apps\\Gamma\\gamma.exe"));
    ASSERT_TRUE(rememberPick("o", L"E:\\Old\\gone.exe"));
    FakeDisk disk = stickDisk();
    disk.present.insert(foldPath(L"F:\\Apps\\Gamma\\gamma.exe"));
    ASSERT_TRUE(moveStoresWithTheDrive(STICK_PROGRAM, disk.exists(), ANY_LETTER));

    EXPECT_EQ(formatProgramExtras(),
              "F:\\Apps\\Alpha\\alpha.exe\targuments=first\tpin=1\r\n"
              "F:\\Tools\\both.exe\tkeywords=kept\r\n"
              "F:\\Apps\\Gamma\\gamma.exe\tpin=3\r\n"
              "E:\\Old\\gone.exe\tkeywords=stays\r\n");
    EXPECT_EQ(*rememberedPath("g"), L"F:\\Apps\\Gamma\\gamma.exe");
    EXPECT_EQ(*rememberedPath("o"), L"E:\\Old\\gone.exe");
    std::set<std::wstring> asked(disk.asked.begin(), disk.asked.end());
    EXPECT_EQ(asked.size(), disk.asked.size()) << "a path looked at twice";
    parseProgramExtras("");
}

// Nothing to move: the list is not rebuilt and nothing reports a change.
TEST_F(MoveCatalogue, LeavesAListThatIsInPlace) {
    appendEntry(makeEntry("Alpha", L"F:\\Apps\\Alpha\\alpha.exe"));
    appendEntry(makeEntry("Notepad", L"C:\\Windows\\notepad.exe"));
    appFolder = L"F:\\Apps";
    hiddenPaths = {L"F:\\Apps\\Gamma"};
    const uint64_t version = catalogueVersion();
    FakeDisk disk = stickDisk();
    EXPECT_FALSE(moveCatalogueToProgramDrive(STICK_PROGRAM, disk.exists(), ANY_LETTER));
    EXPECT_EQ(catalogueVersion(), version);
    EXPECT_EQ(appFolder, L"F:\\Apps");
    EXPECT_EQ(disk.asked, (std::vector<std::wstring>{L"C:\\Windows\\notepad.exe"}));
}

// Which letters may move at all: only the one the launcher ran from at the
// last save, when it runs from another now; without that record, only an
// absent or not-ready letter, and only onto a removable drive.
TEST(MayMoveFromDrive, OnlyTheDriveTheLauncherTravelledFrom) {
    const auto states = [](wchar_t letter) {
        if (letter == L'Q') return DriveState::Absent;
        if (letter == L'D') return DriveState::NotReady;  // an empty card reader
        return DriveState::Ready;
    };
    struct Case {
        const char* label;
        wchar_t from, programDrive, recorded;
        bool removable;
        bool mayMove;
    } const cases[] = {
        {"recorded E:, now F:: E: moves", L'E', L'F', L'E', false, true},
        {"any case", L'e', L'f', L'E', false, true},
        {"recorded E:, now F:: another letter stays, absent as it may be", L'Q', L'F', L'E', true, false},
        {"recorded F:, still F:: nothing moves", L'E', L'F', L'F', true, false},
        {"the program's own letter never", L'F', L'F', L'E', true, false},
        {"no record, removable, absent letter", L'Q', L'F', 0, true, true},
        {"no record, removable, not-ready letter", L'D', L'F', 0, true, true},
        {"no record, removable, a letter that is there", L'C', L'F', 0, true, false},
        {"no record, fixed drive, absent letter", L'Q', L'C', 0, false, false},
        {"no record, fixed drive, not-ready letter", L'D', L'C', 0, false, false},
    };
    for (const Case& c : cases) {
        const DriveFacts facts{c.recorded, c.removable, states};
        EXPECT_EQ(mayMoveFromDrive(c.from, c.programDrive, facts), c.mayMove) << c.label;
    }
    EXPECT_FALSE(mayMoveFromDrive(L'Q', L'F', DriveFacts{0, true, nullptr})) << "nothing known of the letters";
}

// A launcher on C:\Tools, its chosen folder Q:\Apps on a disk that is not
// plugged in, and a C:\Apps that happens to exist: nothing moves. The same
// list carried on a stick that was E: and is F: now moves only E:'s paths.
TEST_F(MoveCatalogue, AnUnpluggedDiskIsNotTakenForTheLaunchersDrive) {
    const std::string settings =
        "[Settings]\r\nPath=Q:\\Apps\r\n\r\n[Apps]\r\n"
        "Alpha=Q:\\Apps\\Alpha\\alpha.exe|icons/Alpha.png\r\n"
        "Beta=E:\\Apps\\Beta\\beta.exe|icons/Beta.png\r\n"
        "\r\n[Hidden]\r\nPath=Q:\\Apps\\Gamma\r\n";
    FakeDisk disk{L"C:\\Apps", L"C:\\Apps\\Alpha\\alpha.exe", L"C:\\Apps\\Beta\\beta.exe", L"C:\\Apps\\Gamma"};
    const auto absent = [](wchar_t letter) { return letter == L'C' ? DriveState::Ready : DriveState::Absent; };
    struct Case {
        const char* label;
        const wchar_t* programFolder;
        wchar_t recorded;
        bool removable;
        std::wstring folder;
        std::vector<std::string> entries;
    } const cases[] = {
        {"fixed drive, no record",
         L"C:\\Tools",
         0,
         false,
         L"Q:\\Apps",
         {"Alpha=Q:\\Apps\\Alpha\\alpha.exe", "Beta=E:\\Apps\\Beta\\beta.exe"}},
        {"fixed drive, saved from C: before",
         L"C:\\Tools",
         L'C',
         false,
         L"Q:\\Apps",
         {"Alpha=Q:\\Apps\\Alpha\\alpha.exe", "Beta=E:\\Apps\\Beta\\beta.exe"}},
        {"a stick, saved from E:",
         L"C:\\Tools",
         L'E',
         true,
         L"Q:\\Apps",
         {"Alpha=Q:\\Apps\\Alpha\\alpha.exe", "Beta=C:\\Apps\\Beta\\beta.exe"}},
        {"a stick, no record",
         L"C:\\Tools",
         0,
         true,
         L"C:\\Apps",
         {"Alpha=C:\\Apps\\Alpha\\alpha.exe", "Beta=C:\\Apps\\Beta\\beta.exe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        resetCatalogueState();
        parseSettings(settings);
        moveCatalogueToProgramDrive(c.programFolder, disk.exists(), DriveFacts{c.recorded, c.removable, absent});
        EXPECT_EQ(appFolder, c.folder);
        EXPECT_EQ(listed(), c.entries);
        EXPECT_EQ(hiddenPaths.count(c.folder + L"\\Gamma"), 1u);
    }
}

// Each letter's state is asked once for a whole list, and only when no
// record decides.
TEST_F(MoveCatalogue, AsksEachLettersStateOnce) {
    for (int i = 0; i < 50; ++i) appendEntry(makeEntry("e" + std::to_string(i), L"Q:\\Apps\\" + std::to_wstring(i)));
    appendEntry(makeEntry("d", L"D:\\x.exe"));
    std::wstring asked;
    DriveFacts facts{0, true, [&asked](wchar_t letter) {
                         asked += letter;
                         return DriveState::Absent;
                     }};
    FakeDisk disk{};
    moveCatalogueToProgramDrive(STICK_PROGRAM, disk.exists(), facts);
    EXPECT_EQ(asked, L"QD");  // in list order
    asked.clear();
    facts.recorded = L'E';
    moveCatalogueToProgramDrive(STICK_PROGRAM, disk.exists(), facts);
    EXPECT_EQ(asked, L"");
    EXPECT_EQ(disk.asked.size(), 102u);  // both paths of each entry, in the first pass only
}

}  // namespace
