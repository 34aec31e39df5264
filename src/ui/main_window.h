// The main window: everything the user sees and does once the window is
// shown, rebuilt every frame from the catalogue.
//
// From top to bottom: the language selector with the Change folder, Refresh
// and Add buttons; the scanned folder; the search box (typing while nothing
// has the focus types into it); and the list of programs with their icons.
// A double-click on a row starts the program; its right-click menu hides the
// entry, points it at another executable, opens its folder, or starts the
// program as administrator (the shell's "runas" verb; a declined elevation
// prompt is not reported), renames the entry (ui/rename_box.h), starts the
// program as another user ("runasuser") or edits the arguments it always
// gets (ui/arguments_box.h). Every start runs the program in its own folder
// (desktop/program_start.h); arguments typed after " -- " in the search box go to
// the program started (catalog/typed_arguments.h), and once a program is
// started the window stops being topmost. A program
// started from a typed query is remembered for it, and leads that query's
// rows from then on (catalog/search_memory.h); that row's menu can forget it.
// Every command
// runs to completion inside the frame in which it was chosen and saves the
// settings when it changed them. A program or folder that cannot be opened
// is reported with the system's own reason; the entry stays.
//
// The search box lists the names that begin with the query first, then those
// in which a later word begins with it, those whose initials do, and those
// that hold it anywhere (catalog/filter.h), with a thin line before the first
// row that is not a prefix match; Search=prefix in settings.ini lists the
// first group alone. Only the rows in view are built, and the filter runs
// only when the query or the catalogue changed: a frame costs the same for
// ten entries as for ten thousand. A row
// that comes into view has its icon decoded from the cache then, and kept
// while it is among the rows drawn most recently (ui/icon_textures.h); Edit
// path forgets the icon it re-extracted, so its next draw decodes the fresh
// PNG.
//
// The keyboard alone is enough: a shown window has the caret in the search
// box. Up and Down move a highlight over the shown rows (Page Up and Page
// Down by a page, Home and End to the ends), scrolling it into view; while a
// query is typed the first shown row is highlighted. Enter starts the
// highlighted program as a double-click would. Esc empties the query, and on
// an empty one hides the window. With nothing typed and no key pressed no
// row is highlighted, and the list looks as it does to a mouse user.
// Tab and Shift+Tab move the keyboard round the selector, the buttons, the
// search box and the list (ui/keyboard_focus.h), and the Menu key or
// Shift+F10 opens the highlighted row's menu, chosen from with the arrows and
// Enter. Each frame hands what the window shows to screen readers
// (access/accessible_model.h, access/accessible_win32.h).
//
// drawMainWindow(window) is called once per frame between the UI library's
// new-frame and render calls. Texture deletions must be held for the frame
// (see ui/icon_textures.h): a row's icon can be pushed out or forgotten after
// it was drawn in the same frame.
#pragma once

struct GLFWwindow;

void drawMainWindow(GLFWwindow* window);
// Called when the window turns visible: its next frame puts the caret into
// the search box.
void onMainWindowShown();
// Called when the window (and the UI library's context) was made anew after
// a release: the query and the highlight live here and stay; the list's
// scroll position, which lived in the old context, is set back.
void onMainWindowMade();
// Called when the window is made: files dropped onto a row start its
// program with them, programs dropped onto the list below the rows are
// added as Add application adds one (desktop/program_start.h).
void acceptDrops(GLFWwindow* window);
// Called before the catalogue changes outside a frame (the folder followed
// live, scan/folder_watch.h): the next frame keeps the highlight on the same
// program, and the row the user is at (an open menu's, the one under the
// pointer, the highlighted one in view, else the first in view) at its
// height on the screen (ui/list_anchor.h). A row menu whose program went is
// closed.
void holdListPlace();
