// The floor for a key's answer under Wine: a bare GLFW window with an OpenGL
// context, as large as the launcher's, that waits for events and, after
// each, draws one frame and presents it. A key press switches its colour,
// so every key changes every pixel. key_pixel_probe (scripts/bench.sh)
// measures it beside the launcher.
//
// Usage: bare_window.exe   (needs a display; ends when closed)
#include <GLFW/glfw3.h>

namespace {

bool lightColour = true;

void onKey(GLFWwindow*, int, int, int action, int) {
    if (action == GLFW_PRESS) lightColour = !lightColour;
}

}  // namespace

int main() {
    if (!glfwInit()) return 1;
    GLFWwindow* window = glfwCreateWindow(500, 700, "Bare Window", nullptr, nullptr);
    if (!window) return 1;
    glfwMakeContextCurrent(window);
    glfwSetKeyCallback(window, onKey);
    while (!glfwWindowShouldClose(window)) {
        const float grey = lightColour ? 0.95f : 0.75f;
        glClearColor(grey, grey, grey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(window);
        glfwWaitEvents();
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
