#include "desktop/show_failure.h"

#include <gtest/gtest.h>

namespace {

// A second start waits for a window and is answered in a message box; the
// tray and the hotkey in a balloon; each way once.
TEST(ShowFailure, ToldOnceEachWay) {
    struct Case {
        const char* what;
        bool fromSecondStart, balloonTold, boxTold;
        ShowFailureNotice notice;
    } const cases[] = {
        {"hotkey, nothing told yet", false, false, false, ShowFailureNotice::Balloon},
        {"hotkey, the balloon told", false, true, false, ShowFailureNotice::None},
        {"hotkey, only the box told", false, false, true, ShowFailureNotice::Balloon},
        {"hotkey, both told", false, true, true, ShowFailureNotice::None},
        {"second start, nothing told yet", true, false, false, ShowFailureNotice::MessageBox},
        {"second start, the balloon told", true, true, false, ShowFailureNotice::MessageBox},
        {"second start, the box told", true, false, true, ShowFailureNotice::None},
        {"second start, both told", true, true, true, ShowFailureNotice::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(showFailureNotice(c.fromSecondStart, c.balloonTold, c.boxTold), c.notice) << c.what;
}

// The front goes back only when it is the launcher's or nobody's, and the
// window that had it is still there; a window the user moved to keeps it.
TEST(ShowFailure, FrontGoesBackUnlessTheUserMovedOn) {
    struct Case {
        FrontNow now;
        bool beforeAlive;
        bool back;
    } const cases[] = {
        {FrontNow::Launcher, true, true},   {FrontNow::None, true, true},   {FrontNow::Other, true, false},
        {FrontNow::Launcher, false, false}, {FrontNow::None, false, false}, {FrontNow::Other, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frontGoesBack(c.now, c.beforeAlive), c.back) << static_cast<int>(c.now) << " " << c.beforeAlive;
}

}  // namespace
