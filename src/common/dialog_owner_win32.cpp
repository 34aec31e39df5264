/*
 * Keeps one window handle and offers it as owner only while visible.
 */
#include "common/dialog_owner.h"

namespace {

HWND ownerWindow = nullptr;

}  // namespace

void setDialogOwnerWindow(HWND hwnd) { ownerWindow = hwnd; }

HWND dialogOwner() { return ownerWindow && IsWindowVisible(ownerWindow) ? ownerWindow : nullptr; }
