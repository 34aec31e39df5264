// How an editor saved one of the program's text files (settings.ini, the
// language files), told from its bytes.
//
// The program writes UTF-8 without a byte-order mark. Editors may add the
// mark ("UTF-8 with BOM"), or save as UTF-16 ("Unicode"), with or without a
// mark of its own. A UTF-8 mark is only three bytes in front of the text and
// is dropped. UTF-16 text read as UTF-8 would be lines of single letters
// between zero bytes, which no reader understands: it is not text this
// program can read, and is reported as such instead of as an empty file.
//
//   decodeFileText(bytes)  the encoding and the text to read:
//     Utf8          no mark and no zero byte; the text is bytes, whole.
//     Utf8WithMark  EF BB BF first, no zero byte after it; the text is the
//                   bytes after those three (a second mark stays: only one is
//                   the editor's).
//     Utf16         FF FE or FE FF first (bytes that never occur in UTF-8),
//                   or a zero byte anywhere (UTF-16 without its mark, where
//                   every ASCII letter has a zero byte beside it; UTF-32
//                   too); the text is empty.
//
// Pure; no platform dependency.
#pragma once

#include <string_view>

enum class TextEncoding { Utf8, Utf8WithMark, Utf16 };

struct FileText {
    TextEncoding encoding;
    std::string_view text;
};

FileText decodeFileText(std::string_view bytes);
