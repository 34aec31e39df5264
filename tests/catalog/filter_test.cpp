#include "catalog/filter.h"

#include <gtest/gtest.h>

#include <string>

#include "catalog/language.h"

// The list keeps the names that begin with the query, ASCII letters in any
// case, every other byte exactly.
TEST(NameMatchesQuery, PrefixWithAsciiFoldingOnly) {
    struct Case {
        const char* name;
        const char* query;
        bool shown;
    } const cases[] = {
        {"Abc", "", true},  // an empty query shows everything
        {"", "", true},
        {"Abc", "ab", true},
        {"Abc", "AB", true},
        {"abc", "aB", true},
        {"Abc", "abc", true},
        {"Abc", "bc", false},    // a prefix, not a substring
        {"Abc", "abcd", false},  // longer than the name
        {"", "a", false},
        {"\xC5\x9E"
         "ahin",
         "\xC5\x9F", false},  // ş does not find Ş: only ASCII letters fold
        {"\xC5\x9E"
         "ahin",
         "\xC5\x9E"
         "A",
         true},
        {"\xC3\x87"
         "ay",
         "\xC3", true},  // bytes, not characters
        {"[x] tool", "[X", true},
        {"Z@", "z@", true},
        {"@", "`", false},  // neighbours of the letters do not fold
    };
    for (const Case& c : cases) EXPECT_EQ(nameMatchesQuery(c.name, c.query), c.shown) << c.name << " / " << c.query;
}

TEST(LanguageIndexOf, OnlyTheExactEnglishFileName) {
    struct Case {
        const char* file;
        int index;
    } const cases[] = {
        {"english.lng", 1}, {"turkish.lng", 0}, {"English.lng", 0}, {"english.lng ", 0}, {"", 0}, {"other.lng", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(languageIndexOf(c.file), c.index) << c.file;
    EXPECT_STREQ(languageFiles[languageIndexOf("english.lng")], "english.lng");
    EXPECT_STREQ(languageFiles[languageIndexOf("x")], "turkish.lng");
}
