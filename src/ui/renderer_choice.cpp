/*
 * Decides which backend draws the window and what to do after a present, without calling a
 * graphics API itself: version strings, setting text and result codes come in as arguments.
 * readRendererAsk turns the setting into a preference, rendererOrder turns that into a list, and
 * pickRenderer walks the list through the callbacks in tries until one backend starts.
 * chooseRenderer judges separately what an OpenGL context can run. No state is kept between calls.
 */
#include "ui/renderer_choice.h"

#include "common/text.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits at text[at], advancing past them; false when there are none
// (or too many to be a version).
bool readNumber(const char* text, int& at, int& value, int& digits) {
    value = 0;
    digits = 0;
    while (isDigit(text[at])) {
        // A fifth digit fails the parse, which bounds value at 9999 and keeps the later sums
        // within an int.
        if (++digits > 4) return false;
        value = value * 10 + (text[at++] - '0');
    }
    return digits > 0;
}

// A GLSL version in hundredths: "1.3" and "1.30" are both 130, "4.50" is 450.
int glslHundredths(const GlVersion& glsl) {
    // The digit count tells "4.5" from "4.05": minor is 5 in both, but one digit scales it to 50
    // (450) and two leave it at 5 (405).
    int minor = glsl.minor;
    for (int digits = glsl.minorDigits; digits < 2; ++digits) minor *= 10;
    for (int digits = glsl.minorDigits; digits > 2; --digits) minor /= 10;
    return glsl.major * 100 + minor;
}

}  // namespace

GlVersion parseGlVersion(const char* text) {
    GlVersion version;
    if (!text) return version;
    int at = 0, digits = 0;
    // The number must open the text, so "OpenGL ES 3.0" stays unknown. Failures return a fresh
    // GlVersion because major may already be written.
    if (!readNumber(text, at, version.major, digits) || text[at] != '.') return GlVersion();
    ++at;
    if (!readNumber(text, at, version.minor, digits)) return GlVersion();
    version.minorDigits = digits;
    version.known = true;
    return version;
}

Renderer chooseRenderer(const char* glVersion, const char* glslVersion) {
    const GlVersion gl = parseGlVersion(glVersion);
    if (!gl.known || gl.major < 1 || (gl.major == 1 && gl.minor < 1)) return Renderer::None;
    if (gl.major < 3) return Renderer::OpenGL2;
    const GlVersion glsl = parseGlVersion(glslVersion);
    // An unreadable GLSL version does not veto OpenGL 3; a readable one below 130 does, so "3.0"
    // with "1.20" gives OpenGL 2.
    if (!glsl.known) return Renderer::OpenGL3;
    return glslHundredths(glsl) >= 130 ? Renderer::OpenGL3 : Renderer::OpenGL2;
}

const char* rendererName(Renderer renderer) {
    switch (renderer) {
        case Renderer::Direct3D11:
            return "Direct3D 11";
        case Renderer::OpenGL3:
            return "OpenGL 3";
        case Renderer::OpenGL2:
            return "OpenGL 2";
        case Renderer::None:
            break;
    }
    return "none";
}

RendererAsk readRendererAsk(const std::string* settingText) {
    if (!settingText) return RendererAsk::Automatic;
    std::string value(withoutBlanks(*settingText));
    for (char& c : value)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (value == "direct3d11" || value == "d3d11") return RendererAsk::Direct3D11;
    if (value == "opengl") return RendererAsk::OpenGL;
    if (value == "opengl3") return RendererAsk::OpenGL3;
    if (value == "opengl2") return RendererAsk::OpenGL2;
    return RendererAsk::Automatic;
}

std::vector<Renderer> rendererOrder(RendererAsk asked) {
    switch (asked) {
        case RendererAsk::OpenGL:
        case RendererAsk::OpenGL3:
            return {Renderer::OpenGL3, Renderer::OpenGL2, Renderer::Direct3D11};
        case RendererAsk::OpenGL2:
            return {Renderer::OpenGL2, Renderer::Direct3D11};
        case RendererAsk::Automatic:
        case RendererAsk::Direct3D11:
            break;
    }
    return {Renderer::Direct3D11, Renderer::OpenGL3, Renderer::OpenGL2};
}

// Both OpenGL tries share one window, which is dropped before Direct3D is tried or when the list
// runs out. On success the window stays for the caller. If Direct3D fails under Automatic and the
// context allows only OpenGL 2, OpenGL 3 is skipped and OpenGL 2 starts in that same window.
Renderer pickRenderer(RendererAsk asked, const RendererTries& tries) {
    bool openGlTried = false;
    bool openGlHeld = false;  // the OpenGL window made, waiting for the next OpenGL try
    Renderer allowed = Renderer::None;
    for (Renderer renderer : rendererOrder(asked)) {
        if (renderer == Renderer::Direct3D11) {
            if (openGlHeld) tries.dropWindow();
            openGlHeld = false;
            if (tries.direct3d()) return Renderer::Direct3D11;
            tries.dropWindow();
            continue;
        }
        if (!openGlTried) {
            openGlTried = true;
            allowed = tries.openGlWindow();
            openGlHeld = allowed != Renderer::None;
            if (!openGlHeld) tries.dropWindow();
        }
        if (!openGlHeld) continue;
        // OpenGL 2 draws on any context that allows either; OpenGL 3 needs its own.
        if (renderer == Renderer::OpenGL3 && allowed != Renderer::OpenGL3) continue;
        if (tries.startOpenGl(renderer)) return renderer;
    }
    if (openGlHeld) tries.dropWindow();
    return Renderer::None;
}

PresentAction presentAction(int32_t result) {
    switch (result) {
        // Occlusion is a success code, so it must be matched before the sign test below, which
        // would call it Drawn.
        case DXGI_OCCLUDED:
            return PresentAction::Occluded;
        case DXGI_DEVICE_REMOVED:
        case DXGI_DEVICE_RESET:
        case DXGI_DEVICE_HUNG:
        case DXGI_DRIVER_INTERNAL_ERROR:
            return PresentAction::RemakeDevice;
        default:
            break;
    }
    return result >= 0 ? PresentAction::Drawn : PresentAction::Failed;
}

RemakeAction afterRemake(bool made, int lossesInARow) {
    return made && lossesInARow < MAX_LOSSES_IN_A_ROW ? RemakeAction::Draw : RemakeAction::RemakeWindow;
}
