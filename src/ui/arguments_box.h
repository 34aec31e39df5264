// "Arguments…" in a row's menu: the arguments a program always gets.
//
// They are kept per program path in programs.txt (catalog/program_extras.h,
// its arguments field), so they follow the entry through Rename, Edit path
// and a drive move, and Hide drops them. Every start of the program passes
// them first, then any typed after " -- " or the files dropped onto its row
// (desktop/program_start.h).
//
//   startArgumentsEdit(index, where)
//                         the menu item was chosen: the next frame opens a
//                         small box at where (screen pixels) holding the
//                         entry's kept arguments, selected, with the caret in
//                         it.
//   drawArgumentsBox(view) once per frame, inside the main window: Enter
//                         keeps what is typed (an empty text keeps none) and
//                         saves programs.txt; Esc or a click elsewhere
//                         cancels. A screen reader reads it as the window's
//                         edit box (view.rename*), named "Arguments".
//   argumentsBoxOpen()    the box is open (it has the keyboard).
//   keptArguments(path)   the arguments kept for the program at path.
#pragma once

#include <cstddef>
#include <string>

#include "imgui.h"
#include "access/accessible_model.h"

void startArgumentsEdit(size_t index, const ImVec2& where);
void drawArgumentsBox(WindowView& view);
bool argumentsBoxOpen();
std::string keptArguments(const std::wstring& path);
