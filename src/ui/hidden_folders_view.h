// The way back for hidden folders, at the right end of the folder line.
//
// drawHiddenFoldersButton() is called right after the folder line is drawn.
// While some folder is hidden it puts a small "Hidden (N)" button at the
// right end of that line (the line keeps its height, so nothing below it
// moves; a folder path long enough to reach the button is covered by it).
// The button opens a list of the hidden folders under the line, as wide as
// the window, each with a Show button: Show takes the folder out of the
// hidden ones, scans as Refresh does and saves (scan/show_hidden_folder.h).
// The list stays open for the next one and closes when none is left. From
// the keyboard, Enter or Space on the button opens the list on its first
// folder; the arrows move over the folders, and Enter or Space shows one.
// Nothing is drawn while no folder is hidden.
// It notes in view where the button is and whether its list is open.
#pragma once

struct WindowView;

void drawHiddenFoldersButton(WindowView& view);
