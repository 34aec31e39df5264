// Keeping the list still while the catalogue changes under it (the folder
// followed live adds and drops entries while the user may be typing, reading
// or in a row's menu): the rows are held by the entry the user is at, not
// by their positions. Pure rules, no UI library:
//
//   anchorRow(menuRow, pointerRow, highlightedRow, firstRowInView, rowsInView, rowCount)
//       the shown row whose entry stays where it is on the screen: the row
//       of an open menu, else the row under the pointer, else the
//       highlighted row while it is in view, else the first row in view;
//       NO_HIGHLIGHT when there is no row (each argument may be NO_HIGHLIGHT,
//       a row past the list counts as none).
//   scrollKeepingRow(oldRow, newRow, rowHeight, scrollY)
//       the scroll that shows the anchor's entry, which moved from oldRow
//       to newRow, at the same height in the view (never above the top).
#pragma once

#include "ui/list_highlight.h"

int anchorRow(int menuRow, int pointerRow, int highlightedRow, int firstRowInView, int rowsInView, int rowCount);
float scrollKeepingRow(int oldRow, int newRow, float rowHeight, float scrollY);
