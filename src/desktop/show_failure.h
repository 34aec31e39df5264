// A show whose window cannot be made at all: no OpenGL pixel format, or one
// GLFW refuses (Windows' own unaccelerated OpenGL 1.1, an X server without
// GLX under Wine), or a context too old to draw with (ui/renderer_choice.h).
// The launcher runs on without its window (the tray icon, the hotkey and the
// list stay, and the next show tries again), and the user is not left with
// a keyboard that types into nothing:
//   - the keys caught for the search box are dropped at once (early_keys.h),
//     so what is typed from then on reaches the window in front;
//   - the front goes back to the window that had it when the show was asked
//     for, when it moved to the launcher (frontGoesBack);
//   - the user is told what is missing (showFailureNotice): in a message box
//     when the show came from a second start (the user started the program
//     and waits for a window; a balloon can go unseen), else in a balloon of
//     the tray icon. Each way once per run: the hotkey pressed again and
//     again does not bring a balloon each time, and a second start after
//     the balloon still gets its box.
#pragma once

enum class ShowFailureNotice { None, Balloon, MessageBox };
ShowFailureNotice showFailureNotice(bool fromSecondStart, bool balloonTold, bool messageBoxTold);

// The window in front now, after the failed show.
enum class FrontNow {
    Launcher,  // one of the launcher's own (its tray window, which may have taken the front for the show)
    None,      // no window: the front was given up on the way
    Other,     // another program's: the user has moved on, or the front never moved
};
// Whether the front is given back to the window that had it at the request
// (still there: frontBeforeAlive).
bool frontGoesBack(FrontNow now, bool frontBeforeAlive);
