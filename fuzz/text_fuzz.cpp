// The UTF-8 / UTF-16 conversions, fed the same bytes three ways:
//  - as UTF-8: decoding never faults and gives well-formed UTF-16 (units of
//    16 bits, surrogates only in pairs, no zero unit); encoding that and
//    decoding again gives the same units; text with nothing replaced comes
//    back byte for byte (up to the first zero byte, where decoding stops);
//  - as UTF-16 units (byte pairs, low byte first): encoding then decoding
//    gives the units back, with each unpaired surrogate as U+FFFD (and up to
//    the first zero unit, whose zero byte ends the decoding);
//  - cut to a number of units (the first byte): a prefix of at most that many
//    units, one fewer only where a surrogate pair would be split.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/text.h"

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "text_fuzz: %s\n", what);
    std::abort();
}

bool isHigh(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool wellFormed(const std::wstring& units) {
    for (size_t i = 0; i < units.size(); ++i) {
        const wchar_t unit = units[i];
        if (unit == 0 || static_cast<uint32_t>(unit) > 0xFFFF) return false;
        if (isLow(unit)) return false;  // a low surrogate not taken by a high one before it
        if (isHigh(unit)) {
            if (i + 1 == units.size() || !isLow(units[i + 1])) return false;
            ++i;
        }
    }
    return true;
}

// The units with every unpaired surrogate replaced, cut at the first zero.
std::wstring expectedBack(const std::wstring& units) {
    std::wstring out;
    for (size_t i = 0; i < units.size() && units[i] != 0; ++i) {
        if (isHigh(units[i]) && i + 1 < units.size() && isLow(units[i + 1])) {
            out += units[i];
            out += units[++i];
        } else {
            out += (isHigh(units[i]) || isLow(units[i])) ? wchar_t(0xFFFD) : units[i];
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::wstring decoded = utf8ToWide(bytes);
    if (!wellFormed(decoded)) fail("decoding gave ill-formed UTF-16");
    const std::string encoded = wideToUtf8(decoded);
    if (utf8ToWide(encoded) != decoded) fail("decoding what was encoded changed the units");
    if (decoded.find(wchar_t(0xFFFD)) == std::wstring::npos && encoded != bytes.substr(0, bytes.find('\0')))
        fail("valid UTF-8 did not come back byte for byte");

    std::wstring units;
    for (size_t i = 0; i + 1 < size; i += 2) units += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    if (utf8ToWide(wideToUtf8(units)) != expectedBack(units)) fail("UTF-16 did not come back");

    const size_t maxUnits = size ? data[0] : 0;
    const std::wstring cut = cutToUnits(units, maxUnits);
    if (cut.size() > maxUnits || units.compare(0, cut.size(), cut) != 0) fail("the cut is no prefix that fits");
    if (cut.size() < units.size()) {
        const bool splitsPair = cut.size() > 0 && isHigh(units[cut.size() - 1]) && isLow(units[cut.size()]);
        const bool shortened = cut.size() + 1 == maxUnits && isHigh(units[cut.size()]) && isLow(units[cut.size() + 1]);
        if (splitsPair || (cut.size() != maxUnits && !shortened)) fail("the cut is not at the last boundary");
    }
    return 0;
}
