#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "common/fold.h"
#include "desktop/single_instance.h"
#include "desktop/startup_entry.h"
#include "support/temp_folder.h"

// One folder has one Start with Windows value under every spelling that
// reaches it (its 8.3 short name, the extended-length form, another letter
// case), the same folder its instance claim names; another folder has its
// own. A folder that cannot be opened is named as it was given.
TEST(StartupValueNameOnDisk, OneValuePerFolderOnDisk) {
    TempFolder temp;
    const std::filesystem::path folder = temp.path() / L"Launcher folder with a long name";
    std::filesystem::create_directory(folder);
    const std::wstring full = folder.wstring();
    const std::wstring base = startupValueNameOnDisk(full);
    EXPECT_EQ(base, startupValueName(finalFolderPath(full)));

    wchar_t shortName[MAX_PATH] = L"";
    ASSERT_GT(GetShortPathNameW(full.c_str(), shortName, MAX_PATH), 0u);
    ASSERT_NE(std::wstring(shortName), full) << "no other spelling to compare";
    EXPECT_NE(startupValueName(shortName), base) << "the spellings differ as text, so only the final path joins them";
    EXPECT_EQ(startupValueNameOnDisk(shortName), base);
    EXPECT_EQ(startupValueNameOnDisk(L"\\\\?\\" + full), base);
    EXPECT_EQ(startupValueNameOnDisk(foldCase(full)), base);
    EXPECT_NE(startupValueNameOnDisk(temp.path().wstring()), base);

    const std::wstring gone = (temp.path() / L"gone").wstring();
    EXPECT_EQ(startupValueNameOnDisk(gone), startupValueName(gone));
}
