// What the frame loop (main.cpp) runs between frames, in one place, so
// that the loop itself reads top to bottom: the chosen folder's changes
// (scan/folder_watch.h), the catch-up with what changed while the launcher
// was off (once, after the first frame ever shown), the look after a show
// (once its first frame was drawn), the executables' names read a few at a
// time (scan/version_names.h), and the saves asked for later
// (catalog/saves.h). Never inside a frame, where the list is being drawn or
// a picker is open.
//
//   runBetweenFrames()       every turn of the loop, before it waits: runs
//                            what is due; true when the list changed (the
//                            window owes frames).
//   noteShowBegins()         a show of the hidden window: its look is due
//                            after its first frame.
//   noteFrameDrawn()         a frame was drawn.
//   readNamesBetweenFrames() in a turn that owes no frame: reads the names
//                            of a few entries that lack them, once the window
//                            was first shown; true when it read (the loop
//                            then looks for messages without waiting).
#pragma once

bool runBetweenFrames();
void noteShowBegins();
void noteFrameDrawn();
bool readNamesBetweenFrames();
