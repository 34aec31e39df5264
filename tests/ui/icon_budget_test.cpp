#include "ui/icon_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// The bookkeeping alone: which files are kept, and in which order they go.
TEST(IconBudget, PushesOutTheLeastRecentlyUsed) {
    IconBudget budget;
    budget.limit = 3;
    EXPECT_TRUE(iconAdd(budget, "a", 1).empty());
    EXPECT_TRUE(iconAdd(budget, "b", 0).empty());  // a file with no icon takes a place too
    EXPECT_TRUE(iconAdd(budget, "c", 3).empty());
    uint32_t texture = 0;
    ASSERT_TRUE(iconFind(budget, "a", texture));  // a is now the most recent
    EXPECT_EQ(texture, 1u);
    EXPECT_EQ(iconAdd(budget, "d", 4), std::vector<uint32_t>{});   // b goes, with no texture to delete
    EXPECT_EQ(iconAdd(budget, "e", 5), std::vector<uint32_t>{3});  // then c
    EXPECT_FALSE(iconFind(budget, "b", texture));
    EXPECT_FALSE(iconFind(budget, "c", texture));
    EXPECT_EQ(iconForget(budget, "d"), 4u);
    EXPECT_EQ(iconForget(budget, "d"), 0u);
    EXPECT_EQ(iconForget(budget, "never"), 0u);
    std::vector<uint32_t> left = iconClear(budget);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<uint32_t>{1, 5}));
    EXPECT_FALSE(iconFind(budget, "a", texture));
    EXPECT_TRUE(budget.order.empty());
    EXPECT_TRUE(budget.where.empty());
}
