// The keyboard highlight of the program list: the one shown row that Enter
// starts. It is a position among the rows the search filter keeps (0 is the
// first shown row), or NO_HIGHLIGHT. Pure rules, no UI library:
//
//   settledHighlight(h, rows, queryTyped)
//       once per frame, before the keys: a highlight beyond the last shown
//       row moves to the last one (the list shrank), none is left when no
//       row is shown, and while a query is typed some row is highlighted
//       (the first one when there was none).
//   movedHighlight(h, key, rows, pageRows)
//       after a key: Up and Down move by one row, Page Up and Page Down by
//       pageRows (the rows that fit in view, at least one), Home and End go
//       to the first and the last row; the highlight stops at the ends and
//       never wraps. From no highlight every key starts at the first row,
//       End at the last one.
//   scrollToShow(row, rowHeight, scrollY, viewHeight)
//       the scroll offset that brings the row fully into a view of
//       viewHeight scrolled to scrollY, moving as little as possible: the
//       offset is kept when the row is already in view. A row taller than
//       the view shows its top.
//   rowsPerPage(viewHeight, rowHeight)
//       how many whole rows fit in the view, at least one.
#pragma once

constexpr int NO_HIGHLIGHT = -1;

enum class ListKey { Up, Down, PageUp, PageDown, Home, End };

int settledHighlight(int highlight, int rowCount, bool queryTyped);
int movedHighlight(int highlight, ListKey key, int rowCount, int pageRows);
float scrollToShow(int row, float rowHeight, float scrollY, float viewHeight);
int rowsPerPage(float viewHeight, float rowHeight);
