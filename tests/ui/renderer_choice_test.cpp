#include "ui/renderer_choice.h"

#include <gtest/gtest.h>

#include <string>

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
    EXPECT_STREQ(rendererName(Renderer::Direct3D11), "Direct3D 11");
    EXPECT_STREQ(rendererName(Renderer::OpenGL3), "OpenGL 3");
    EXPECT_STREQ(rendererName(Renderer::OpenGL2), "OpenGL 2");
    EXPECT_STREQ(rendererName(Renderer::None), "none");
}

TEST(RendererChoice, TheRendererLineIsReadLeniently) {
    struct Case {
        const char* text;  // nullptr: no line
        RendererAsk asked;
    } const cases[] = {
        {nullptr, RendererAsk::Automatic},       {"", RendererAsk::Automatic},
        {"Direct3D11", RendererAsk::Direct3D11}, {"d3d11", RendererAsk::Direct3D11},
        {" D3D11\t", RendererAsk::Direct3D11},   {"OpenGL", RendererAsk::OpenGL},
        {"opengl3", RendererAsk::OpenGL3},       {"OPENGL2 ", RendererAsk::OpenGL2},
        {"OpenGL 2", RendererAsk::Automatic},  // not a value: the program chooses
        {"Direct3D12", RendererAsk::Automatic},  {"Vulkan", RendererAsk::Automatic},
        {"auto", RendererAsk::Automatic},
    };
    for (const Case& c : cases) {
        const std::string text = c.text ? c.text : "";
        EXPECT_EQ(readRendererAsk(c.text ? &text : nullptr), c.asked) << (c.text ? c.text : "(no line)");
    }
}

// A fake window maker: what each renderer does on the PC, and a log of the
// calls made, one letter each: D a Direct3D window and device, G an OpenGL
// window, 3 and 2 the OpenGL renderers started, x a window given back.
struct FakePc {
    bool direct3d;
    Renderer openGlAllows;
    bool openGl3Starts;  // its loader finds what it needs
    std::string log;
    bool windowHeld = false;

    RendererTries tries() {
        RendererTries t;
        t.direct3d = [this] {
            log += 'D';
            windowHeld = true;
            return direct3d;
        };
        t.openGlWindow = [this] {
            log += 'G';
            windowHeld = openGlAllows != Renderer::None;
            return openGlAllows;
        };
        t.startOpenGl = [this](Renderer r) {
            log += r == Renderer::OpenGL3 ? '3' : '2';
            return r == Renderer::OpenGL2 || openGl3Starts;
        };
        t.dropWindow = [this] {
            log += 'x';
            windowHeld = false;
        };
        return t;
    }
};

// Direct3D 11 first (the driver or WARP: every Windows 10 PC), OpenGL where
// it cannot be had; what the user asks is tried first and the rest follow.
// A window whose renderer cannot draw is given back before the next kind is
// made, and one OpenGL window serves both OpenGL renderers.
TEST(RendererChoice, PicksTheFirstRendererThatDraws) {
    const auto A = RendererAsk::Automatic, D = RendererAsk::Direct3D11, G = RendererAsk::OpenGL,
               G3 = RendererAsk::OpenGL3, G2 = RendererAsk::OpenGL2;
    const auto d3d = Renderer::Direct3D11, gl3 = Renderer::OpenGL3, gl2 = Renderer::OpenGL2, none = Renderer::None;
    struct Case {
        RendererAsk asked;
        bool direct3d;
        Renderer openGlAllows;
        bool openGl3Starts;
        Renderer drawn;
        const char* log;
    } const cases[] = {
        // An ordinary PC: Direct3D, and no OpenGL window is made at all.
        {A, true, gl3, true, d3d, "D"},
        {D, true, gl3, true, d3d, "D"},
        // A VM without 3D: Direct3D (WARP) draws; its OpenGL 1.1 makes no window.
        {A, true, none, true, d3d, "D"},
        // Direct3D cannot be had: OpenGL 3, else OpenGL 2 on the same window.
        {A, false, gl3, true, gl3, "DxG3"},
        {A, false, gl3, false, gl2, "DxG32"},
        {A, false, gl2, true, gl2, "DxG2"},
        {D, false, gl2, true, gl2, "DxG2"},
        // Nothing draws: every window made is given back.
        {A, false, none, true, none, "DxGx"},
        // OpenGL asked: tried first, Direct3D only where it cannot draw.
        {G, true, gl3, true, gl3, "G3"},
        {G3, true, gl3, true, gl3, "G3"},
        {G3, true, gl2, true, gl2, "G2"},
        {G3, true, gl3, false, gl2, "G32"},
        {G, true, none, true, d3d, "GxD"},
        {G3, false, none, true, none, "GxDx"},
        // OpenGL 2 asked: drawn by it even where OpenGL 3 could.
        {G2, true, gl3, true, gl2, "G2"},
        {G2, true, none, true, d3d, "GxD"},
        {G2, false, none, true, none, "GxDx"},
    };
    for (const Case& c : cases) {
        FakePc pc{c.direct3d, c.openGlAllows, c.openGl3Starts, "", false};
        const Renderer drawn = pickRenderer(c.asked, pc.tries());
        const std::string label = std::to_string(static_cast<int>(c.asked)) + "/" + (c.direct3d ? "d3d" : "no d3d") +
                                  "/" + rendererName(c.openGlAllows) + (c.openGl3Starts ? "" : "/no gl3 loader");
        EXPECT_EQ(drawn, c.drawn) << label;
        EXPECT_EQ(pc.log, c.log) << label;
        EXPECT_EQ(pc.windowHeld, drawn != Renderer::None) << label << ": a window left behind or none kept";
    }
}

TEST(RendererChoice, OrderFollowsWhatWasAsked) {
    using V = std::vector<Renderer>;
    const auto d3d = Renderer::Direct3D11, gl3 = Renderer::OpenGL3, gl2 = Renderer::OpenGL2;
    EXPECT_EQ(rendererOrder(RendererAsk::Automatic), (V{d3d, gl3, gl2}));
    EXPECT_EQ(rendererOrder(RendererAsk::Direct3D11), (V{d3d, gl3, gl2}));
    EXPECT_EQ(rendererOrder(RendererAsk::OpenGL), (V{gl3, gl2, d3d}));
    EXPECT_EQ(rendererOrder(RendererAsk::OpenGL3), (V{gl3, gl2, d3d}));
    EXPECT_EQ(rendererOrder(RendererAsk::OpenGL2), (V{gl2, d3d}));
}

// A device lost (a driver update, a GPU reset, a remote session moving to
// another adapter) is made again at the next frame; an occluded window and
// other failures keep the device.
TEST(LostDevice, PresentResults) {
    struct Case {
        int32_t result;
        PresentAction action;
    } const cases[] = {
        {DXGI_OK, PresentAction::Drawn},
        {0x087A0002, PresentAction::Drawn},  // another success (DXGI_STATUS_CLIPPED)
        {DXGI_OCCLUDED, PresentAction::Occluded},
        {DXGI_DEVICE_REMOVED, PresentAction::RemakeDevice},
        {DXGI_DEVICE_RESET, PresentAction::RemakeDevice},
        {DXGI_DEVICE_HUNG, PresentAction::RemakeDevice},
        {DXGI_DRIVER_INTERNAL_ERROR, PresentAction::RemakeDevice},
        {DXGI_INVALID_CALL, PresentAction::Failed},
        {DXGI_UNSUPPORTED, PresentAction::Failed},
        {static_cast<int32_t>(0x8007000E), PresentAction::Failed},  // E_OUTOFMEMORY
        {static_cast<int32_t>(0x80004005), PresentAction::Failed},  // E_FAIL
    };
    for (const Case& c : cases)
        EXPECT_EQ(presentAction(c.result), c.action) << std::hex << static_cast<uint32_t>(c.result);
}

TEST(LostDevice, AfterTheDeviceWasMadeAgain) {
    struct Case {
        bool made;
        int lossesInARow;
        RemakeAction action;
    } const cases[] = {
        {true, 1, RemakeAction::Draw},
        {true, MAX_LOSSES_IN_A_ROW - 1, RemakeAction::Draw},
        // Lost at every frame: the driver fails over and over; the window is
        // made anew, and the choice may fall back to OpenGL.
        {true, MAX_LOSSES_IN_A_ROW, RemakeAction::RemakeWindow},
        {true, MAX_LOSSES_IN_A_ROW + 5, RemakeAction::RemakeWindow},
        // No device can be made now (the adapter gone, no WARP): the same.
        {false, 1, RemakeAction::RemakeWindow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(afterRemake(c.made, c.lossesInARow), c.action) << c.made << " " << c.lossesInARow;
}

}  // namespace
