// When Windows lets a process bring a window to the front, as
// SetForegroundWindow's documentation gives it
// (learn.microsoft.com/windows/win32/api/winuser/nf-winuser-setforegroundwindow,
// and AllowSetForegroundWindow's for the right handed on). Wine grants the
// front to every process, so this is where the launcher's timing is shown
// against Windows' rules: a show request is answered by taking the front at
// once, in the handler that receives it (the hotkey, the tray icon's message,
// a second start's request), while the launcher still holds the right; the
// window is made and shown 100 to 400 ms later, when a key the user typed
// elsewhere meanwhile may have taken the right away.
//
//   foregroundAllowed(call)  whether SetForegroundWindow brings the caller's
//                            window to the front. All of: the foreground
//                            process has not locked it (LockSetForegroundWindow)
//                            and no menu is active; and at least one of: the
//                            lock time-out has passed since the last input
//                            (SPI_GETFOREGROUNDLOCKTIMEOUT), the caller is
//                            the foreground process, was started by it,
//                            there is no foreground window, the caller
//                            received the last input event, it was handed
//                            the right (AllowSetForegroundWindow) and the
//                            user has typed or clicked nowhere else since,
//                            or either process is being debugged. Even then
//                            Windows may refuse: the answer is checked.
#pragma once

struct ForegroundCall {
    bool foregroundLocked = false;  // the foreground process called LockSetForegroundWindow
    bool menuActive = false;
    bool lockTimeoutPassed = false;  // no input for the foreground lock time-out
    bool callerIsForeground = false;
    bool startedByForeground = false;
    bool noForegroundWindow = false;
    bool receivedLastInput = false;    // a hotkey counts: it is input sent to the caller
    bool handedTheRight = false;       // AllowSetForegroundWindow named the caller
    bool inputElsewhereSince = false;  // the user's input went to another process since it was handed
    bool debugged = false;
};

bool foregroundAllowed(const ForegroundCall& call);
