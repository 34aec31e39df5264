// The display name of a program added by hand: the stem of its file name.
//
// The file name is the last component of the path (after the last '\\' or
// '/'). Its extension is the text from its last dot, except that a name whose
// only dot is its first character, and the names "." and "..", have none.
// The stem is the file name without its extension, as UTF-8:
//
//   C:\Tools\my.tool.exe  ->  "my.tool"
//   C:\Tools\.exe         ->  ".exe"
//   C:\Tools\x.           ->  "x"
//   C:\Tools\README       ->  "README"
#pragma once

#include <string>

std::string appNameFromPath(const std::wstring& path);
