/*
 * Checks the two steps that hold a list steady when its rows change: anchorRow picks the row to
 * hold on to, and scrollKeepingRow turns that row's old and new index into a scroll offset.
 */
#include "ui/list_anchor.h"

#include <gtest/gtest.h>

namespace {

constexpr int NONE = NO_HIGHLIGHT;

TEST(ListAnchor, TheRowTheUserIsAtHoldsTheList) {
    struct Case {
        const char* what;
        // The view covers rows first to first + inView - 1: 2 and 10 give rows 2 to 11, so a
        // highlight at 12 is already outside.
        int menu, pointer, highlight, first, inView, rows;
        int anchor;
    } const cases[] = {
        {"an open menu wins over the pointer", 7, 3, 5, 2, 10, 100, 7},
        {"the pointer over a row", NONE, 3, 5, 2, 10, 100, 3},
        {"the highlight in view", NONE, NONE, 5, 2, 10, 100, 5},
        {"a highlight scrolled away leaves the first row in view", NONE, NONE, 40, 2, 10, 100, 2},
        {"a highlight just past the view", NONE, NONE, 12, 2, 10, 100, 2},
        {"nothing at all: the first row in view", NONE, NONE, NONE, 0, 10, 100, 0},
        {"the pointer below the last row is on none", NONE, 4, NONE, 0, 10, 3, 0},
        {"an empty list has no anchor", NONE, NONE, NONE, 0, 10, 0, NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(anchorRow(c.menu, c.pointer, c.highlight, c.first, c.inView, c.rows), c.anchor) << c.what;
}

TEST(ListAnchor, TheAnchorsEntryStaysAtItsHeight) {
    struct Case {
        int oldRow, newRow;
        // The offset shifts by the row's move times the 56 height: 10 to 12 gives 448 + 2 * 56 =
        // 560, and 1 to 0 from 20 would give -36, so 0.
        float scrollY, expected;
    } const cases[] = {
        {10, 10, 448.0f, 448.0f},  // nothing moved
        {10, 12, 448.0f, 560.0f},  // two rows came in above it
        {10, 9, 448.0f, 392.0f},   // one above it went
        {1, 0, 20.0f, 0.0f},       // never above the top
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(scrollKeepingRow(c.oldRow, c.newRow, 56.0f, c.scrollY), c.expected)
            << c.oldRow << " -> " << c.newRow;
}

}  // namespace
