// The Settings page: every setting of the launcher in its own window, in
// place of the list while it is open. It is opened with the toolbar's
// Settings button (a Tab stop like the others) and with Settings in the tray
// menu, which shows the window with the page open.
//
// From top to bottom: the shortcut that shows the list, the search mode
// (anywhere in the name, or from its start), Start with Windows (the tray
// menu's switch: one setting, asked of the system each time), the language,
// how long the hidden window keeps its drawing, Folders… and Close. Each
// change is saved at once into the [Settings] lines a person may write by
// hand (catalog/setting_choices.h); a line the launcher cannot read is told
// beside its setting, with its text, and left as written until the user
// chooses there.
//
// The shortcut is set by pressing it: Enter, Space or a click on the box
// makes it wait (desktop/hotkey_capture.h), with the launcher's own hotkey
// set aside meanwhile; Esc keeps the old one, Backspace or Delete leaves
// none. The combination pressed is registered at once: one the system
// refuses (ERROR_HOTKEY_ALREADY_REGISTERED when another program holds it)
// is told with the system's reason, and the old one stays.
//
// The keyboard alone is enough: Tab and Shift+Tab go round the settings,
// the arrows choose a list's value, Enter or Space press a button or the
// switch, Esc closes the page. A screen reader reads the page as a dialog
// with one object per setting (access/accessible_model.h).
//
//   openSettingsPage()      the next frame shows the page, the keyboard on
//                           its first setting.
//   settingsPageOpen()
//   drawSettingsPage(window, view)
//                           draws it (in the main window's panel) and fills
//                           the view's settings part. Answers Folders when
//                           Folders… was chosen: the main window opens the
//                           folders' view.
//   closeSettingsPage()     closes it (the window hides): a shortcut box
//                           that waits gives the old hotkey back.
#pragma once

#include "access/accessible_model.h"

struct GLFWwindow;

enum class SettingsAction { None, Folders };

void openSettingsPage();
bool settingsPageOpen();
SettingsAction drawSettingsPage(GLFWwindow* window, WindowView& view);
void closeSettingsPage();
