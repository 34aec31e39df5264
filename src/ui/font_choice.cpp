#include "ui/font_choice.h"

#include <cstdint>
#include <string>

namespace {

wchar_t foldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool sameFaceName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

// Font files are big-endian.
bool readU32(std::string_view data, size_t at, uint32_t& value) {
    if (at > data.size() || data.size() - at < 4) return false;
    value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(data[at + i]);
    return true;
}

bool readU16(std::string_view data, size_t at, uint32_t& value) {
    if (at > data.size() || data.size() - at < 2) return false;
    value = static_cast<unsigned char>(data[at]) << 8 | static_cast<unsigned char>(data[at + 1]);
    return true;
}

constexpr size_t DIRECTORY_HEADER = 12;  // sfnt version, table count, search fields
constexpr size_t TABLE_RECORD = 16;      // tag, checksum, offset, length

}  // namespace

FontAnswer answerForFamily(std::wstring_view asked, std::wstring_view chosenFace) {
    if (chosenFace.empty()) return FontAnswer::Unusable;
    return sameFaceName(asked, chosenFace) ? FontAnswer::Family : FontAnswer::Substitute;
}

// The table: format, record count, where the strings start, then per record
// platform, encoding, language, name ID, length and offset (16 bits each).
// Names of the Unicode (0) and Windows (3) platforms are UTF-16, big-endian.
bool namesFamily(std::string_view nameTable, std::wstring_view asked) {
    constexpr uint32_t FAMILY = 1;
    constexpr uint32_t TYPOGRAPHIC_FAMILY = 16;
    uint32_t count = 0;
    uint32_t strings = 0;
    if (!readU16(nameTable, 2, count) || !readU16(nameTable, 4, strings)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t record = 6 + 12 * size_t{i};
        uint32_t platform = 0, name = 0, length = 0, offset = 0;
        if (!readU16(nameTable, record, platform) || !readU16(nameTable, record + 6, name) ||
            !readU16(nameTable, record + 8, length) || !readU16(nameTable, record + 10, offset))
            return false;
        if ((platform != 0 && platform != 3) || (name != FAMILY && name != TYPOGRAPHIC_FAMILY)) continue;
        const size_t at = size_t{strings} + offset;
        if (length % 2 != 0 || at > nameTable.size() || nameTable.size() - at < length) continue;
        std::wstring text;
        for (size_t unit = at; unit < at + length; unit += 2) {
            uint32_t value = 0;
            readU16(nameTable, unit, value);
            text.push_back(static_cast<wchar_t>(value));
        }
        if (sameFaceName(text, asked)) return true;
    }
    return false;
}

// A collection begins with 'ttcf', its version, the number of faces and each
// face's offset from the start of the file; each face's table directory lies
// at its offset. The directory names every table with its offset in the
// file, so two faces never share one byte for byte.
int faceIndexInCollection(std::string_view file, std::string_view faceStart) {
    if (file.substr(0, 4) != "ttcf") return -1;
    uint32_t faces = 0;
    uint32_t tables = 0;
    if (!readU32(file, 8, faces) || !readU16(faceStart, 4, tables)) return 0;
    const size_t directory = DIRECTORY_HEADER + TABLE_RECORD * tables;
    if (faceStart.size() < directory) return 0;
    for (uint32_t face = 0; face < faces; ++face) {
        uint32_t offset = 0;
        if (!readU32(file, DIRECTORY_HEADER + 4 * face, offset)) break;
        if (offset <= file.size() && file.substr(offset, directory) == faceStart.substr(0, directory))
            return static_cast<int>(face);
    }
    return 0;
}
