/*
 * Works out keyboard moves by index arithmetic alone, keeping no state: the caller passes in the
 * current position each time.
 */
#include "ui/focus_order.h"

namespace {

constexpr FocusStop ORDER[] = {FocusStop::Language, FocusStop::ChangeFolder, FocusStop::Refresh, FocusStop::AddApp,
                               FocusStop::Settings, FocusStop::Hidden,       FocusStop::Search,  FocusStop::List};
constexpr int STOPS = sizeof ORDER / sizeof ORDER[0];

}  // namespace

FocusStop nextFocusStop(FocusStop from, bool backwards, bool hiddenShown) {
    int at = 0;
    while (at < STOPS && ORDER[at] != from) ++at;
    do {
        // Going back adds STOPS - 1 instead of subtracting 1, so the index never turns negative:
        // from 0, (0 + 7) % 8 gives 7, the list.
        at = (at + (backwards ? STOPS - 1 : 1)) % STOPS;
    } while (ORDER[at] == FocusStop::Hidden && !hiddenShown);
    return ORDER[at];
}

int movedMenuItem(int item, ListKey key, int count) {
    if (count <= 0) return -1;
    const int last = count - 1;
    switch (key) {
        case ListKey::Home:
        case ListKey::PageUp:
            return 0;
        case ListKey::End:
        case ListKey::PageDown:
            return last;
        case ListKey::Down:
            // An item beyond last, as after the list shrank, restarts at 0 here and at last for
            // Up.
            return item < 0 || item >= last ? 0 : item + 1;
        case ListKey::Up:
            return item <= 0 || item > last ? last : item - 1;
    }
    return -1;
}
