/*
 * Checks how decodeFileText tells the encoding of a file's raw bytes and what text it hands on. A
 * UTF-8 mark is cut off and reported, other bytes pass through unchanged, and a UTF-16 mark or a
 * zero byte anywhere yields Utf16 with empty text.
 */
#include "common/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

TEST(DecodeFileText, TellsTheEditorsEncodingsApart) {
    struct Case {
        const char* label;
        // Inputs with zero bytes need the s suffix: built from a plain literal, the string would
        // end at the first zero, and "K\0=\0v\0" would shrink to "K" and count as UTF-8.
        std::string bytes;
        TextEncoding encoding;
        std::string text;
    } const cases[] = {
        {"empty", "", TextEncoding::Utf8, ""},
        {"plain UTF-8",
         "K=\xC3\x87"
         "ay\r\n",
         TextEncoding::Utf8,
         "K=\xC3\x87"
         "ay\r\n"},
        {"UTF-8 mark", "\xEF\xBB\xBFK=v", TextEncoding::Utf8WithMark, "K=v"},
        {"the mark alone", "\xEF\xBB\xBF", TextEncoding::Utf8WithMark, ""},
        {"only the first of two marks goes", "\xEF\xBB\xBF\xEF\xBB\xBFK", TextEncoding::Utf8WithMark, "\xEF\xBB\xBFK"},
        {"a mark later in the text stays", "K=\xEF\xBB\xBF", TextEncoding::Utf8, "K=\xEF\xBB\xBF"},
        {"two bytes of a mark are text", "\xEF\xBBK", TextEncoding::Utf8, "\xEF\xBBK"},
        {"bytes that are no UTF-8 after the start are text", "K=\xFF\xFE", TextEncoding::Utf8, "K=\xFF\xFE"},
        {"UTF-16 LE mark", "\xFF\xFEK\0"s, TextEncoding::Utf16, ""},
        {"UTF-16 BE mark", "\xFE\xFF\0K"s, TextEncoding::Utf16, ""},
        {"a UTF-16 mark alone", "\xFF\xFE", TextEncoding::Utf16, ""},
        {"UTF-16 without a mark", "K\0=\0v\0"s, TextEncoding::Utf16, ""},
        {"one zero byte in UTF-8", "K=a\0b\r\n"s, TextEncoding::Utf16, ""},
        {"a zero byte after a UTF-8 mark", "\xEF\xBB\xBFK\0"s, TextEncoding::Utf16, ""},
        {"UTF-32 LE", "\xFF\xFE\0\0K\0\0\0"s, TextEncoding::Utf16, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const FileText decoded = decodeFileText(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding);
        // Compared as std::string, so the length counts and not just the characters.
        EXPECT_EQ(std::string(decoded.text), c.text);
    }
}

}  // namespace
