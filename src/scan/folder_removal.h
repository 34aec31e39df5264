// Taking a folder out of the Folders list: which entries go with it, and
// whether the user is to be asked first. Pure logic over appList and the
// records of programs.txt.
//
//   entriesOfFolder(folder)   the appList indices (ascending) of the entries
//                             whose programs lie in a subfolder of folder, at
//                             any depth (scanFolderHolding says which folder
//                             an entry is of, so an entry of a folder listed
//                             inside another stays with its own). Programs
//                             added by hand from elsewhere are none of them.
//   carriesUserMade(entry, folder)
//                             whether the entry holds something the user
//                             made, which would be lost with it: a pin, kept
//                             arguments, keywords, or a name of its own (one
//                             the scan would not give it: neither its
//                             subfolder's name nor that name with a folder's
//                             in brackets, scan_rules.h).
//   entriesCarryingUserMade(indices, folder)
//                             how many of those entries carry such things.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "catalog/catalog.h"

std::vector<size_t> entriesOfFolder(const std::wstring& folder);
bool carriesUserMade(const AppEntry& entry, const std::wstring& folder);
size_t entriesCarryingUserMade(const std::vector<size_t>& indices, const std::wstring& folder);
