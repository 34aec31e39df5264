#include "ui/focus_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each answer becomes the next start, so the list leaves out `from` itself. Eight steps outrun the
// longest round of seven stops, so the wrap shows: from Search with Hidden shown, the seventh is
// Search again and the eighth List.
std::vector<FocusStop> tabRound(FocusStop from, bool backwards, bool hiddenShown) {
    std::vector<FocusStop> stops;
    FocusStop at = from;
    for (int i = 0; i < 8; ++i) stops.push_back(at = nextFocusStop(at, backwards, hiddenShown));
    return stops;
}

TEST(FocusOrder, TabGoesRoundTheWindow) {
    using F = FocusStop;
    EXPECT_EQ(tabRound(F::Search, false, true), (std::vector<F>{F::List, F::Language, F::ChangeFolder, F::Refresh,
                                                                F::AddApp, F::Settings, F::Hidden, F::Search}));
    EXPECT_EQ(tabRound(F::Search, true, true), (std::vector<F>{F::Hidden, F::Settings, F::AddApp, F::Refresh,
                                                               F::ChangeFolder, F::Language, F::List, F::Search}));
    // With nothing hidden there is no Hidden button to stop at.
    EXPECT_EQ(tabRound(F::AddApp, false, false), (std::vector<F>{F::Settings, F::Search, F::List, F::Language,
                                                                 F::ChangeFolder, F::Refresh, F::AddApp, F::Settings}));
    EXPECT_EQ(nextFocusStop(F::Search, true, false), F::Settings);
    // The button went away while it had the keyboard: Tab goes on from its place.
    EXPECT_EQ(nextFocusStop(F::Hidden, false, false), F::Search);
    EXPECT_EQ(nextFocusStop(F::Hidden, true, false), F::Settings);
}

TEST(FocusOrder, MenuItemsWrapRound) {
    struct Case {
        // -1 is no item: Down then gives the first, Up the last. An item past the end acts the
        // same: 7 of 4 with Up gives 3, where a plain (7 - 1) % 4 would give 2.
        int item;
        ListKey key;
        int count;
        // Stays -1 when the menu is empty.
        int moved;
    } const cases[] =
        {
            {0, ListKey::Down, 4, 1},     {3, ListKey::Down, 4, 0},  {0, ListKey::Up, 4, 3},
            {2, ListKey::Up, 4, 1},       {-1, ListKey::Down, 4, 0}, {-1, ListKey::Up, 4, 3},
            {2, ListKey::Home, 4, 0},     {1, ListKey::End, 4, 3},   {2, ListKey::PageUp, 4, 0},
            {1, ListKey::PageDown, 4, 3}, {7, ListKey::Down, 4, 0},  // an item past a list that shrank
            {7, ListKey::Up, 4, 3},       {0, ListKey::Down, 1, 0},  {-1, ListKey::Down, 0, -1},
        };
    for (const Case& c : cases)
        EXPECT_EQ(movedMenuItem(c.item, c.key, c.count), c.moved)
            << "from " << c.item << " key " << static_cast<int>(c.key) << " of " << c.count;
}

}  // namespace
