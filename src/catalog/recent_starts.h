// The programs started last: under the empty query they come after the
// pinned ones, most recent first, under a group line of their own, and the
// rest follow in list order, each program once (searchCatalogue,
// catalog/filter.h). A start is the started field of the program's record
// in programs.txt (catalog/program_extras.h): a number that grows with every
// start, so the newest start has the highest. Only the RECENT_STARTS_KEPT
// latest starts keep one, so the file stays small however much is started;
// more are kept than shown, so that a pinned program, one that left the list
// or one the user forgot does not leave the group short. A start takes its
// place in the list the next time the window is shown with nothing typed
// (seeProgramExtras, catalog/program_extras.h), or when the list changes
// anyway, so that no row moves under the user's eyes and highlight; Forget
// shows at once. Callers save the records after a
// change.
//
//   noteProgramStarted(path)  every start of a program, whichever way it
//                             was made: it becomes the most recent. False
//                             when nothing changed (it was the most recent
//                             already).
//   forgetRecentStart(path)   takes it out of the recent ones ("Forget" in
//                             its row's menu); false when it was not one.
//   leadWithRecent(shown, after)
//                             under the empty query, moves the recent
//                             programs among shown[after...] (the rows
//                             after the pinned ones) to just after the
//                             first `after` rows, newest first, at most
//                             RECENT_STARTS_SHOWN of them; the others keep
//                             their order. Answers how many moved.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

constexpr size_t RECENT_STARTS_SHOWN = 5;
constexpr size_t RECENT_STARTS_KEPT = 20;

bool noteProgramStarted(const std::wstring& path);
bool forgetRecentStart(const std::wstring& path);
size_t leadWithRecent(std::vector<size_t>& shown, size_t after);
