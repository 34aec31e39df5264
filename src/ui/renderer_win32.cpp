#include "ui/renderer.h"

#include <windows.h>

#include <GL/gl.h>

#include "imgui.h"
#include "imgui_impl_opengl2.h"
#include "imgui_impl_opengl3.h"

#ifndef GL_SHADING_LANGUAGE_VERSION
#define GL_SHADING_LANGUAGE_VERSION 0x8B8C  // OpenGL 2.0; Windows' gl.h stops at 1.1
#endif

namespace {

Renderer active = Renderer::None;

const char* glText(GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); }

}  // namespace

Renderer contextRenderer() { return chooseRenderer(glText(GL_VERSION), glText(GL_SHADING_LANGUAGE_VERSION)); }

std::string contextVersionText() {
    const char* version = glText(GL_VERSION);
    return std::string("OpenGL ") + (version ? version : "?");
}

bool startRenderer(Renderer renderer) {
    active = Renderer::None;
    if (renderer == Renderer::OpenGL3 && ImGui_ImplOpenGL3_Init("#version 130")) {
        active = Renderer::OpenGL3;
    } else if (renderer != Renderer::None && ImGui_ImplOpenGL2_Init()) {
        active = Renderer::OpenGL2;
    }
    return active != Renderer::None;
}

Renderer activeRenderer() { return active; }

void stopRenderer() {
    if (active == Renderer::OpenGL3) ImGui_ImplOpenGL3_Shutdown();
    if (active == Renderer::OpenGL2) ImGui_ImplOpenGL2_Shutdown();
    active = Renderer::None;
}

void rendererNewFrame() {
    if (active == Renderer::OpenGL3) ImGui_ImplOpenGL3_NewFrame();
    if (active == Renderer::OpenGL2) ImGui_ImplOpenGL2_NewFrame();
}

void renderDrawData(ImDrawData* data) {
    if (active == Renderer::OpenGL3) ImGui_ImplOpenGL3_RenderDrawData(data);
    if (active == Renderer::OpenGL2) ImGui_ImplOpenGL2_RenderDrawData(data);
}

void remakeFontTexture() {
    if (active == Renderer::OpenGL3) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    } else if (active == Renderer::OpenGL2) {
        ImGui_ImplOpenGL2_DestroyFontsTexture();
        ImGui_ImplOpenGL2_CreateFontsTexture();
    }
}
