// The decisions of Eject in the tray menu, free of platform calls
// (eject_win32.cpp and eject_helper_win32.cpp act on them).
//
// Eject ends the day with the stick the launcher runs from: the programs
// still running from it are asked to close, the launcher makes its last save
// and ends, and a helper that runs from a copy of the executable in the
// temporary folder waits for it to end and asks Windows to eject the stick.
//
// Which drive:
//   driveEjectable(driveType, deviceRemovable, holdsWindows)
//       a removable drive (DRIVE_REMOVABLE: a stick, a card), or a fixed one
//       (DRIVE_FIXED: an external USB disk) whose device or one of its
//       parents is removable (deviceRemovable, the walk below). Optical,
//       network and RAM drives, and unknown kinds, are not offered. Never
//       the drive Windows itself runs from (holdsWindows): an internal disk
//       on a hot-plug SATA port reports itself removable ("Container IDs for
//       eSATA Devices": the ATA bus driver's removable capability follows
//       the port's hot-plug bit), and Eject there would ask every program
//       of the PC to close; so would Windows run from a stick.
//   removableDeviceIndex(capabilities)
//       the device walk: capabilities holds the CM_DRP_CAPABILITIES of the
//       volume's device and then of each parent up (CM_Get_Parent) to the
//       root, 0 where they could not be read. The device to eject is the
//       first one with CM_DEVCAP_REMOVABLE: the configuration manager ejects
//       only removable devices ("CM_Request_Device_EjectW", Remarks), and
//       the disk and volume below a USB device report none. -1 for none.
//
// Which processes:
//   imageOnDrive(image, letter)
//       whether a process's executable (QueryFullProcessImageNameW: "E:\..",
//       or "\\?\E:\..") lies on the drive of that letter, in any case.
//   processReach(isLauncher, sameSession, levelKnown, ownLevel, theirLevel)
//       whether the launcher can ask it to close. The launcher itself is left
//       out. A process of another session (another user on this PC) has no
//       window the launcher can reach. Window messages may go only to
//       processes of the same or a lower integrity level (User Interface
//       Privilege Isolation: "Windows Integrity Mechanism Design"), so a
//       program run as administrator from a launcher that is not is listed
//       for the user to close; so is one whose level cannot be read (its
//       token is closed to this user).
//   programLabel(windowTitle, image)
//       how a program is named in the list: its main window's title, else its
//       executable's file name.
//   windowsToClose(windows)
//       where the Restart Manager cannot close a program, which of its
//       top-level windows get WM_CLOSE: the unowned, enabled ones that are
//       visible, or the unowned, enabled hidden ones when it shows none (a
//       program in the tray). A disabled window is under a prompt of the
//       program's own (unsaved work): it is asking its user already, and
//       asked again it would open a second one.
//   stillListedProcess(opened, listedStart, startNow)
//       whether the process open now under a listed process id is the one
//       listed: its start time (GetProcessTimes' creation time, as 100 ns
//       ticks) is the one read when it was listed. Windows gives an ended
//       process's id to the next process, and the list waits on the user, so
//       a program closed meanwhile may have left its id to one that does not
//       run from the drive; it is sent nothing. A start time unread (0) on
//       either side proves nothing and counts as another process.
//   restartManagerClosed(shutdownResult, listed, status)
//       whether the Restart Manager took care of one process: it listed it
//       (RmGetList after RmShutdown) as stopped, or RmShutdown said that it
//       could not close some programs (ERROR_FAIL_SHUTDOWN) and this one was
//       among those it asked (asked once; the user tries again). A process
//       it does not list, or any other answer (a Restart Manager that cannot
//       shut down, as Wine's does not), gets WM_CLOSE instead.
//
// When the eject may go on:
//   ejectStep(askable, onlyUser)
//       Go when no other program runs from the drive; AskToClose when some
//       can be asked; UserMustClose when only programs the launcher cannot
//       ask are left (listed, with Try again and Cancel).
//
// The helper:
//   helperArguments(call) / parseHelperArguments(args, call)
//       the helper's command line after its executable: EJECT_HELPER_SWITCH,
//       the launcher's process handle it inherits (a number), the drive
//       letter, and then one "KEY=text" argument for each text it shows (its
//       copy does not run beside the language files, which lie on the stick
//       it ejects, so it touches none of them). parse is false for any other
//       command line (a normal start).
//       Each argument is quoted with quotedArgument (desktop/program_start.h).
//   helperFolder(temp, profileTemp, letter)
//       where the copy is made: the temporary folder (GetTempPathW), unless
//       it lies on the drive being ejected (a portable set-up that points
//       TEMP at the stick), where the copy's own image would keep the stick
//       in use and Windows would refuse the eject; then the user's own
//       temporary folder in the profile (Local AppData\Temp), unless that
//       too is on the drive. Empty for neither: the launcher says so.
//   helperCopyName(processId) / isHelperCopyName(name)
//       the copy's file name in the temporary folder,
//       "TrayLauncher-eject-<launcher's process id>.exe"; the next start of
//       the launcher deletes every file of that form (one still running
//       cannot be deleted and is left for the start after).
//   ejectOutcome(facts)
//       the helper's steps: wait for the launcher to end (LauncherRuns when
//       it does not in time), find the removable device (NoDevice), ask for
//       the eject: Ejected, or Vetoed with the configuration manager's veto
//       type, or Failed with its CONFIGRET.
//   ejectResultKeys(outcome, vetoType, remoteSession)
//       the language keys of the helper's message, in order (the caller adds
//       the veto's name and the holders after the key they belong to).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

constexpr unsigned DRIVE_KIND_REMOVABLE = 2;         // GetDriveTypeW's DRIVE_REMOVABLE
constexpr unsigned DRIVE_KIND_FIXED = 3;             // DRIVE_FIXED
constexpr unsigned long DEVICE_CAP_REMOVABLE = 0x4;  // CM_DEVCAP_REMOVABLE

bool driveEjectable(unsigned driveType, bool deviceRemovable, bool holdsWindows);
int removableDeviceIndex(const std::vector<unsigned long>& capabilities);

bool imageOnDrive(std::wstring_view image, wchar_t letter);

enum class ProcessReach { Launcher, Askable, Elevated, OtherSession };
ProcessReach processReach(bool isLauncher, bool sameSession, bool levelKnown, unsigned long ownLevel,
                          unsigned long theirLevel);
std::wstring programLabel(const std::wstring& windowTitle, const std::wstring& image);

struct TopWindow {
    bool visible = false;
    bool owned = false;
    bool enabled = true;
};
std::vector<size_t> windowsToClose(const std::vector<TopWindow>& windows);

bool stillListedProcess(bool opened, unsigned long long listedStart, unsigned long long startNow);

constexpr unsigned long RM_ERROR_SUCCESS = 0;
constexpr unsigned long RM_ERROR_FAIL_SHUTDOWN = 351;  // ERROR_FAIL_SHUTDOWN
constexpr unsigned RM_STATUS_STOPPED = 0x2;            // RmStatusStopped
constexpr unsigned RM_STATUS_STOPPED_OTHER = 0x4;      // RmStatusStoppedOther
bool restartManagerClosed(unsigned long shutdownResult, bool listed, unsigned status);

enum class EjectStep { Go, AskToClose, UserMustClose };
EjectStep ejectStep(size_t askable, size_t onlyUser);

extern const wchar_t* const EJECT_HELPER_SWITCH;  // "--eject-helper"
struct HelperCall {
    unsigned long long launcherHandle = 0;
    wchar_t letter = 0;
    std::vector<std::pair<std::string, std::string>> texts;  // key, UTF-8 text
};
std::vector<std::wstring> helperArguments(const HelperCall& call);
bool parseHelperArguments(const std::vector<std::wstring>& args, HelperCall& call);
std::wstring helperFolder(const std::wstring& temp, const std::wstring& profileTemp, wchar_t letter);
std::wstring helperCopyName(unsigned long processId);
bool isHelperCopyName(std::wstring_view name);

// PNP_VETO_TYPE values of cfgmgr32.h the texts tell apart.
constexpr unsigned VETO_NONE = 0;  // PNP_VetoTypeUnknown: no veto
constexpr unsigned VETO_WINDOWS_APP = 3;
constexpr unsigned VETO_WINDOWS_SERVICE = 4;
constexpr unsigned VETO_OUTSTANDING_OPEN = 5;
constexpr unsigned VETO_INSUFFICIENT_RIGHTS = 12;
constexpr unsigned VETO_ALREADY_REMOVED = 13;
constexpr unsigned long CONFIG_SUCCESS = 0;           // CR_SUCCESS
constexpr unsigned long CONFIG_REMOVE_VETOED = 0x17;  // CR_REMOVE_VETOED

enum class EjectOutcome { Ejected, LauncherRuns, NoDevice, Vetoed, Failed };
struct EjectFacts {
    bool launcherEnded = false;
    bool deviceFound = false;
    unsigned long configResult = CONFIG_SUCCESS;
    unsigned vetoType = VETO_NONE;
};
EjectOutcome ejectOutcome(const EjectFacts& facts);
std::vector<std::string> ejectResultKeys(EjectOutcome outcome, unsigned vetoType, bool remoteSession);

// Every language key the helper shows: what the launcher hands it.
extern const char* const HELPER_TEXT_KEYS[];
extern const size_t HELPER_TEXT_KEY_COUNT;
