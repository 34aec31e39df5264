#include "ui/folders_view.h"

#include <windows.h>

#include <string>
#include <vector>

#include "access/accessible_model.h"
#include "catalog/catalog.h"
#include "catalog/language.h"
#include "catalog/saves.h"
#include "catalog/scan_folders.h"
#include "catalog/settings.h"
#include "common/dialog_owner.h"
#include "common/text.h"
#include "imgui.h"
#include "scan/folder_removal.h"
#include "scan/folder_watch.h"
#include "scan/removed_entries.h"
#include "shell/pickers.h"
#include "ui/focus_order.h"
#include "ui/keyboard_focus.h"
#include "ui/list_highlight.h"

namespace {

const char* const LIST_POPUP = "FoldersList";
bool openAsked = false;
bool open = false;
int keyboardItem = -1;  // 0: Add folder; 1 and on: a folder's Remove button
bool openedByKey = false;

// What each folder's line says, looked at when the list opens, after a
// command and every few seconds while it is open (looking may touch a slow
// share: not in every frame).
constexpr double REACH_REFRESH_SECONDS = 2.0;
std::vector<std::wstring> reachFolders;
std::vector<FolderReach> reaches;
double reachAt = -1;

void lookAtReaches() {
    reachFolders = scanFolders();
    reaches.clear();
    for (const std::wstring& folder : reachFolders) reaches.push_back(folderReach(folder));
    reachAt = ImGui::GetTime();
}

const char* reachKey(FolderReach reach) {
    switch (reach) {
        case FolderReach::There:
            return "FOLDER_THERE";
        case FolderReach::Away:
            return "FOLDER_AWAY";
        case FolderReach::CannotList:
            return "FOLDER_CANNOT_LIST";
    }
    return "FOLDER_THERE";
}

// The same folder picker as ever; the folder's programs come in at once,
// and those it had when it was taken out a short while ago come back with
// what they carried.
void addFolder() {
    const std::wstring picked = pickFolder();
    if (picked.empty() || !addScanFolder(picked)) return;
    saveChanges();  // folders.txt, or settings.ini when it is the first folder
    followChosenFolder();
    catchUpWithAddedFolder(picked);
}

// Takes folder and its programs out of the list, asking first when any of
// them carries something the user made.
void removeFolder(const std::wstring& folder) {
    const std::vector<size_t> indices = entriesOfFolder(folder);
    const size_t made = entriesCarryingUserMade(indices, folder);
    if (made > 0) {
        const std::wstring text = utf8ToWide(tr("FOLDER_REMOVE_ASK")) + L"\n\n" + folder + L"\n\n" +
                                  utf8ToWide(tr("FOLDER_REMOVE_CARRIED")) + L" " + std::to_wstring(made);
        const int answer = MessageBoxW(dialogOwner(), text.c_str(), utf8ToWide(tr("FOLDERS")).c_str(),
                                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        if (answer != IDYES) return;
    }
    keepRemovedEntries(folder, indices, GetTickCount64());
    removeEntries(indices);
    removeScanFolder(folder);
    noteEntriesRemovedByUser();
    // settings.ini is written first: when the first folder goes, the next
    // one moves into its Path= line, and a folders.txt still naming it
    // drops it.
    saveChanges();
    followChosenFolder();
}

ViewBox lastItemBox() {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

bool itemChosen(int item, bool clicked, bool keyChose) {
    if (item == keyboardItem) {
        drawFocusRing();
        return clicked || keyChose;
    }
    return clicked;
}

}  // namespace

void openFoldersView() { openAsked = true; }

bool foldersViewOpen() { return open; }

bool drawFoldersView(WindowView& view) {
    view.foldersOpen = false;
    if (openAsked) {
        ImGui::OpenPopup(LIST_POPUP);
        keyboardItem = 0;
        openedByKey = true;
        openAsked = false;
        lookAtReaches();
    }
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec2 windowPos = ImGui::GetWindowPos();
    const float left = windowPos.x + ImGui::GetWindowContentRegionMin().x;
    const float top = ImGui::GetItemRectMax().y + style.ItemSpacing.y / 2;
    const float bottom = windowPos.y + ImGui::GetWindowHeight() - style.WindowPadding.y;
    const float width = ImGui::GetWindowContentRegionMax().x - ImGui::GetWindowContentRegionMin().x;
    ImGui::SetNextWindowPos(ImVec2(left, top));
    ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(width, bottom > top ? bottom - top : 0));
    open = ImGui::BeginPopup(LIST_POPUP);
    if (!open) return false;
    if (reachFolders != scanFolders() || ImGui::GetTime() - reachAt > REACH_REFRESH_SECONDS) lookAtReaches();
    const int items = static_cast<int>(reachFolders.size()) + 1;
    ListKey key;
    if (navigationKeyPressed(key)) keyboardItem = movedMenuItem(keyboardItem, key, items);
    if (keyboardItem >= items) keyboardItem = items - 1;
    const bool keyChose = keyboardItem >= 0 && !openedByKey && activateKeyPressed();
    openedByKey = false;

    // What a screen reader is told: the folders as drawn in this frame,
    // before a command below changes them (the next frame tells that).
    view.foldersName = tr("FOLDERS");
    view.addFolder = tr("FOLDER_ADD");
    view.removeFolder = tr("FOLDER_REMOVE");
    view.folderItems.assign(reachFolders.size(), WindowView::FolderItem());
    view.foldersFocus = keyboardItem;
    const ImVec2 listPos = ImGui::GetWindowPos(), listSize = ImGui::GetWindowSize();
    view.foldersBox = {listPos.x, listPos.y, listSize.x, listSize.y};

    ImGui::TextUnformatted(tr("FOLDERS"));
    ImGui::SameLine(0, -1);
    bool adding = itemChosen(0, ImGui::SmallButton(tr("FOLDER_ADD")), keyChose);
    view.addFolderBox = lastItemBox();
    std::wstring removing;
    for (size_t i = 0; i < reachFolders.size(); ++i) {
        WindowView::FolderItem& item = view.folderItems[i];
        item.path = wideToUtf8(reachFolders[i]);
        item.state = tr(reachKey(reaches[i]));
        ImGui::PushID(static_cast<int>(i));
        if (itemChosen(static_cast<int>(i) + 1, ImGui::SmallButton(tr("FOLDER_REMOVE")), keyChose))
            removing = reachFolders[i];
        item.removeBox = lastItemBox();
        ImGui::SameLine(0, -1);
        // Drawn as text, never as a format: a path may hold a '%'.
        const std::string line = item.path + "  (" + item.state + ")";
        ImGui::TextUnformatted(line.c_str());
        ImGui::SetItemTooltip("%s", item.path.c_str());
        const ViewBox text = lastItemBox();
        item.box = {item.removeBox.x, item.removeBox.y, text.x + text.width - item.removeBox.x, item.removeBox.height};
        ImGui::PopID();
    }
    view.foldersOpen = true;
    // The picker and the question are modal: the reader is told of them by
    // Windows, and the list is told again, as it is then, once they close.
    if (adding) {
        addFolder();
        lookAtReaches();
    }
    if (!removing.empty()) {
        removeFolder(removing);
        lookAtReaches();
    }
    ImGui::EndPopup();
    return true;
}
