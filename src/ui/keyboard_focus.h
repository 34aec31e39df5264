// The keyboard's place among the window's controls, kept by the program
// itself (the UI library's own keyboard navigation stays off: it would take
// the arrow keys from the list and typing from the search box).
//
// focusStop is the control that has the keyboard (ui/focus_order.h gives
// the Tab order). A control other than the search box shows it with a focus
// ring; Enter or Space presses it. The search box shows its caret instead.
//
//   handleFocusKeys(hiddenShown)
//                               once per frame before the controls: a mouse
//                               click gives the keyboard back to the search
//                               box (as typing does); Tab and Shift+Tab move
//                               focusStop, unless a menu or list is open
//                               (true when it moved); a Space that presses a
//                               control or a menu item is kept from typing
//                               into the search box.
//   keyboardPressed(stop)       right after stop's control: draws the ring
//                               when it has the keyboard; true when Enter or
//                               Space pressed it in this frame.
//   drawFocusRing()             a ring round the last item drawn.
//   activateKeyPressed()        Enter, keypad Enter or Space, this frame.
//   menuKeyPressed()            the Menu key or Shift+F10, this frame.
//   navigationKeyPressed(key)   an arrow, Page or Home/End key (held keys
//                               repeat), as a ListKey.
#pragma once

#include "access/accessible_model.h"
#include "ui/list_highlight.h"

extern FocusStop focusStop;

bool handleFocusKeys(bool hiddenShown);
bool keyboardPressed(FocusStop stop);
void drawFocusRing();
bool activateKeyPressed();
bool menuKeyPressed();
bool navigationKeyPressed(ListKey& key);
