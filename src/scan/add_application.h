// Add application: one executable from anywhere, picked by the user.
//
// addApplication() asks for the file with pickExecutable, starting in
// appFolder. Nothing happens when the user cancels. A file the catalogue
// already lists (letter case and slash direction ignored) is refused with a
// warning box in the current language, and nothing changes. Otherwise the
// file becomes a new entry named after its stem (see app_name.h), its icon is
// extracted into the cache every time (overwriting a cached file of the same
// name), the catalogue is sorted and the settings are saved. The window
// decodes the icon when the entry's row is drawn. An entry whose icon cannot
// be had is still added, without an icon.
//
// addProgramFile(path) is the same without the picker, for a program the
// user dropped onto the list: the same duplicate warning, entry, icon and
// save.
//
// Runs to completion on the UI thread; the picker and the warning box are
// modal.
#pragma once

#include <string>

void addApplication();
void addProgramFile(const std::wstring& path);
