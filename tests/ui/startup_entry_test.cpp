#include "ui/startup_entry.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupValueName, OnePerFolder) {
    const std::wstring name = startupValueName(L"C:\\Tools\\Launcher");
    EXPECT_EQ(name.rfind(L"TrayLauncher-", 0), 0u);
    EXPECT_EQ(name.size(), 13u + 16u);
    EXPECT_EQ(name.find_first_of(L"\\/"), std::wstring::npos);
    // The same folder spelled otherwise: the same entry.
    EXPECT_EQ(startupValueName(L"c:\\TOOLS\\launcher"), name);
    EXPECT_EQ(startupValueName(L"C:/Tools/Launcher"), name);
    // Another folder, even one differing only beyond ASCII case: another entry.
    for (const wchar_t* other : {L"C:\\Tools\\Launcher2", L"D:\\Tools\\Launcher", L"C:\\Tools", L"",
                                 L"C:\\Tools\\Läuncher", L"C:\\Tools\\LÄUNCHER"})
        EXPECT_NE(startupValueName(other), name) << other;
    EXPECT_NE(startupValueName(L"C:\\Tools\\Läuncher"), startupValueName(L"C:\\Tools\\LÄUNCHER"));
}

TEST(StartupCommand, QuotesThePath) {
    EXPECT_EQ(startupCommand(L"C:\\Program Files\\Tray Launcher\\TrayLauncher.exe"),
              L"\"C:\\Program Files\\Tray Launcher\\TrayLauncher.exe\"");
}

TEST(StartupApproved, OddFirstByteSwitchesOff) {
    struct Case {
        std::vector<unsigned char> mark;
        bool approved;
    } const cases[] = {
        {{}, true},                                                             // no mark: the Run value alone decides
        {STARTUP_APPROVED_ON, true},                                            // 02: on
        {{6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},                           // 06: on, as some versions write it
        {{3, 0, 0, 0, 0x10, 0x2f, 0x3a, 0x1b, 0x8e, 0x5c, 0xd9, 0x01}, false},  // 03 and when: off
        {{7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {{3}, false},  // short, still off
    };
    for (const Case& c : cases) EXPECT_EQ(startupApproved(c.mark), c.approved) << int(c.mark.empty() ? -1 : c.mark[0]);
    ASSERT_EQ(STARTUP_APPROVED_ON.size(), 12u);
    EXPECT_TRUE(startupApproved(STARTUP_APPROVED_ON));
}

}  // namespace
