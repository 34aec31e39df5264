#include "ui/single_instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/fold.h"
#include "support/temp_folder.h"

// Spellings Windows treats as one folder share one launcher; other folders
// get their own.
TEST(InstanceObjectName, OneNamePerFolder) {
    const std::wstring base = instanceObjectName(L"C:\\Tools\\Launcher");
    EXPECT_EQ(base.rfind(L"Local\\", 0), 0u) << "one launcher per user session, not per machine";
    EXPECT_EQ(base.find(L'\\', 6), std::wstring::npos) << "no further backslash in a kernel object name";

    for (const wchar_t* same : {L"c:\\tools\\launcher", L"C:/Tools/Launcher", L"C:\\TOOLS/launcher"})
        EXPECT_EQ(instanceObjectName(same), base) << std::wstring(same).size();
    for (const wchar_t* other : {L"C:\\Tools\\Launcher2", L"D:\\Tools\\Launcher", L"C:\\Tools",
                                 L"C:\\Tools\\Launcher\\x", L"C:\\Tools\\Launch\u00C9r"})
        EXPECT_NE(instanceObjectName(other), base) << std::wstring(other).size();
}

// On this machine one folder is one claim under every spelling that reaches
// it: its 8.3 short name, the extended-length form, another letter case. A
// folder that cannot be opened is named as it was given.
TEST(ClaimName, OneClaimPerFolderOnDisk) {
    TempFolder temp;
    const std::filesystem::path folder = temp.path() / L"Launcher folder with a long name";
    std::filesystem::create_directory(folder);
    const std::wstring full = folder.wstring();
    const std::wstring base = claimName(full);

    wchar_t shortName[MAX_PATH] = L"";
    ASSERT_GT(GetShortPathNameW(full.c_str(), shortName, MAX_PATH), 0u);
    ASSERT_NE(std::wstring(shortName), full) << "no other spelling to compare";
    EXPECT_EQ(claimName(shortName), base);
    EXPECT_EQ(claimName(L"\\\\?\\" + full), base);
    EXPECT_EQ(claimName(foldCase(full)), base);
    EXPECT_NE(claimName(temp.path().wstring()), base);

    const std::wstring gone = (temp.path() / L"gone").wstring();
    EXPECT_EQ(claimName(gone), instanceObjectName(gone));
}
