/*
 * Escapes and restores single fields of line files, and holds small checks on text and paths. What
 * appendEscapedField writes, unescapeField reads back byte for byte: "50%" followed by a TAB
 * becomes "50%25%09".
 */
#include "catalog/line_fields.h"

#include "common/fold.h"
#include "common/text.h"

void appendEscapedField(std::string& out, std::string_view field) {
    // Only the leading byte is treated; an EF further on passes through the loop unchanged.
    if (!field.empty() && field[0] == '\xEF') {
        out += "%EF";
        field.remove_prefix(1);
    }
    for (const char c : field) {
        switch (c) {
            case '%':
                out += "%25";
                break;
            case '\t':
                out += "%09";
                break;
            case '\r':
                out += "%0D";
                break;
            case '\n':
                out += "%0A";
                break;
            default:
                out += c;
        }
    }
}

bool unescapeField(std::string_view field, std::string& out) {
    // Since out is emptied first, field must not view into it. After a false return out holds the
    // part decoded so far.
    out.clear();
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            out += field[i];
            continue;
        }
        // A '%' at the end gives a code shorter than two characters, which matches nothing and
        // fails. Hex capitals are required: "%0d" fails too.
        const std::string_view code = field.substr(i + 1, 2);
        if (code == "25")
            out += '%';
        else if (code == "09")
            out += '\t';
        else if (code == "0D")
            out += '\r';
        else if (code == "0A")
            out += '\n';
        else if (code == "EF")
            out += '\xEF';
        else
            return false;
        i += 2;
    }
    return true;
}

bool wellFormedUtf8(const std::string& text) { return wideToUtf8(utf8ToWide(text)) == text; }

std::string_view boxText(std::string_view text, size_t limit) {
    return text.size() <= limit ? text : std::string_view();
}

bool samePath(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const wchar_t x = a[i] == L'/' ? L'\\' : foldAscii(a[i]);
        const wchar_t y = b[i] == L'/' ? L'\\' : foldAscii(b[i]);
        if (x != y) return false;
    }
    return true;
}
