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
//                             '/' against '\' get the same name.
//   startupCommand(exePath)   the value's text: the path in double quotes.
//   startupApproved(mark)     whether the StartupApproved mark (its bytes;
//                             empty when there is none) lets the entry run:
//                             an odd first byte means switched off.
//   STARTUP_APPROVED_ON       the mark that switches an entry on again.
//
// On the system (startup_entry_win32.cpp):
//   startsWithWindows()       whether the system will start this copy at the
//                             next logon: its value names this executable and
//                             no mark switches it off. What the tray menu's
//                             check mark shows.
//   setStartWithWindows(on)   writes the value and switches a mark that holds
//                             it off back on; or removes both. False when the
//                             registry refused.
#pragma once

#include <string>
#include <vector>

std::wstring startupValueName(const std::wstring& folder);
std::wstring startupCommand(const std::wstring& exePath);
bool startupApproved(const std::vector<unsigned char>& mark);
extern const std::vector<unsigned char> STARTUP_APPROVED_ON;

bool startsWithWindows();
bool setStartWithWindows(bool on);
