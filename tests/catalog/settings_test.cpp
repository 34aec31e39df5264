#include "catalog/settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalog/drive_record.h"
#include "catalog/saves.h"
#include "catalog/hotkey.h"
#include "common/file_io.h"
#include "common/fs_path.h"
#include "common/text.h"
#include "support/catalog_state.h"
#include "support/encodings.h"
#include "support/listed_entries.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// What a save writes from the reset state. Empty sections keep their headers and an empty folder
// keeps its Path= line, so the layout is the same however little is stored.
const char* const DEFAULT_FILE = "[Settings]\r\nPath=\r\nLangFile=turkish.lng\r\n\r\n[Apps]\r\n\r\n[Hidden]\r\n";

// Exactly the layout a save produces, so it serves both as input and as expected output. Path=
// occurs under [Settings] and under [Hidden] with different values, which shows that the section
// decides what a key means.
const char* const EXAMPLE_FILE =
    "[Settings]\r\n"
    "Path=D:\\Apps\r\n"
    "LangFile=english.lng\r\n"
    "\r\n"
    "[Apps]\r\n"
    "Tool=D:\\Apps\\Tool\\tool.exe|icons/Tool.png\r\n"
    "\r\n"
    "[Hidden]\r\n"
    "Path=D:\\Apps\\Old\r\n";

using Loaded = ListedEntry;

// The state lives in globals such as appList, hiddenPaths, appFolder and langFile, not in the
// fixture, so it would leak from one test into the next without the two resets.
class Settings : public testing::Test {
protected:
    void SetUp() override {
        resetCatalogueState();
        unsigned long earlier = 0;
        takeFailedSave(earlier);  // each test sees only its own failed saves
    }
    void TearDown() override { resetCatalogueState(); }

    // Replaces the file and reads it, without resetting the state first. Tests rely on that to see
    // which old values a load clears and which it keeps; a test that wants a clean start must
    // reset by itself.
    void load(const std::string& bytes) {
        writeBytes(SETTINGS_FILE, bytes);
        loadSettings();
    }
    // Returns the raw bytes, so comparisons also cover line ends, encoding and the order of lines.
    static std::string saved() { return readBytes(SETTINGS_FILE); }

    // As a member it is constructed before SetUp and destroyed after TearDown, so both resets run
    // while the folder exists.
    TempFolder folder;
};

// Without a file nothing is replaced: the state stays as it is, and the
// language of langFile is loaded.
TEST_F(Settings, NoFileLeavesTheStateAndLoadsItsLanguage) {
    // The letter c is written as \x63 because a hex escape takes in all hex digits that follow:
    // "\xB1c" would be read as the single escape B1C. Both language files exist, so the title
    // tells which of them was loaded.
    writeBytes("turkish.lng", "TITLE=Ba\xC5\x9Flat\xC4\xB1\x63\xC4\xB1\r\n");
    writeBytes("english.lng", "TITLE=Launcher\r\n");
    struct Start {
        const char* label;
        bool filled;
        const char* title;
    };
    for (const Start& start : {Start{"as the program starts", false, "Ba\xC5\x9Flat\xC4\xB1\x63\xC4\xB1"},
                               Start{"with a list, a folder and English", true, "Launcher"}}) {
        SCOPED_TRACE(start.label);
        resetCatalogueState();
        std::vector<Loaded> listed;
        std::set<std::wstring> hidden;
        if (start.filled) {
            appendEntry(makeEntry("Kept", L"C:\\Apps\\Kept\\kept.exe"));
            appendEntry(makeEntry("Alpha", L"C:\\a.exe"));  // not sorted: loading does not touch the list
            // Copied before the load, in the order Kept, Alpha. A load that sorted or replaced the
            // list would no longer match it.
            listed = listedEntries();
            hidden = {L"C:\\Apps\\Old"};
            hiddenPaths = hidden;
            appFolder = L"C:\\Apps";
            langFile = "english.lng";
        }
        const std::string lang = langFile;
        const std::wstring chosen = appFolder;

        loadSettings();
        EXPECT_EQ(listedEntries(), listed);
        EXPECT_EQ(hiddenPaths, hidden);
        EXPECT_EQ(appFolder, chosen);
        EXPECT_EQ(langFile, lang);
        EXPECT_STREQ(tr("TITLE"), start.title);
        EXPECT_FALSE(fs::exists(SETTINGS_FILE));  // loading never writes
    }
}

TEST_F(Settings, EmptyFileClearsListsAndLoadsCurrentLanguage) {
    appendEntry(makeEntry("old", L"C:\\old.exe"));
    hiddenPaths.insert(L"C:\\Hidden");
    appFolder = L"C:\\Apps";
    langFile = "english.lng";
    writeBytes("english.lng", "TITLE=Launcher\r\n");
    load("");
    EXPECT_TRUE(appList.empty());
    EXPECT_TRUE(hiddenPaths.empty());
    EXPECT_EQ(appFolder, L"C:\\Apps");  // no line set it
    EXPECT_STREQ(tr("TITLE"), "Launcher");
}

// The sum is 12 for [Settings], 7 for Path=, 22 for LangFile=turkish.lng, 2 for the blank line, 8
// for [Apps], 2 for the next blank line and 10 for [Hidden], each with its CR LF: 63.
TEST_F(Settings, DefaultStateWritesSixtyThreeBytes) {
    saveSettings();
    EXPECT_EQ(saved(), DEFAULT_FILE);
    EXPECT_EQ(saved().size(), 63u);
}

// A Path= line with nothing after it sets the folder to empty, while a file without that line
// leaves the folder alone. The [Hidden] section here has no lines, so no empty path gets into
// hiddenPaths.
TEST_F(Settings, EmptyPathLineClearsTheFolder) {
    appFolder = L"C:\\Apps";
    load(DEFAULT_FILE);
    EXPECT_TRUE(appFolder.empty());
    EXPECT_TRUE(hiddenPaths.empty());
}

TEST_F(Settings, ExampleFileLoadsAndSavesBackByteForByte) {
    load(EXAMPLE_FILE);
    EXPECT_EQ(appFolder, L"D:\\Apps");
    EXPECT_EQ(langFile, "english.lng");
    EXPECT_EQ(listedEntries(), (std::vector<Loaded>{{"Tool", L"D:\\Apps\\Tool\\tool.exe", "icons/Tool.png"}}));
    EXPECT_EQ(hiddenPaths, std::set<std::wstring>{L"D:\\Apps\\Old"});
    saveSettings();
    EXPECT_EQ(saved(), EXAMPLE_FILE);
}

TEST_F(Settings, LineEndsDoNotMatter) {
    std::string lf = EXAMPLE_FILE;
    // Erases just the CR of each pair, so the LF stays and the loop ends once no pair is left.
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    std::string unterminated = EXAMPLE_FILE;
    // Drops the final CR LF, so the last hidden path ends at the end of the file and must still be
    // read.
    unterminated.resize(unterminated.size() - 2);

    for (const std::string& variant : {lf, unterminated}) {
        resetCatalogueState();
        load(variant);
        EXPECT_EQ(appFolder, L"D:\\Apps");
        EXPECT_EQ(listedEntries().size(), 1u);
        EXPECT_EQ(hiddenPaths, std::set<std::wstring>{L"D:\\Apps\\Old"});
        // Whatever line ends were read, the save writes CR LF everywhere, including after the last
        // line.
        saveSettings();
        EXPECT_EQ(saved(), EXAMPLE_FILE);
    }
}

// settings.ini as an editor saved it. With a UTF-8 mark it loads as without
// one, and the next save writes it without the mark. As UTF-16 it is not
// read: the state stays, saves write nothing (the file keeps every byte,
// whatever changes), until a later load reads a file again.
TEST_F(Settings, FileSavedByAnEditor) {
    writeBytes("turkish.lng", "TITLE=Ba\xC5\x9Flat\xC4\xB1\x63\xC4\xB1\r\n");
    writeBytes("english.lng", "TITLE=Launcher\r\n");
    // The reset also makes turkish.lng the language again, which is why an unreadable file shows
    // the Turkish title: its LangFile=english.lng line is never taken over.
    for (const Encoding& encoding : EDITOR_ENCODINGS) {
        SCOPED_TRACE(encoding.label);
        resetCatalogueState();
        const std::string file = encoding.encode(EXAMPLE_FILE);
        writeBytes(SETTINGS_FILE, file);
        const SettingsFileState state = loadSettings();
        if (encoding.readable) {
            EXPECT_EQ(state, SettingsFileState::Read);
            EXPECT_EQ(appFolder, L"D:\\Apps");
            EXPECT_STREQ(tr("TITLE"), "Launcher");
            EXPECT_FALSE(settingsSavesOff());
            EXPECT_TRUE(saveSettings());
            EXPECT_EQ(saved(), EXAMPLE_FILE);
        } else {
            EXPECT_EQ(state, SettingsFileState::NotUtf8);
            EXPECT_TRUE(appList.empty());
            EXPECT_TRUE(appFolder.empty());
            EXPECT_STREQ(tr("TITLE"), "Ba\xC5\x9Flat\xC4\xB1\x63\xC4\xB1");
            EXPECT_TRUE(settingsSavesOff());
            // Changes the state so that a save would have something new to write. Writing it would
            // replace a file whose settings were never read, and so lose them.
            appFolder = L"E:\\Picked";  // the user picks a folder, which scans and saves
            appendEntry(makeEntry("New", L"E:\\Picked\\New\\new.exe"));
            EXPECT_FALSE(saveSettings());
            EXPECT_EQ(saved(), file);
            EXPECT_FALSE(fs::exists("settings.ini.new"));
            unsigned long error = 0;
            EXPECT_FALSE(takeFailedSave(error)) << "a save left out on purpose is no failed save";
        }
    }
    // With the file gone there is nothing left to protect. The load reports Absent and lifts any
    // block that the last encoding in the loop left behind.
    fs::remove(SETTINGS_FILE);
    EXPECT_EQ(loadSettings(), SettingsFileState::Absent);  // saves write again
    EXPECT_TRUE(saveSettings());
}

TEST_F(Settings, SectionsAndKeysMatchExactly) {
    load(
        "Path=C:\\BeforeAnySection\r\n"
        "[Apps]\r\n"
        "A|b=c\r\n"            // bar before the equals sign
        "NoBar=C:\\x.exe\r\n"  // needs both '=' and '|'
        "[Apps] \r\n"          // blanks after a header are no part of it
        "Blank=C:\\blank.exe|i\r\n"
        "[apps]\r\n"
        "Lower=C:\\lower.exe|i\r\n"
        "[Settings]\r\n"
        " Path=C:\\Indented\r\n"
        "Path=C:\\First\r\n"
        "LangFile= spaced.lng\r\n"
        "path=C:\\lower\r\n"
        "[Hidden]\r\n"
        "Path=\r\n"  // the empty folder
        "Path=C:\\Hidden\r\n"
        "Path=C:\\Hidden\r\n"
        "Folder=C:\\Other\r\n"
        "[Settings]\r\n"
        "Path=C:\\Second\r\n"  // a later line overrides
        "[Apps]\r\n"
        "Again=C:\\again.exe|icons/Again.png\r\n");
    EXPECT_EQ(appFolder, L"C:\\Second");
    EXPECT_EQ(langFile, " spaced.lng");
    EXPECT_EQ(listedEntries(), (std::vector<Loaded>{{"Again", L"C:\\again.exe", "icons/Again.png"},
                                                    {"A|b", L"c", "b=c"},
                                                    {"Blank", L"C:\\blank.exe", "i"}}));
    EXPECT_EQ(hiddenPaths, (std::set<std::wstring>{L"", L"C:\\Hidden"}));
}

// Paths are compared without regard to letter case or the direction of slashes. Case= and Slash=
// therefore equal First= and are dropped whole, with their names and icons, and four lines give
// two entries.
TEST_F(Settings, FirstOfTwoEqualPathsWins) {
    load(
        "[Apps]\r\n"
        "First=C:\\Games\\Tool\\tool.exe|icons/First.png\r\n"
        "Case=c:\\games\\tool\\TOOL.EXE|icons/Case.png\r\n"
        "Slash=C:/Games/Tool/tool.exe|icons/Slash.png\r\n"
        "Other=C:\\Games\\Tool\\other.exe|icons/Other.png\r\n");
    EXPECT_EQ(listedEntries(), (std::vector<Loaded>{{"First", L"C:\\Games\\Tool\\tool.exe", "icons/First.png"},
                                                    {"Other", L"C:\\Games\\Tool\\other.exe", "icons/Other.png"}}));
}

TEST_F(Settings, LoadSortsAndTakesUtf8Paths) {
    // The literals are split after \x87 because the a of "ay" is a hex digit and would otherwise
    // become part of the escape.
    load(
        "[Apps]\r\n"
        "zeta=C:\\z.exe|icons/zeta.png\r\n"
        "\xC3\x87"
        "ay=C:\\Oyunlar\\\xC3\x87"
        "ay\\\xE6\x97\xA5.exe|icons/\xC3\x87"
        "ay.png\r\n"
        "Alpha=C:\\a.exe|icons/Alpha.png\r\n");
    // The file order was zeta, Çay, Alpha; the load sorts, with Ç after z. Paths become wide text,
    // the bytes C3 87 turning into U+00C7, while names and icon paths stay UTF-8.
    EXPECT_EQ(listedEntries(), (std::vector<Loaded>{{"Alpha", L"C:\\a.exe", "icons/Alpha.png"},
                                                    {"zeta", L"C:\\z.exe", "icons/zeta.png"},
                                                    {"\xC3\x87"
                                                     "ay",
                                                     L"C:\\Oyunlar\\\u00C7ay\\\u65E5.exe",
                                                     "icons/\xC3\x87"
                                                     "ay.png"}}));
}

TEST_F(Settings, SaveLoadSaveKeepsTheBytes) {
    appFolder = L"C:\\Oyunlar \u00C7ay";
    langFile = "english.lng";
    appendEntry(
        makeEntry("\xC3\x87"
                  "ay \xE6\x97\xA5",
                  L"C:\\Oyunlar \u00C7ay\\\u00C7ay \u65E5\\\u00E7.exe"));
    appendEntry(makeEntry("Alpha", L"C:\\Alpha\\a.exe"));
    appendEntry(makeEntry("", L"C:\\empty.exe"));
    hiddenPaths = {L"C:\\Oyunlar \u00C7ay\\Gizli", L"C:\\A"};
    // A load sorts the list, so it is sorted before the first save as well; otherwise the second
    // save could differ merely in the order of its lines.
    sortCatalogue();
    saveSettings();
    const std::string first = saved();
    resetCatalogueState();
    loadSettings();
    saveSettings();
    EXPECT_EQ(saved(), first);
    EXPECT_NE(first.find("C:\\Oyunlar \xC3\x87"
                         "ay\\Gizli"),
              std::string::npos);  // UTF-8 on disk
}

// Names a plain "name=path|icon" line cannot carry: one starting with '['
// would read as a section header (losing every entry after it), one with '='
// or '|' would be split in the wrong place.
TEST_F(Settings, AwkwardNamesRoundTrip) {
    // Given in display order, because the list is compared as it stands after a load has sorted
    // it. "%41 100%" must come back unchanged and not as "A 100%", and the entries after "[Beta]"
    // show that its bracket did not end the section.
    const std::vector<Loaded> awkward = {
        {"", L"C:\\0.exe", "icons/.png"},
        {"%41 100%", L"C:\\percent.exe", "icons/%41 100%.png"},
        {"[Beta]", L"C:\\beta.exe", "icons/[Beta].png"},
        {"a=b", L"C:\\ab.exe", "icons/a=b.png"},
        {"Plain", L"C:\\plain.exe", "icons/Plain.png"},
        {"x|y", L"C:\\x|y\\z.exe", "icons/x|y.png"},
        {"zz", L"C:\\after.exe", "icons/zz.png"},
    };
    for (const Loaded& e : awkward) {
        AppEntry entry = makeEntry(e.name, e.path);
        // Sets the icon path from the table, so that what is saved and what is expected come from
        // the same place.
        entry.iconPath = e.iconPath;
        appendEntry(entry);
    }
    sortCatalogue();
    saveSettings();
    const std::string first = saved();
    resetCatalogueState();
    loadSettings();
    EXPECT_EQ(listedEntries(), awkward);
    saveSettings();
    EXPECT_EQ(saved(), first);
    EXPECT_NE(first.find("\r\nPlain=C:\\plain.exe|icons/Plain.png\r\n"), std::string::npos);  // plain stays plain
}

// A file the program wrote, then edited by hand in the plain layout, loads:
// the escaped lines and the hand-written ones side by side.
TEST_F(Settings, HandEditedFileStillLoads) {
    appendEntry(makeEntry("[Old] Games", L"C:\\Apps\\[Old] Games\\old.exe"));
    appendEntry(makeEntry("Tool", L"C:\\Apps\\Tool\\tool.exe"));
    sortCatalogue();
    saveSettings();
    std::string edited = saved();
    const std::string apps = "[Apps]\r\n";
    // Goes in directly after the header, ahead of the lines the program wrote, and ends in a bare
    // LF, so the file mixes both line ends and both forms of entry.
    edited.insert(edited.find(apps) + apps.size(), "Hand=D:\\Other\\hand.exe|icons/Hand.png\n");
    // [Hidden] is the last section written, so text added at the end falls into it and is read as
    // a hidden path.
    edited += "Path=C:\\Apps\\Skipped";  // no line end at the end
    resetCatalogueState();
    load(edited);
    EXPECT_EQ(listedEntries(),
              (std::vector<Loaded>{{"[Old] Games", L"C:\\Apps\\[Old] Games\\old.exe", "icons/[Old] Games.png"},
                                   {"Hand", L"D:\\Other\\hand.exe", "icons/Hand.png"},
                                   {"Tool", L"C:\\Apps\\Tool\\tool.exe", "icons/Tool.png"}}));
    EXPECT_EQ(hiddenPaths, std::set<std::wstring>{L"C:\\Apps\\Skipped"});
}

// The list in memory differs from the file, so a save that got through would show. When it cannot
// replace the file, it must also leave no settings.ini.new behind.
TEST_F(Settings, ReadOnlyFileKeepsItsContent) {
    writeBytes(SETTINGS_FILE, EXAMPLE_FILE);
    SetFileAttributesW(L"settings.ini", FILE_ATTRIBUTE_READONLY);
    appendEntry(makeEntry("New", L"C:\\new.exe"));
    saveSettings();
    EXPECT_EQ(saved(), EXAMPLE_FILE);
    EXPECT_FALSE(fs::exists("settings.ini.new"));
}

// The Hotkey= line: kept as the user wrote it (even malformed) and written
// back after LangFile= when the file had one, left out when it had none;
// loading a file decides this anew. Each file is loaded, saved unchanged,
// then saved again after a change to the list.
TEST_F(Settings, HotkeyLineIsKeptOnlyWhenPresent) {
    const std::string head = "[Settings]\r\nPath=D:\\Apps\r\nLangFile=english.lng\r\n";
    const std::string rest = std::string(EXAMPLE_FILE).substr(head.size());
    // Makes sure that head really is the beginning of the example; if the example changed, rest
    // would be cut in the wrong place and the cases below would mean nothing.
    ASSERT_EQ(head + rest, EXAMPLE_FILE);
    struct Case {
        const char* label;
        std::string file;
        // No value means the file had no such line; an empty string means the line was there with
        // nothing after the equals sign. The two are saved differently, so they must not be
        // merged.
        std::optional<std::string> hotkey;
        std::string written;  // by the unchanged save
    };
    // head.substr(12) skips "[Settings]" and its CR LF, 10 + 2 bytes, so that a Hotkey= line can
    // be put between the header and Path=.
    const Case cases[] = {
        {"none", EXAMPLE_FILE, std::nullopt, EXAMPLE_FILE},
        {"a combination", head + "Hotkey=Win+Alt+K\r\n" + rest, "Win+Alt+K", head + "Hotkey=Win+Alt+K\r\n" + rest},
        {"turned off", head + "Hotkey=\r\n" + rest, "", head + "Hotkey=\r\n" + rest},
        {"malformed, blanks and all", head + "Hotkey= ctrl+alt+spacebar \r\n" + rest, " ctrl+alt+spacebar ",
         head + "Hotkey= ctrl+alt+spacebar \r\n" + rest},
        {"before Path=: moves after LangFile=", "[Settings]\r\nHotkey=Ctrl+Shift+L\r\n" + head.substr(12) + rest,
         "Ctrl+Shift+L", head + "Hotkey=Ctrl+Shift+L\r\n" + rest},
        {"twice: the last wins", head + "Hotkey=Ctrl+F1\r\nHotkey=Ctrl+F2\r\n" + rest, "Ctrl+F2",
         head + "Hotkey=Ctrl+F2\r\n" + rest},
        {"another section's or another case's line is none", head + "hotkey=Ctrl+F1\r\n" + rest + "Hotkey=Ctrl+F2\r\n",
         std::nullopt, EXAMPLE_FILE},
    };
    const std::string toolLine = "icons/Tool.png\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        resetCatalogueState();
        // A load has to overwrite this in every case, also with no value when the file has no
        // Hotkey= line.
        hotkeyText = "left from before";
        load(c.file);
        EXPECT_EQ(hotkeyText, c.hotkey);
        saveSettings();
        EXPECT_EQ(saved(), c.written);

        appendEntry(makeEntry("Zed", L"C:\\zed.exe"));
        sortCatalogue();
        saveSettings();
        std::string changed = c.written;
        // Zed sorts after Tool, so its line belongs directly behind Tool's. All other bytes, the
        // hotkey line among them, must be the same as in the save before.
        changed.insert(changed.find(toolLine) + toolLine.size(), "Zed=C:\\zed.exe|icons/Zed.png\r\n");
        EXPECT_EQ(saved(), changed);
    }
}

// A crash after the new content was written but before it replaced the file
// leaves the old file whole; the next save goes through.
TEST_F(Settings, InterruptedSaveLeavesAValidFile) {
    writeBytes(SETTINGS_FILE, EXAMPLE_FILE);
    // Stands for a save cut off in the middle of a line. Had the load read this file, the folder
    // would be C:\Half and the list empty.
    ASSERT_TRUE(writeNewFile("settings.ini.new", "[Settings]\r\nPath=C:\\Half"));
    loadSettings();
    EXPECT_EQ(appFolder, L"D:\\Apps");
    EXPECT_EQ(listedEntries().size(), 1u);
    appendEntry(makeEntry("New", L"C:\\new.exe"));
    sortCatalogue();
    // The leftover file already has the name the save uses for its new content, and must neither
    // stop the save nor remain after it.
    saveSettings();
    EXPECT_NE(saved().find("New=C:\\new.exe|icons/New.png"), std::string::npos);
    EXPECT_FALSE(fs::exists("settings.ini.new"));
}

// A stick pulled during a save may leave only settings.ini.new: a complete one
// is loaded for the missing file and said so, and the next save writes
// settings.ini from it. An incomplete one, or a settings.ini that is there,
// keeps things as they were.
TEST_F(Settings, CompleteNewFileStandsInForAMissingOne) {
    struct Case {
        const char* label;
        std::string fresh;
        bool withFile;
        bool recovered;
    } const cases[] = {
        {"complete, no settings.ini", EXAMPLE_FILE, false, true},
        {"cut short", std::string(EXAMPLE_FILE).substr(0, 60), false, false},
        {"complete, beside settings.ini", EXAMPLE_FILE, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        resetCatalogueState();
        fs::remove(SETTINGS_FILE);
        if (c.withFile) writeBytes(SETTINGS_FILE, DEFAULT_FILE);
        writeBytes("settings.ini.new", c.fresh);
        const SettingsFileState state = loadSettings();
        EXPECT_EQ(settingsRecoveredFromNew(), c.recovered);
        EXPECT_EQ(state, c.recovered || c.withFile ? SettingsFileState::Read : SettingsFileState::Absent);
        EXPECT_EQ(appFolder, c.recovered ? L"D:\\Apps" : L"");
        EXPECT_EQ(listedEntries().size(), c.recovered ? 1u : 0u);
        ASSERT_TRUE(saveSettings());
        EXPECT_EQ(saved(), c.recovered ? EXAMPLE_FILE : DEFAULT_FILE);
        EXPECT_FALSE(fs::exists("settings.ini.new"));
    }
    // A settings.ini that cannot be read is not stood in for.
    resetCatalogueState();
    writeBytes(SETTINGS_FILE, DEFAULT_FILE);
    writeBytes("settings.ini.new", EXAMPLE_FILE);
    HANDLE held = CreateFileW(L"settings.ini", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(loadSettings(), SettingsFileState::Unreadable);
    EXPECT_FALSE(settingsRecoveredFromNew());
    EXPECT_TRUE(appFolder.empty());
    CloseHandle(held);
    EXPECT_EQ(loadSettings(), SettingsFileState::Read);
    EXPECT_FALSE(settingsRecoveredFromNew());
}

// The drive the launcher runs from is recorded beside settings.ini, last,
// by a save that went through (catalog/saves.h), and written again only when
// it changed; a failed save leaves the old letter recorded.
TEST_F(Settings, SaveRecordsTheProgramsDrive) {
    loadSideFiles();  // none of them: no record
    setProgramDrive(L'E');
    appFolder = L"E:\\Apps";
    ASSERT_TRUE(saveChanges());
    EXPECT_EQ(readBytes(DRIVE_RECORD_FILE), "E:\r\n");
    writeBytes(DRIVE_RECORD_FILE, "kept");  // not written while the letter stays
    appFolder = L"E:\\Other";
    ASSERT_TRUE(saveChanges());
    EXPECT_EQ(readBytes(DRIVE_RECORD_FILE), "kept");
    setProgramDrive(L'F');
    appFolder = L"F:\\Other";
    {
        const HANDLE held = CreateFileW(L"settings.ini", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_FALSE(saveChanges());
        CloseHandle(held);
    }
    EXPECT_EQ(readBytes(DRIVE_RECORD_FILE), "kept") << "a failed save records nothing";
    EXPECT_EQ(recordedDrive(), L'E');
    ASSERT_TRUE(saveChanges()) << "the failed save is owed";
    EXPECT_EQ(readBytes(DRIVE_RECORD_FILE), "F:\r\n");
    setProgramDrive(0);
    parseDriveRecord("");
}

// A save that would drop [Apps] lines no command removed copies the file as
// it was to settings.ini.bak first, once per load; after Hide or Change
// folder it does not.
TEST_F(Settings, SaveThatLosesLinesKeepsABackup) {
    const std::string file =
        "[Settings]\r\nPath=D:\\Apps\r\nLangFile=english.lng\r\n\r\n[Apps]\r\n"
        "Tool=D:\\Apps\\Tool\\tool.exe|icons/Tool.png\r\nOther=D:\\Apps\\Other\\o.exe|icons/Other.png\r\n"
        "not an entry\r\n\r\n[Hidden]\r\n";
    struct Case {
        const char* label;
        bool userRemoves;
        bool dropOne;
        bool backedUp;
    } const cases[] = {
        {"a line the reader skipped", false, false, true},
        {"an entry dropped by an update", false, true, true},
        {"an entry the user hid", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove(SETTINGS_BACKUP_FILE);
        load(file);
        ASSERT_EQ(appList.size(), 2u);
        if (c.dropOne) removeEntry(0);
        if (c.userRemoves) noteEntriesRemovedByUser();
        ASSERT_TRUE(saveSettings());
        EXPECT_EQ(fs::exists(SETTINGS_BACKUP_FILE), c.backedUp);
        if (c.backedUp) {
            EXPECT_EQ(readBytes(SETTINGS_BACKUP_FILE), file);
        }
        EXPECT_FALSE(fs::exists("settings.ini.bak.new"));
        // A later loss in the same run leaves the copy of the file as read.
        if (!appList.empty()) removeEntry(0);
        ASSERT_TRUE(saveSettings());
        if (c.backedUp) {
            EXPECT_EQ(readBytes(SETTINGS_BACKUP_FILE), file);
        }
    }
    // When the copy cannot be made, neither is the save.
    load(file);
    writeBytes(SETTINGS_BACKUP_FILE, "kept");
    SetFileAttributesW(L"settings.ini.bak", FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(saveSettings());
    EXPECT_EQ(saved(), file);
    SetFileAttributesW(L"settings.ini.bak", FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
