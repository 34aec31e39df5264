// The window's objects for screen readers (Microsoft Active Accessibility,
// which Windows also offers to UI Automation clients): the tree of
// access/accessible_model.h behind IAccessible, and its events.
//
//   publishWindowView(window, view)
//       once per frame, after the window was built: the view answers every
//       question from now on, and what changed since the last view is told
//       with NotifyWinEvent (focus, selection, value and name changes, a menu
//       opening and closing). The names of the rows are copied only when
//       view.rowsVersion changed, so a frame costs the same for ten entries
//       as for ten thousand; view is handed back as it came.
//   forgetWindowView()
//       the window was hidden: the next view tells the focus anew.
//   withdrawWindowView()
//       the window is being released: every object handed out for it
//       answers CO_E_OBJNOTCONNECTED from now on, as one whose server has
//       gone does, and WM_GETOBJECT of the next window gets Windows' own
//       object until that window's first frame.
//   answerAccessibleObject(hwnd, wParam, lParam, result)
//       WM_GETOBJECT: true with the message's result when the request is
//       for the client area and a view exists (before the first frame,
//       Windows' own object stands in).
//
// One object type serves every node: an object stands for one id of the tree
// and answers for its own children by their number (1, 2, ...), and for any
// node by its negated id, the number the events carry. Calls come on the
// window's thread, between frames or inside a modal loop, and read only the
// published view, so they never see a frame half built or an entry that a
// command has just removed.
#pragma once

#include <windows.h>

struct GLFWwindow;
struct WindowView;

void publishWindowView(GLFWwindow* window, WindowView& view);
void forgetWindowView();
void withdrawWindowView();
bool answerAccessibleObject(HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT& result);
