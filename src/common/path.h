// Path pieces shared by start-up (the program's folder) and the main window
// (hiding an entry, opening its folder, editing its path).
#pragma once

#include <string>

// The path without its last element and without the separators ('\\' or '/')
// in front of that element. A root ("C:\\", "\\", "\\\\server\\") is never
// cut, so the parent of "C:\\tool.exe" is "C:\\". A relative name without
// separators has the empty parent.
std::wstring parentFolder(const std::wstring& path);
