#include "catalog/hidden_folders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LabelCase {
    const wchar_t* folder;
    const wchar_t* scanned;
    const char* label;
};

// A folder is named by its last name exactly when the scan of the chosen
// folder forms its path; otherwise by its full path.
TEST(HiddenFolderLabel, ShortOnlyForFoldersTheScanMeets) {
    const LabelCase cases[] = {
        {L"C:\\Apps\\Game", L"C:\\Apps", "Game"},
        {L"C:\\Apps\\Game", L"C:\\Apps\\", "Game"},  // a trailing separator adds none
        {L"C:/Apps/Game", L"C:/Apps/", "Game"},
        {L"C:\\Apps\\my.game 2", L"C:\\Apps", "my.game 2"},
        {L"C:\\Apps\\\u00C7ay", L"C:\\Apps", "\xC3\x87" "ay"},
        {L"C:\\Apps/Game", L"C:\\Apps", "C:\\Apps/Game"},          // the scan joins with a backslash
        {L"c:\\apps\\Game", L"C:\\Apps", "c:\\apps\\Game"},        // exact, like the scan's lookup
        {L"C:\\Apps\\Game\\Bin", L"C:\\Apps", "C:\\Apps\\Game\\Bin"},  // deeper: never scanned
        {L"C:\\Apps\\Game\\", L"C:\\Apps", "C:\\Apps\\Game\\"},
        {L"C:\\AppsOld\\Game", L"C:\\Apps", "C:\\AppsOld\\Game"},  // a longer name is another folder
        {L"C:\\AppsGame", L"C:\\Apps", "C:\\AppsGame"},
        {L"C:\\Apps", L"C:\\Apps", "C:\\Apps"},                    // the chosen folder itself
        {L"C:\\Apps\\", L"C:\\Apps", "C:\\Apps\\"},
        {L"D:\\Other\\Tool", L"C:\\Apps", "D:\\Other\\Tool"},      // a program added by hand
        {L"C:\\Apps\\Game", L"", "C:\\Apps\\Game"},                 // no folder chosen
        {L"", L"C:\\Apps", ""},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(hiddenFolderLabel(c.folder, c.scanned), c.label)
            << testing::PrintToString(std::wstring(c.folder)) << " in "
            << testing::PrintToString(std::wstring(c.scanned));
}

}  // namespace
