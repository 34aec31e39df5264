// Keywords in a row's menu: words of the user's own for a program ("browser
// web"), which find it as the words of its name do (catalog/filter.h, the
// group of its own names). Kept per program path in programs.txt
// (catalog/program_extras.h), saved at once.
//
//   startKeywords(index, where) the menu item was chosen: the next frame
//                               opens a small box at where (screen pixels)
//                               holding the entry's keywords, selected, with
//                               the caret in it.
//   drawKeywordsBox(view)       once per frame, inside the main window: Enter
//                               keeps the typed words (blanks at either end
//                               dropped; none left clears them); Esc (see
//                               handleEscape) or a click elsewhere cancels.
//                               Notes the box in view for screen readers in
//                               the rename box's place (the two never open
//                               together), after drawRenameBox.
//   keywordsBoxOpen()           the box is open (it has the keyboard).
//   setKeywords(path, words)    the change itself: false when nothing changed
//                               or the program has no entry.
#pragma once

#include <cstddef>
#include <string>

#include "access/accessible_model.h"

struct ImVec2;

void startKeywords(size_t index, const ImVec2& where);
void drawKeywordsBox(WindowView& view);
bool keywordsBoxOpen();
bool setKeywords(const std::wstring& path, const std::string& words);
