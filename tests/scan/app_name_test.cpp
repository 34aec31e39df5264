#include "scan/app_name.h"

#include <gtest/gtest.h>

#include <string>

// A program added by hand is named after the stem of its file name.
TEST(AppNameFromPath, IsTheStemOfTheFileName) {
    struct Case {
        std::wstring path;
        std::string name;
    } const cases[] = {
        {L"C:\\Tools\\App.exe", "App"},
        {L"C:\\Tools\\my.tool.exe", "my.tool"},  // only the last extension goes
        {L"C:\\Tools\\.exe", ".exe"},            // a leading dot starts no extension
        {L"C:\\Tools\\.config.exe", ".config"},  // but a later dot does
        {L"C:\\Tools\\x.", "x"},                 // an empty extension still goes
        {L"C:\\Tools\\README", "README"},        // no extension
        {L"C:/Tools/forward.exe", "forward"},    // either slash separates
        {L"C:\\My.Folder\\tool", "tool"},        // a dot in the folder is not the file's
        {L"tool.exe", "tool"},                   // no folder at all
        {L"C:\\Tools\\..", ".."},                // "." and ".." keep their dots
        {L"C:\\Tools\\.", "."},
        {L"D:\\Oyunlar\\\u00C7ay \u65E5.exe",
         "\xC3\x87"
         "ay \xE6\x97\xA5"},  // UTF-8
        {L"C:\\Tools\\[x].exe", "[x]"},
        {L"C:\\Tools\\a=b.exe", "a=b"},
    };
    for (const auto& c : cases) EXPECT_EQ(appNameFromPath(c.path), c.name) << std::string(c.path.begin(), c.path.end());
}
