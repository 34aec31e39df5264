#include <windows.h>

#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/gl_context.h"
#include "desktop/tray.h"

namespace {

// The main window dragged onto a monitor of another DPI: the system asks it
// for its size there (WM_GETDPISCALEDSIZE), then tells it the new DPI with a
// suggested rectangle (WM_DPICHANGED). Wine never moves a window between
// DPIs on one screen, so the messages are sent as the system sends them, on
// the window's own thread. The window lets the system scale it (its size in
// points stays, not its size in pixels) and takes the rectangle suggested.
// (Under Wine GLFW takes the system for one older than Windows 10 1703 and
// leaves WM_GETDPISCALEDSIZE to it as well; on a newer Windows it answers
// with the old size in pixels, which the first check catches there. The
// rectangle is not taken without the program's own handling anywhere.)
TEST(MainWindowDpiMove, TakesTheSystemsScaledSize) {
    requireGlContext();  // GLFW is running
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(500, 700, "dpi move", nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    attachMainWindow(window);
    HWND hwnd = glfwGetWin32Window(window);

    RECT before{};
    GetWindowRect(hwnd, &before);
    SIZE size{before.right - before.left, before.bottom - before.top};
    const SIZE asked = size;
    EXPECT_EQ(SendMessageW(hwnd, WM_GETDPISCALEDSIZE, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&size)), FALSE)
        << "the window chose its own size at 120 DPI: " << size.cx << " x " << size.cy;
    EXPECT_EQ(size.cx, asked.cx);
    EXPECT_EQ(size.cy, asked.cy);

    RECT suggested{40, 30, 40 + 625, 30 + 875};  // 500 x 700 at 125 %
    EXPECT_EQ(SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested)), 0);
    RECT after{};
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(after.left, suggested.left);
    EXPECT_EQ(after.top, suggested.top);
    EXPECT_EQ(after.right - after.left, 625);
    EXPECT_EQ(after.bottom - after.top, 875);

    detachMainWindow();
    glfwDestroyWindow(window);
}

struct IconLook {
    int width = 0, height = 0;
    unsigned char red = 0, green = 0, blue = 0, alpha = 0;  // the pixel a quarter down the middle
};

IconLook lookOf(HICON icon) {
    IconLook look;
    ICONINFO info{};
    BITMAP bitmap{};
    if (!icon || !GetIconInfo(icon, &info) || !GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) return look;
    look.width = bitmap.bmWidth;
    look.height = bitmap.bmHeight;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = look.width;
    format.bmiHeader.biHeight = -look.height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    std::vector<unsigned char> pixels(static_cast<size_t>(look.width) * look.height * 4);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmColor, 0, look.height, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    const unsigned char* p = &pixels[(static_cast<size_t>(look.height / 4) * look.width + look.width / 2) * 4];
    look.blue = p[0];
    look.green = p[1];
    look.red = p[2];
    look.alpha = p[3];
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return look;
}

// The window's small and large icons are the program's own images of the
// sizes its DPI asks for, again when it is moved onto a monitor of another
// DPI. A quarter down its middle the program's icon shows its green tile
// (the system's generic icon, the fallback, is not green there).
TEST(MainWindowIcons, AreTheProgramsImagesAtTheWindowsDpi) {
    requireGlContext();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(500, 700, "icons", nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    attachMainWindow(window);
    HWND hwnd = glfwGetWin32Window(window);
    const auto icon = [&](WPARAM which) {
        return lookOf(reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, which, 0)));
    };
    const struct {
        int dpi, small, big;
    } cases[] = {{96, 16, 32}, {120, 20, 40}, {144, 24, 48}, {192, 32, 64}, {96, 16, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        if (c.dpi != 96 || &c != cases) {
            RECT place{};
            GetWindowRect(hwnd, &place);
            SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), reinterpret_cast<LPARAM>(&place));
        }
        for (const auto& [which, side] : {std::pair<WPARAM, int>{ICON_SMALL, c.small}, {ICON_BIG, c.big}}) {
            const IconLook look = icon(which);
            EXPECT_EQ(look.width, side);
            EXPECT_EQ(look.height, side);
            EXPECT_EQ(look.alpha, 255);
            EXPECT_GT(look.green, 120);
            EXPECT_LT(look.red, 90);
        }
    }
    detachMainWindow();
    EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), 0) << "the icons outlive their window";
    glfwDestroyWindow(window);
}

}  // namespace
