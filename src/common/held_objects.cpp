/*
 * Counts held objects in one array indexed by kind.
 */
#include "common/held_objects.h"

namespace {
long held[static_cast<int>(Held::Count)] = {};
}  // namespace

void noteMade(Held kind) { ++held[static_cast<int>(kind)]; }
void noteGone(Held kind, long count) { held[static_cast<int>(kind)] -= count; }
long heldCount(Held kind) {
    const int index = static_cast<int>(kind);
    // Count itself, or a number outside the enum, answers -1.
    return index >= 0 && index < static_cast<int>(Held::Count) ? held[index] : -1;
}
