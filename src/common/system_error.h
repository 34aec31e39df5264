// The system's own words for an error code, as the user is shown them when
// something the launcher tried was refused (a start, a save, a registry
// write, the program's folder).
//
//   systemErrorText(code)  FormatMessage's text for code, in the user's
//                          language, without the line break it ends with;
//                          "Error <code>." when the system has none.
#pragma once

#include <string>

std::wstring systemErrorText(unsigned long code);
