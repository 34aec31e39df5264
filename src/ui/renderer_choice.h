// Which of the UI library's renderers draws the window, and what is done
// when its device is lost. Pure decisions: the Windows side
// (ui/renderer_window_win32.cpp, ui/renderer_win32.cpp) makes the windows
// and devices they ask for.
//
// Direct3D 11 first. Every Windows 10 and 11 PC has it, through its graphics
// driver or, where there is none that can (a virtual machine without 3D,
// Windows Sandbox, the basic display adapter, a remote session without a
// GPU), through WARP, Windows' own software rasterizer. Those PCs offer only
// Microsoft's unaccelerated OpenGL 1.1, on which GLFW makes no window at
// all. OpenGL is tried only where Direct3D 11 cannot be had (or where the
// user asked for it first, a way out of a broken Direct3D driver):
//
// The OpenGL 3 renderer (shaders, "#version 130") needs OpenGL 3.0 with GLSL
// 1.30. Below that the OpenGL 2 renderer draws (the fixed pipeline and vertex
// arrays of OpenGL 1.1). A context whose version cannot be read (no context
// current, a string of another API), or older than 1.1, cannot draw: None.
//
//   parseGlVersion(text)    "major.minor" at the start of GL_VERSION or
//                           GL_SHADING_LANGUAGE_VERSION ("4.5 (Compatibility
//                           Profile) Mesa 22.3.6", "1.20", "3.0.0 - Build
//                           8.17"); known is false for null or anything that
//                           does not start so. GLSL's minor is read as
//                           hundredths ("1.3" and "1.30" are both 1.30).
//   chooseRenderer(glVersion, glslVersion)
//                           the OpenGL renderer for a context that answers
//                           these strings: OpenGL3 from OpenGL 3.0 with GLSL
//                           1.30 (GLSL unreadable: 3.0 promises 1.30),
//                           OpenGL2 from 1.1, else None.
//
// The renderer asked for, from the [Settings] line "Renderer=" of
// settings.ini (catalog/renderer_setting.h), read by readRendererAsk: its
// value, blanks around it and letter case aside, is "Direct3D11" (or
// "D3D11"), "OpenGL3", "OpenGL2" or "OpenGL" (OpenGL 3, else 2); anything
// else, or no line, is Automatic. What is asked is tried first; the others
// follow, so that asking never leaves a PC without a window another
// renderer could draw:
//
//   asked        tried in this order
//   Automatic    Direct3D 11, OpenGL 3, OpenGL 2
//   Direct3D11   Direct3D 11, OpenGL 3, OpenGL 2
//   OpenGL       OpenGL 3, OpenGL 2, Direct3D 11
//   OpenGL3      OpenGL 3, OpenGL 2, Direct3D 11
//   OpenGL2      OpenGL 2, Direct3D 11 (what cannot draw OpenGL 2 cannot
//                draw OpenGL 3 either)
//
// A GLFW window's client API is fixed when it is made: a Direct3D window has
// none, an OpenGL window has its context. So falling back from Direct3D to
// OpenGL, or back, makes the window anew; OpenGL 3 and OpenGL 2 share one
// OpenGL window (the context decides, chooseRenderer).
//
//   rendererOrder(asked)    the table above.
//   pickRenderer(asked, tries)
//                           goes down rendererOrder with the window maker's
//                           calls and answers the renderer that draws, None
//                           when none can: tries.direct3d() makes a Direct3D
//                           window and its device; tries.openGlWindow() makes
//                           an OpenGL window and answers what its context
//                           allows (chooseRenderer; None when no window was
//                           made); tries.startOpenGl(renderer) starts that
//                           renderer on it; tries.dropWindow() gives back the
//                           window of a try that failed, whatever of it was
//                           made (nothing, when nothing was). The OpenGL
//                           window is made at most once per pick.
//
// A Direct3D device is lost when the driver is updated or restarted, the GPU
// is reset or removed, or a remote session moves to another adapter:
// Present (and ResizeBuffers) then answer DXGI_ERROR_DEVICE_REMOVED or
// DXGI_ERROR_DEVICE_RESET, and the device and everything made on it
// (swap chain, shaders, every texture) are useless. The documented answer is
// to make the device and all of it again ("Handle device removed scenarios
// in Direct3D 11", learn.microsoft.com/windows/uwp/gaming/handling-device-lost-scenarios).
//
//   presentAction(result)   what a Present's HRESULT asks for: Drawn (S_OK
//                           and other successes), Occluded
//                           (DXGI_STATUS_OCCLUDED: nothing of the window is
//                           seen; the next frame presents again), RemakeDevice
//                           (DEVICE_REMOVED, DEVICE_RESET, DEVICE_HUNG,
//                           DRIVER_INTERNAL_ERROR: the device is gone), Failed
//                           (any other failure: this frame is lost, the
//                           device is kept).
//   afterRemake(made, lossesInARow)
//                           at the next frame, after trying to make the device
//                           again: Draw with the new one; RemakeWindow (the
//                           whole window, through pickRenderer again, which
//                           can fall back to OpenGL) when no device could be
//                           made, or when the device has been lost at every
//                           frame MAX_LOSSES_IN_A_ROW times running (a driver
//                           that fails over and over).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class Renderer { None, OpenGL2, OpenGL3, Direct3D11 };

struct GlVersion {
    bool known = false;
    int major = 0;
    int minor = 0;        // as written: "1.30" gives 30, "4.5" gives 5
    int minorDigits = 0;  // how many digits it was written with
};

GlVersion parseGlVersion(const char* text);
Renderer chooseRenderer(const char* glVersion, const char* glslVersion);
// "Direct3D 11", "OpenGL 3", "OpenGL 2" or "none", for the benchmarks' and
// tests' figures.
const char* rendererName(Renderer renderer);

enum class RendererAsk { Automatic, Direct3D11, OpenGL, OpenGL3, OpenGL2 };
RendererAsk readRendererAsk(const std::string* settingText);  // null: no line
std::vector<Renderer> rendererOrder(RendererAsk asked);

struct RendererTries {
    std::function<bool()> direct3d;
    std::function<Renderer()> openGlWindow;
    std::function<bool(Renderer)> startOpenGl;
    std::function<void()> dropWindow;
};
Renderer pickRenderer(RendererAsk asked, const RendererTries& tries);

// HRESULTs of DXGI (winerror.h), spelt out for a file without Windows' headers.
constexpr int32_t DXGI_OK = 0;
constexpr int32_t DXGI_OCCLUDED = 0x087A0001;
constexpr int32_t DXGI_INVALID_CALL = static_cast<int32_t>(0x887A0001);
constexpr int32_t DXGI_DEVICE_REMOVED = static_cast<int32_t>(0x887A0005);
constexpr int32_t DXGI_DEVICE_HUNG = static_cast<int32_t>(0x887A0006);
constexpr int32_t DXGI_DEVICE_RESET = static_cast<int32_t>(0x887A0007);
constexpr int32_t DXGI_DRIVER_INTERNAL_ERROR = static_cast<int32_t>(0x887A0020);
constexpr int32_t DXGI_UNSUPPORTED = static_cast<int32_t>(0x887A0004);

enum class PresentAction { Drawn, Occluded, RemakeDevice, Failed };
PresentAction presentAction(int32_t result);

constexpr int MAX_LOSSES_IN_A_ROW = 3;
enum class RemakeAction { Draw, RemakeWindow };
RemakeAction afterRemake(bool made, int lossesInARow);
