// Start with Windows: the launcher's entry among the programs the system
// starts at logon, for the current user only (no administrator rights).
//
// The entry is a value under HKCU\Software\Microsoft\Windows\CurrentVersion\Run
// holding the quoted full path of the executable. Its name is made from the
// program folder, so copies in different folders have entries of their own
// and never touch each other's. Task Manager can switch an entry off without
// removing it: it then keeps a mark under
// ...\CurrentVersion\Explorer\StartupApproved\Run with the same value name.
//
// Pure rules (no platform calls):
//   startupValueName(folder)  the value name for a program folder; folders
//                             that differ only in ASCII letter case or in
//                             '/' against '\' get the same name. Given the
//                             folder's final path (finalFolderPath in
//                             single_instance.h), one folder reached under
//                             another spelling (8.3 name, substituted drive,
//                             junction) has the same value too.
//   startupCommand(exePath)   the value's text: the path in double quotes.
//   startupApproved(mark)     whether the StartupApproved mark (its bytes;
//                             empty when there is none) lets the entry run:
//                             an odd first byte means switched off.
//   STARTUP_APPROVED_ON       the mark that switches an entry on again.
//   startupCommandPath(text)  the executable a value's text starts: what
//                             lies between its first two double quotes, or
//                             the whole text when it does not start with one.
//   staleStartupValues(values, ownName, exePath, exists, nameOfFolder)
//                             the names of this copy's values under names
//                             that are not its own: ones of this program
//                             (the name starts "TrayLauncher-"), not
//                             ownName, that start an executable
//                             - in a folder that is exePath's folder on
//                               another drive letter, and that is gone
//                               (exists is false): a stick is E: on one
//                               computer and F: on the next, each letter
//                               names its own value, and Windows tries them
//                               all at every logon; or
//                             - in a folder whose value name (nameOfFolder,
//                               the final path's) is ownName: this folder
//                               under another spelling, named so before
//                               names came from the final path; at logon it
//                               would start this copy a second time.
//                             A value of another copy, or of this folder on
//                             a letter where its executable still is
//                             (another stick that now has the letter), is
//                             never among them.
//
// On the system (startup_entry_win32.cpp):
//   startsWithWindows()       whether the system will start this copy at the
//                             next logon: its value names this executable and
//                             no mark switches it off. What the tray menu's
//                             check mark shows.
//   setStartWithWindows(on)   writes the value and switches a mark that holds
//                             it off back on; or removes both. Either way
//                             removes this copy's values under other names
//                             (staleStartupValues, nameOfFolder being
//                             startupValueNameOnDisk) with their marks. 0 when
//                             done, else the registry's error code.
//   startupValueNameOnDisk(folder)
//                             startupValueName of the folder's final path
//                             (finalFolderPath in single_instance.h): the
//                             name this copy's value has.
//   removableProgramDrive()   the root ("F:\") of the drive this executable
//                             lies on when that drive is plugged in and out
//                             (a USB stick or disk, a memory card), whose
//                             letter may change; else empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "catalog/drive_rebase.h"

std::wstring startupValueName(const std::wstring& folder);
std::wstring startupCommand(const std::wstring& exePath);
bool startupApproved(const std::vector<unsigned char>& mark);
extern const std::vector<unsigned char> STARTUP_APPROVED_ON;

struct RunValue {
    std::wstring name;
    std::wstring text;
};
std::wstring startupCommandPath(const std::wstring& text);
std::vector<std::wstring> staleStartupValues(
    const std::vector<RunValue>& values, const std::wstring& ownName, const std::wstring& exePath,
    const PathExists& exists, const std::function<std::wstring(const std::wstring& folder)>& nameOfFolder);

bool startsWithWindows();
long setStartWithWindows(bool on);
std::wstring startupValueNameOnDisk(const std::wstring& folder);
std::wstring removableProgramDrive();
