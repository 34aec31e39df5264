/*
 * Two stateless decisions: the caller passes in what was already told, and each way of telling
 * looks only at its own flag.
 */
#include "desktop/show_failure.h"

ShowFailureNotice showFailureNotice(bool fromSecondStart, bool balloonTold, bool messageBoxTold) {
    if (fromSecondStart) return messageBoxTold ? ShowFailureNotice::None : ShowFailureNotice::MessageBox;
    return balloonTold ? ShowFailureNotice::None : ShowFailureNotice::Balloon;
}

bool frontGoesBack(FrontNow now, bool frontBeforeAlive) { return frontBeforeAlive && now != FrontNow::Other; }
