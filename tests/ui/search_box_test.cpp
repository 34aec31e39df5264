// Typing into the shown window while nothing has the focus types into the
// search box, which takes the focus a frame later. Keys typed quickly on a
// busy machine reach the UI library in one batch, which it hands on over
// several frames; what was typed must still arrive in the order typed. Keys
// that belong to other controls (Space on a focused one, Shift+F10 on the
// list) must not type into it.
#include <windows.h>
#include <imm.h>

#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <gtest/gtest.h>

#include <string>

#include "catalog/catalog.h"
#include "imgui.h"
#include "imgui_impl_glfw.h"
#include "imgui_impl_opengl3.h"
#include "imgui_internal.h"
#include "support/catalog_state.h"
#include "support/gl_context.h"
#include "ui/keyboard_focus.h"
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

namespace {

void press(ImGuiKey key) {
    ImGui::GetIO().AddKeyEvent(key, true);
    ImGui::GetIO().AddKeyEvent(key, false);
}

bool menuOpen() { return ImGui::GetCurrentContext()->OpenPopupStack.Size > 0; }

}  // namespace

// Space presses the control that has the keyboard; it must not also type a
// space into the search box, which typing anything else still does.
TEST_F(SearchBox, SpaceOnAnotherControlTypesNothing) {
    onMainWindowShown();
    for (int frame = 0; frame < 3; ++frame) drawFrame();
    press(ImGuiKey_Escape);  // the query is kept from test to test, as while the window is hidden
    for (int frame = 0; frame < 3; ++frame) drawFrame();
    ASSERT_NE(ImGui::GetCurrentContext()->ActiveId, 0u) << "the shown window has the caret in the box";
    ASSERT_EQ(query(), "");
    for (int tab = 0; tab < 2; ++tab) {  // to the list, then round to the language selector
        press(ImGuiKey_Tab);
        for (int frame = 0; frame < 3; ++frame) drawFrame();
    }
    ImGuiIO& io = ImGui::GetIO();
    io.AddKeyEvent(ImGuiKey_Space, true);
    io.AddInputCharacter(' ');
    io.AddKeyEvent(ImGuiKey_Space, false);
    for (int frame = 0; frame < 10; ++frame) drawFrame();
    EXPECT_EQ(ImGui::GetCurrentContext()->ActiveId, 0u) << "Space put the caret into the search box";
    typeCapital(ImGuiKey_B, 'B');
    for (int frame = 0; frame < 10; ++frame) drawFrame();
    EXPECT_EQ(query(), "B");
    onMainWindowShown();  // the keyboard back in the search box for the other tests
}

// Shift+F10 opens the highlighted row's menu even when the UI library hands
// on the release of Shift in the same frame as the press of F10; F10 alone
// opens nothing.
TEST_F(SearchBox, ShiftF10OpensTheRowMenu) {
    onMainWindowShown();
    for (int frame = 0; frame < 3; ++frame) drawFrame();
    press(ImGuiKey_DownArrow);  // the first row highlighted
    for (int frame = 0; frame < 3; ++frame) drawFrame();
    press(ImGuiKey_F10);
    for (int frame = 0; frame < 5; ++frame) drawFrame();
    EXPECT_FALSE(menuOpen()) << "F10 alone opened a menu";
    ImGuiIO& io = ImGui::GetIO();
    io.AddKeyEvent(ImGuiMod_Shift, true);
    io.AddKeyEvent(ImGuiKey_LeftShift, true);
    io.AddKeyEvent(ImGuiKey_F10, true);
    io.AddKeyEvent(ImGuiMod_Shift, false);
    io.AddKeyEvent(ImGuiKey_LeftShift, false);
    io.AddKeyEvent(ImGuiKey_F10, false);
    for (int frame = 0; frame < 5; ++frame) drawFrame();
    EXPECT_TRUE(menuOpen()) << "Shift+F10 opened no menu";
    press(ImGuiKey_Escape);
    for (int frame = 0; frame < 5; ++frame) drawFrame();
    EXPECT_FALSE(menuOpen()) << "Esc did not close the menu";
    onMainWindowShown();
}

// Shift+Tab goes back from the search box to the last button and takes the
// caret out of the box; Tab alone goes on, round to the list.
TEST_F(SearchBox, ShiftTabGoesBack) {
    onMainWindowShown();
    for (int frame = 0; frame < 3; ++frame) drawFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.AddKeyEvent(ImGuiMod_Shift, true);
    io.AddKeyEvent(ImGuiKey_LeftShift, true);
    io.AddKeyEvent(ImGuiKey_Tab, true);
    io.AddKeyEvent(ImGuiMod_Shift, false);
    io.AddKeyEvent(ImGuiKey_LeftShift, false);
    io.AddKeyEvent(ImGuiKey_Tab, false);
    for (int frame = 0; frame < 5; ++frame) drawFrame();
    EXPECT_EQ(focusStop, FocusStop::Settings) << "nothing is hidden: no Hidden button before the search box";
    EXPECT_EQ(ImGui::GetCurrentContext()->ActiveId, 0u) << "the caret stayed in the search box";
    press(ImGuiKey_Tab);
    press(ImGuiKey_Tab);
    for (int frame = 0; frame < 5; ++frame) drawFrame();
    EXPECT_EQ(focusStop, FocusStop::List);
    onMainWindowShown();
}

namespace {

// Where the window's input method context puts its composition window.
POINT compositionPoint(HWND hwnd, DWORD& style) {
    COMPOSITIONFORM form{};
    style = 0;
    if (HIMC context = ImmGetContext(hwnd)) {
        if (ImmGetCompositionWindow(context, &form)) style = form.dwStyle;
        ImmReleaseContext(hwnd, context);
    }
    return form.ptCurrentPos;
}

}  // namespace

// The composition window of Chinese, Japanese and Korean input is placed at
// the caret in the search box, and follows it as text is typed.
TEST_F(SearchBox, TheInputMethodComposesAtTheCaret) {
    HWND hwnd = glfwGetWin32Window(window);
    onMainWindowShown();
    for (int frame = 0; frame < 3; ++frame) drawFrame();
    press(ImGuiKey_Escape);
    for (int frame = 0; frame < 3; ++frame) drawFrame();
    ASSERT_NE(ImGui::GetCurrentContext()->ActiveId, 0u) << "the shown window has the caret in the box";
    ASSERT_EQ(query(), "");
    DWORD style = 0;
    const POINT empty = compositionPoint(hwnd, style);
    EXPECT_EQ(style, static_cast<DWORD>(CFS_FORCE_POSITION));
    const ImVec2 caret = ImGui::GetCurrentContext()->PlatformImeData.InputPos;
    EXPECT_EQ(empty.x, static_cast<LONG>(caret.x));
    EXPECT_EQ(empty.y, static_cast<LONG>(caret.y));
    // The search box is the window's first row, left of its middle.
    int width = 0, height = 0;
    glfwGetWindowSize(window, &width, &height);
    EXPECT_GT(empty.x, 0);
    EXPECT_LT(empty.x, width / 2);
    EXPECT_GE(empty.y, 0);
    EXPECT_LT(empty.y, 100);

    typeCapital(ImGuiKey_B, 'B');
    typeCapital(ImGuiKey_E, 'E');
    for (int frame = 0; frame < 10; ++frame) drawFrame();
    ASSERT_EQ(query(), "BE");
    const POINT typed = compositionPoint(hwnd, style);
    EXPECT_EQ(typed.y, empty.y) << "the caret stays on its line";
    EXPECT_NEAR(typed.x - empty.x, ImGui::CalcTextSize("BE").x, 2.0f) << "the composition does not follow the caret";
    press(ImGuiKey_Escape);  // the query emptied for the other tests
    for (int frame = 0; frame < 3; ++frame) drawFrame();
}
