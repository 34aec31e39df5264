#include "ui/keyboard_focus.h"

#include "imgui.h"
#include "ui/focus_order.h"
#include "ui/arguments_box.h"
#include "ui/keywords_box.h"
#include "ui/rename_box.h"

FocusStop focusStop = FocusStop::Search;

namespace {

// Space also arrives as a typed character; when it presses a control it
// must not go on to type into the search box.
void dropTypedSpaces() {
    ImVector<ImWchar>& typed = ImGui::GetIO().InputQueueCharacters;
    for (int i = typed.Size - 1; i >= 0; --i)
        if (typed[i] == ' ') typed.erase(typed.Data + i);
}

// Shift is down, or was let go in the same frame (the UI library may hand
// on the release of Shift together with the press of the key it modified).
bool shiftHeld() {
    for (ImGuiKey key : {ImGuiMod_Shift, ImGuiKey_LeftShift, ImGuiKey_RightShift})
        if (ImGui::IsKeyDown(key) || ImGui::IsKeyReleased(key)) return true;
    return false;
}

}  // namespace

bool handleFocusKeys(bool hiddenShown) {
    const ImGuiIO& io = ImGui::GetIO();
    const bool popupOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left, false) || ImGui::IsMouseClicked(ImGuiMouseButton_Right, false))
        focusStop = FocusStop::Search;
    // The rename, arguments and keywords boxes are popups too, but ones that are typed into.
    const bool spacePresses =
        focusStop != FocusStop::Search || (popupOpen && !renameBoxOpen() && !argumentsBoxOpen() && !keywordsBoxOpen());
    if (ImGui::IsKeyDown(ImGuiKey_Space) && spacePresses) dropTypedSpaces();
    if (popupOpen || !ImGui::IsKeyPressed(ImGuiKey_Tab) || io.KeyCtrl || io.KeyAlt) return false;
    focusStop = nextFocusStop(focusStop, shiftHeld(), hiddenShown);
    return true;
}

void drawFocusRing() {
    const float gap = 2.0f;
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x - gap, min.y - gap), ImVec2(max.x + gap, max.y + gap),
                                        ImGui::GetColorU32(ImGuiCol_NavHighlight), ImGui::GetStyle().FrameRounding, 0,
                                        2.0f);
}

bool activateKeyPressed() {
    return ImGui::IsKeyPressed(ImGuiKey_Enter, false) || ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, false) ||
           ImGui::IsKeyPressed(ImGuiKey_Space, false);
}

bool keyboardPressed(FocusStop stop) {
    if (focusStop != stop || ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) return false;
    drawFocusRing();
    return activateKeyPressed();
}

bool menuKeyPressed() {
    return ImGui::IsKeyPressed(ImGuiKey_Menu, false) || (ImGui::IsKeyPressed(ImGuiKey_F10, false) && shiftHeld());
}

bool navigationKeyPressed(ListKey& key) {
    static const struct {
        ImGuiKey pressed;
        ListKey key;
    } KEYS[] = {
        {ImGuiKey_UpArrow, ListKey::Up},        {ImGuiKey_DownArrow, ListKey::Down}, {ImGuiKey_PageUp, ListKey::PageUp},
        {ImGuiKey_PageDown, ListKey::PageDown}, {ImGuiKey_Home, ListKey::Home},      {ImGuiKey_End, ListKey::End},
    };
    for (const auto& entry : KEYS)
        if (ImGui::IsKeyPressed(entry.pressed)) {
            key = entry.key;
            return true;
        }
    return false;
}
