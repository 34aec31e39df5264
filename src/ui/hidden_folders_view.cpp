#include "ui/hidden_folders_view.h"

#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/hidden_folders.h"
#include "catalog/language.h"
#include "catalog/scan_folders.h"
#include "common/text.h"
#include "imgui.h"
#include "scan/show_hidden_folder.h"
#include "access/accessible_model.h"
#include "ui/focus_order.h"
#include "ui/keyboard_focus.h"

namespace {

const char* const LIST_POPUP = "HiddenFolders";
int keyboardItem = -1;     // the keyboard's folder in the open list: its Show button wears the focus ring
bool openedByKey = false;  // the Enter or Space that opened the list must not also show a folder

// The list of hidden folders; false when one was chosen, which is then in
// chosen (a copy: showing it changes the set being listed). The arrows move
// the keyboard over the folders, and Enter or Space shows its folder.
bool drawHiddenFolderList(std::wstring& chosen) {
    ListKey key;
    if (navigationKeyPressed(key))
        keyboardItem = movedMenuItem(keyboardItem, key, static_cast<int>(hiddenPaths.size()));
    const bool keyChose = keyboardItem >= 0 && !openedByKey && activateKeyPressed();
    openedByKey = false;
    int index = 0;
    const std::vector<std::wstring> folders = scanFolders();
    for (const std::wstring& folder : hiddenPaths) {
        ImGui::PushID(index);
        bool show = ImGui::SmallButton(tr("SHOW_HIDDEN"));
        if (index == keyboardItem) {
            drawFocusRing();
            show = show || keyChose;
        }
        ++index;
        ImGui::SameLine(0, -1);
        // A name longer than the list is cut at its edge; the full path is
        // in the tooltip.
        ImGui::TextUnformatted(hiddenFolderLabel(folder, folders).c_str());
        ImGui::SetItemTooltip("%s", wideToUtf8(folder).c_str());
        ImGui::PopID();
        if (show) {
            chosen = folder;
            return false;
        }
    }
    return true;
}

}  // namespace

void drawHiddenFoldersButton(WindowView& view) {
    view.hiddenListOpen = false;
    if (hiddenPaths.empty()) return;
    const ImGuiStyle& style = ImGui::GetStyle();
    const float folderLineEnd = ImGui::GetItemRectMax().x;
    // "###" keeps the button's identity while its count and language change.
    const std::string label =
        std::string(tr("HIDDEN_LIST")) + " (" + std::to_string(hiddenPaths.size()) + ")###HiddenFoldersButton";
    const float width = ImGui::CalcTextSize(label.c_str(), nullptr, true).x + 2 * style.FramePadding.x;
    ImGui::SameLine(0, -1);
    const float right = ImGui::GetWindowContentRegionMax().x;
    ImGui::SetCursorPosX(right - width);
    // A small button is as tall as the text, so the line keeps its height.
    const ImVec2 buttonMin = ImGui::GetCursorScreenPos();
    if (folderLineEnd > buttonMin.x - style.ItemSpacing.x) {
        // A long folder path would run into the button and past it: its end
        // is covered, from a gap before the button to the window's edge, in
        // the style's window colour, which is the colour behind the panel.
        const float windowRight = ImGui::GetWindowPos().x + ImGui::GetWindowWidth();
        ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(buttonMin.x - style.ItemSpacing.x, buttonMin.y),
                                                  ImVec2(windowRight, buttonMin.y + ImGui::GetFontSize()),
                                                  ImGui::GetColorU32(ImGuiCol_WindowBg));
    }
    if (ImGui::SmallButton(label.c_str())) {
        ImGui::OpenPopup(LIST_POPUP);
        keyboardItem = -1;
    } else if (keyboardPressed(FocusStop::Hidden)) {  // opened from the keyboard: on its first folder
        ImGui::OpenPopup(LIST_POPUP);
        keyboardItem = 0;
        openedByKey = true;
    }
    const ImVec2 buttonMax = ImGui::GetItemRectMax();
    view.hiddenBox = {buttonMin.x, buttonMin.y, buttonMax.x - buttonMin.x, buttonMax.y - buttonMin.y};

    // Under the folder line, as wide as the window's content, no lower than
    // the window's bottom (it scrolls beyond that).
    const ImVec2 windowPos = ImGui::GetWindowPos();
    const float left = windowPos.x + ImGui::GetWindowContentRegionMin().x;
    const float top = ImGui::GetItemRectMax().y + style.ItemSpacing.y / 2;
    const float bottom = windowPos.y + ImGui::GetWindowHeight() - style.WindowPadding.y;
    const float listWidth = right - ImGui::GetWindowContentRegionMin().x;
    ImGui::SetNextWindowPos(ImVec2(left, top));
    ImGui::SetNextWindowSizeConstraints(ImVec2(listWidth, 0), ImVec2(listWidth, bottom > top ? bottom - top : 0));
    if (!ImGui::BeginPopup(LIST_POPUP)) return;
    view.hiddenListOpen = true;
    if (keyboardItem >= static_cast<int>(hiddenPaths.size())) keyboardItem = static_cast<int>(hiddenPaths.size()) - 1;
    std::wstring chosen;
    if (!drawHiddenFolderList(chosen)) {
        showHiddenFolder(chosen);
        if (hiddenPaths.empty()) ImGui::CloseCurrentPopup();
        if (keyboardItem >= static_cast<int>(hiddenPaths.size()))
            keyboardItem = static_cast<int>(hiddenPaths.size()) - 1;
    }
    view.hiddenHighlight = keyboardItem;
    ImGui::EndPopup();
}
