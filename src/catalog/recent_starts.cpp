/*
 * Keeps the order of recent starts as growing numbers in the programs' records and brings the
 * highest of them forward in the shown list. Noting a start gives it one more than the highest
 * number and clears those beyond the kept count, through puts that hold the version back;
 * forgetting one uses the plain put, so readers see it at once. The list side reads its numbers
 * from appList, not from the records, so a new start moves rows only once appList carries it.
 */
#include "catalog/recent_starts.h"

#include <algorithm>

#include "catalog/catalog.h"
#include "catalog/line_fields.h"
#include "catalog/program_extras.h"

namespace {

// The records with a start, newest first (file order among equal numbers,
// which only a hand-edited file has).
std::vector<const ProgramExtras*> startedRecords() {
    // These point into the records themselves and are good only until the next put.
    std::vector<const ProgramExtras*> started;
    for (const ProgramExtras& record : programExtras)
        if (record.started != 0) started.push_back(&record);
    std::stable_sort(started.begin(), started.end(),
                     [](const ProgramExtras* a, const ProgramExtras* b) { return a->started > b->started; });
    return started;
}

}  // namespace

bool noteProgramStarted(const std::wstring& path) {
    const std::vector<const ProgramExtras*> started = startedRecords();
    if (!started.empty() && samePath(started.front()->path, path)) return false;
    const unsigned newest = started.empty() ? 0 : started.front()->started;
    // The others, newest first, copied out: every put may move the records.
    std::vector<ProgramExtras> others;
    for (const ProgramExtras* record : started)
        if (!samePath(record->path, path)) others.push_back(*record);
    const size_t kept = std::min(others.size(), RECENT_STARTS_KEPT - 1);
    ProgramExtras record = programExtrasCopyOf(path);
    record.started = newest + 1;
    // With newest at the limit and 25 others, kept is 19: others[0] becomes 19, others[18] becomes
    // 1, the rest go to 0 and the new start gets 20.
    const bool renumber = newest >= PROGRAM_STARTED_LIMIT;
    for (size_t i = 0; i < others.size(); ++i) {
        // Past what is kept the start goes; at the limit the kept ones are
        // numbered 1, 2, ... again, oldest first, so there is always room.
        if (i >= kept)
            others[i].started = 0;
        else if (renumber)
            others[i].started = static_cast<unsigned>(kept - i);
        else
            continue;
        putProgramExtrasUnseen(std::move(others[i]));
    }
    if (renumber) record.started = static_cast<unsigned>(kept + 1);
    putProgramExtrasUnseen(std::move(record));
    return true;
}

bool forgetRecentStart(const std::wstring& path) {
    ProgramExtras record = programExtrasCopyOf(path);
    if (record.started == 0) return false;
    record.started = 0;
    return putProgramExtras(std::move(record));
}

size_t leadWithRecent(std::vector<size_t>& shown, size_t after) {
    if (after > shown.size()) return 0;
    std::vector<size_t> recent;
    for (size_t row = after; row < shown.size(); ++row)
        if (appList[shown[row]].started != 0) recent.push_back(shown[row]);
    if (recent.empty()) return 0;
    std::stable_sort(recent.begin(), recent.end(),
                     [](size_t a, size_t b) { return appList[a].started > appList[b].started; });
    if (recent.size() > RECENT_STARTS_SHOWN) recent.resize(RECENT_STARTS_SHOWN);
    // Built after the cut, so recent programs past the fifth stay among the rest in list order.
    std::vector<size_t> rest;
    rest.reserve(shown.size() - after - recent.size());
    for (size_t row = after; row < shown.size(); ++row)
        if (std::find(recent.begin(), recent.end(), shown[row]) == recent.end()) rest.push_back(shown[row]);
    shown.resize(after);
    shown.insert(shown.end(), recent.begin(), recent.end());
    shown.insert(shown.end(), rest.begin(), rest.end());
    return recent.size();
}
