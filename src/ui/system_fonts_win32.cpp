#include "ui/system_fonts.h"

#include <windows.h>

namespace {

// GetFontData takes a table's tag as its four bytes in file order read as a
// little-endian number. 'ttcf' asks for the whole collection a face is in
// (https://learn.microsoft.com/en-us/windows/win32/api/wingdi/nf-wingdi-getfontdata).
constexpr DWORD COLLECTION_TABLE = 0x66637474;  // 'ttcf'
constexpr DWORD NAME_TABLE = 0x656D616E;        // 'name'
constexpr DWORD DIRECTORY_HEADER = 12;
constexpr DWORD TABLE_RECORD = 16;

bool fontData(HDC dc, DWORD table, DWORD length, std::string& data) {
    data.assign(length, '\0');
    return length == 0 || GetFontData(dc, table, 0, data.data(), length) == length;
}

// The selected face's table directory: with table 0, GetFontData reads from
// the start of the face's own data, also inside a collection.
bool faceDirectory(HDC dc, std::string& directory) {
    unsigned char header[DIRECTORY_HEADER];
    if (GetFontData(dc, 0, 0, header, DIRECTORY_HEADER) != DIRECTORY_HEADER) return false;
    const DWORD tables = header[4] << 8 | header[5];
    return fontData(dc, 0, DIRECTORY_HEADER + TABLE_RECORD * tables, directory);
}

void readFace(HDC dc, SystemFont& font) {
    const DWORD collection = GetFontData(dc, COLLECTION_TABLE, 0, nullptr, 0);
    std::string file;
    std::string directory;
    if (collection != GDI_ERROR && collection > DIRECTORY_HEADER && fontData(dc, COLLECTION_TABLE, collection, file) &&
        faceDirectory(dc, directory)) {
        const int index = faceIndexInCollection(file, directory);
        if (index >= 0) {
            font.data = std::move(file);
            font.faceIndex = index;
            return;
        }
    }
    const DWORD size = GetFontData(dc, 0, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0 || !fontData(dc, 0, size, font.data)) {
        font.data.clear();
        font.answer = FontAnswer::Unusable;  // not a TrueType font (a bitmap or vector font)
    }
}

}  // namespace

SystemFont findSystemFont(const std::wstring& family) {
    SystemFont found;
    if (family.empty() || family.size() >= LF_FACESIZE) return found;
    LOGFONTW request{};
    request.lfHeight = -18;
    request.lfWeight = FW_NORMAL;
    request.lfCharSet = DEFAULT_CHARSET;
    request.lfOutPrecision = OUT_TT_ONLY_PRECIS;  // only fonts whose data the atlas can read
    family.copy(request.lfFaceName, family.size());
    HFONT font = CreateFontIndirectW(&request);
    if (!font) return found;
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc) {
        HGDIOBJ previous = SelectObject(dc, font);
        wchar_t face[LF_FACESIZE] = {};
        const int length = GetTextFaceW(dc, LF_FACESIZE, face);
        if (length > 0) found.face.assign(face, wcsnlen(face, LF_FACESIZE));
        found.answer = answerForFamily(family, found.face);
        if (found.answer == FontAnswer::Substitute) {
            // The face's name may be the family's in another language.
            std::string names;
            const DWORD size = GetFontData(dc, NAME_TABLE, 0, nullptr, 0);
            if (size != GDI_ERROR && fontData(dc, NAME_TABLE, size, names) && namesFamily(names, family))
                found.answer = FontAnswer::Family;
        }
        if (found.answer == FontAnswer::Family) readFace(dc, found);
        SelectObject(dc, previous);
        DeleteDC(dc);
    }
    DeleteObject(font);
    return found;
}
