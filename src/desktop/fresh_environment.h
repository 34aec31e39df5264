// The launcher's environment renewed when Windows announces a change, as
// Explorer renews its own, so a variable set after the launcher started (a
// new Path entry after installing a tool) reaches the programs it starts.
//
// The shell hands every started program the launcher's environment (the
// launcher passes none of its own), so the launcher's is what must change.
// When the System Properties dialog or an installer has changed the stored
// variables it broadcasts WM_SETTINGCHANGE with "Environment"; the tray
// window then asks CreateEnvironmentBlock (userenv, without inheriting) for
// the user's environment as a new logon would have it: the system's and the
// user's stored variables with their %references% expanded, Path joined from
// the system's and the user's, and the session's volatile ones. That block
// replaces the launcher's variables: changed and new ones are set, ones it
// lacks are dropped. The per-drive folders a process keeps as "=C:"-style
// entries are not variables and stay. Nothing is done at rest; each
// broadcast costs one rebuild. A rebuild that fails leaves the environment
// as it was.
// https://learn.microsoft.com/windows/win32/api/userenv/nf-userenv-createenvironmentblock
// https://learn.microsoft.com/windows/win32/procthread/environment-variables
//
// Pure:
//   environmentEntries(block)  the "name=value" strings of an environment
//                              block (each ended by a zero, the block by a
//                              second one); null gives none.
//   environmentChanges(current, fresh)
//                              what turns the current entries into the fresh
//                              ones: names compared without regard to case (as
//                              Windows compares them), a fresh value set where
//                              it differs or is new, a current variable the
//                              fresh block lacks removed. Entries whose name
//                              begins with '=' and strings without a name are
//                              left alone; of one name twice, the first counts.
//   announcesEnvironment(area) the lParam text of WM_SETTINGCHANGE names the
//                              environment ("Environment", any case).
//
// Windows side (fresh_environment_win32.cpp):
//   renewEnvironment()         the rebuild; false when Windows gave no block.
#pragma once

#include <string>
#include <vector>

struct EnvironmentChange {
    std::wstring name;
    std::wstring value;   // the new value; empty when removed
    bool remove = false;  // drop the variable
    bool operator==(const EnvironmentChange& other) const {
        return name == other.name && value == other.value && remove == other.remove;
    }
};

std::vector<std::wstring> environmentEntries(const wchar_t* block);
std::vector<EnvironmentChange> environmentChanges(const std::vector<std::wstring>& current,
                                                  const std::vector<std::wstring>& fresh);
bool announcesEnvironment(const wchar_t* area);

bool renewEnvironment();
