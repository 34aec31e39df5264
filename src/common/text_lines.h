// Line splitting for the program's text files (settings and language files).
//
// A line ends at a line feed; a carriage return right before it is not part of
// the line. The last line may end at the end of the text. An empty text has
// no lines, and a text ending in a line feed has no empty line after it.
#pragma once

#include <string_view>

template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        else if (end > start && text[end - 1] == '\r')
            --end;
        visit(text.substr(start, end - start));
        start = next;
    }
}
