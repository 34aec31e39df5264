#include "ui/folders_view.h"

namespace {
bool openAsked = false;
bool open = false;
}  // namespace

void openFoldersView() { openAsked = true; }

bool drawFoldersView() {
    if (openAsked) open = true;
    openAsked = false;
    return open;
}

bool foldersViewOpen() { return open; }
