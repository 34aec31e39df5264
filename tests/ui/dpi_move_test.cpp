#include <windows.h>

#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <gtest/gtest.h>

#include "support/gl_context.h"
#include "ui/tray.h"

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

}  // namespace
