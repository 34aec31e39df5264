#include "ui/single_instance.h"

#include <gtest/gtest.h>

#include <string>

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
