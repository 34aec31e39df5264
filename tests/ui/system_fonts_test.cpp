#include "ui/system_fonts.h"

#include <gtest/gtest.h>

#include <string>

// What GDI answers for families, as Wine offers the machine's fonts (Debian's
// DejaVu Sans and WenQuanYi Micro Hei, installed by scripts/setup.sh).
TEST(SystemFonts, FindsFamiliesAndTellsSubstitutes) {
    struct Case {
        const wchar_t* family;
        FontAnswer answer;
        int faceIndex;
        std::string startsWith;  // the data's first bytes: a single font or a collection
    } const cases[] = {
        {L"DejaVu Sans", FontAnswer::Family, 0, std::string("\0\1\0\0", 4)},
        {L"dejavu sans", FontAnswer::Family, 0, ""},
        {L"WenQuanYi Micro Hei", FontAnswer::Family, 0, "ttcf"},
        {L"WenQuanYi Micro Hei Mono", FontAnswer::Family, 1, "ttcf"},  // the second face of the collection
        {L"No Such Family Anywhere", FontAnswer::Substitute, 0, ""},
    };
    for (const Case& c : cases) {
        const std::string name(c.family, c.family + std::wstring(c.family).size());
        const SystemFont found = findSystemFont(c.family);
        EXPECT_EQ(found.answer, c.answer)
            << name << ": GDI chose " << std::string(found.face.begin(), found.face.end());
        EXPECT_FALSE(found.face.empty()) << name;
        if (c.answer == FontAnswer::Family) {
            EXPECT_GT(found.data.size(), 100000u) << name;
            EXPECT_EQ(found.faceIndex, c.faceIndex) << name;
            if (!c.startsWith.empty()) {
                EXPECT_EQ(found.data.substr(0, 4), c.startsWith) << name;
            }
        } else {
            EXPECT_NE(found.face, c.family) << name;
            EXPECT_TRUE(found.data.empty()) << name << ": a substitute's bytes are not read";
        }
    }
    EXPECT_EQ(findSystemFont(L"").answer, FontAnswer::Unusable);
    EXPECT_EQ(findSystemFont(std::wstring(40, L'x')).answer, FontAnswer::Unusable) << "longer than a face name can be";
}
