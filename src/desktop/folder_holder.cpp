/*
 * Writes two names as prefixed lines and finds them again by the same two constants, so writer and
 * reader cannot drift apart.
 */
#include "desktop/folder_holder.h"

#include "common/text.h"
#include "common/text_lines.h"

namespace {

const std::string_view USER_KEY = "User=";
const std::string_view COMPUTER_KEY = "Computer=";

// Each CR or LF becomes its own space, so a CR LF pair inside a name leaves two.
std::string oneLine(const std::wstring& name) {
    std::string text = wideToUtf8(name);
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

}  // namespace

std::string folderHolderText(const std::wstring& user, const std::wstring& computer) {
    return std::string(USER_KEY) + oneLine(user) + "\r\n" + std::string(COMPUTER_KEY) + oneLine(computer) + "\r\n";
}

FolderHolder readFolderHolder(std::string_view text) {
    FolderHolder holder;
    bool userRead = false, computerRead = false;
    forEachLine(text.substr(0, FOLDER_HOLDER_BYTES), [&](std::string_view line) {
        // The flag, not an empty field, marks a name as read: after "User=" a later "User=Ann" is
        // ignored.
        if (!userRead && line.substr(0, USER_KEY.size()) == USER_KEY) {
            holder.user = std::string(line.substr(USER_KEY.size()));
            userRead = true;
        } else if (!computerRead && line.substr(0, COMPUTER_KEY.size()) == COMPUTER_KEY) {
            holder.computer = std::string(line.substr(COMPUTER_KEY.size()));
            computerRead = true;
        }
    });
    return holder;
}
