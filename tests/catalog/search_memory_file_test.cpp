// The remembered picks' file: written crash-safe beside settings.ini, read
// back at start; its damaged lines are kept aside for the user, and a file
// that cannot be read is left alone.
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

// A damaged line costs only itself: the others are read, the damaged ones
// are added to the .bad under a dated line (an older .bad stays above them),
// and the file goes on without them, so a second start adds nothing.
TEST(SearchMemoryFile, DamagedLinesGoToTheBadFileAndTheOthersAreRead) {
    TempFolder folder;
    resetCatalogueState();
    writeBytes(folder.path() / "searches.txt.bad", "an older damaged file");
    writeBytes(folder.path() / "searches.txt", "note\tC:\\n.exe\r\nthis line is no memory\r\nx\tC:\\x.exe\n");
    loadSearchMemory();
    EXPECT_EQ(formatSearchMemory(), "note\tC:\\n.exe\r\nx\tC:\\x.exe\r\n");
    const std::string bad = readBytes(folder.path() / "searches.txt.bad");
    const std::string head = "an older damaged file\r\n# ";
    const std::string tail =
        ": lines of searches.txt that could not be read, left out of it\r\nthis line is no memory\r\n";
    ASSERT_GT(bad.size(), head.size() + tail.size());
    EXPECT_EQ(bad.substr(0, head.size()), head);
    EXPECT_EQ(bad.substr(bad.size() - tail.size()), tail);
    EXPECT_EQ(bad.size(), head.size() + tail.size() + 19) << "the date and time: YYYY-MM-DD HH:MM:SS";
    EXPECT_EQ(readBytes(folder.path() / "searches.txt"), "note\tC:\\n.exe\r\nx\tC:\\x.exe\r\n");
    resetCatalogueState();
    loadSearchMemory();
    EXPECT_EQ(searchMemories.size(), 2u);
    EXPECT_EQ(readBytes(folder.path() / "searches.txt.bad"), bad) << "added once";
    rememberPick("y", L"C:\\y.exe");
    EXPECT_TRUE(saveSearchMemory());
    EXPECT_EQ(readBytes(folder.path() / "searches.txt.bad"), bad);

    // A .bad that cannot be written: the file is kept as it stands, lines and all.
    fs::remove(folder.path() / "searches.txt.bad");
    fs::create_directory(folder.path() / "searches.txt.bad");
    const std::string damaged = "z\tC:\\z.exe\r\nbroken\r\n";
    writeBytes(folder.path() / "searches.txt", damaged);
    resetCatalogueState();
    loadSearchMemory();
    EXPECT_EQ(formatSearchMemory(), "z\tC:\\z.exe\r\n");
    rememberPick("w", L"C:\\w.exe");
    EXPECT_FALSE(saveSearchMemory());
    EXPECT_EQ(readBytes(folder.path() / "searches.txt"), damaged);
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
