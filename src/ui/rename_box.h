// Rename in a row's menu: the user gives an entry a name of its own.
//
// The entry keeps its path; its cached icon follows the new name (the PNG is
// moved, or taken again from the program when it cannot be, e.g. when
// another entry's icon file is the same one). A Refresh finds entries by
// path, so it never brings the folder's name back; Edit path names the entry
// after its new program again. The settings are saved at once.
//
//   startRename(index, where)  the menu item was chosen: the next frame opens
//                              a small box at where (screen pixels) holding
//                              the entry's name, selected, with the caret in it.
//   drawRenameBox(view)        once per frame, inside the main window: Enter
//                              keeps the typed name; Esc (see handleEscape) or
//                              a click elsewhere cancels, and so does an empty
//                              name or the name unchanged. A name the rule of
//                              catalog/entry_name.h refuses is told in a
//                              warning that says why, and the box stays open.
//                              Notes the box in view for screen readers.
//   renameBoxOpen()            the box is open (it has the keyboard).
//   renameEntry(index, name)   the rename itself, checked by that rule;
//                              answers what refused it, or NameProblem::None
//                              when the entry now has the name.
#pragma once

#include <cstddef>
#include <string>

#include "catalog/entry_name.h"
#include "access/accessible_model.h"

struct ImVec2;

void startRename(size_t index, const ImVec2& where);
void drawRenameBox(WindowView& view);
bool renameBoxOpen();
NameProblem renameEntry(size_t index, const std::string& name);
