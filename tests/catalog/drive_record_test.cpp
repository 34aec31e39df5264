// The record of the drive the launcher ran from at the last save.
#include "catalog/drive_record.h"

#include <gtest/gtest.h>

#include <string>

// Feeds texts to parseDriveRecord and checks the one shared record through recordedDrive and
// formatDriveRecord, then checks what recordDrive returns when the letter changes or stays.
TEST(DriveRecord, ReadsOneLetterAndWritesItBack) {
    struct Case {
        const char* label;
        std::string text;
        // Kept apart from the letter: empty text is accepted yet leaves 0, just as refused text
        // does.
        bool valid;
        wchar_t letter;
        std::string written;
    } const cases[] = {
        {"as written", "E:\r\n", true, L'E', "E:\r\n"},
        {"small letter, bare line feed", "f:\n", true, L'F', "F:\r\n"},
        {"no line end", "Z:", true, L'Z', "Z:\r\n"},
        {"empty: no record", "", true, 0, ""},
        {"a blank line only", "\r\n", false, 0, ""},
        {"a path", "E:\\\r\n", false, 0, ""},
        {"no colon", "E\r\n", false, 0, ""},
        {"no letter", "1:\r\n", false, 0, ""},
        {"two lines", "E:\r\nF:\r\n", false, 0, ""},
        {"blanks", " E:\r\n", false, 0, ""},
        {"a letter beyond ASCII", "\xC3\x87:\r\n", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        recordDrive(L'Q');  // replaced by any text, damaged or not
        EXPECT_EQ(parseDriveRecord(c.text), c.valid);
        EXPECT_EQ(recordedDrive(), c.letter);
        EXPECT_EQ(formatDriveRecord(), c.written);
    }
    // The table's last case left the record at 0, so E is a change and gives true; E again changes
    // nothing and gives false.
    EXPECT_TRUE(recordDrive(L'E'));
    EXPECT_FALSE(recordDrive(L'E'));
    EXPECT_TRUE(recordDrive(0));
    EXPECT_EQ(formatDriveRecord(), "");
}
