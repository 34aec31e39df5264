// Files in memory behind common/file_io.h, for the host build: the files
// beside settings.ini as a map from name to bytes, with the faults a stick
// gives (a write refused, a file that cannot be read) on demand, so that a
// test can replay saves, failures and restarts without a disk. The Windows
// build links the real calls (file_io_win32.cpp) instead.
//
//   memoryFiles()          the files, by name; a test reads and edits it.
//   refusedWrites()        names every write or rename onto which fails
//                          (ERROR_ACCESS_DENIED's code), as a read-only file
//                          or stick refuses them; a test edits the set.
//   unreadable(name)       reads of that name fail while it is in the set;
//                          it still counts as there.
//   writeCount(name)       how many times the name was written or renamed onto.
//   clearMemoryFiles()     no files, no faults, no counts.
#pragma once

#include <map>
#include <set>
#include <string>

std::map<std::string, std::string>& memoryFiles();
std::set<std::string>& unreadableFiles();
std::set<std::string>& refusedWrites();
unsigned writeCount(const std::string& name);
void clearMemoryFiles();
