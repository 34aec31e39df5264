// The notification-area icon, and the window's showing and hiding.
//
// The program is reached through its tray icon: a double-click, Enter or
// Space on the icon that has the keyboard, or Show (the bold default item) in
// the icon's menu (a right-click, Shift+F10 or the Menu key; tray_events.h
// tells which callback asks for what), brings the window up at the bottom right of
// the screen (500 x 700, always on top, with the focus); Exit in that menu
// ends the program. Closing the window by any means only hides it; a WM_QUIT
// posted to the program (a task manager ending it) ends it as Exit does,
// whether the window is made or not. Between
// the two, "Start with Windows", checked while the system will start this
// copy at logon, switches that on and off (startup_entry.h), Settings
// shows the window with its Settings page open (ui/settings_page.h), and,
// when the launcher runs from a drive that can be ejected, "Eject" with the
// drive's letter and name ends the day with the stick (eject.h).
//
// The icon, the global hotkey (global_hotkey.h), the retry timer and the show
// request of a second start (single_instance.h) belong to a window of their
// own, the tray window: a top-level window that is never shown and lasts as
// long as the process. The window the list is drawn in comes and goes
// (main.cpp makes it when it is first shown and releases it after it has been
// hidden a while), so nothing that must always answer can live on it. The
// tray window is a hidden top-level window rather than a message-only one:
// only top-level windows hear the shell's broadcasts (TaskbarCreated, theme
// and setting changes).
//
// The icon must not get lost, or the process would be out of reach:
//   - when the shell's taskbar is created again (Explorer restarted), the
//     icon is added again with the current tooltip;
//   - when adding it fails (at logon the shell may not be ready yet), it is
//     tried again once a second by a window timer until it succeeds.
//
//   installTray()         once, after the settings: makes the tray window
//                         (class TRAY_WINDOW_CLASS, titled like the main
//                         window), registers the global hotkey and adds the
//                         tray icon (resource 101). Answers the tray window,
//                         or null when it cannot be made. A hotkey that
//                         another program holds is told once in a balloon of
//                         the icon (HOTKEY_TAKEN), as soon as the icon is
//                         there.
//   showTrayBalloon(title, text)
//                         a warning balloon of the icon, now or, while the
//                         icon is missing, as soon as it is there (texts cut
//                         to what the balloon holds).
//   showTrayInfo(title, text)
//                         the same as a balloon that informs (the first
//                         start's, ui/first_start.h).
//   updateTrayTip()       after a language change: the tooltip (cut to 127
//                         UTF-16 units, never inside a character) and the
//                         tray window's title in the new language.
//   removeTray()          once at shutdown; gives the hotkey back as well.
//   exitChosen()          whether Exit was chosen in the tray menu.
//   takeShowRequest(anchor)
//                         whether the window was asked for (double-click,
//                         Show, the hotkey, a second start) since the last
//                         call, and where (ShowAnchor, window_place.h). Keys
//                         typed from the moment of the request on are caught
//                         for the search box (early_keys.h).
//   takeSettingsRequest() whether Settings was chosen in the tray menu since
//                         the last call (the show is asked for with it).
//   showAskedBySecondStart()
//                         whether the request last taken came from a second
//                         start of the program (single_instance.h).
//   abandonShow()         the window asked for cannot be made
//                         (show_failure.h): the keys caught go back where
//                         they were typed, or are dropped (early_keys.h),
//                         and the front goes back to the window that had it
//                         when the show (or the tray menu it came from) was
//                         asked for, if the launcher took it meanwhile.
//                         Answers what became of the keys, for the user to
//                         be told.
//
// The main window, while it exists:
//   attachMainWindow(window)  after it is made: gives it the program's icon,
//                         the hide-on-close callback and the messages it
//                         answers itself (screen readers, DPI changes: moved
//                         by the user onto a monitor of another DPI it takes
//                         the size the system scales it to).
//   detachMainWindow()    before it is released.
//   showMainWindow(anchor) places, shows and activates it: in the
//                         bottom-right corner of the work area of the monitor
//                         with the tray icon, or with the mouse pointer for
//                         ShowAnchor::Pointer (see window_place.h).
//   placeMainWindowForStart(layer)
//                         around a start from it (desktop/program_start.h,
//                         startLayer): out of the topmost band before the
//                         program is handed to the shell, below every other
//                         window once it was started, topmost again when
//                         the start failed; the next show makes it topmost
//                         again.
//   hideMainWindow()      hides it (its close button, Esc, the hotkey).
//   takeDropPoint(x, y)   inside the window's drop callback: the point in
//                         the client area where the files were dropped
//                         (DragQueryPoint); false outside one, or for a drop
//                         onto the frame.
//   mainWindowMoveLoop()  whether the user is moving or sizing it: the
//                         system's loop runs inside the window procedure,
//                         and the window is asked to repaint itself every
//                         16 ms meanwhile, which main.cpp answers with a
//                         frame.
//
// Sent to the tray window from any process, HELD_OBJECTS_MESSAGE (a
// registered message) with a Held kind as wParam answers how many of that
// kind the program holds now (common/held_objects.h), -1 for no kind.
//
// Sent to the tray window from any process, RENDERER_MESSAGE (a registered
// message) asks the window's renderer what the function given to
// answerRendererMessage answers for the question in wParam: RENDERER_DRAWING
// (the renderer drawing the window now, ui/renderer_choice.h's Renderer as a
// number: 0 none, 1 OpenGL 2, 2 OpenGL 3, 3 Direct3D 11),
// RENDERER_DEVICES_MADE (the Direct3D devices made since the start),
// RENDERER_SWAP_CHAIN (the presentation model of the Direct3D swap chain: 0
// none, 1 flip discard, 2 flip sequential, 3 discard) or
// RENDERER_LOSE_DEVICE (the next present is taken as a lost device: 1, or 0
// when Direct3D does not draw); -1 for another question, or before a
// function was given.
#pragma once

#include <windows.h>

#include <string>

#include "desktop/early_key_rules.h"
#include "desktop/program_start.h"
#include "desktop/window_place.h"

struct GLFWwindow;

constexpr UINT WM_TRAYICON = WM_USER + 1;
constexpr size_t BALLOON_TEXT_UNITS = 255;  // what a balloon's text holds, in UTF-16 units
constexpr UINT CMD_TRAY_EXIT = 1001;
constexpr UINT CMD_TRAY_SHOW = 1002;
constexpr UINT CMD_TRAY_STARTUP = 1003;
constexpr UINT CMD_TRAY_EJECT = 1004;
constexpr UINT CMD_TRAY_SETTINGS = 1005;
extern const wchar_t* const SHOW_REQUEST_MESSAGE;
extern const wchar_t* const TRAY_WINDOW_CLASS;
extern const wchar_t* const HELD_OBJECTS_MESSAGE;
extern const wchar_t* const RENDERER_MESSAGE;
constexpr WPARAM RENDERER_DRAWING = 0;
constexpr WPARAM RENDERER_DEVICES_MADE = 1;
constexpr WPARAM RENDERER_LOSE_DEVICE = 2;
constexpr WPARAM RENDERER_SWAP_CHAIN = 3;
void answerRendererMessage(LRESULT (*answer)(WPARAM question));

HWND installTray();
void showTrayBalloon(const std::wstring& title, const std::wstring& text);
void showTrayInfo(const std::wstring& title, const std::wstring& text);
void updateTrayTip();
void removeTray();
bool exitChosen();
bool takeShowRequest(ShowAnchor& anchor);
bool showAskedBySecondStart();
bool takeSettingsRequest();
EarlyKeysOutcome abandonShow();

void attachMainWindow(GLFWwindow* window);
void detachMainWindow();
void showMainWindow(ShowAnchor anchor);
void placeMainWindowForStart(StartLayer layer);
void hideMainWindow();
bool takeDropPoint(int& x, int& y);
bool mainWindowMoveLoop();
