// Path pieces shared by start-up (the program's folder), the main window
// (hiding an entry, opening its folder, editing its path), the folder scan and
// Add application (a file's extension).
#pragma once

#include <string>

// The path without its last element and without the separators ('\\' or '/')
// in front of that element. A root ("C:\\", "\\", "\\\\server\\") is never
// cut, so the parent of "C:\\tool.exe" is "C:\\". A relative name without
// separators has the empty parent.
std::wstring parentFolder(const std::wstring& path);

// The extension of a file name (a last element, not a path): the text from
// its last dot on, the dot included, by the rule of the standard path type. A
// name whose only dot is its first character, and the names "." and "..",
// have none (the empty string). "my.tool.exe" -> ".exe", "x." -> ".",
// ".exe" -> "", "README" -> "".
std::wstring fileExtension(const std::wstring& fileName);
