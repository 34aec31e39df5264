// Where the keyboard goes next. Pure rules, no UI library:
//
//   nextFocusStop(from, backwards, hiddenShown)
//       Tab (backwards: Shift+Tab) from one control to the next, round the
//       window: the language selector, Change folder, Refresh, Add, Settings, the
//       Hidden button (only while hiddenShown), the search box, the list,
//       and from there to the selector again.
//   movedMenuItem(item, key, count)
//       the keyboard's item in an open menu or list of count items after a
//       key: Up and Down move by one and wrap round at the ends, Home and
//       Page Up go to the first item, End and Page Down to the last. From
//       no item (-1) Down starts at the first and Up at the last; with no
//       items there is none.
#pragma once

#include "access/accessible_model.h"
#include "ui/list_highlight.h"

FocusStop nextFocusStop(FocusStop from, bool backwards, bool hiddenShown);
int movedMenuItem(int item, ListKey key, int count);
