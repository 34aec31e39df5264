/*
 * Opens one hidden window and leaves its OpenGL context current on the calling thread; later calls
 * return at once, and a failed setup aborts the whole test program.
 */
#include "support/gl_context.h"

#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>

void requireGlContext() {
    static GLFWwindow* window = nullptr;
    if (window) return;
    if (!glfwInit()) {
        std::fprintf(stderr, "glfwInit failed: is there a display?\n");
        std::abort();
    }
    glfwDefaultWindowHints();  // an OpenGL context, whatever a test asked of GLFW before
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window = glfwCreateWindow(64, 64, "test", nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "no OpenGL window could be created\n");
        std::abort();
    }
    glfwMakeContextCurrent(window);
    std::atexit(glfwTerminate);
}
