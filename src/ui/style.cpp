#include "ui/style.h"

#include "imgui.h"
#include "ui/ui_scale.h"

void applyProgramStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    style = ImGuiStyle();
    style.WindowRounding = 0.0f;
    style.FramePadding = ImVec2(10, 8);
    style.FrameRounding = 4.0f;
    style.ItemSpacing = ImVec2(10, 12);
    ImVec4* colors = style.Colors;
    colors[ImGuiCol_Text] = ImVec4(0.15f, 0.15f, 0.15f, 1.00f);
    colors[ImGuiCol_WindowBg] = ImVec4(0.95f, 0.95f, 0.95f, 1.00f);
    colors[ImGuiCol_PopupBg] = ImVec4(1.00f, 1.00f, 1.00f, 1.00f);
    colors[ImGuiCol_FrameBg] = ImVec4(1.00f, 1.00f, 1.00f, 1.00f);
    colors[ImGuiCol_FrameBgHovered] = ImVec4(1.00f, 1.00f, 1.00f, 1.00f);
    colors[ImGuiCol_FrameBgActive] = ImVec4(1.00f, 1.00f, 1.00f, 1.00f);
    colors[ImGuiCol_Button] = ImVec4(0.15f, 0.68f, 0.37f, 1.00f);
    colors[ImGuiCol_ButtonHovered] = ImVec4(0.18f, 0.80f, 0.44f, 1.00f);
    colors[ImGuiCol_Header] = ImVec4(0.90f, 0.90f, 0.90f, 1.00f);
    colors[ImGuiCol_HeaderHovered] = ImVec4(0.85f, 0.85f, 0.85f, 1.00f);
    colors[ImGuiCol_HeaderActive] = ImVec4(0.80f, 0.80f, 0.80f, 1.00f);
    if (uiDpi() != UI_BASE_DPI) style.ScaleAllSizes(static_cast<float>(uiDpi()) / UI_BASE_DPI);
}
