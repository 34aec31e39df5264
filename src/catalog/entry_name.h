// The rule for a name the user gives an entry (Rename in a row's menu).
//
// The name also names the entry's cached icon, "icons/" + name + ".png", so
// it must be a file name Windows takes, and no other entry may have it as
// the list compares names (nameLess: ASCII letters in any case are one), or
// two entries would share one icon file.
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
//         Taken          another entry of entries has it (self never counts,
//                        so a change of case alone is a rename)
//   nameProblemKey(problem)
//       the language key of the message that says why (empty for None and
//       Empty).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

struct AppEntry;

enum class NameProblem { None, Empty, BadCharacter, TrailingDotOrSpace, ReservedName, Taken };

NameProblem entryNameProblem(std::string_view name, const std::vector<AppEntry>& entries, size_t self);
const char* nameProblemKey(NameProblem problem);
