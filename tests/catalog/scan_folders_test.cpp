// The list of scanned folders and folders.txt, which keeps those after the
// first.
#include "catalog/scan_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "support/catalog_state.h"

namespace {

using Folders = std::vector<std::wstring>;

// Each row goes through parseScanFolders() and is compared through scanFolders(), so a row states
// the whole list with the first folder included, not just the lines of the file.
TEST(ScanFoldersFile, ReadsOneFolderALine) {
    struct Case {
        const char* label;
        std::wstring chosen;  // appFolder, from settings.ini
        // The UTF-16 row gives its length, 6, because a string made from the bare literal would
        // end at the first zero byte. The too long path is three characters over
        // SCAN_FOLDER_PATH_LIMIT, since "D:\" comes before the run of letters.
        std::string text;
        // What parseScanFolders() returns. Where it is false, the folders expected are the first
        // one alone: a refused text adds nothing.
        bool read;
        Folders folders;  // scanFolders() after it
    } const cases[] = {
        {"none", L"C:\\Apps", "", true, {L"C:\\Apps"}},
        {"two, CR LF", L"C:\\Apps", "D:\\Tools\r\nE:\\Games\r\n", true, {L"C:\\Apps", L"D:\\Tools", L"E:\\Games"}},
        {"bare LF, no final line end",
         L"C:\\Apps",
         "D:\\Tools\nE:\\Games",
         true,
         {L"C:\\Apps", L"D:\\Tools", L"E:\\Games"}},
        {"blank lines and a byte-order mark skipped",
         L"C:\\Apps",
         "\xEF\xBB\xBF\r\nD:\\Tools\r\n  \r\n\r\n",
         true,
         {L"C:\\Apps", L"D:\\Tools"}},
        {"UTF-8 names",
         L"C:\\Apps",
         "D:\\\xC3\x87"
         "ay\r\n",
         true,
         {L"C:\\Apps", L"D:\\\u00C7ay"}},
        // An older launcher's Change folder may have made one of them the
        // first: it is scanned once.
        {"the first folder again, in another spelling",
         L"D:\\Tools",
         "d:/tools\\\r\nE:\\Games\r\n",
         true,
         {L"D:\\Tools", L"E:\\Games"}},
        {"a folder twice", L"C:\\Apps", "D:\\Tools\r\nD:\\TOOLS\r\n", true, {L"C:\\Apps", L"D:\\Tools"}},
        {"no first folder: the lines stay after it", L"", "D:\\Tools\r\n", true, {L"D:\\Tools"}},
        {"bytes that are no UTF-8", L"C:\\Apps", "D:\\\xFF\r\n", false, {L"C:\\Apps"}},
        {"UTF-16", L"C:\\Apps", std::string("D\0:\0\\\0", 6), false, {L"C:\\Apps"}},
        {"a path longer than Windows opens",
         L"C:\\Apps",
         "D:\\" + std::string(SCAN_FOLDER_PATH_LIMIT, 'a'),
         false,
         {L"C:\\Apps"}},
    };
    for (const Case& c : cases) {
        resetCatalogueState();
        // A leftover that no row expects: a parse has to replace the list, and has to drop the old
        // one even when it refuses the text.
        moreFolders = {L"X:\\stale"};
        appFolder = c.chosen;
        EXPECT_EQ(parseScanFolders(c.text), c.read) << c.label;
        EXPECT_EQ(scanFolders(), c.folders) << c.label;
    }
    resetCatalogueState();
}

// The limit counts the first folder too, so the file may hold SCAN_FOLDER_LIMIT - 1 lines.
TEST(ScanFoldersFile, MoreLinesThanFoldersCanBeWatchedIsDamaged) {
    resetCatalogueState();
    appFolder = L"C:\\Apps";
    std::string text;
    for (size_t i = 1; i < SCAN_FOLDER_LIMIT; ++i) text += "D:\\F" + std::to_string(i) + "\r\n";
    EXPECT_TRUE(parseScanFolders(text));  // one fewer than the limit: with the first, the limit
    EXPECT_EQ(scanFolders().size(), SCAN_FOLDER_LIMIT);
    // The list is full now, so adding is refused as well, not only reading.
    EXPECT_FALSE(addScanFolder(L"E:\\One more"));
    EXPECT_FALSE(parseScanFolders(text + "D:\\Over\r\n"));
    // One line too many refuses the whole text: the folders from the parse before it are gone too,
    // rather than cut down to the limit.
    EXPECT_TRUE(moreFolders.empty());
    resetCatalogueState();
}

TEST(ScanFoldersFile, WritesWhatItReadsBack) {
    resetCatalogueState();
    appFolder = L"C:\\Apps";
    moreFolders = {L"D:\\Tools", L"E:\\\u00C7ay", L"\\\\server\\share\\Games"};
    const std::string text = formatScanFolders();
    // The first folder is not in the text. The literal is split after \x87 because the "a" that
    // follows is a hex digit and would be read as part of the escape.
    EXPECT_EQ(text,
              "D:\\Tools\r\nE:\\\xC3\x87"
              "ay\r\n\\\\server\\share\\Games\r\n");
    // Emptied first, so that the folders compared below can only come from the text.
    moreFolders.clear();
    ASSERT_TRUE(parseScanFolders(text));
    EXPECT_EQ(formatScanFolders(), text);
    moreFolders.clear();
    EXPECT_EQ(formatScanFolders(), "");
    resetCatalogueState();
}

TEST(ScanFolders, AddedAndRemovedInOrder) {
    resetCatalogueState();
    EXPECT_TRUE(addScanFolder(L"C:\\Apps"));  // with none chosen, it becomes the first
    EXPECT_EQ(appFolder, L"C:\\Apps");
    EXPECT_TRUE(addScanFolder(L"D:\\Tools"));
    EXPECT_TRUE(addScanFolder(L"E:\\Games"));
    EXPECT_FALSE(addScanFolder(L"d:/tools/"));  // already there
    EXPECT_FALSE(addScanFolder(L""));
    EXPECT_EQ(scanFolders(), (Folders{L"C:\\Apps", L"D:\\Tools", L"E:\\Games"}));

    EXPECT_TRUE(removeScanFolder(L"c:\\apps\\"));  // the first goes: the next is named by settings.ini
    EXPECT_EQ(appFolder, L"D:\\Tools");
    EXPECT_EQ(moreFolders, Folders{L"E:\\Games"});
    EXPECT_FALSE(removeScanFolder(L"C:\\Apps"));
    // Taking out a further folder leaves the first one alone; the next line takes out the first
    // with none left to follow it, so appFolder ends empty.
    EXPECT_TRUE(removeScanFolder(L"E:\\Games"));
    EXPECT_TRUE(removeScanFolder(L"D:\\Tools"));
    EXPECT_EQ(appFolder, L"");
    EXPECT_TRUE(scanFolders().empty());
    resetCatalogueState();
}

// The folder is expected as the list spells it, not as the program's path does:
// "c:/apps/Foo/bin/foo.exe" gives "C:\Apps\", closing backslash included. A match must end at a
// separator, so D:\ToolsAndMore is not in D:\Tools.
TEST(ScanFolders, WhichFolderHoldsAProgram) {
    resetCatalogueState();
    appFolder = L"C:\\Apps\\";
    moreFolders = {L"D:\\Tools", L"E:\\", L"c:\\apps\\Games"};
    struct Case {
        std::wstring program, folder, subfolder;
    } const cases[] = {
        {L"C:\\Apps\\Foo\\foo.exe", L"C:\\Apps\\", L"Foo"},
        {L"c:/apps/Foo/bin/foo.exe", L"C:\\Apps\\", L"Foo"},  // deeper, in another spelling
        {L"D:\\Tools\\Foo\\foo.exe", L"D:\\Tools", L"Foo"},
        {L"E:\\Bar\\bar.exe", L"E:\\", L"Bar"},
        {L"C:\\Apps\\Games\\Chess\\chess.exe", L"c:\\apps\\Games", L"Chess"},  // a folder inside another: its own
        {L"D:\\Tools\\tool.exe", L"", L""},                                    // directly in the folder: no subfolder's
        {L"D:\\ToolsAndMore\\X\\x.exe", L"", L""},
        {L"F:\\Else\\else.exe", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scanFolderHolding(c.program), c.folder) << c.program;
        // subfolderHolding() is asked only about a folder that holds the program; the rows without
        // one have no folder to pass.
        if (!c.folder.empty()) {
            EXPECT_EQ(subfolderHolding(c.program, c.folder), c.subfolder) << c.program;
        }
    }
    resetCatalogueState();
}

}  // namespace
