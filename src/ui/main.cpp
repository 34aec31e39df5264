// Entry point: start-up, the frame loop and shutdown, top to bottom.
//
// The program starts hidden, with only its tray icon. While the window is
// hidden each turn of the loop only polls messages and sleeps 10 ms; while it
// is visible every turn draws one frame. Every change is saved when it is
// made, never at exit. One launcher runs per program folder: a second start
// shows the first one's window and ends.
#include <windows.h>
#include <objbase.h>

#include <GL/gl.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "catalog/catalog.h"
#include "catalog/language.h"
#include "catalog/settings.h"
#include "common/path.h"
#include "scan/folder_scan.h"
#include "scan/texture.h"
#include "shell/pickers.h"
#include "ui/single_instance.h"
#include "ui/main_window.h"
#include "ui/style.h"
#include "ui/tray.h"
#include "imgui.h"
#include "imgui_impl_glfw.h"
#include "imgui_impl_opengl3.h"

namespace {

// Basic Latin and Latin-1, plus the Turkish letters outside them.
const ImWchar GLYPH_RANGES[] = {
    0x0020, 0x00FF, 0x011E, 0x011F, 0x0130, 0x0131, 0x015E, 0x015F, 0x00C7, 0x00E7, 0x00D6, 0x00F6, 0x00DC, 0x00FC, 0,
};

const char* const FONT_FILE = "C:\\Windows\\Fonts\\segoeui.ttf";

// The full path of this executable, however long it is.
std::wstring ownExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::wstring();
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Relative paths (settings, language files, icons) live beside the program.
std::wstring enterProgramFolder() {
    const std::wstring folder = parentFolder(ownExecutablePath());
    if (!folder.empty()) SetCurrentDirectoryW(folder.c_str());
    return folder;
}

void setUpUi(GLFWwindow* window) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.ConfigInputTextEnterKeepActive = true;  // Enter starts a program; the caret stays for the next search

    std::error_code error;
    if (std::filesystem::exists(FONT_FILE, error))
        io.Fonts->AddFontFromFileTTF(FONT_FILE, 18.0f, nullptr, GLYPH_RANGES);
    else
        io.Fonts->AddFontDefault();

    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 130");

    applyProgramStyle();
}

// On first use the catalogue is filled from the chosen folder: with no folder,
// or one that is gone, the user is asked for one (cancelling leaves none); a
// stored folder that exists is scanned only when nothing was loaded for it.
// Entries already loaded stay either way.
void fillCatalogueOnFirstUse() {
    std::error_code error;
    const bool folderExists = !appFolder.empty() && std::filesystem::exists(appFolder, error);
    if (!folderExists) {
        appFolder = pickFolder();
        if (!appFolder.empty()) rescanFolder();
    } else if (appList.empty()) {
        rescanFolder();
    }
}

// Textures dropped while the frame is built (an entry hidden from its own
// row) are still named by its draw list; they go once it has been rendered.
void drawFrame(GLFWwindow* window) {
    holdTextureDeletes();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    drawMainWindow(window);
    ImGui::Render();
    glClearColor(0.95f, 0.95f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(window);
    releaseHeldTextures();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::wstring programFolder = enterProgramFolder();
    if (!claimProgramFolder(programFolder)) return 0;  // the running one shows itself
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(500, 700, "Loading...", nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);

    loadSettings();
    glfwSetWindowTitle(window, tr("TITLE"));
    installTray(window);
    announceWindow(glfwGetWin32Window(window));
    setUpUi(window);
    glfwHideWindow(window);
    fillCatalogueOnFirstUse();

    // Exit may have been chosen in the tray menu while the folder picker was
    // open; then no frame is drawn at all.
    bool wasHidden = true;
    while (!glfwWindowShouldClose(window)) {
        glfwPollEvents();
        if (!glfwGetWindowAttrib(window, GLFW_VISIBLE)) {
            wasHidden = true;
            Sleep(10);
            continue;
        }
        if (wasHidden) onMainWindowShown();
        wasHidden = false;
        drawFrame(window);
    }

    removeTray();
    for (const AppEntry& entry : appList)
        if (entry.texture != 0) deleteTexture(entry.texture);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
