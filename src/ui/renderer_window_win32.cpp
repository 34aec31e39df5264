/*
 * Makes the window and starts its renderer by handing pickRenderer four callbacks that share one
 * window pointer and one failure text. A try that fails leaves its window in that pointer, and
 * dropWindow destroys it. platformInit asks which renderer is active, so it belongs after
 * makeRendererWindow has returned a window.
 */
#include "ui/renderer_window.h"

#include <windows.h>

#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include "imgui_impl_glfw.h"
#include "ui/renderer.h"

namespace {

bool direct3dRefused = false;

std::string glfwErrorText() {
    // Stays null when GLFW has no error to report; addFailure skips the empty text returned then.
    const char* description = nullptr;
    glfwGetError(&description);
    return description ? description : "";
}

void addFailure(std::string& failure, const std::string& text) {
    if (text.empty()) return;
    if (!failure.empty()) failure += "\n";
    failure += text;
}

}  // namespace

GLFWwindow* makeRendererWindow(int width, int height, const char* title, RendererAsk asked, std::string& failure) {
    failure.clear();
    GLFWwindow* window = nullptr;
    auto makeWindow = [&](int clientApi) {
        glfwGetError(nullptr);  // what is told is this attempt's
        // GLFW keeps hints from one window to the next, so each try starts from the defaults.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, clientApi);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(width, height, title, nullptr, nullptr);
        if (!window) addFailure(failure, glfwErrorText());
        return window != nullptr;
    };
    RendererTries tries;
    tries.direct3d = [&]() {
        if (direct3dRefused || !makeWindow(GLFW_NO_API)) return false;
        std::string said;
        if (makeDirect3DDevice(glfwGetWin32Window(window), said) && startRenderer(Renderer::Direct3D11)) return true;
        addFailure(failure, said);
        // Done while the window still exists, since the swap chain is tied to its handle.
        stopRenderer();  // the device and swap chain, if they were made
        return false;
    };
    tries.openGlWindow = [&]() {
        if (!makeWindow(GLFW_OPENGL_API)) return Renderer::None;
        glfwMakeContextCurrent(window);
        const Renderer allowed = contextRenderer();
        if (allowed == Renderer::None) addFailure(failure, contextVersionText());
        return allowed;
    };
    tries.startOpenGl = [&](Renderer renderer) { return startRenderer(renderer); };
    tries.dropWindow = [&]() {
        if (!window) return;
        if (glfwGetCurrentContext() == window) glfwMakeContextCurrent(nullptr);
        glfwDestroyWindow(window);
        window = nullptr;
    };
    if (pickRenderer(asked, tries) == Renderer::None) return nullptr;
    // Messages of failed tries go once a renderer draws: Direct3D 11 failing and OpenGL 3 starting
    // gives a window and an empty failure.
    failure.clear();
    return window;
}

void refuseDirect3D() { direct3dRefused = true; }

void platformInit(GLFWwindow* window) {
    if (activeRenderer() == Renderer::Direct3D11)
        ImGui_ImplGlfw_InitForOther(window, true);
    else
        ImGui_ImplGlfw_InitForOpenGL(window, true);
}
