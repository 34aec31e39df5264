// What the tray menu's "Start with Windows" does when chosen, with what the
// user is told on the way.
//
//   chooseStartWithWindows(on)
//       Checking it while the executable lies on a removable drive first says
//       that the launcher will start at logon only while that drive is
//       plugged in under the same letter (the drive's letter shown): OK goes
//       on, Cancel leaves everything as it was. Then the value is written
//       (or, unchecking, removed) by setStartWithWindows (startup_entry.h); a
//       registry that refuses is told in a message box with the system's
//       reason, instead of a check mark that silently stays as it was.
#pragma once

void chooseStartWithWindows(bool on);
