// When the hidden window gives back what drawing it takes: its OpenGL
// context, the UI library's context, the font atlas and the icon textures.
// Kept, a show costs a few milliseconds; released, the window is made anew
// on the next show (a cold show, about five times as long, still under a
// tenth of a second), and at rest the program holds only what the system's
// OpenGL driver keeps.
//
// The keep time follows the user: it starts at KEEP_FIRST_SECONDS; each
// time the window is shown again while it is still kept, the user is clearly
// coming back to it, and the next keep is twice as long, up to
// KEEP_LONGEST_SECONDS; a show after a release starts again from the first.
// A ReleaseAfter= setting (catalog/release_setting.h) replaces all of this
// with a fixed time.
//
//   nextKeepSeconds(keep, shownWhileKept, fixedSeconds)
//       the keep time after a show, from the one before it; fixedSeconds > 0
//       is the setting's.
//   releaseDue(hiddenForSeconds, keep)
//       whether a window hidden that long is to be released now.
#pragma once

constexpr double KEEP_FIRST_SECONDS = 180;     // three minutes
constexpr double KEEP_LONGEST_SECONDS = 1800;  // half an hour

double nextKeepSeconds(double keepSeconds, bool shownWhileKept, int fixedSeconds);
bool releaseDue(double hiddenForSeconds, double keepSeconds);
