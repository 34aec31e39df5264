// The language file's text on its own: what parseLanguage makes of it.
// (language_test.cpp covers loading the file and the fallbacks of tr.)
#include "catalog/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace std::string_literals;

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// Only the first equals sign splits a line, so "x=y=z" gives key "x" with text "y=z". An empty key
// counts too: of "=" and "=a" the later line wins, leaving "a" under "".
TEST(ParseLanguage, KeyBeforeTheFirstEqualsSignTextAfterIt) {
    struct Case {
        const char* label;
        std::string text;
        Table table;
    } const cases[] = {
        {"empty", "", {}},
        {"no equals sign anywhere", "TITLE\r\n\r\n# heading\n", {}},
        {"nothing trimmed", "DIR_LABEL = Folder \r\n", {{"DIR_LABEL ", " Folder "}}},
        {"text holds equals signs", "x=y=z", {{"x", "y=z"}}},
        {"empty key and empty text", "=\r\n=a\r\nb=\r\n", {{"", "a"}, {"b", ""}}},
        {"last line for a key wins", "K=1\r\nK=2\nK=3", {{"K", "3"}}},
        {"a byte-order mark is not part of the first key", "\xEF\xBB\xBFTITLE=T\r\n", {{"TITLE", "T"}}},
        {"one carriage return before the line feed goes", "K=a\r\r\n", {{"K", "a\r"}}},
        {"lone carriage returns do not end lines", "A=1\rB=2\r\n", {{"A", "1\rB=2"}}},
    };
    for (const Case& c : cases) {
        // Filled anew for each case: a parse that added to the table instead of replacing it would
        // leave "stale" behind and fail the comparison, even where no line gives a key.
        Table table = {{"stale", "from before"}};
        // True even for empty text and for lines without an equals sign, which are skipped.
        EXPECT_TRUE(parseLanguage(c.text, table)) << c.label;
        EXPECT_EQ(table, c.table) << c.label;
    }
}

}  // namespace
