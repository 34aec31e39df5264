#include "ui/glyph_ranges.h"

#include <string>

#include "common/text.h"

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr char32_t LAST_16_BIT = 0xFFFF;

// No font draws the C0 and C1 controls; asking for them would only send the
// font chooser looking through every font file for them.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool isSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

// Decoded through the program's one UTF-8 decoder, which already turns every
// malformed sequence into U+FFFD. A surrogate unit can only be half of a
// character past U+FFFF, which the library draws as U+FFFD.
void addCodepoints(std::string_view text, CodepointSet& codepoints) {
    if (text.empty()) return;
    for (const wchar_t unit : utf8ToWide(std::string(text))) {
        const auto codepoint = static_cast<char32_t>(static_cast<uint16_t>(unit));
        if (isControl(codepoint)) continue;
        codepoints.insert(isSurrogate(codepoint) ? REPLACEMENT_CHARACTER : codepoint);
    }
}

bool isPrintableAscii(std::string_view text) {
    for (const char byte : text) {
        const auto unit = static_cast<unsigned char>(byte);
        if (unit < 0x20 || unit > 0x7E) return false;
    }
    return true;
}

void addBaseCodepoints(CodepointSet& codepoints) {
    for (char32_t c = 0x20; c <= 0xFF; ++c)
        if (!isControl(c)) codepoints.insert(c);
    for (const char32_t c : {0x011E, 0x011F, 0x0130, 0x0131, 0x015E, 0x015F}) codepoints.insert(c);  // Ğ ğ İ ı Ş ş
}

std::vector<uint16_t> glyphRanges(const CodepointSet& codepoints) {
    std::vector<uint16_t> ranges;
    for (const char32_t c : codepoints) {
        if (c == 0 || c > LAST_16_BIT) continue;
        const auto unit = static_cast<uint16_t>(c);
        if (!ranges.empty() && ranges.back() + 1 == unit)
            ranges.back() = unit;  // the set is ordered: c extends the last pair
        else
            ranges.insert(ranges.end(), {unit, unit});
    }
    ranges.push_back(0);
    return ranges;
}
