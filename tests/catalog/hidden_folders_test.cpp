#include "catalog/hidden_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        {L"C:\\Apps\\\u00C7ay", L"C:\\Apps",
         "\xC3\x87"
         "ay"},
        {L"C:\\Apps/Game", L"C:\\Apps", "C:\\Apps/Game"},              // the scan joins with a backslash
        {L"c:\\apps\\Game", L"C:\\Apps", "c:\\apps\\Game"},            // exact, like the scan's lookup
        {L"C:\\Apps\\Game\\Bin", L"C:\\Apps", "C:\\Apps\\Game\\Bin"},  // deeper: never scanned
        {L"C:\\Apps\\Game\\", L"C:\\Apps", "C:\\Apps\\Game\\"},
        {L"C:\\AppsOld\\Game", L"C:\\Apps", "C:\\AppsOld\\Game"},  // a longer name is another folder
        {L"C:\\AppsGame", L"C:\\Apps", "C:\\AppsGame"},
        {L"C:\\Apps", L"C:\\Apps", "C:\\Apps"},  // the chosen folder itself
        {L"C:\\Apps\\", L"C:\\Apps", "C:\\Apps\\"},
        {L"D:\\Other\\Tool", L"C:\\Apps", "D:\\Other\\Tool"},  // a program added by hand
        {L"C:\\Apps\\Game", L"", "C:\\Apps\\Game"},            // no folder chosen
        {L"", L"C:\\Apps", ""},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(hiddenFolderLabel(c.folder, c.scanned), c.label)
            << testing::PrintToString(std::wstring(c.folder)) << " in "
            << testing::PrintToString(std::wstring(c.scanned));
}

// Among several scanned folders, subfolders of one name are told apart by
// their folder's name; with one folder the label is as above.
TEST(HiddenFolderLabel, AmongSeveralFoldersTheFoldersNameFollows) {
    const std::vector<std::wstring> two = {L"C:\\Apps", L"D:\\Games\\"};
    EXPECT_EQ(hiddenFolderLabel(L"C:\\Apps\\Tools", two), "Tools (Apps)");
    EXPECT_EQ(hiddenFolderLabel(L"D:\\Games\\Tools", two), "Tools (Games)");
    EXPECT_EQ(hiddenFolderLabel(L"D:\\Games\\Tools\\Bin", two), "D:\\Games\\Tools\\Bin");  // deeper: never scanned
    EXPECT_EQ(hiddenFolderLabel(L"E:\\Other\\Tool", two), "E:\\Other\\Tool");
    EXPECT_EQ(hiddenFolderLabel(L"C:\\Apps\\Tools", std::vector<std::wstring>{L"C:\\Apps"}), "Tools");
    EXPECT_EQ(hiddenFolderLabel(L"C:\\Apps\\Tools", std::vector<std::wstring>{}), "C:\\Apps\\Tools");
}

struct HideCase {
    const wchar_t* program;
    const wchar_t* scanned;
    const wchar_t* hidden;
};

// Hide stores the subfolder of the chosen folder that holds the program, at
// any depth, in the spelling the scan forms; everything else its parent.
TEST(HiddenFolderFor, TheChosenFoldersSubfolderThatHoldsTheProgram) {
    const HideCase cases[] = {
        {L"C:\\Apps\\Foo\\foo.exe", L"C:\\Apps", L"C:\\Apps\\Foo"},     // a scanned entry
        {L"C:\\Apps\\Foo\\bin\\x.exe", L"C:\\Apps", L"C:\\Apps\\Foo"},  // pointed deeper
        {L"C:\\Apps\\Foo\\bin\\x64\\x.exe", L"C:\\Apps", L"C:\\Apps\\Foo"},
        {L"C:\\Apps\\Foo\\bin\\x.exe", L"C:\\Apps\\", L"C:\\Apps\\Foo"},  // trailing separator
        {L"c:/apps/Foo/bin/x.exe", L"C:\\Apps", L"C:\\Apps\\Foo"},        // another spelling
        {L"C:\\Apps\\my.game 2\\bin\\x.exe", L"C:\\Apps", L"C:\\Apps\\my.game 2"},
        {L"E:\\Foo\\bin\\x.exe", L"E:\\", L"E:\\Foo"},                           // a drive's root
        {L"C:\\Apps\\x.exe", L"C:\\Apps", L"C:\\Apps"},                          // directly in it: its parent
        {L"C:\\Apps2\\Foo\\bin\\x.exe", L"C:\\Apps", L"C:\\Apps2\\Foo\\bin"},    // a neighbour folder
        {L"D:\\Other\\Tool\\bin\\t.exe", L"C:\\Apps", L"D:\\Other\\Tool\\bin"},  // added by hand
        {L"C:\\Apps\\Foo\\bin\\x.exe", L"", L"C:\\Apps\\Foo\\bin"},              // no folder chosen
    };
    for (const HideCase& c : cases)
        EXPECT_EQ(hiddenFolderFor(c.program, c.scanned), c.hidden)
            << testing::PrintToString(std::wstring(c.program)) << " in "
            << testing::PrintToString(std::wstring(c.scanned));
}

}  // namespace
