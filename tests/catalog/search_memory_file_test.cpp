// The remembered picks' file: written crash-safe beside settings.ini, read
// back at start; a damaged file is moved aside and never written over, and
// one that cannot be read is left alone.
#include "catalog/search_memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalog/saves.h"
#include "support/catalog_state.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

TEST(SearchMemoryFile, SavedAndLoadedBack) {
    TempFolder folder;
    resetCatalogueState();
    loadSearchMemory();  // no file: nothing remembered, and a save may create it
    EXPECT_TRUE(searchMemories.empty());
    rememberPick("note", L"C:\\Notepad\\notepad.exe");
    rememberPick("Çay", L"D:\\Çay\\çay.exe");
    ASSERT_TRUE(saveSearchMemory());
    const std::string bytes = readBytes(folder.path() / "searches.txt");
    EXPECT_EQ(bytes, "note\tC:\\Notepad\\notepad.exe\r\nçay\tD:\\Çay\\çay.exe\r\n");
    EXPECT_FALSE(fs::exists(folder.path() / "searches.txt.new"));
    resetCatalogueState();
    loadSearchMemory();
    ASSERT_EQ(searchMemories.size(), 2u);
    EXPECT_EQ(formatSearchMemory(), bytes);
    resetCatalogueState();
}

TEST(SearchMemoryFile, DamagedFileIsMovedAsideAndANewOneStarted) {
    TempFolder folder;
    resetCatalogueState();
    const std::string damaged = "note\tC:\\n.exe\r\nthis line is no memory\r\n";
    writeBytes(folder.path() / "searches.txt.bad", "an older damaged file");
    writeBytes(folder.path() / "searches.txt", damaged);
    loadSearchMemory();
    EXPECT_TRUE(searchMemories.empty());
    EXPECT_EQ(readBytes(folder.path() / "searches.txt.bad"), damaged);
    EXPECT_FALSE(fs::exists(folder.path() / "searches.txt"));
    rememberPick("x", L"C:\\x.exe");
    ASSERT_TRUE(saveSearchMemory());
    EXPECT_EQ(readBytes(folder.path() / "searches.txt"), "x\tC:\\x.exe\r\n");
    EXPECT_EQ(readBytes(folder.path() / "searches.txt.bad"), damaged);
    resetCatalogueState();
}

// A folder in the file's place cannot be read, nor moved over: saves leave
// it alone instead of starting a file that would lose what it holds.
TEST(SearchMemoryFile, UnreadableFileIsNeverWrittenOver) {
    TempFolder folder;
    resetCatalogueState();
    fs::create_directory(folder.path() / "searches.txt");
    writeBytes(folder.path() / "searches.txt" / "inside", "kept");
    loadSearchMemory();
    EXPECT_TRUE(searchMemories.empty());
    rememberPick("x", L"C:\\x.exe");
    EXPECT_FALSE(saveSearchMemory());
    EXPECT_TRUE(fs::is_directory(folder.path() / "searches.txt"));
    EXPECT_EQ(readBytes(folder.path() / "searches.txt" / "inside"), "kept");
    EXPECT_FALSE(fs::exists(folder.path() / "searches.txt.bad"));
    // Once it can be read (the folder went), the next load lets saves through.
    fs::remove_all(folder.path() / "searches.txt");
    loadSearchMemory();
    rememberPick("y", L"C:\\y.exe");
    EXPECT_TRUE(saveSearchMemory());
    EXPECT_EQ(readBytes(folder.path() / "searches.txt"), "y\tC:\\y.exe\r\n");
    resetCatalogueState();
}
