/*
 * Holds one drive letter in memory and turns it into and out of its one-line text;
 * parseDriveRecord and recordDrive replace the same variable that formatDriveRecord reads.
 */
#include "catalog/drive_record.h"

const char* const DRIVE_RECORD_FILE = "drive.txt";

namespace {

wchar_t recorded = 0;

wchar_t capital(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<wchar_t>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<wchar_t>(c);
    return 0;
}

}  // namespace

wchar_t recordedDrive() { return recorded; }

bool recordDrive(wchar_t letter) {
    if (letter == recorded) return false;
    recorded = letter;
    return true;
}

bool parseDriveRecord(std::string_view text) {
    recorded = 0;
    if (text.empty()) return true;
    if (text == "\r\n" || text == "\n") return false;
    std::string_view line = text;
    // Only one line end comes off: "E:\r\n" leaves "E:", but "E:\n\n" leaves three characters and
    // fails the size test below.
    if (line.size() >= 2 && line.substr(line.size() - 2) == "\r\n")
        line.remove_suffix(2);
    else if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (line.size() != 2 || line[1] != ':' || capital(line[0]) == 0) return false;
    recorded = capital(line[0]);
    return true;
}

std::string formatDriveRecord() {
    if (recorded == 0) return std::string();
    return std::string{static_cast<char>(recorded), ':', '\r', '\n'};
}
