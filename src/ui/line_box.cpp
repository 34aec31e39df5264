#include "ui/line_box.h"

#include <algorithm>
#include <cstring>

#include "catalog/language.h"
#include "catalog/line_fields.h"
#include "imgui_internal.h"  // ClearActiveID: the box is entered anew after a refusal
#include "ui/ui_scale.h"

namespace {

constexpr float BOX_WIDTH = 300.0f;  // at 96 DPI (ui_scale.h)

}  // namespace

void openLineBox(LineBox& box, const std::string& text, const ImVec2& where) {
    const std::string_view shown = boxText(text, box.limit);
    box.text.assign(box.limit + 1, '\0');
    std::memcpy(box.text.data(), shown.data(), shown.size());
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
    if (box.text.size() != box.limit + 1) box.text.assign(box.limit + 1, '\0');
    const bool entered = ImGui::InputText("##Text", box.text.data(), box.text.size(), flags);
    view.renameOpen = true;
    view.renameName = tr(box.labelKey);
    view.renameValue = box.text.c_str();
    const ImVec2 min = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    view.renameBox = {min.x, min.y, size.x, size.y};
    if (entered) {
        if (keep(box.text.c_str())) {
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
