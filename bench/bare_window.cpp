// The floor for a key's answer under Wine: a bare GLFW window with an OpenGL
// context, as large as the launcher's, that waits for events and, after
// each, draws one frame and presents it. A key press switches its colour,
// so every key changes every pixel. key_pixel_probe (scripts/bench.sh)
// measures it beside the launcher.
//
// With --on-request it is instead the floor for a show: it starts with no
// window but a hidden one of class BARE_REQUESTS_CLASS, and each
// BARE_SHOW_MESSAGE (a registered message posted to that one) makes the
// window as the launcher makes its own (GLFW initialised with the first,
// the window made hidden, its context current, then shown), handles the
// messages waiting and presents the first frame; closing it destroys the
// window again, GLFW kept. rest_bench times these shows beside the
// launcher's first and cold shows.
//
// Usage: bare_window.exe [--on-request]   (needs a display; ends when
//        closed, or with --on-request when its process is ended)
#include <windows.h>

#include <GLFW/glfw3.h>

#include <cstring>

namespace {

const wchar_t* const BARE_REQUESTS_CLASS = L"BareWindowRequests";
const wchar_t* const BARE_SHOW_MESSAGE = L"BareWindowShow";

bool lightColour = true;
bool showAsked = false;
UINT showMessage = 0;

void onKey(GLFWwindow*, int, int, int action, int) {
    if (action == GLFW_PRESS) lightColour = !lightColour;
}

void drawFrame(GLFWwindow* window) {
    const float grey = lightColour ? 0.95f : 0.75f;
    glClearColor(grey, grey, grey, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
}

LRESULT CALLBACK requestsProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == showMessage) {
        showAsked = true;
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int showOnRequest() {
    showMessage = RegisterWindowMessageW(BARE_SHOW_MESSAGE);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = requestsProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = BARE_REQUESTS_CLASS;
    if (!RegisterClassW(&windowClass)) return 1;
    if (!CreateWindowW(BARE_REQUESTS_CLASS, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, windowClass.hInstance,
                       nullptr))
        return 1;
    bool glfwReady = false;
    GLFWwindow* window = nullptr;
    for (;;) {
        if (glfwReady) {
            glfwWaitEvents();
        } else {
            MSG msg;
            if (GetMessageW(&msg, nullptr, 0, 0) <= 0) return 0;
            DispatchMessageW(&msg);
        }
        if (window && glfwWindowShouldClose(window)) {
            glfwDestroyWindow(window);
            window = nullptr;
        }
        if (!showAsked || window) continue;
        showAsked = false;
        if (!glfwReady && !glfwInit()) return 1;
        glfwReady = true;
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(500, 700, "Bare Window", nullptr, nullptr);
        if (!window) return 1;
        glfwMakeContextCurrent(window);
        glfwShowWindow(window);
        glfwPollEvents();
        drawFrame(window);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--on-request") == 0) return showOnRequest();
    if (!glfwInit()) return 1;
    GLFWwindow* window = glfwCreateWindow(500, 700, "Bare Window", nullptr, nullptr);
    if (!window) return 1;
    glfwMakeContextCurrent(window);
    glfwSetKeyCallback(window, onKey);
    while (!glfwWindowShouldClose(window)) {
        drawFrame(window);
        glfwWaitEvents();
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
