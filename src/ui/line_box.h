// The small boxes a row's menu opens over the row's name (Rename,
// Arguments…, Keywords…): a label and one line of text. Enter keeps what was
// typed; Esc or a click elsewhere drops it. Screen readers read the open box
// as the window's edit box (WindowView's rename fields).
//
//   openLineBox(box, text, where)  fills the box with text and opens it at
//                                  where, moved into the window, in the next
//                                  frame. A text longer than the box holds
//                                  is refused whole (boxText): the box opens
//                                  empty rather than on a cut text, which
//                                  Enter would keep. Typing and pasting stop
//                                  at the capacity by whole characters (the
//                                  UI library inserts a text whole or not at
//                                  all).
//   drawLineBox(box, view, keep)   draws it while it is open and tells the
//                                  view. Enter hands the typed text to keep:
//                                  true closes the box; false (refused, the
//                                  user was told) puts the caret back in it,
//                                  the text selected.
//   lineBoxOpen(box)               whether it is open.
#pragma once

#include <cstddef>
#include <string>

#include "imgui.h"
#include "access/accessible_model.h"

struct LineBox {
    const char* popupId;
    const char* labelKey;  // the text key of its label
    size_t limit;          // bytes of UTF-8 the text may take: what the file it goes to allows
    std::string text{};    // limit + 1 bytes while open: the text and its terminating zero
    ImVec2 place{};
    bool openRequested = false;
    bool caretRequested = false;
};

void openLineBox(LineBox& box, const std::string& text, const ImVec2& where);
void drawLineBox(LineBox& box, WindowView& view, bool (*keep)(const char* text));
bool lineBoxOpen(const LineBox& box);
