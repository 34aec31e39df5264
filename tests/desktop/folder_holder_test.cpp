#include "desktop/folder_holder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the holder writes is what a start reads back, in any script.
TEST(FolderHolder, WrittenTextReadsBack) {
    const struct {
        std::wstring user, computer;
        std::string text, userRead, computerRead;
    } cases[] = {
        {L"alice", L"PC-2", "User=alice\r\nComputer=PC-2\r\n", "alice", "PC-2"},
        {L"\u015Eule \u00D6z", L"OFIS", "User=\xC5\x9Eule \xC3\x96z\r\nComputer=OFIS\r\n", "\xC5\x9Eule \xC3\x96z",
         "OFIS"},
        {L"", L"", "User=\r\nComputer=\r\n", "", ""},  // names that could not be had
        {L"a\r\nComputer=X", L"PC", "User=a  Computer=X\r\nComputer=PC\r\n", "a  Computer=X", "PC"},
    };
    for (const auto& c : cases) {
        const std::string text = folderHolderText(c.user, c.computer);
        EXPECT_EQ(text, c.text);
        const FolderHolder holder = readFolderHolder(text);
        EXPECT_EQ(holder.user, c.userRead) << c.text;
        EXPECT_EQ(holder.computer, c.computerRead) << c.text;
    }
}

// A text left damaged or changed by hand gives what it still holds.
TEST(FolderHolder, DamagedTextGivesWhatItHolds) {
    const struct {
        std::string text, user, computer;
    } cases[] = {
        {"", "", ""},
        {"User=ali", "ali", ""},  // the writer ended here
        {"Computer=PC\nUser=bob\n", "bob", "PC"},
        {"junk\r\nuser=x\r\nUser=bob\r\nUser=eve\r\n", "bob", ""},  // keys match exactly; the first wins
        {std::string(FOLDER_HOLDER_BYTES, 'x') + "\r\nUser=late\r\n", "", ""},
        {"User=" + std::string(FOLDER_HOLDER_BYTES, 'y'), std::string(FOLDER_HOLDER_BYTES - 5, 'y'), ""},
    };
    for (const auto& c : cases) {
        const FolderHolder holder = readFolderHolder(c.text);
        EXPECT_EQ(holder.user, c.user) << c.text.substr(0, 40);
        EXPECT_EQ(holder.computer, c.computer) << c.text.substr(0, 40);
    }
}

}  // namespace
