// Modal pickers on the shell's common item dialog. Each call creates a fresh
// dialog, shows it owned by the launcher's window while that is visible (see
// common/dialog_owner.h), waits until it closes and releases
// everything it obtained before returning. COM must have been initialised as
// a single-threaded apartment on the calling thread.
//
//   pickFolder()                    the full path of the chosen folder, or
//                                   empty when the user cancelled or chose
//                                   something that is no file-system folder.
//   pickExecutable(initialFolder)   the full path of the chosen file, or empty.
//                                   Opens in initialFolder when it is set and
//                                   exists (whichever folder was used last);
//                                   offers one filter, "Executable Files"
//                                   (*.exe). The answer is not checked
//                                   against the filter: a file with another
//                                   extension typed by the user comes back
//                                   as it is.
//
// Neither shows a message of its own; every failure gives the empty answer.
#pragma once

#include <string>

std::wstring pickFolder();
std::wstring pickExecutable(const std::wstring& initialFolder);
