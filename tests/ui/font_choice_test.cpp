#include "ui/font_choice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string u32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string u16(uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

// A face's table directory with two tables whose data starts at dataAt in the
// file, as a collection's faces differ: by where their tables lie.
std::string directory(uint32_t dataAt) {
    std::string d = u32(0x00010000) + u16(2) + u16(32) + u16(1) + u16(0);
    d += "cmap" + u32(0) + u32(dataAt) + u32(100);
    d += "glyf" + u32(0) + u32(dataAt + 100) + u32(400);
    return d;
}

// A collection of faces, each face's directory at its offset, the data after.
std::string collection(int faces) {
    const uint32_t header = 12 + 4 * faces;
    std::string file = "ttcf" + u32(0x00010000) + u32(faces);
    for (int i = 0; i < faces; ++i) file += u32(header + 44 * i);
    for (int i = 0; i < faces; ++i) file += directory(1000 + 500 * i);
    return file + std::string(500 * faces, '\0');
}

struct Name {
    uint32_t platform;
    uint32_t nameId;
    std::u16string text;
};

// A 'name' table holding the names, their strings in UTF-16, big-endian.
std::string nameTable(const std::vector<Name>& names) {
    std::string records;
    std::string strings;
    for (const Name& name : names) {
        records += u16(name.platform) + u16(1) + u16(0x409) + u16(name.nameId) + u16(2 * name.text.size()) +
                   u16(strings.size());
        for (const char16_t unit : name.text) strings += u16(unit);
    }
    return u16(0) + u16(names.size()) + u16(6 + records.size()) + records + strings;
}

}  // namespace

// GDI answers a face for every name: only the face asked for is the family;
// another is a substitute, kept for a fallback.
TEST(FontChoice, FamilyOrSubstitute) {
    struct Case {
        const wchar_t* asked;
        const wchar_t* chosen;
        FontAnswer answer;
    } const cases[] = {
        {L"Segoe UI", L"Segoe UI", FontAnswer::Family},
        {L"Segoe UI", L"segoe ui", FontAnswer::Family},  // GDI matches names in any case
        {L"SimSun", L"SIMSUN", FontAnswer::Family},
        {L"Segoe UI", L"DejaVu Sans", FontAnswer::Substitute},      // what Wine gives without Windows' fonts
        {L"Segoe UI", L"Segoe UI Symbol", FontAnswer::Substitute},  // a longer name is another family
        {L"Segoe UI Symbol", L"Segoe UI", FontAnswer::Substitute},
        {L"Arial", L"Arial ", FontAnswer::Substitute},
        {L"\u5FAE\u8F6F\u96C5\u9ED1", L"\u5FAE\u8F6F\u96C5\u9ED1", FontAnswer::Family},
        {L"\u00C7", L"\u00E7", FontAnswer::Substitute},  // only ASCII letters are folded
        {L"Segoe UI", L"", FontAnswer::Unusable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(answerForFamily(c.asked, c.chosen), c.answer) << std::string(c.asked, c.asked + wcslen(c.asked));
}

// A face GDI names in the system's language is the family asked for when its
// own names hold that family; a substitute's names never do.
TEST(FontChoice, FamilyNamedInTheFontsOwnNames) {
    const std::vector<Name> yahei = {
        {3, 1, u"\u5FAE\u8F6F\u96C5\u9ED1"}, {3, 1, u"Microsoft YaHei"}, {3, 2, u"Regular"}};
    const std::string table = nameTable(yahei);
    struct Case {
        const char* what;
        std::string table;
        const wchar_t* asked;
        bool names;
    } const cases[] = {
        {"the English family of a face GDI named in Chinese", table, L"Microsoft YaHei", true},
        {"in any case", table, L"microsoft yahei", true},
        {"its Chinese family", table, L"\u5FAE\u8F6F\u96C5\u9ED1", true},
        {"another family", table, L"Segoe UI", false},
        {"a subfamily is no family", table, L"Regular", false},
        {"the typographic family", nameTable({{3, 16, u"Segoe UI"}, {3, 1, u"Segoe UI Semibold"}}), L"Segoe UI", true},
        {"the Unicode platform", nameTable({{0, 1, u"Arial"}}), L"Arial", true},
        {"a Macintosh name is not UTF-16", nameTable({{1, 1, u"Arial"}}), L"Arial", false},
        {"a full name is no family", nameTable({{3, 4, u"Arial"}}), L"Arial", false},
        {"its string cut short", table.substr(0, table.size() - 16), L"Microsoft YaHei", false},  // Regular is 14 bytes
        {"records cut short", table.substr(0, 20), L"Microsoft YaHei", false},
        {"no table", "", L"Arial", false},
    };
    for (const Case& c : cases) EXPECT_EQ(namesFamily(c.table, c.asked), c.names) << c.what;
}

// A single font is used as GDI hands it out; in a collection the face GDI
// chose is found by its table directory.
TEST(FontChoice, FaceInACollection) {
    const std::string three = collection(3);
    const std::string single = directory(44) + std::string(500, '\0');
    struct Case {
        const char* what;
        std::string file;
        std::string faceStart;
        int index;
    } const cases[] = {
        {"a font of its own", single, single, -1},
        {"no answer for the collection table", "", single, -1},
        {"the first face", three, directory(1000) + "tables", 0},
        {"the second face", three, directory(1500), 1},
        {"the third face", three, directory(2000) + std::string(100, 'x'), 2},
        {"a face of another file", three, directory(9000), 0},
        {"a face's start cut short", three, directory(2000).substr(0, 30), 0},
        {"a collection cut short", three.substr(0, 20), directory(2000), 0},
        {"a header only", "ttcf", directory(1500), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(faceIndexInCollection(c.file, c.faceStart), c.index) << c.what;
}
