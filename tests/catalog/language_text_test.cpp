// The language file's text on its own: what parseLanguage makes of it.
// (language_test.cpp covers loading the file and the fallbacks of tr.)
#include "catalog/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace std::string_literals;

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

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
        {"byte-order mark stays in the first key", "\xEF\xBB\xBFTITLE=T\r\n", {{"\xEF\xBB\xBFTITLE", "T"}}},
        {"one carriage return before the line feed goes", "K=a\r\r\n", {{"K", "a\r"}}},
        {"lone carriage returns do not end lines", "A=1\rB=2\r\n", {{"A", "1\rB=2"}}},
        {"zero bytes are kept", "K\0=\0v\0"s, {{"K\0"s, "\0v\0"s}}},
    };
    for (const Case& c : cases) {
        Table table = {{"stale", "from before"}};
        parseLanguage(c.text, table);
        EXPECT_EQ(table, c.table) << c.label;
    }
}

}  // namespace
