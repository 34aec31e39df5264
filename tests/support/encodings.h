// UTF-8 text as an editor may save it: with a UTF-8 mark, or as UTF-16 in
// either byte order, with or without its mark. One table of these drives the
// tests of both text file readers (settings and language).
#pragma once

#include <string>

#include "common/text.h"

struct Encoding {
    const char* label;
    std::string (*encode)(const std::string& utf8);
    bool readable;  // read as the UTF-8 text, rather than refused
};

inline std::string utf16(const std::string& utf8, bool bigEndian, bool mark) {
    std::wstring units = utf8ToWide(utf8);
    if (mark) units.insert(units.begin(), L'\xFEFF');
    std::string bytes;
    for (wchar_t unit : units) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>((unit >> 8) & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

inline const Encoding EDITOR_ENCODINGS[] = {
    {"UTF-8", [](const std::string& t) { return t; }, true},
    {"UTF-8 with BOM", [](const std::string& t) { return "\xEF\xBB\xBF" + t; }, true},
    {"UTF-16 LE with BOM", [](const std::string& t) { return utf16(t, false, true); }, false},
    {"UTF-16 BE with BOM", [](const std::string& t) { return utf16(t, true, true); }, false},
    {"UTF-16 LE without BOM", [](const std::string& t) { return utf16(t, false, false); }, false},
    {"UTF-16 BE without BOM", [](const std::string& t) { return utf16(t, true, false); }, false},
};
