// The small boxes a row's menu opens over the row's name (Rename,
// Arguments…, Keywords…): a label and one line of text. Enter keeps what was
// typed; Esc or a click elsewhere drops it. Screen readers read the open box
// as the window's edit box (WindowView's rename fields).
//
//   openLineBox(box, text, where)  fills the box with text (cut to its
//                                  capacity) and opens it at where, moved
//                                  into the window, in the next frame.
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
    size_t capacity;       // bytes the text may take with its terminating zero, at most sizeof text
    char text[1024] = "";
    ImVec2 place{};
    bool openRequested = false;
    bool caretRequested = false;
};

void openLineBox(LineBox& box, const std::string& text, const ImVec2& where);
void drawLineBox(LineBox& box, WindowView& view, bool (*keep)(const char* text));
bool lineBoxOpen(const LineBox& box);
