#include "common/rename_retry.h"

#include <gtest/gtest.h>

// Only a refusal that another program's open handle explains is waited for,
// in growing pauses that end after about a second.
TEST(RenameRetry, WaitsOnlyForPassingRefusals) {
    struct Case {
        int failedTries;
        unsigned long error;
        int pause;
    } const cases[] = {
        {1, RENAME_SHARING_VIOLATION, 20},  {2, RENAME_SHARING_VIOLATION, 40},
        {6, RENAME_SHARING_VIOLATION, 400}, {7, RENAME_SHARING_VIOLATION, -1},
        {1, RENAME_ACCESS_DENIED, 20},      {3, RENAME_LOCK_VIOLATION, 80},
        {0, RENAME_SHARING_VIOLATION, -1},  {1, 112 /* disk full */, -1},
        {1, 3 /* path not found */, -1},    {1, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(renameRetryDelayMs(c.failedTries, c.error), c.pause) << c.failedTries << " " << c.error;
    int total = 0;
    for (int tries = 1; renameRetryDelayMs(tries, RENAME_SHARING_VIOLATION) >= 0; ++tries)
        total += renameRetryDelayMs(tries, RENAME_SHARING_VIOLATION);
    EXPECT_EQ(total, RENAME_RETRY_TOTAL_MS);
    EXPECT_GE(total, 500);
    EXPECT_LE(total, 1500);
}
