#include "ui/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(RendererChoice, ReadsTheVersionAtTheStart) {
    struct Case {
        const char* text;
        bool known;
        int major, minor, minorDigits;
    } const cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", true, 4, 5, 1},
        {"1.4 Mesa 22.3.6", true, 1, 4, 1},
        {"2.1.2 NVIDIA 340.52", true, 2, 1, 1},
        {"3.0.0 - Build 8.15.10.2869", true, 3, 0, 1},
        {"1.20", true, 1, 20, 2},
        {"4.60 NVIDIA", true, 4, 60, 2},
        {"1.1.0", true, 1, 1, 1},
        {"OpenGL ES 3.2 Mesa", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"4", false, 0, 0, 0},
        {"4.", false, 0, 0, 0},
        {".5", false, 0, 0, 0},
        {" 4.5", false, 0, 0, 0},
        {"123456.1", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const GlVersion version = parseGlVersion(c.text);
        EXPECT_EQ(version.known, c.known) << c.text;
        EXPECT_EQ(version.major, c.major) << c.text;
        EXPECT_EQ(version.minor, c.minor) << c.text;
        EXPECT_EQ(version.minorDigits, c.minorDigits) << c.text;
    }
    EXPECT_FALSE(parseGlVersion(nullptr).known);
}

// The OpenGL 3 renderer's shaders need OpenGL 3.0 and GLSL 1.30; below that
// the OpenGL 2 renderer draws, down to OpenGL 1.1; a context that tells no
// version it can draw with is none.
TEST(RendererChoice, TheRendererFollowsWhatTheContextOffers) {
    struct Case {
        const char* gl;
        const char* glsl;
        Renderer renderer;
    } const cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", "4.50", Renderer::OpenGL3},
        {"3.0 Mesa", "1.30", Renderer::OpenGL3},
        {"3.3.0 NVIDIA", "3.30 NVIDIA via Cg compiler", Renderer::OpenGL3},
        {"3.0", "1.3", Renderer::OpenGL3},    // one digit after the point: 1.30
        {"3.0", nullptr, Renderer::OpenGL3},  // 3.0 promises GLSL 1.30
        {"3.0", "1.20", Renderer::OpenGL2},   // a driver told to offer less GLSL
        {"3.1", "1.299", Renderer::OpenGL2},
        {"2.1 Mesa 22.3.6", "1.20", Renderer::OpenGL2},
        {"2.1 Mesa 22.3.6", "4.50", Renderer::OpenGL2},  // the OpenGL version decides first
        {"2.0", nullptr, Renderer::OpenGL2},
        {"1.4 Mesa 22.3.6", "1.10", Renderer::OpenGL2},
        {"1.4 Mesa 22.3.6", nullptr, Renderer::OpenGL2},
        {"1.1.0", nullptr, Renderer::OpenGL2},  // Windows' own software OpenGL
        {"1.0", nullptr, Renderer::None},
        {"0.9", nullptr, Renderer::None},
        {nullptr, nullptr, Renderer::None},  // no context current
        {nullptr, "4.50", Renderer::None},
        {"OpenGL ES 3.2", "OpenGL ES GLSL ES 3.20", Renderer::None},
        {"garbage", nullptr, Renderer::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseRenderer(c.gl, c.glsl), c.renderer)
            << (c.gl ? c.gl : "(null)") << " / " << (c.glsl ? c.glsl : "(null)");
}

TEST(RendererChoice, Names) {
    EXPECT_STREQ(rendererName(Renderer::OpenGL3), "OpenGL 3");
    EXPECT_STREQ(rendererName(Renderer::OpenGL2), "OpenGL 2");
    EXPECT_STREQ(rendererName(Renderer::None), "none");
}

}  // namespace
