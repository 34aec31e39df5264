/*
 * Picks the row to hold still from candidates in order of preference, and shifts the scroll by as
 * many row heights as its entry moved.
 */
#include "ui/list_anchor.h"

#include <algorithm>

int anchorRow(int menuRow, int pointerRow, int highlightedRow, int firstRowInView, int rowsInView, int rowCount) {
    auto isRow = [&](int row) { return row >= 0 && row < rowCount; };
    if (isRow(menuRow)) return menuRow;
    if (isRow(pointerRow)) return pointerRow;
    if (isRow(highlightedRow) && highlightedRow >= firstRowInView && highlightedRow < firstRowInView + rowsInView)
        return highlightedRow;
    return isRow(firstRowInView) ? firstRowInView : NO_HIGHLIGHT;
}

float scrollKeepingRow(int oldRow, int newRow, float rowHeight, float scrollY) {
    // With rows of 32 and scroll 100, moving from row 5 to 7 gives 164; from 5 to 1 gives -28,
    // raised to 0.
    return std::max(0.0f, scrollY + static_cast<float>(newRow - oldRow) * rowHeight);
}
