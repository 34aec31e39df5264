#include "common/rename_retry.h"

#include <iterator>

namespace {

// Short at first (most holders let go at once), longer later; 1000 ms in all.
constexpr int PAUSES_MS[] = {20, 40, 80, 160, 300, 400};

constexpr int sum() {
    int total = 0;
    for (int pause : PAUSES_MS) total += pause;
    return total;
}
static_assert(sum() == RENAME_RETRY_TOTAL_MS);

}  // namespace

int renameRetryDelayMs(int failedTries, unsigned long error) {
    if (error != RENAME_ACCESS_DENIED && error != RENAME_SHARING_VIOLATION && error != RENAME_LOCK_VIOLATION) return -1;
    if (failedTries < 1 || failedTries > static_cast<int>(std::size(PAUSES_MS))) return -1;
    return PAUSES_MS[failedTries - 1];
}
