/*
 * Tests a proposed entry name against the file-name rules first and the other entries last, and
 * reports the first problem found. The empty name has to be turned away before the rest, since a
 * later test reads the last character. A second function turns the result into a language key.
 */
#include "catalog/entry_name.h"

#include <string>

#include "catalog/catalog.h"
#include "common/fold.h"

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

// Letters beyond ASCII must match byte for byte, so "É" and "é" differ.
bool sameListName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

}  // namespace

NameProblem entryNameProblem(std::string_view name, const std::vector<AppEntry>& entries, size_t self) {
    if (name.empty()) return NameProblem::Empty;
    if (hasBadCharacter(name)) return NameProblem::BadCharacter;
    if (name.back() == '.' || name.back() == ' ') return NameProblem::TrailingDotOrSpace;
    if (isReserved(name)) return NameProblem::ReservedName;
    for (size_t i = 0; i < entries.size(); ++i)
        if (i != self && sameListName(entries[i].name, name)) return NameProblem::Taken;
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
