// The DPI the program draws at.
//
//   monitorDpi(monitor)  the DPI of that monitor as this process sees it:
//                        the monitor's own when the process is aware of
//                        per-monitor DPI, the system's when it is aware of
//                        the system DPI only, and 96 when the system scales
//                        the process as a bitmap. The calls that tell are
//                        looked up at run time (shcore.dll is missing before
//                        Windows 8.1); without them the system's DPI.
//   windowDpi(hwnd)      the DPI of the monitor the window is on, as the
//                        system scales it (GetDpiForWindow, Windows 10 1607
//                        on; before that monitorDpi of its monitor).
#pragma once

#include <windows.h>

int monitorDpi(HMONITOR monitor);
int windowDpi(HWND hwnd);
