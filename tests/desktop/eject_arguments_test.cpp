// The helper's command line as Windows reads it back (CommandLineToArgvW,
// which the helper uses), with texts of every kind the language files hold.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/eject_rules.h"
#include "desktop/program_start.h"

namespace {

std::vector<std::wstring> readBack(const std::wstring& commandLine) {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(commandLine.c_str(), &count);
    std::vector<std::wstring> args;
    if (!argv) return args;
    for (int i = 1; i < count; ++i) args.emplace_back(argv[i]);
    LocalFree(argv);
    return args;
}

TEST(EjectArguments, TheHelpersCommandLineReadsBackWhole) {
    HelperCall call;
    call.launcherHandle = 0x1A4;
    call.letter = L'E';
    call.texts = {{"TITLE", "Tray Launcher"},
                  {"QUOTES", "say \"yes\" \\\"or\\\" no"},
                  {"SLASH_END", "C:\\Temp\\"},
                  {"EMPTY", ""},
                  {"TURKISH", "Yeniden Dene'yi seçin; İptal"},
                  {"TABS", "a\tb  c"}};
    std::wstring commandLine = L"\"C:\\Users\\A B\\AppData\\Local\\Temp\\TrayLauncher-eject-9.exe\"";
    for (const std::wstring& arg : helperArguments(call)) commandLine += L" " + quotedArgument(arg);
    HelperCall back;
    ASSERT_TRUE(parseHelperArguments(readBack(commandLine), back)) << commandLine;
    EXPECT_EQ(back.launcherHandle, call.launcherHandle);
    EXPECT_EQ(back.letter, call.letter);
    EXPECT_EQ(back.texts, call.texts);
}

}  // namespace
