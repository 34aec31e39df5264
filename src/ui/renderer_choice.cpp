#include "ui/renderer_choice.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits at text[at], advancing past them; false when there are none
// (or too many to be a version).
bool readNumber(const char* text, int& at, int& value, int& digits) {
    value = 0;
    digits = 0;
    while (isDigit(text[at])) {
        if (++digits > 4) return false;
        value = value * 10 + (text[at++] - '0');
    }
    return digits > 0;
}

// A GLSL version in hundredths: "1.3" and "1.30" are both 130, "4.50" is 450.
int glslHundredths(const GlVersion& glsl) {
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
    if (!glsl.known) return Renderer::OpenGL3;
    return glslHundredths(glsl) >= 130 ? Renderer::OpenGL3 : Renderer::OpenGL2;
}

const char* rendererName(Renderer renderer) {
    switch (renderer) {
        case Renderer::OpenGL3:
            return "OpenGL 3";
        case Renderer::OpenGL2:
            return "OpenGL 2";
        case Renderer::None:
            break;
    }
    return "none";
}
