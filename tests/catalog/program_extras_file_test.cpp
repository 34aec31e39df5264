// programs.txt: written crash-safe beside settings.ini and read back at
// start; a damaged file is moved aside and never written over, and one that
// cannot be read is left alone (the same file side as searches.txt).
#include "catalog/program_extras.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalog/saves.h"
#include "support/catalog_state.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

void pin(const std::wstring& path, unsigned order) {
    ProgramExtras extras;
    extras.path = path;
    extras.pin = order;
    putProgramExtras(extras);
}

}  // namespace

TEST(ProgramExtrasFile, SavedAndLoadedBack) {
    TempFolder folder;
    resetCatalogueState();
    loadProgramExtras();
    EXPECT_TRUE(programExtras.empty());
    pin(L"D:\\Çay\\çay.exe", 1);
    ASSERT_TRUE(saveProgramExtras());
    EXPECT_EQ(readBytes(folder.path() / "programs.txt"), "D:\\Çay\\çay.exe\tpin=1\r\n");
    EXPECT_FALSE(fs::exists(folder.path() / "programs.txt.new"));
    resetCatalogueState();
    loadProgramExtras();
    ASSERT_EQ(programExtras.size(), 1u);
    EXPECT_EQ(programExtras[0].path, L"D:\\Çay\\çay.exe");
    resetCatalogueState();
}

// One long or damaged line costs only itself: the other records are read,
// the line is added to programs.txt.bad after what an older one holds.
TEST(ProgramExtrasFile, ADamagedLineCostsOnlyItselfAndUnreadableFileIsKept) {
    TempFolder folder;
    resetCatalogueState();
    const std::string tooLong = "D:\\Delta\\delta.exe\targuments=" + std::string(PROGRAM_ARGUMENTS_LIMIT + 1, 'e');
    writeBytes(folder.path() / "programs.txt",
               "C:\\a.exe\tpin=1\r\nno fields= here\tx\r\n" + tooLong + "\r\nC:\\b.exe\targuments=-b\r\n");
    writeBytes(folder.path() / "programs.txt.bad", "older\r\n");
    loadProgramExtras();
    EXPECT_EQ(formatProgramExtras(), "C:\\a.exe\tpin=1\r\nC:\\b.exe\targuments=-b\r\n");
    const std::string bad = readBytes(folder.path() / "programs.txt.bad");
    EXPECT_EQ(bad.substr(0, 9), "older\r\n# ");
    const std::string tail = "left out of it\r\nno fields= here\tx\r\n" + tooLong + "\r\n";
    ASSERT_GT(bad.size(), tail.size());
    EXPECT_EQ(bad.substr(bad.size() - tail.size()), tail);
    EXPECT_EQ(readBytes(folder.path() / "programs.txt"), "C:\\a.exe\tpin=1\r\nC:\\b.exe\targuments=-b\r\n");
    pin(L"C:\\x.exe", 1);
    ASSERT_TRUE(saveProgramExtras());
    EXPECT_EQ(readBytes(folder.path() / "programs.txt"),
              "C:\\a.exe\tpin=1\r\nC:\\b.exe\targuments=-b\r\nC:\\x.exe\tpin=1\r\n");
    EXPECT_EQ(readBytes(folder.path() / "programs.txt.bad"), bad);

    // A folder in the file's place can be neither read nor moved aside.
    fs::remove(folder.path() / "programs.txt");
    fs::create_directory(folder.path() / "programs.txt");
    writeBytes(folder.path() / "programs.txt" / "inside", "kept");
    loadProgramExtras();
    pin(L"C:\\y.exe", 1);
    EXPECT_FALSE(saveProgramExtras());
    EXPECT_EQ(readBytes(folder.path() / "programs.txt" / "inside"), "kept");
    resetCatalogueState();
}
