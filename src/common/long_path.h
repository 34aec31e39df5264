// The extended-length form of a full path, which Win32 file calls accept past
// MAX_PATH (260 units): "\\?\" in front of a drive path ("C:\..."), "\\?\UNC\"
// in place of the two backslashes of a share ("\\server\share\..."). The
// prefix also turns off the calls' own clean-up of the path, so every '/'
// becomes '\' and runs of separators inside the path become one; a path that
// has the prefix already, a device path ("\\.\") and anything that is not a
// full path come back unchanged. "." and ".." elements are not resolved: give
// it what GetFullPathNameW returns, or such a path with plain names appended.
//
// Pure text; no platform dependency.
#pragma once

#include <string>

std::wstring extendedLengthPath(const std::wstring& fullPath);

// The ordinary form of an extended-length path, as GetFinalPathNameByHandleW
// gives it: "\\?\C:\..." becomes "C:\...", "\\?\UNC\server\..." becomes
// "\\server\...". Anything else (a volume GUID path among it) comes back
// unchanged.
std::wstring withoutExtendedPrefix(const std::wstring& path);

// folder + '\' + name, with no second separator when folder ends in one.
std::wstring joinedPath(const std::wstring& folder, const std::wstring& name);
