// The icon cache: one PNG per display name in the folder "icons" beside the
// program, made from the icon of an executable.
//
//   iconPathFor(name)          "icons/" + name + ".png", unchanged otherwise.
//   extractIcon(exe, png[, size])
//                              writes the large icon the shell shows for exe
//                              (its first icon group's image at the shell's
//                              large size, which grows with the system's DPI,
//                              or at size pixels when given; read from exe's
//                              own resources; the
//                              shell's answer, e.g. the generic program icon,
//                              when exe has no icon of its own) as an 8-bit
//                              RGBA PNG (top row first) at png, its
//                              transparency from the image's alpha or, for
//                              an icon without any, from its mask
//                              (scan/icon_alpha.h), replacing it
//                              crash-safe like the settings (see file_io.h):
//                              png is the old file or the whole new one, never
//                              a torn one, and no png + ".new" stays behind.
//                              A read-only png is kept as it is. Returns false
//                              only when the shell has nothing for exe; true
//                              otherwise, also when no file could be written
//                              (no "icons" folder, no colour bitmap, encoder
//                              failure, read-only file). Never creates "icons".
#pragma once

#include <string>

std::string iconPathFor(const std::string& name);
bool extractIcon(const std::wstring& exePath, const std::string& pngPath, int size = 0);
// The width of the cached image at pngPath, read from its header; 0 when
// there is none or it cannot be read.
int cachedIconWidth(const std::string& pngPath);
// Whether the cached image at pngPath decodes and not one pixel of it shows:
// an icon without alpha cached without its mask by an older version.
bool cachedIconBlank(const std::string& pngPath);
