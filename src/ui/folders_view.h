// The folders the list is made of: the window's Folders list, opened from
// the toolbar's Folders button (and from anywhere else in the window that
// wants it, such as a settings page).
//
// Each folder is listed with its state (there, away: its drive or share is
// not reachable now, or it cannot be listed) and a Remove button; an Add
// folder button above them asks for one more with the folder picker. The
// first folder is the one settings.ini names; the others are kept in
// folders.txt (catalog/scan_folders.h).
//
// Removing a folder takes its programs out of the list. When any of them
// carries something the user made (a pin, kept arguments, keywords, a name
// of their own) the user is asked first. What they carried is kept for a
// while, so that adding the folder back gives it back
// (scan/removed_entries.h).
//
//   openFoldersView()   asks for the list to open at the next frame (the
//                       frame it is drawn in runs drawFoldersView).
//   drawFoldersView()   once per frame inside the main window, after the
//                       toolbar: draws the list while it is open, copies it
//                       into the screen reader's view (access/accessible_model.h)
//                       and runs its commands. Answers whether it is open.
//   foldersViewOpen()   whether the list is open now.
#pragma once

struct WindowView;

void openFoldersView();
bool drawFoldersView(WindowView& view);
bool foldersViewOpen();
