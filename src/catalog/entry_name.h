// The rule for a name the user gives an entry (Rename in a row's menu).
//
// The name also names the entry's cached icon, "icons/" + name + ".png", so
// it must be a file name Windows takes, and no other entry may have it as
// the file system compares names (letters in any case are one, in every
// script: "Çay" and "çay" are one file), or two entries would share one icon
// file.
//
//   entryNameProblem(name, entries, self)
//       why name cannot be the name of entries[self], or NameProblem::None:
//         Empty          nothing typed (the rename is cancelled, not refused)
//         BadCharacter   one of \ / : * ? " < > |, or a control character
//         TrailingDotOrSpace
//                        ends in '.' or ' ' (Windows drops them)
//         ReservedName   CON, PRN, AUX, NUL, COM1-9, LPT1-9 (any case, also
//                        COM¹-³ and LPT¹-³), alone or before a dot ("nul.txt"):
//                        Windows opens the device instead of the file
//         Taken          another entry of entries has it as sameName
//                        compares (self never counts, so a change of case
//                        alone is a rename)
//   sameFileName(a, b)
//       whether two UTF-8 names are one file name, by Unicode's simple case
//       folding of each code point (foldLetter, but the Turkish dotted İ and
//       dotless ı stay themselves, as simple folding has it). The default
//       sameName; on Windows the rename passes the file system's own
//       comparison (CompareStringOrdinal, ignoring case).
//   fileNameKey(name)
//       name's code points folded as sameFileName folds them: two names are
//       one file name exactly when their keys are equal (for an index).
//   nameProblemKey(problem)
//       the language key of the message that says why (empty for None and
//       Empty).
//   ENTRY_NAME_BOX_LIMIT
//       the bytes the Rename box holds: 765, every name a folder or a program
//       file gives (a file name is at most 255 UTF-16 units, at most 765
//       bytes of UTF-8). settings.ini sets no limit; a longer name (written
//       there by hand) opens the box empty rather than cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct AppEntry;

constexpr size_t ENTRY_NAME_BOX_LIMIT = 765;

enum class NameProblem { None, Empty, BadCharacter, TrailingDotOrSpace, ReservedName, Taken };

using SameNameTest = bool (*)(std::string_view a, std::string_view b);

bool sameFileName(std::string_view a, std::string_view b);
std::u32string fileNameKey(std::string_view name);
NameProblem entryNameProblem(std::string_view name, const std::vector<AppEntry>& entries, size_t self,
                             SameNameTest sameName = sameFileName);
const char* nameProblemKey(NameProblem problem);
