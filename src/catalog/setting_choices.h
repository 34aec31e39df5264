// The [Settings] lines as the Settings page (ui/settings_page.h) shows and
// changes them: the same Hotkey=, Search= and ReleaseAfter= lines a person
// may write by hand (catalog/hotkey.h, search_setting.h, release_setting.h),
// so what either writes the other reads.
//
// A line whose value the launcher cannot read is told as such, with its text,
// and kept as written (saves write it back unchanged) until the user chooses
// another value on the page; what is used meanwhile is what such a line has
// always meant (the default shortcut, every match group, the program's own
// choice of how long to keep the drawing).
//
//   unreadableHotkeyLine(), unreadableSearchLine(), unreadableReleaseLine()
//       the value of the line when the launcher cannot read it; empty when
//       the line is absent or readable. Readable: a combination, or nothing
//       (no hotkey); "prefix" or "anywhere" (any case, blanks around it);
//       a whole number of seconds from 1 to 86400 (blanks around it).
//   chooseHotkey(hotkey)        Hotkey=<its readable form>, "Hotkey=" for key 0.
//   chooseSearchFromStart(on)   Search=prefix, or Search=anywhere.
//   chooseReleaseAfter(seconds) ReleaseAfter=<seconds>; 0 takes the line out
//                               (the program's own choice).
//   RELEASE_CHOICES             the times the page offers, 0 first.
#pragma once

#include <string>

#include "catalog/hotkey.h"

constexpr int RELEASE_CHOICES[] = {0, 60, 600, 3600, 86400};

std::string unreadableHotkeyLine();
std::string unreadableSearchLine();
std::string unreadableReleaseLine();
void chooseHotkey(const Hotkey& hotkey);
void chooseSearchFromStart(bool on);
void chooseReleaseAfter(int seconds);
