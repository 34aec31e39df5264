// The rule for a name the user gives an entry.
#include "catalog/entry_name.h"

#include <gtest/gtest.h>

#include <string>

#include "catalog/line_fields.h"
#include "support/catalog_state.h"

TEST(EntryName, RefusesWhatCannotNameItsIconFile) {
    resetCatalogueState();
    appendEntry(makeEntry("Notepad", L"C:\\n.exe"));
    appendEntry(makeEntry("Çay", L"C:\\c.exe"));
    appendEntry(makeEntry("Tool", L"C:\\t.exe"));
    sortCatalogue();        // Notepad, Tool, Çay
    const size_t self = 1;  // Tool
    struct Case {
        std::string name;
        NameProblem problem;
    } const cases[] = {
        {"My Tool", NameProblem::None},
        {"TOOL", NameProblem::None},  // its own name in another case
        {"çay 2", NameProblem::None},
        {"Жук", NameProblem::None},
        {".hidden", NameProblem::None},
        {"console", NameProblem::None},
        {"COM0", NameProblem::None},
        {"LPT10", NameProblem::None},
        {"Con tool", NameProblem::None},
        {"", NameProblem::Empty},
        {"a\\b", NameProblem::BadCharacter},
        {"a/b", NameProblem::BadCharacter},
        {"C:tool", NameProblem::BadCharacter},
        {"t*", NameProblem::BadCharacter},
        {"what?", NameProblem::BadCharacter},
        {"\"quoted\"", NameProblem::BadCharacter},
        {"<tool>", NameProblem::BadCharacter},
        {"a|b", NameProblem::BadCharacter},
        {"tab\there", NameProblem::BadCharacter},
        {"Tool.", NameProblem::TrailingDotOrSpace},
        {"Tool ", NameProblem::TrailingDotOrSpace},
        {"..", NameProblem::TrailingDotOrSpace},
        {"CON", NameProblem::ReservedName},
        {"con", NameProblem::ReservedName},
        {"Nul.txt", NameProblem::ReservedName},
        {"aux .x", NameProblem::ReservedName},
        {"PRN", NameProblem::ReservedName},
        {"com1", NameProblem::ReservedName},
        {"LPT9", NameProblem::ReservedName},
        {"COM\xC2\xB9", NameProblem::ReservedName},
        {"notepad", NameProblem::Taken},  // as the list compares names
        {"Çay", NameProblem::Taken},
        {"çay", NameProblem::Taken},  // as the file system compares: one icon file
        {"ÇAY", NameProblem::Taken},
    };
    for (const Case& c : cases) EXPECT_EQ(entryNameProblem(c.name, appList, self), c.problem) << c.name;
    // The comparison given is the one used.
    EXPECT_EQ(entryNameProblem("çay", appList, self, [](std::string_view, std::string_view) { return false; }),
              NameProblem::None);
    resetCatalogueState();
}

// One file name or two, as simple case folding has it.
TEST(EntryName, SameFileNameFoldsCaseInEveryScript) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } const cases[] = {
        {"Tool", "tOOL", true},
        {"Çay", "çay", true},
        {"ÇAY", "çay", true},
        {"Жук", "жУК", true},
        {"ΣΟΦΙΑ", "σοφια", true},
        {"Ա", "ա", true},
        {"Ｔｏｏｌ", "ｔｏｏｌ", true},                  // full-width letters
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", true},  // Deseret, beyond the BMP
        {"Çay", "Cay", false},                           // no diacritics dropped
        {"İzmir", "izmir", false},                       // the Turkish dotted and dotless I stay apart
        {"ırmak", "irmak", false},
        {"Tool", "Tool 2", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sameFileName(c.a, c.b), c.same) << c.a << " " << c.b;
        EXPECT_EQ(sameFileName(c.b, c.a), c.same) << c.b << " " << c.a;
    }
}

TEST(EntryName, EveryRefusalHasItsMessage) {
    for (NameProblem problem :
         {NameProblem::BadCharacter, NameProblem::TrailingDotOrSpace, NameProblem::ReservedName, NameProblem::Taken})
        EXPECT_STRNE(nameProblemKey(problem), "") << static_cast<int>(problem);
    // Empty is a refusal too but shares the empty key with None, so an empty key does not prove
    // that a name was accepted.
    EXPECT_STREQ(nameProblemKey(NameProblem::None), "");
    EXPECT_STREQ(nameProblemKey(NameProblem::Empty), "");
}

// The Rename box holds every name a file name can be: 255 UTF-16 units in
// any script (three bytes each at most, a pair for four bytes); a longer
// name, written into settings.ini by hand, opens the box empty, never cut.
TEST(EntryName, TheRenameBoxHoldsAnyFileNameWhole) {
    const std::string threeBytes = "\xE2\x82\xAC";     // €, one UTF-16 unit
    const std::string fourBytes = "\xF0\x9F\x98\x80";  // an emoji, two units
    std::string euros, emojis;
    for (int i = 0; i < 255; ++i) euros += threeBytes;
    for (int i = 0; i < 127; ++i) emojis += fourBytes;  // 254 units
    EXPECT_EQ(boxText(euros, ENTRY_NAME_BOX_LIMIT), euros);
    EXPECT_EQ(boxText(emojis + "a", ENTRY_NAME_BOX_LIMIT), emojis + "a");
    EXPECT_EQ(boxText(std::string(255, 'a'), ENTRY_NAME_BOX_LIMIT), std::string(255, 'a'));
    EXPECT_EQ(boxText(euros + "a", ENTRY_NAME_BOX_LIMIT), "");
    EXPECT_EQ(boxText("", ENTRY_NAME_BOX_LIMIT), "");
}
