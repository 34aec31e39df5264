// Arguments typed after the query: where a query splits, and that a query
// without the mark is all search.
#include "catalog/typed_arguments.h"

#include <gtest/gtest.h>

TEST(TypedArguments, SplitsAtTheFirstMark) {
    struct Case {
        const char* query;
        const char* search;
        const char* arguments;
        bool hasArguments;
    } const cases[] = {
        {"", "", "", false},
        {"vlc", "vlc", "", false},
        {"vlc -- movie.mkv", "vlc", "movie.mkv", true},
        {"visual studio -- /log x.txt", "visual studio", "/log x.txt", true},
        // Exactly as typed: spaces and quotes kept.
        {"vlc --  two  spaces ", "vlc", " two  spaces ", true},
        {"notepad -- \"C:\\My Files\\a b.txt\" -x", "notepad", "\"C:\\My Files\\a b.txt\" -x", true},
        // Only the first mark splits; a later one belongs to the arguments.
        {"git -- log -- file", "git", "log -- file", true},
        // Hyphens without the spaces round them are part of the search.
        {"git--tool", "git--tool", "", false},
        {"a --b", "a --b", "", false},
        {"a-- b", "a-- b", "", false},
        {"a --", "a --", "", false},
        {"a - - b", "a - - b", "", false},
        // A mark with nothing after it: no arguments, but the search is cut.
        {"vlc -- ", "vlc", "", true},
        // A mark at the very start: nothing searched for.
        {" -- x", "", "x", true},
        // A name that holds " -- " is found by what comes before it.
        {"Tool -- Pro -- x", "Tool", "Pro -- x", true},
        // Three hyphens: the mark is the first space, two hyphens and a space.
        {"a --- b", "a --- b", "", false},
        {"a -- - b", "a", "- b", true},
    };
    for (const Case& c : cases) {
        const TypedQuery split = splitTypedQuery(c.query);
        EXPECT_EQ(split.search, c.search) << c.query;
        EXPECT_EQ(split.arguments, c.arguments) << c.query;
        EXPECT_EQ(split.hasArguments, c.hasArguments) << c.query;
    }
}
