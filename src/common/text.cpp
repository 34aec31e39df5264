/*
 * Converts between UTF-8 and UTF-16 one code point at a time, and trims or shortens text. The
 * decoder takes a sequence's length and the range of its second byte from the lead byte, then
 * gathers six bits from each further byte. The encoder joins surrogate pairs before it writes one
 * to four bytes. Malformed input in either direction yields U+FFFD and the conversion goes on
 * behind it.
 */
#include "common/text.h"

namespace {

const wchar_t REPLACEMENT = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Allowed range of the second byte for a lead byte; later bytes are always
// 80..BF. Narrowing the second byte rules out overlong forms, surrogates and
// values past U+10FFFF in one place.
void secondByteRange(unsigned char lead, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
}

// The length counts the lead byte. C0 and C1 could only begin overlong two-byte forms, and F5
// upwards would pass U+10FFFF.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;  // a stray continuation byte, C0, C1 or F5..FF
}

void appendCodePoint(std::wstring& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<wchar_t>(cp));
    } else {
        // U+1F600 leaves 0xF600 here: the upper ten bits, 0x3D, give D83D and the lower ten,
        // 0x200, give DE00.
        cp -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Expects a value up to U+10FFFF that is not a surrogate; wideToUtf8 replaces unpaired ones before
// the call. U+20AC takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::wstring utf8ToWide(const std::string& text) {
    std::wstring out;
    const size_t end = text.find('\0');  // npos when there is none
    const size_t size = end == std::string::npos ? text.size() : end;
    out.reserve(size);
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        if (length == 1) {
            out.push_back(static_cast<wchar_t>(lead));
            ++i;
            continue;
        }
        if (length == 0) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead: five, four or three for lengths 2, 3 and 4.
        // E2 is masked with 0x0F and leaves 2.
        char32_t cp = lead & (0xFF >> (length + 1));
        unsigned char low, high;
        secondByteRange(lead, low, high);
        int taken = 1;
        while (taken < length && i + taken < size) {
            const unsigned char next = static_cast<unsigned char>(text[i + taken]);
            const bool fits = taken == 1 ? (next >= low && next <= high) : isContinuation(next);
            if (!fits) break;
            cp = (cp << 6) | (next & 0x3F);
            ++taken;
        }
        if (taken == length)
            appendCodePoint(out, cp);
        else
            out.push_back(REPLACEMENT);  // the valid prefix read so far is one error
        // A byte that did not fit is not skipped but read again as a possible lead: E2 82 41 gives
        // one U+FFFD, then 'A'. taken is at least 1, so the loop always moves on.
        i += taken;
    }
    return out;
}

std::string wideToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = static_cast<char32_t>(text[i]) & 0xFFFF;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
            const char32_t next = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF)
            appendUtf8(out, 0xFFFD);
        else
            appendUtf8(out, unit);
    }
    return out;
}

std::wstring cutToUnits(const std::wstring& text, size_t maxUnits) {
    if (text.size() <= maxUnits) return text;
    size_t keep = maxUnits;
    const auto isHigh = [](wchar_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    const auto isLow = [](wchar_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
    // text[keep] is in range because the early return left only texts longer than maxUnits. With
    // maxUnits 1, a text that starts with a pair becomes empty.
    if (keep > 0 && isHigh(text[keep - 1]) && isLow(text[keep])) --keep;
    return text.substr(0, keep);
}

// The result points into the caller's characters and must not outlive them.
std::string_view withoutBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}
