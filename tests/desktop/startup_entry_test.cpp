#include "desktop/startup_entry.h"

#include <gtest/gtest.h>

#include <set>

#include "common/fold.h"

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

TEST(StartupCommandPath, TheQuotedExecutable) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"\"F:\\Tray Launcher\\TrayLauncher.exe\"", L"F:\\Tray Launcher\\TrayLauncher.exe"},
        {L"\"F:\\Tools\\TrayLauncher.exe\" /hidden", L"F:\\Tools\\TrayLauncher.exe"},
        {L"F:\\Tools\\TrayLauncher.exe", L"F:\\Tools\\TrayLauncher.exe"},    // written by hand, unquoted
        {L"\"F:\\Tools\\TrayLauncher.exe", L"F:\\Tools\\TrayLauncher.exe"},  // no closing quote
        {L"\"\"", L""},
        {L"", L""},
    };
    for (const auto& [text, path] : cases)
        EXPECT_EQ(startupCommandPath(text), path) << testing::PrintToString(std::wstring(text));
}

// The stick is F: now; E: and G: were its letters on other computers. A value
// goes only when it is this program's, not this copy's own, and starts a
// launcher that is gone from this very folder on another letter, or one in
// this folder under another spelling or name.
TEST(StaleStartupValues, OnlyThisFoldersValuesUnderOtherNames) {
    const std::wstring exe = L"F:\\Portable\\Launcher\\TrayLauncher.exe";
    const std::wstring own = L"TrayLauncher-00000000000000ff";
    const std::set<std::wstring> present = {
        foldPath(exe),
        foldPath(L"G:\\Portable\\Launcher\\TrayLauncher.exe"),  // G: is another stick with a copy of its own now
        foldPath(L"C:\\Tools\\TrayLauncher.exe"),
    };
    struct Case {
        const wchar_t* name;
        const wchar_t* text;
        bool stale;
    } const cases[] = {
        {L"TrayLauncher-0000000000000001", L"\"E:\\Portable\\Launcher\\TrayLauncher.exe\"", true},
        {L"traylauncher-0000000000000002", L"\"e:\\PORTABLE\\launcher\\TrayLauncher.exe\"", true},
        {L"TrayLauncher-0000000000000003", L"E:\\Portable\\Launcher\\Renamed.exe", true},  // the folder decides
        {L"TrayLauncher-0000000000000004", L"\"G:\\Portable\\Launcher\\TrayLauncher.exe\"", false},  // still there
        {L"TrayLauncher-0000000000000005", L"\"E:\\Portable\\Other\\TrayLauncher.exe\"", false},     // another folder
        {L"TrayLauncher-0000000000000006", L"\"E:\\Portable\\Launcher\\Sub\\TrayLauncher.exe\"", false},
        {L"TrayLauncher-0000000000000007", L"\"E:\\Portable\\TrayLauncher.exe\"", false},
        {L"TrayLauncher-0000000000000008", L"\"C:\\Tools\\TrayLauncher.exe\"", false},
        {L"TrayLauncher-0000000000000009", L"\"\\\\server\\Portable\\Launcher\\TrayLauncher.exe\"", false},
        // This folder under another name, or under another spelling (its
        // 8.3 name, a substituted drive): one folder has one value.
        {L"TrayLauncher-000000000000000a", L"\"F:\\Portable\\Launcher\\Old.exe\"", true},
        {L"TrayLauncher-000000000000000c", L"\"F:\\PORTAB~1\\LAUNCH~1\\TrayLauncher.exe\"", true},
        {L"TrayLauncher-000000000000000d", L"\"S:\\Launcher\\TrayLauncher.exe\"", true},
        // This copy's own value, under its own name in another case.
        {L"TrayLauncher-00000000000000FF", L"\"E:\\Portable\\Launcher\\TrayLauncher.exe\"", false},
        {L"OtherProgram", L"\"E:\\Portable\\Launcher\\TrayLauncher.exe\"", false},  // not this program's value
        {L"TrayLauncher-000000000000000b", L"", false},
    };
    std::vector<RunValue> values;
    std::vector<std::wstring> expected;
    for (const Case& c : cases) {
        values.push_back({c.name, c.text});
        if (c.stale) expected.push_back(c.name);
    }
    std::vector<std::wstring> asked;
    const auto exists = [&](const std::wstring& path) {
        asked.push_back(path);
        return present.count(foldPath(path)) != 0;
    };
    // Value names as the final path gives them: the 8.3 spelling and the
    // substituted drive S: reach this very folder.
    const std::set<std::wstring> sameFolder = {foldPath(L"F:\\Portable\\Launcher"), foldPath(L"F:\\PORTAB~1\\LAUNCH~1"),
                                               foldPath(L"S:\\Launcher")};
    const auto nameOfFolder = [&](const std::wstring& folder) {
        return sameFolder.count(foldPath(folder)) ? own : startupValueName(folder);
    };
    EXPECT_EQ(staleStartupValues(values, own, exe, exists, nameOfFolder), expected);
    // Only the candidates' executables are looked at, never a value's that
    // cannot be this copy's.
    EXPECT_EQ(asked.size(), 4u);
    // From a share there is no other letter to have left anything.
    EXPECT_TRUE(staleStartupValues(values, own, L"\\\\server\\Portable\\Launcher\\TrayLauncher.exe", exists,
                                   [](const std::wstring& folder) { return startupValueName(folder); })
                    .empty());
}

}  // namespace
