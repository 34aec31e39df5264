// What the program folder's lock file says of the launcher that holds it
// (see single_instance.h): its user and its computer, so that a start that
// finds the folder held can tell the user who holds it.
//
//   folderHolderText(user, computer)
//       the file's text: "User=<user>" and "Computer=<computer>", UTF-8,
//       each line ended by CR LF. A line break inside a name (Windows allows
//       none) is written as a space, so that each stays one line.
//   readFolderHolder(text)
//       the names of such a text, UTF-8; a field the text lacks is empty.
//       Only the first FOLDER_HOLDER_BYTES bytes are read; lines it does not
//       understand are skipped, and of two lines for one field the first
//       wins. A damaged text (a launcher that ended while writing it) gives
//       what it still holds.
//
// Pure text; no platform dependency.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The most the text is read for: more than the longest user name (256 UTF-16
// units, 768 UTF-8 bytes) and computer name (63 units of a DNS name) take.
constexpr size_t FOLDER_HOLDER_BYTES = 1024;

struct FolderHolder {
    std::string user;
    std::string computer;
};

std::string folderHolderText(const std::wstring& user, const std::wstring& computer);
FolderHolder readFolderHolder(std::string_view text);
