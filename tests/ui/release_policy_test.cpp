#include "ui/release_policy.h"

#include <gtest/gtest.h>

// A user who keeps coming back keeps the window longer, up to the longest;
// one who left it long enough for a release starts from the first keep
// again; the setting fixes the time whatever the use.
TEST(ReleasePolicy, KeepGrowsWhileTheUserComesBack) {
    struct Step {
        const char* what;
        bool shownWhileKept;
        int fixed;
        double keep;  // after the show
    } const steps[] = {
        {"first show", false, 0, KEEP_FIRST_SECONDS},
        {"back while kept", true, 0, 2 * KEEP_FIRST_SECONDS},
        {"back again", true, 0, 4 * KEEP_FIRST_SECONDS},
        {"and again", true, 0, 8 * KEEP_FIRST_SECONDS},
        {"capped", true, 0, KEEP_LONGEST_SECONDS},
        {"still capped", true, 0, KEEP_LONGEST_SECONDS},
        {"after a release", false, 0, KEEP_FIRST_SECONDS},
        {"the setting", true, 2, 2},
        {"the setting, after a release", false, 2, 2},
        {"the setting gone: back while kept", true, 0, 2 * KEEP_FIRST_SECONDS},
    };
    double keep = 0;
    for (const Step& step : steps) {
        keep = nextKeepSeconds(keep, step.shownWhileKept, step.fixed);
        EXPECT_DOUBLE_EQ(keep, step.keep) << step.what;
    }
}

TEST(ReleasePolicy, ReleasedOnceHiddenForTheKeepTime) {
    EXPECT_FALSE(releaseDue(0, KEEP_FIRST_SECONDS));
    EXPECT_FALSE(releaseDue(KEEP_FIRST_SECONDS - 0.001, KEEP_FIRST_SECONDS));
    EXPECT_TRUE(releaseDue(KEEP_FIRST_SECONDS, KEEP_FIRST_SECONDS));
    EXPECT_TRUE(releaseDue(2.5, 2));
}
