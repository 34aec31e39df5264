// Pinned programs: the ones the user keeps at the top of the list. Under the
// empty query they lead, in the order the user pinned them and moved them
// since (searchCatalogue, catalog/filter.h); with a query they keep their
// groups and places and only carry a mark. A pin is the pin field of the
// program's record in programs.txt (catalog/program_extras.h), so it follows
// the program through Edit path and drive moves, goes with Hide and survives
// a restart. Callers save the records after a change.
//
//   pinProgram(path)          pins the program last, after every pinned one;
//                             false when it was pinned already.
//   unpinProgram(path)        false when it was not pinned.
//   movePinnedProgram(path, step)
//                             moves it step places (-1: up, +1: down) among
//                             the pinned programs the list holds, by trading
//                             pins with its neighbour; false at either end,
//                             or when it is not pinned.
#pragma once

#include <string>

bool pinProgram(const std::wstring& path);
bool unpinProgram(const std::wstring& path);
bool movePinnedProgram(const std::wstring& path, int step);
