// Which of the UI library's OpenGL renderers draws the window, chosen when
// the window is made from what its OpenGL context offers.
//
// The OpenGL 3 renderer (shaders, "#version 130") needs OpenGL 3.0 with GLSL
// 1.30. Many real PCs offer less: virtual machines without 3D, Windows
// Sandbox, the basic display driver after a fresh install, some remote
// sessions, Arm laptops without the OpenGL compatibility pack. There the
// OpenGL 2 renderer draws (the fixed pipeline and vertex arrays of OpenGL
// 1.1, which every driver that can make a context at all has). A context
// whose version cannot be read (no context current, a string of another
// API), or older than 1.1, cannot draw the window: None.
//
//   parseGlVersion(text)    "major.minor" at the start of GL_VERSION or
//                           GL_SHADING_LANGUAGE_VERSION ("4.5 (Compatibility
//                           Profile) Mesa 22.3.6", "1.20", "3.0.0 - Build
//                           8.17"); known is false for null or anything that
//                           does not start so. GLSL's minor is read as
//                           hundredths ("1.3" and "1.30" are both 1.30).
//   chooseRenderer(glVersion, glslVersion)
//                           the renderer for a context that answers these
//                           strings: OpenGL3 from OpenGL 3.0 with GLSL 1.30
//                           (GLSL unreadable: 3.0 promises 1.30), OpenGL2
//                           from 1.1, else None.
#pragma once

enum class Renderer { None, OpenGL2, OpenGL3 };

struct GlVersion {
    bool known = false;
    int major = 0;
    int minor = 0;        // as written: "1.30" gives 30, "4.5" gives 5
    int minorDigits = 0;  // how many digits it was written with
};

GlVersion parseGlVersion(const char* text);
Renderer chooseRenderer(const char* glVersion, const char* glslVersion);
// "OpenGL 3", "OpenGL 2" or "none", for the benchmarks' and tests' figures.
const char* rendererName(Renderer renderer);
