// Typing into the shown window while nothing has the focus types into the
// search box, which takes the focus a frame later. Keys typed quickly on a
// busy machine reach the UI library in one batch, which it hands on over
// several frames; what was typed must still arrive in the order typed.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

#include "catalog/catalog.h"
#include "imgui.h"
#include "imgui_impl_glfw.h"
#include "imgui_impl_opengl3.h"
#include "imgui_internal.h"
#include "support/catalog_state.h"
#include "support/gl_context.h"
#include "ui/main_window.h"
#include "ui/style.h"

namespace {

class SearchBox : public ::testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        window = glfwGetCurrentContext();
        glfwSetWindowSize(window, 500, 700);
        resetCatalogueState();
        langFile = "english.lng";  // no such file here: the window shows its keys
        for (const char* name : {"Beta", "bell", "Ebony", "Label"}) appendEntry(makeEntry(name, L"C:\\x.exe"));
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui_ImplGlfw_InitForOpenGL(window, false);
        ImGui_ImplOpenGL3_Init("#version 130");
        applyProgramStyle();
    }
    void TearDown() override {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext();
        resetCatalogueState();
    }

    void drawFrame() {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplGlfw_NewFrame();
        ImGui::NewFrame();
        drawMainWindow(window);
        ImGui::Render();
    }

    // One upper-case letter as a keyboard and the platform layer send it.
    static void typeCapital(ImGuiKey key, char c) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddKeyEvent(ImGuiMod_Shift, true);
        io.AddKeyEvent(ImGuiKey_LeftShift, true);
        io.AddKeyEvent(key, true);
        io.AddInputCharacter(static_cast<unsigned>(c));
        io.AddKeyEvent(key, false);
        io.AddKeyEvent(ImGuiMod_Shift, false);
        io.AddKeyEvent(ImGuiKey_LeftShift, false);
    }

    // The text in the active search box ("" when nothing is being edited).
    static std::string query() {
        const ImGuiContext& ui = *ImGui::GetCurrentContext();
        if (ui.ActiveId == 0 || ui.InputTextState.ID != ui.ActiveId) return std::string();
        return std::string(ui.InputTextState.TextA.Data ? ui.InputTextState.TextA.Data : "");
    }

    GLFWwindow* window = nullptr;
};

}  // namespace

TEST_F(SearchBox, KeysTypedInOneBatchArriveInOrder) {
    drawFrame();
    typeCapital(ImGuiKey_B, 'B');
    typeCapital(ImGuiKey_E, 'E');
    for (int frame = 0; frame < 20; ++frame) drawFrame();
    EXPECT_EQ(query(), "BE");
}

TEST_F(SearchBox, KeysTypedFrameByFrameArriveInOrder) {
    drawFrame();
    typeCapital(ImGuiKey_B, 'B');
    for (int frame = 0; frame < 3; ++frame) drawFrame();
    typeCapital(ImGuiKey_E, 'E');
    for (int frame = 0; frame < 20; ++frame) drawFrame();
    EXPECT_EQ(query(), "BE");
}
