/*
 * Index and pixel arithmetic for the highlighted row, worked out from the arguments alone, with
 * row results held inside the list.
 */
#include "ui/list_highlight.h"

#include <algorithm>

int settledHighlight(int highlight, int rowCount, bool queryTyped) {
    if (rowCount <= 0) return NO_HIGHLIGHT;
    if (highlight == NO_HIGHLIGHT) return queryTyped ? 0 : NO_HIGHLIGHT;
    return std::clamp(highlight, 0, rowCount - 1);
}

int movedHighlight(int highlight, ListKey key, int rowCount, int pageRows) {
    if (rowCount <= 0) return NO_HIGHLIGHT;
    const int last = rowCount - 1;
    // Answered before the NO_HIGHLIGHT test, which sends the other keys to row 0.
    if (key == ListKey::End) return last;
    if (highlight == NO_HIGHLIGHT) return 0;
    const int page = std::max(pageRows, 1);
    int target = highlight;
    switch (key) {
        case ListKey::Up:
            target = highlight - 1;
            break;
        case ListKey::Down:
            target = highlight + 1;
            break;
        case ListKey::PageUp:
            target = highlight - page;
            break;
        case ListKey::PageDown:
            target = highlight + page;
            break;
        case ListKey::Home:
            target = 0;
            break;
        case ListKey::End:
            target = last;
            break;
    }
    // With 10 rows, Page Down by 8 from row 5 gives 13, clamped to 9.
    return std::clamp(target, 0, last);
}

float scrollToShow(int row, float rowHeight, float scrollY, float viewHeight) {
    const float top = static_cast<float>(row) * rowHeight;
    const float bottom = top + rowHeight;
    // With rows of 32 in a view of 100 scrolled to 50, row 1 (top 32) gives 32, row 4 (bottom 160)
    // gives 60, and row 2 (64 to 96) keeps 50.
    if (top < scrollY || rowHeight >= viewHeight) return top;
    if (bottom > scrollY + viewHeight) return std::max(bottom - viewHeight, 0.0f);
    return scrollY;
}

int rowsPerPage(float viewHeight, float rowHeight) {
    if (rowHeight <= 0.0f) return 1;
    // The cast drops a partly visible row: 100 / 32 gives 3.
    return std::max(static_cast<int>(viewHeight / rowHeight), 1);
}
