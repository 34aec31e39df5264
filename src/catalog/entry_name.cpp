#include "catalog/entry_name.h"

#include <string>

#include "catalog/catalog.h"
#include "common/fold.h"
#include "common/text.h"
#include "common/unicode_fold.h"

namespace {

bool hasBadCharacter(std::string_view name) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and so
    // count as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            return true;
    return false;
}

// The part before the first dot, without the spaces at its end, names a
// device when it is one of the reserved names.
bool isReserved(std::string_view name) {
    // With no dot, substr takes the whole name. "NUL .txt" gives "nul " here and "nul" after the
    // loop.
    std::string base = foldCase(std::string(name.substr(0, name.find('.'))));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    if (base == "con" || base == "prn" || base == "aux" || base == "nul") return true;
    if (base.size() < 4 || (base.compare(0, 3, "com") != 0 && base.compare(0, 3, "lpt") != 0)) return false;
    // Never empty, as base has at least four bytes; "com10" leaves "10", which is not reserved.
    const std::string_view number = std::string_view(base).substr(3);
    if (number.size() == 1) return number[0] >= '1' && number[0] <= '9';
    // Superscript one, two and three count as digits there too.
    return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

// The name's code points, case folded as sameFileName says.
std::u32string foldedCodePoints(std::string_view name) {
    const std::wstring wide = utf8ToWide(std::string(name));
    std::u32string folded;
    folded.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        char32_t c = static_cast<char32_t>(wide[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(wide[++i]) - 0xDC00);
        // Simple folding leaves the Turkish İ and ı alone; the search's
        // folding makes them 'i' so that either keyboard finds them.
        folded += c == 0x130 || c == 0x131 ? c : foldLetter(c);
    }
    return folded;
}

}  // namespace

bool sameFileName(std::string_view a, std::string_view b) { return foldedCodePoints(a) == foldedCodePoints(b); }

std::u32string fileNameKey(std::string_view name) { return foldedCodePoints(name); }

NameProblem entryNameProblem(std::string_view name, const std::vector<AppEntry>& entries, size_t self,
                             SameNameTest sameName) {
    if (name.empty()) return NameProblem::Empty;
    if (hasBadCharacter(name)) return NameProblem::BadCharacter;
    if (name.back() == '.' || name.back() == ' ') return NameProblem::TrailingDotOrSpace;
    if (isReserved(name)) return NameProblem::ReservedName;
    for (size_t i = 0; i < entries.size(); ++i)
        if (i != self && sameName(entries[i].name, name)) return NameProblem::Taken;
    return NameProblem::None;
}

const char* nameProblemKey(NameProblem problem) {
    switch (problem) {
        case NameProblem::BadCharacter:
            return "NAME_BAD_CHARACTER";
        case NameProblem::TrailingDotOrSpace:
            return "NAME_TRAILING_DOT";
        case NameProblem::ReservedName:
            return "NAME_RESERVED";
        case NameProblem::Taken:
            return "NAME_TAKEN";
        default:
            return "";
    }
}
