// Eject in the tray menu: ending the day with the stick the launcher runs
// from (the decisions are eject_rules.h's, the device's eject_device.h's).
//
// Chosen, it lists every process whose executable lies on the launcher's
// drive (the launcher aside), by window title or file name; those run as
// administrator or by another user are listed for the user to close. When
// there are any it asks whether to close them; on yes each that can be asked
// is asked to close through the Restart Manager (RmShutdown without force:
// ENDSESSION_CLOSEAPP, then WM_CLOSE, Ctrl+C for a console program), and
// where the Restart Manager does not take care of one (Wine's, for one)
// WM_CLOSE goes to its top-level windows. Nothing is ever ended by force: a
// program that asks its user about unsaved work keeps its own prompt. The
// launcher waits up to CLOSE_WAIT_MS for them, then lists who still runs with
// Retry and Cancel; Cancel leaves every program, and the launcher, as it was.
//
// Once nothing else runs from the drive the launcher makes its last save (a
// failed one stops the eject and says so), copies its own executable into
// the temporary folder, never one on the stick (helperFolder,
// helperCopyName), and starts that copy with the
// helper's arguments (eject_rules.h), its current folder the temporary
// folder, inheriting one handle: a SYNCHRONIZE handle on the launcher. Then
// the launcher lets go of the stick and ends at once, as it does when
// Windows asks to remove the volume (volume_exit.h), and writes nothing more. When the copy cannot be made or
// started the user is told why and the launcher stays. The helper runs with
// the launcher's rights (the manifest's asInvoker: the user's own), waits for
// the launcher to end, ejects the removable device of the volume and says
// how that went in a message box; it touches nothing but the device and its
// own file. The next start of a launcher deletes the copies left in either
// folder a copy may be made in (removeHelperCopies).
//
//   ejectMenuText(text)   whether the launcher runs from a drive that can be
//                         ejected (looked at once); text is then the menu's
//                         item: "Eject", the drive's letter and its name.
//   chooseEject()         the dialog above; true when the helper runs and the
//                         launcher is to end now. The Restart Manager's
//                         RmShutdown runs on the launcher's one thread and
//                         waits for the programs' answers (Windows gives a
//                         program that does not answer a few seconds), so
//                         the tray icon does not answer meanwhile.
//   removeHelperCopies()  at start: the helper copies a launcher left.
//   ejectHelperAsked(call)
//                         whether this process was started as the helper
//                         (its command line), with what it was handed.
//   runEjectHelper(call)  the helper's whole run; its exit code.
#pragma once

#include <string>

#include "desktop/eject_rules.h"

constexpr unsigned long CLOSE_WAIT_MS = 10000;
constexpr unsigned long LAUNCHER_END_WAIT_MS = 60000;

bool ejectMenuText(std::wstring& text);
bool chooseEject();
void removeHelperCopies();
bool ejectHelperAsked(HelperCall& call);
int runEjectHelper(const HelperCall& call);
