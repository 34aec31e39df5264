#include "ui/list_highlight.h"

#include <gtest/gtest.h>

namespace {

constexpr int NONE = NO_HIGHLIGHT;

// Ten shown rows, four to a page unless a case says otherwise.
TEST(MovedHighlight, KeysMoveWithinTheShownRows) {
    struct Case {
        int from;
        ListKey key;
        int rows;
        int page;
        int to;
    } const cases[] = {
        {3, ListKey::Down, 10, 4, 4},
        {3, ListKey::Up, 10, 4, 2},
        {9, ListKey::Down, 10, 4, 9},  // stops at the ends, never wraps
        {0, ListKey::Up, 10, 4, 0},
        {3, ListKey::PageDown, 10, 4, 7},
        {7, ListKey::PageDown, 10, 4, 9},  // a short last page
        {7, ListKey::PageUp, 10, 4, 3},
        {2, ListKey::PageUp, 10, 4, 0},
        {5, ListKey::PageDown, 10, 0, 6},  // a view too low for one row still moves
        {5, ListKey::Home, 10, 4, 0},
        {5, ListKey::End, 10, 4, 9},
        // With nothing highlighted every key starts at the first row, End at the last.
        {NONE, ListKey::Down, 10, 4, 0},
        {NONE, ListKey::Up, 10, 4, 0},
        {NONE, ListKey::PageDown, 10, 4, 0},
        {NONE, ListKey::PageUp, 10, 4, 0},
        {NONE, ListKey::Home, 10, 4, 0},
        {NONE, ListKey::End, 10, 4, 9},
        {NONE, ListKey::End, 1, 4, 0},
        // Nothing shown: nothing to highlight.
        {NONE, ListKey::Down, 0, 4, NONE},
        {NONE, ListKey::End, 0, 4, NONE},
        {0, ListKey::Home, 0, 4, NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(movedHighlight(c.from, c.key, c.rows, c.page), c.to)
            << "from " << c.from << " key " << static_cast<int>(c.key) << " rows " << c.rows << " page " << c.page;
}

TEST(SettledHighlight, FollowsTheShownRowsAndTheQuery) {
    struct Case {
        int highlight;
        int rows;
        bool queryTyped;
        int settled;
    } const cases[] = {
        {NONE, 10, false, NONE},                      // nothing typed, no key pressed: no highlight
        {NONE, 10, true, 0},                          // a typed query highlights the first shown row
        {4, 10, false, 4},                            // a row chosen with the keys stays
        {4, 10, true, 4},        {9, 3, true, 2},     // the list shrank under the highlight
        {9, 3, false, 2},        {0, 0, true, NONE},  // nothing matches
        {NONE, 0, true, NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settledHighlight(c.highlight, c.rows, c.queryTyped), c.settled)
            << c.highlight << " of " << c.rows << (c.queryTyped ? " typed" : "");
}

// Rows 56 px high in a view of 200 px: three whole rows fit.
TEST(ScrollToShow, MovesOnlyAsFarAsNeeded) {
    struct Case {
        int row;
        float scrollY;
        float scrolled;
    } const cases[] = {
        {0, 0, 0},                     // in view: kept
        {2, 0, 0},                     // the last whole row of the view
        {3, 0, 24},                    // below: scrolled until its bottom is the view's bottom
        {9, 0, 360},                   // far below
        {1, 100, 56},                  // above: scrolled until its top is the view's top
        {0, 500, 0},   {4, 100, 100},  // rows 2..5 in view from 100 to 300 (row 4: 224..280)
        {5, 100, 136},                 // 280..336 sticks out below
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(scrollToShow(c.row, 56, c.scrollY, 200), c.scrolled)
            << "row " << c.row << " from " << c.scrollY;
    EXPECT_FLOAT_EQ(scrollToShow(2, 56, 0, 40), 112) << "a row taller than the view shows its top";
}

TEST(RowsPerPage, WholeRowsAtLeastOne) {
    EXPECT_EQ(rowsPerPage(557, 56), 9);
    EXPECT_EQ(rowsPerPage(560, 56), 10);
    EXPECT_EQ(rowsPerPage(20, 56), 1);
    EXPECT_EQ(rowsPerPage(0, 56), 1);
    EXPECT_EQ(rowsPerPage(100, 0), 1);
}

}  // namespace
