#include "scan/folder_watch.h"

#include <windows.h>
#include <dbt.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "catalog/settings.h"
#include "support/catalog_state.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

size_t watchesOpen() {
    void* events[MAXIMUM_WAIT_OBJECTS];
    return folderWatchEvents(events, MAXIMUM_WAIT_OBJECTS);
}

// The chosen folder, followed by the real watch as the loop follows it: the
// test waits on the watch's event and applies the update when it falls due.
// Notices come from Wine's own change notification, so every wait is for a
// condition, with a deadline.
class FolderWatch : public testing::Test {
protected:
    void SetUp() override {
        resetCatalogueState();
        apps = folder.path() / L"apps";
        fs::create_directory(apps);
        appFolder = apps.native();
        program(L"Alpha", L"alpha.exe");
        program(L"Beta", L"beta.exe");
        for (const wchar_t* name : {L"Alpha", L"Beta"})
            appendEntry(makeEntry(std::string(name, name + wcslen(name)), path(name, std::wstring(name) + L".exe")));
        sortCatalogue();
        window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        startFollowingFolder(window);
    }
    void TearDown() override {
        stopFollowingFolder();
        DestroyWindow(window);
        resetCatalogueState();
    }

    void program(const std::wstring& subfolder, const std::wstring& file) {
        fs::create_directories(apps / subfolder);
        writeBytes(apps / subfolder / file, "MZ");
    }
    std::wstring path(const std::wstring& subfolder, const std::wstring& file) const {
        return (apps / subfolder / file).native();
    }

    // Runs the loop's part of the watch until condition holds; false when
    // the deadline passes first.
    static bool followUntil(const std::function<bool()>& condition, double seconds = 15) {
        const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
        while (!condition()) {
            if (GetTickCount64() > deadline) return false;
            const double due = secondsToFolderUpdate();
            const DWORD ms = due < 0 || due > 0.05 ? 50 : static_cast<DWORD>(due * 1000);
            void* events[MAXIMUM_WAIT_OBJECTS];
            const DWORD count = static_cast<DWORD>(folderWatchEvents(events, MAXIMUM_WAIT_OBJECTS));
            if (count &&
                WaitForMultipleObjects(count, reinterpret_cast<HANDLE*>(events), FALSE, ms) < WAIT_OBJECT_0 + count)
                takeFolderNotices();
            else if (!count)
                Sleep(ms);
            if (secondsToFolderUpdate() == 0) updateFromFolder();
        }
        return true;
    }
    static bool listed(const std::wstring& path) { return containsPath(path); }
    std::string saved() const { return readBytes(folder.path() / L"settings.ini"); }
    HANDLE watchHandle() const { return GetPropW(window, FOLDER_WATCH_PROPERTY); }

    TempFolder folder;
    fs::path apps;
    HWND window = nullptr;
};

TEST_F(FolderWatch, SubfoldersAddedRemovedAndRenamedChangeTheirEntriesOnly) {
    ASSERT_NE(watchHandle(), nullptr) << "the folder is not watched";
    program(L"Gamma", L"gamma.exe");
    program(L"Gamma", L"second.exe");
    ASSERT_TRUE(followUntil([&] { return listed(path(L"Gamma", L"gamma.exe")); })) << "the new subfolder got no entry";
    EXPECT_NE(saved().find("Gamma="), std::string::npos) << saved();

    fs::rename(apps / L"Gamma", apps / L"Delta");
    ASSERT_TRUE(followUntil([&] { return listed(path(L"Delta", L"gamma.exe")); })) << "the renamed one got no entry";
    EXPECT_FALSE(listed(path(L"Gamma", L"gamma.exe")));

    fs::remove_all(apps / L"Alpha");
    ASSERT_TRUE(followUntil([&] { return !listed(path(L"Alpha", L"alpha.exe")); })) << "the removed one stayed";

    // One entry per subfolder, whatever else its folder holds.
    ASSERT_EQ(appList.size(), 2u);
    EXPECT_EQ(appList[0].name, "Beta");
    EXPECT_EQ(appList[1].name, "Delta");
    const std::string file = saved();
    EXPECT_EQ(file.find("Alpha="), std::string::npos) << file;
    EXPECT_EQ(file.find("Gamma="), std::string::npos) << file;
    EXPECT_EQ(file.find("second.exe"), std::string::npos) << file;
}

// A program unzipped: its folder comes first, then its 2,000 files (the
// program among the last). Files inside a subfolder are not reported, so
// the first look may come too early; the second finds the program.
TEST_F(FolderWatch, AnUnzippedProgramIsOneOrTwoUpdatesAndOneEntry) {
    const uintptr_t before = folderUpdates();
    const fs::path unzipped = apps / L"Unzipped";
    for (int i = 0; i < 2000; ++i) {
        const fs::path file =
            unzipped / (L"part" + std::to_wstring(i / 100)) / (L"file" + std::to_wstring(i) + L".dat");
        if (i % 100 == 0) fs::create_directories(file.parent_path());
        writeBytes(file, "x");
        if (i == 1900) writeBytes(unzipped / L"unzipped.exe", "MZ");
    }
    ASSERT_TRUE(followUntil([&] { return listed((unzipped / L"unzipped.exe").native()); }))
        << "the unzipped program got no entry";
    ASSERT_TRUE(followUntil([] { return secondsToFolderUpdate() < 0; })) << "updates kept coming";
    const uintptr_t updates = folderUpdates() - before;
    EXPECT_GE(updates, 1u);
    EXPECT_LE(updates, 2u);
    EXPECT_EQ(appList.size(), 3u);
}

// A folder of program folders copied in at once, their names long enough
// that their notices are more than one read holds (some are lost, and the
// whole folder is looked at): either way every one is listed, each once.
TEST_F(FolderWatch, AFolderOfFoldersCopiedInIsListedWhole) {
    const std::wstring longName(100, L'x');
    for (int i = 0; i < 400; ++i) program(longName + std::to_wstring(i), L"p.exe");
    EXPECT_TRUE(followUntil([&] { return appList.size() == 402; }, 60)) << appList.size() << " listed";
    ASSERT_TRUE(followUntil([] { return secondsToFolderUpdate() < 0; }));
    EXPECT_EQ(appList.size(), 402u);
    EXPECT_TRUE(listed(path(longName + L"399", L"p.exe")));
}

// The chosen folder itself going (deleted, moved away, the stick pulled
// out) drops nothing and saves nothing, also when it is looked at on a show.
// A deletion takes the subfolders first, and those are reported; the folder
// itself is moved away here, since Wine keeps a deleted folder in place while
// a handle (the watch's) holds it.
TEST_F(FolderWatch, TheChosenFolderGoneDropsNothing) {
    saveSettings();
    const std::string before = saved();
    fs::remove_all(apps / L"Alpha");
    fs::remove_all(apps / L"Beta");
    fs::rename(apps, folder.path() / L"away");
    EXPECT_TRUE(followUntil([] { return watchesOpen() == 0; })) << "the watch did not let the folder go";
    lookAgainAtShow();
    EXPECT_EQ(appList.size(), 2u);
    EXPECT_EQ(saved(), before);

    // Back (the stick plugged in again): the next show opens the watch again
    // and catches up with what changed meanwhile.
    fs::rename(folder.path() / L"away", apps);
    program(L"Alpha", L"alpha.exe");
    program(L"Gamma", L"gamma.exe");
    EXPECT_TRUE(lookAgainAtShow());
    EXPECT_NE(watchHandle(), nullptr);
    EXPECT_TRUE(listed(path(L"Alpha", L"alpha.exe")));
    EXPECT_TRUE(listed(path(L"Gamma", L"gamma.exe")));
    EXPECT_FALSE(listed(path(L"Beta", L"beta.exe")));
}

// A subfolder made empty waits; its program, once there, is found when the
// window is shown.
TEST_F(FolderWatch, ASubfolderWithoutAProgramIsLookedAtAgainAtShow) {
    const uintptr_t before = folderUpdates();
    fs::create_directory(apps / L"Later");
    ASSERT_TRUE(followUntil([&] { return folderUpdates() > before; }));
    EXPECT_EQ(appList.size(), 2u);
    writeBytes(apps / L"Later" / L"later.exe", "MZ");
    EXPECT_TRUE(lookAgainAtShow());
    EXPECT_TRUE(listed(path(L"Later", L"later.exe")));
}

// With the launcher in the folder it follows (its folder the current
// directory), its icon cache is a subfolder without a program: it is never
// looked into, whatever it holds. A subfolder of other files waits without
// an entry until its program comes, files that only resemble one aside.
TEST_F(FolderWatch, TheIconCacheIsNeverAnApplicationAndOtherFilesAreNoProgram) {
    fs::current_path(apps);
    fs::create_directory(apps / L"icons");
    writeBytes(apps / L"icons" / L"Alpha.png", "PNG");
    writeBytes(apps / L"icons" / L"stray.exe", "MZ");
    fs::create_directory(apps / L"Docs");
    for (const wchar_t* file : {L"notes.txt", L"tool.exe.bak", L"TOOL.EXE", L"setup.exec", L"exe"})
        writeBytes(apps / L"Docs" / file, "MZ");
    catchUpWithFolder();
    EXPECT_EQ(appList.size(), 2u);
    writeBytes(apps / L"Docs" / L"later.exe", "MZ");
    EXPECT_TRUE(lookAgainAtShow());
    EXPECT_TRUE(listed(path(L"Docs", L"later.exe")));
    EXPECT_FALSE(listed(path(L"icons", L"stray.exe")));
    EXPECT_EQ(appList.size(), 3u);
    fs::current_path(folder.path());
}

// With the launcher elsewhere, a program folder that happens to be called
// "icons" is an application like any other; and the listing of programs
// takes every name whose extension is ".exe", however many dots it holds.
TEST_F(FolderWatch, AnIconsFolderOfTheUsersIsListedAndEveryExeNameIsFound) {
    ASSERT_NE(fs::current_path(), apps);
    program(L"icons", L"iconeditor.exe");
    program(L"Dotted", L"my.tool.exe");
    fs::create_directory(apps / L"Later");
    writeBytes(apps / L"Later" / L"a.exe.txt", "MZ");
    catchUpWithFolder();
    EXPECT_TRUE(listed(path(L"icons", L"iconeditor.exe")));
    EXPECT_TRUE(listed(path(L"Dotted", L"my.tool.exe")));
    EXPECT_FALSE(listed(path(L"Later", L"a.exe.txt")));
    EXPECT_EQ(appList.size(), 4u);
    writeBytes(apps / L"Later" / L"later.exe", "MZ");
    EXPECT_TRUE(lookAgainAtShow());
    EXPECT_TRUE(listed(path(L"Later", L"later.exe")));
}

// Windows asks to remove the device: the watch lets go of the folder. What
// changes while it is closed is found when it is opened again, here because
// the removal was refused.
TEST_F(FolderWatch, AnEjectClosesTheWatchAndARefusalOpensItAgain) {
    const HANDLE watched = watchHandle();
    ASSERT_NE(watched, nullptr);
    DEV_BROADCAST_HANDLE notice{};
    notice.dbch_size = sizeof notice;
    notice.dbch_devicetype = DBT_DEVTYP_HANDLE;
    notice.dbch_handle = reinterpret_cast<HANDLE>(0x7777);  // another device's
    noteDeviceChange(DBT_DEVICEQUERYREMOVE, reinterpret_cast<intptr_t>(&notice));
    EXPECT_EQ(watchHandle(), watched);

    notice.dbch_handle = watched;
    noteDeviceChange(DBT_DEVICEQUERYREMOVE, reinterpret_cast<intptr_t>(&notice));
    EXPECT_EQ(watchHandle(), nullptr);
    EXPECT_EQ(watchesOpen(), 0u);

    fs::remove_all(apps / L"Beta");
    program(L"Gamma", L"gamma.exe");
    noteDeviceChange(DBT_DEVICEQUERYREMOVEFAILED, reinterpret_cast<intptr_t>(&notice));
    ASSERT_TRUE(followUntil([&] { return listed(path(L"Gamma", L"gamma.exe")); }));
    EXPECT_NE(watchHandle(), nullptr);
    EXPECT_FALSE(listed(path(L"Beta", L"beta.exe")));
    EXPECT_TRUE(listed(path(L"Alpha", L"alpha.exe")));
}

}  // namespace
