/*
 * Rebuilds the UI library's global style from the current palette, theme and DPI. It needs an
 * ImGui context, and can be called again whenever one of the three changes, since nothing of the
 * earlier style is carried over.
 */
#include "ui/style.h"

#include "imgui.h"
#include "ui/theme.h"
#include "ui/ui_scale.h"

void applyProgramStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    // ScaleAllSizes multiplies the sizes in place, so without this reset a second call would scale
    // them twice. It also brings back the default colours that another theme had replaced.
    style = ImGuiStyle();
    style.WindowRounding = 0.0f;
    style.FramePadding = ImVec2(10, 8);
    style.FrameRounding = 4.0f;
    style.ItemSpacing = ImVec2(10, 12);
    const Palette& p = currentPalette();
    const auto colour = [](const Rgb& c) { return ImVec4(c.r, c.g, c.b, 1.00f); };
    ImVec4* colors = style.Colors;
    colors[ImGuiCol_Text] = colour(p.text);
    colors[ImGuiCol_WindowBg] = colour(p.windowBg);
    colors[ImGuiCol_PopupBg] = colour(p.popupBg);
    colors[ImGuiCol_FrameBg] = colour(p.frameBg);
    // The same colour in all three states, so input frames do not change under the pointer.
    colors[ImGuiCol_FrameBgHovered] = colour(p.frameBg);
    colors[ImGuiCol_FrameBgActive] = colour(p.frameBg);
    colors[ImGuiCol_Button] = colour(p.button);
    colors[ImGuiCol_ButtonHovered] = colour(p.buttonHovered);
    colors[ImGuiCol_Header] = colour(p.header);
    colors[ImGuiCol_HeaderHovered] = colour(p.headerHovered);
    colors[ImGuiCol_HeaderActive] = colour(p.headerActive);
    // The light look keeps the library's defaults for the rest.
    if (currentTheme() != Theme::Light) {
        colors[ImGuiCol_ButtonActive] = colour(p.buttonActive);
        colors[ImGuiCol_TextDisabled] = colour(p.dimText);
        colors[ImGuiCol_Separator] = colour(p.separator);
        colors[ImGuiCol_Border] = colour(p.separator);
        colors[ImGuiCol_ScrollbarBg] = colour(p.windowBg);
        colors[ImGuiCol_ScrollbarGrab] = colour(p.header);
        colors[ImGuiCol_ScrollbarGrabHovered] = colour(p.headerHovered);
        colors[ImGuiCol_ScrollbarGrabActive] = colour(p.headerActive);
        colors[ImGuiCol_NavHighlight] = colour(p.text);
    }
    if (p.frameBorders) style.FrameBorderSize = 1.0f;
    // Comes last so that the sizes set above are scaled too: at one and a half times UI_BASE_DPI
    // the padding of 10 by 8 becomes 15 by 12. The cast keeps the fraction in the division.
    if (uiDpi() != UI_BASE_DPI) style.ScaleAllSizes(static_cast<float>(uiDpi()) / UI_BASE_DPI);
}
