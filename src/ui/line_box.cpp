#include "ui/line_box.h"

#include <algorithm>
#include <cstring>

#include "catalog/language.h"
#include "imgui_internal.h"  // ClearActiveID: the box is entered anew after a refusal
#include "ui/ui_scale.h"

namespace {

constexpr float BOX_WIDTH = 300.0f;  // at 96 DPI (ui_scale.h)

}  // namespace

void openLineBox(LineBox& box, const std::string& text, const ImVec2& where) {
    const size_t length = std::min(text.size(), std::min(box.capacity, sizeof box.text) - 1);
    std::memcpy(box.text, text.data(), length);
    box.text[length] = '\0';
    box.place = where;
    box.openRequested = true;
}

void drawLineBox(LineBox& box, WindowView& view, bool (*keep)(const char* text)) {
    if (box.openRequested) {
        ImGui::OpenPopup(box.popupId);
        // Over the row's name, moved up and left as far as it takes to stay
        // in the window (a popup placed by the program is not kept inside).
        const ImGuiStyle& style = ImGui::GetStyle();
        const ImVec2 size(uiPixels(BOX_WIDTH) + 2 * style.WindowPadding.x,
                          ImGui::GetTextLineHeightWithSpacing() + ImGui::GetFrameHeight() + 2 * style.WindowPadding.y);
        const ImVec2 screen = ImGui::GetIO().DisplaySize;
        box.place.x = std::max(0.0f, std::min(box.place.x, screen.x - size.x));
        box.place.y = std::max(0.0f, std::min(box.place.y, screen.y - size.y));
        ImGui::SetNextWindowPos(box.place);
        box.openRequested = false;
        box.caretRequested = true;
    }
    if (!ImGui::BeginPopup(box.popupId)) return;
    ImGui::TextUnformatted(tr(box.labelKey));
    if (box.caretRequested) {
        ImGui::SetKeyboardFocusHere();
        box.caretRequested = false;
    }
    ImGui::SetNextItemWidth(uiPixels(BOX_WIDTH));
    const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll;
    const bool entered = ImGui::InputText("##Text", box.text, std::min(box.capacity, sizeof box.text), flags);
    view.renameOpen = true;
    view.renameName = tr(box.labelKey);
    view.renameValue = box.text;
    const ImVec2 min = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    view.renameBox = {min.x, min.y, size.x, size.y};
    if (entered) {
        if (keep(box.text)) {
            ImGui::CloseCurrentPopup();
            view.renameOpen = false;
        } else {
            // Back into the box to mend it, the text selected as when it opened.
            ImGui::ClearActiveID();
            box.caretRequested = true;
        }
    }
    ImGui::EndPopup();
}

bool lineBoxOpen(const LineBox& box) { return ImGui::IsPopupOpen(box.popupId); }
