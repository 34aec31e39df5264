// The settings file under faults: read-only, held open by another program, a
// folder in its place, a full disk. Nothing may be lost: the catalogue in
// memory keeps every entry, a save that fails leaves the old file as it was
// (and no "settings.ini.new" behind), and the next save that can go through
// writes everything.
#include "catalog/settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/text.h"
#include "support/catalog_state.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const char* const STORED_FILE =
    "[Settings]\r\n"
    "Path=D:\\Apps\r\n"
    "LangFile=english.lng\r\n"
    "\r\n"
    "[Apps]\r\n"
    "Tool=D:\\Apps\\Tool\\tool.exe|icons/Tool.png\r\n"
    "Zed=D:\\Apps\\Zed\\zed.exe|icons/Zed.png\r\n"
    "\r\n"
    "[Hidden]\r\n"
    "Path=D:\\Apps\\Old\r\n";

// Everything a save writes, in a form tests can compare.
struct State {
    std::vector<std::string> names;
    std::vector<std::wstring> paths;
    std::set<std::wstring> hidden;
    std::wstring folder;
    std::string language;
    bool operator==(const State& o) const {
        return names == o.names && paths == o.paths && hidden == o.hidden && folder == o.folder &&
               language == o.language;
    }
};

State currentState() {
    State state{{}, {}, hiddenPaths, appFolder, langFile};
    for (const AppEntry& e : appList) {
        state.names.push_back(e.name);
        state.paths.push_back(e.path);
    }
    return state;
}

void PrintTo(const State& s, std::ostream* os) {
    *os << testing::PrintToString(s.names) << " in " << testing::PrintToString(s.folder) << ", " << s.hidden.size()
        << " hidden, " << s.language;
}

// What lies at settings.ini: its bytes, or a mark for a folder or nothing.
std::string whatIsThere() {
    std::error_code error;
    if (fs::is_directory(SETTINGS_FILE, error)) return "<folder>";
    return readBytes(SETTINGS_FILE);
}

// A fault set up at settings.ini; it goes away when the returned object does.
using Fault = std::shared_ptr<void>;

Fault readOnly() {
    SetFileAttributesW(L"settings.ini", FILE_ATTRIBUTE_READONLY);
    return Fault(nullptr, [](void*) { SetFileAttributesW(L"settings.ini", FILE_ATTRIBUTE_NORMAL); });
}

// Another program holds the file open and shares it with nobody.
Fault heldOpen() {
    HANDLE handle = CreateFileW(L"settings.ini", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
    return Fault(nullptr, [handle](void*) { CloseHandle(handle); });
}

// A folder (with something in it) where the file should be.
Fault folderInstead() {
    fs::remove(SETTINGS_FILE);
    fs::create_directories("settings.ini/inside");
    return Fault(nullptr, [](void*) { fs::remove_all(SETTINGS_FILE); });
}

Fault diskFullWithRoomFor(size_t bytes) { return std::make_shared<FullDisk>(bytes); }

class SettingsFaults : public testing::Test {
protected:
    void SetUp() override {
        resetCatalogueState();
        unsigned long earlier = 0;
        takeFailedSave(earlier);  // each test sees only its own failures
    }
    void TearDown() override {
        // A load that finds no file makes saves write again for later tests.
        std::error_code error;
        fs::remove_all(SETTINGS_FILE, error);
        loadSettings();
        resetCatalogueState();
    }
    TempFolder folder;
};

// The catalogue is changed after it was saved once; the next save meets the
// fault.
TEST_F(SettingsFaults, FailedSaveKeepsTheOldFileAndTheNextSaveWritesAll) {
    struct Case {
        const char* label;
        std::function<Fault()> fault;
        bool diskFull;
        unsigned long error;  // the reason the user is told; 0: any
    };
    const Case cases[] = {
        {"read-only", readOnly, false, ERROR_ACCESS_DENIED},
        {"held open without sharing", heldOpen, false, 0},
        {"a folder in its place", folderInstead, false, 0},
        {"disk full before the first byte", [] { return diskFullWithRoomFor(0); }, true, ERROR_DISK_FULL},
        {"disk full half way", [] { return diskFullWithRoomFor(120); }, true, ERROR_DISK_FULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        resetCatalogueState();
        appFolder = L"C:\\Apps";
        langFile = "english.lng";
        appendEntry(makeEntry("Tool", L"C:\\Apps\\Tool\\tool.exe"));
        appendEntry(makeEntry("Zed", L"C:\\Apps\\Zed\\zed.exe"));
        EXPECT_TRUE(saveSettings());

        appendEntry(makeEntry("Added", L"D:\\Other\\added.exe"));
        appendEntry(
            makeEntry("\xC3\x87"
                      "ay",
                      L"C:\\Apps\\\u00C7ay\\\u00E7.exe"));
        hiddenPaths.insert(L"C:\\Apps\\Old");
        sortCatalogue();
        const State changed = currentState();
        const std::string wanted = formatSettings();
        ASSERT_GT(wanted.size(), 120u);  // the half-way disk fills up inside the file
        {
            const Fault fault = c.fault();
            const std::string before = whatIsThere();
            EXPECT_FALSE(saveSettings());
            EXPECT_EQ(whatIsThere(), before);
            unsigned long error = 0;
            EXPECT_TRUE(takeFailedSave(error));
            if (c.error)
                EXPECT_EQ(error, c.error);
            else
                EXPECT_NE(error, 0u);
            EXPECT_FALSE(takeFailedSave(error)) << "taken once";
            if (c.diskFull) {
                EXPECT_GT(FullDisk::refusedWrites(), 0) << "the disk was never full";
            }
        }
        EXPECT_FALSE(fs::exists("settings.ini.new"));
        EXPECT_EQ(currentState(), changed);

        EXPECT_TRUE(saveSettings());
        EXPECT_EQ(readBytes(SETTINGS_FILE), wanted);
        resetCatalogueState();
        loadSettings();
        EXPECT_EQ(currentState(), changed);
    }
}

// A file that is there but cannot be read at start-up holds entries the
// catalogue never got. Saving the (empty) catalogue over it, once the fault
// is gone, would lose them all; it is left alone until a load reads it.
TEST_F(SettingsFaults, FileUnreadableAtStartIsNotOverwritten) {
    struct Case {
        const char* label;
        std::function<Fault()> fault;
        bool goesAway;     // the other program lets go before the next save
        std::string left;  // what stays at settings.ini through the run
    };
    const Case cases[] = {
        {"held open without sharing", heldOpen, true, STORED_FILE},
        {"a folder in its place", folderInstead, false, "<folder>"},
    };
    writeBytes("turkish.lng", "TITLE=Ba\xC5\x9Flat\xC4\xB1\x63\xC4\xB1\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        resetCatalogueState();
        writeBytes(SETTINGS_FILE, STORED_FILE);
        Fault fault = c.fault();
        EXPECT_EQ(loadSettings(), SettingsFileState::Unreadable);
        EXPECT_NE(settingsFileError(), 0u);
        EXPECT_TRUE(settingsSavesOff());
        EXPECT_EQ(currentState(), (State{{}, {}, {}, L"", "turkish.lng"}));
        EXPECT_STREQ(tr("TITLE"), "Ba\xC5\x9Flat\xC4\xB1\x63\xC4\xB1");
        if (c.goesAway) fault.reset();

        // The run goes on: a folder is chosen and a program added, and saved.
        appFolder = L"E:\\New";
        appendEntry(makeEntry("New", L"E:\\New\\new.exe"));
        EXPECT_FALSE(saveSettings());
        EXPECT_EQ(whatIsThere(), c.left);
        unsigned long error = 0;
        EXPECT_FALSE(takeFailedSave(error)) << "the user is told of the file at start, not of each save";
        EXPECT_FALSE(fs::exists("settings.ini.new"));
    }

    // The next start reads the stored file whole, and saves work again.
    fs::remove_all(SETTINGS_FILE);
    writeBytes(SETTINGS_FILE, STORED_FILE);
    resetCatalogueState();
    EXPECT_EQ(loadSettings(), SettingsFileState::Read);
    EXPECT_EQ(currentState().names, (std::vector<std::string>{"Tool", "Zed"}));
    appendEntry(makeEntry("New", L"E:\\New\\new.exe"));
    sortCatalogue();
    saveSettings();
    EXPECT_EQ(readBytes(SETTINGS_FILE), formatSettings());
    EXPECT_NE(readBytes(SETTINGS_FILE).find("\r\nZed=D:\\Apps\\Zed\\zed.exe|icons/Zed.png\r\n"), std::string::npos);
}

// A program that holds the file for a moment (a scanner opening it, sharing
// nothing) delays the save but does not fail it; one that keeps holding it
// fails it, and the save owed is made at exit once the file is free.
TEST_F(SettingsFaults, RenameRefusedForAMomentIsTriedAgain) {
    appendEntry(makeEntry("Tool", L"C:\\Apps\\Tool\\tool.exe"));
    ASSERT_TRUE(saveSettings());
    EXPECT_FALSE(saveSettingsIfOwed()) << "nothing is owed after a save that went through";
    appendEntry(makeEntry("Zed", L"C:\\Apps\\Zed\\zed.exe"));
    const std::string wanted = formatSettings();
    {
        // Let go of as soon as the first rename was refused, from another thread.
        HANDLE held = CreateFileW(L"settings.ini", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        HANDLE letGo = CreateThread(
            nullptr, 0,
            [](void* handle) -> DWORD {
                // The .new appears just before the first rename is tried.
                while (GetFileAttributesW(L"settings.ini.new") == INVALID_FILE_ATTRIBUTES) Sleep(1);
                Sleep(30);
                CloseHandle(static_cast<HANDLE>(handle));
                return 0;
            },
            held, 0, nullptr);
        ASSERT_NE(letGo, nullptr);
        EXPECT_TRUE(saveSettings());
        WaitForSingleObject(letGo, INFINITE);
        CloseHandle(letGo);
    }
    EXPECT_EQ(readBytes(SETTINGS_FILE), wanted);
    unsigned long error = 0;
    EXPECT_FALSE(takeFailedSave(error));

    appendEntry(makeEntry("Alpha", L"C:\\Apps\\Alpha\\alpha.exe"));
    {
        const Fault fault = heldOpen();
        EXPECT_FALSE(saveSettings());
        EXPECT_TRUE(takeFailedSave(error));
        EXPECT_TRUE(error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED) << error;
    }
    EXPECT_EQ(readBytes(SETTINGS_FILE), wanted);
    EXPECT_TRUE(saveSettingsIfOwed());
    EXPECT_EQ(readBytes(SETTINGS_FILE), formatSettings());
    EXPECT_FALSE(saveSettingsIfOwed());
}

// Of several failed saves the first one's reason is told; once taken, only a
// later failure is news.
TEST_F(SettingsFaults, FailedSavesAreTakenWithTheFirstReason) {
    appendEntry(makeEntry("Tool", L"C:\\Apps\\Tool\\tool.exe"));
    ASSERT_TRUE(saveSettings());
    unsigned long error = 0;
    {
        const Fault fault = readOnly();
        EXPECT_FALSE(saveSettings());
    }
    {
        const Fault fault = diskFullWithRoomFor(0);
        EXPECT_FALSE(saveSettings());
        EXPECT_EQ(lastFileError(), static_cast<unsigned long>(ERROR_DISK_FULL));
    }
    EXPECT_TRUE(saveSettings());  // a save that works in between takes nothing back
    EXPECT_TRUE(takeFailedSave(error));
    EXPECT_EQ(error, static_cast<unsigned long>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(takeFailedSave(error));
    {
        const Fault fault = diskFullWithRoomFor(0);
        EXPECT_FALSE(saveSettings());
    }
    EXPECT_TRUE(takeFailedSave(error));
    EXPECT_EQ(error, static_cast<unsigned long>(ERROR_DISK_FULL));
}

// A read-only file is read as usual; only writing it is refused.
TEST_F(SettingsFaults, ReadOnlyFileLoadsAndStaysAsItIs) {
    writeBytes(SETTINGS_FILE, STORED_FILE);
    const Fault fault = readOnly();
    loadSettings();
    EXPECT_EQ(currentState().names, (std::vector<std::string>{"Tool", "Zed"}));
    EXPECT_EQ(appFolder, L"D:\\Apps");
    removeEntry(0);
    saveSettings();
    EXPECT_EQ(readBytes(SETTINGS_FILE), STORED_FILE);
    EXPECT_FALSE(fs::exists("settings.ini.new"));
}

}  // namespace
