/*
 * Keeps the order of pinned programs as numbers in their records, where 0 means not pinned. Each
 * operation sorts the pinned records afresh, works on copies and writes them back with
 * putProgramExtras. A new pin goes after the highest number, and moving swaps two numbers. Gaps
 * are harmless, since only the order counts; all pins are renumbered when the limit is reached or
 * two neighbours are equal.
 */
#include "catalog/pins.h"

#include <algorithm>

#include "catalog/catalog.h"
#include "catalog/line_fields.h"
#include "catalog/program_extras.h"

namespace {

// The records that are pinned, in pin order (file order among equal pins).
std::vector<const ProgramExtras*> pinnedRecords(bool listedOnly) {
    // The pointers lead into programExtras, so they must not be used after a change to that store.
    std::vector<const ProgramExtras*> pinned;
    for (const ProgramExtras& record : programExtras)
        if (record.pin != 0 && (!listedOnly || containsPath(record.path))) pinned.push_back(&record);
    std::stable_sort(pinned.begin(), pinned.end(),
                     [](const ProgramExtras* a, const ProgramExtras* b) { return a->pin < b->pin; });
    return pinned;
}

// The pins numbered 1, 2, ... again in their order: room after the last
// one when it reached the limit the file allows.
void renumberPins() {
    // All copies are made before the first write, because writing may disturb the records that
    // pinnedRecords points to.
    std::vector<ProgramExtras> renumbered;
    unsigned next = 1;
    for (const ProgramExtras* record : pinnedRecords(false)) {
        renumbered.push_back(*record);
        renumbered.back().pin = next++;
    }
    for (ProgramExtras& record : renumbered) putProgramExtras(std::move(record));
}

}  // namespace

bool pinProgram(const std::wstring& path) {
    ProgramExtras record = programExtrasCopyOf(path);
    if (record.pin != 0) return false;
    std::vector<const ProgramExtras*> pinned = pinnedRecords(false);
    if (!pinned.empty() && pinned.back()->pin >= PROGRAM_PIN_LIMIT) {
        renumberPins();
        // Fetched again, as the old pointers and the old highest number date from before the
        // renumbering.
        pinned = pinnedRecords(false);
    }
    record.pin = pinned.empty() ? 1 : pinned.back()->pin + 1;
    return putProgramExtras(std::move(record));
}

bool unpinProgram(const std::wstring& path) {
    ProgramExtras record = programExtrasCopyOf(path);
    if (record.pin == 0) return false;
    record.pin = 0;
    return putProgramExtras(std::move(record));
}

bool movePinnedProgram(const std::wstring& path, int step) {
    // Only listed programs count as neighbours. With pins 1, 2 and 3, where 2 is unlisted, moving
    // the last one up swaps 3 and 1 and leaves 2 alone.
    const std::vector<const ProgramExtras*> pinned = pinnedRecords(true);
    const auto at = std::find_if(pinned.begin(), pinned.end(),
                                 [&](const ProgramExtras* record) { return samePath(record->path, path); });
    if (at == pinned.end() || step == 0) return false;
    // Only the sign of step matters: any size moves by one place. At either end nothing changes
    // and the result is false.
    const std::ptrdiff_t place = at - pinned.begin(), other = place + (step < 0 ? -1 : 1);
    if (other < 0 || other >= static_cast<std::ptrdiff_t>(pinned.size())) return false;
    ProgramExtras moved = *pinned[static_cast<size_t>(place)];
    ProgramExtras neighbour = *pinned[static_cast<size_t>(other)];
    std::swap(moved.pin, neighbour.pin);
    if (moved.pin == neighbour.pin) {  // equal pins (a hand-edited file): numbered apart first
        renumberPins();
        // The pins are now distinct, so the second call gets past this check and swaps.
        return movePinnedProgram(path, step);
    }
    putProgramExtras(std::move(moved));
    putProgramExtras(std::move(neighbour));
    return true;
}
