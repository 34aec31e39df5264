#include "ui/folders_view.h"

#include <windows.h>

#include <string>
#include <vector>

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

bool drawFoldersView() {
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

    ImGui::TextUnformatted(tr("FOLDERS"));
    ImGui::SameLine(0, -1);
    if (itemChosen(0, ImGui::SmallButton(tr("FOLDER_ADD")), keyChose)) {
        addFolder();
        lookAtReaches();
    }
    std::wstring removing;
    for (size_t i = 0; i < reachFolders.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        if (itemChosen(static_cast<int>(i) + 1, ImGui::SmallButton(tr("FOLDER_REMOVE")), keyChose))
            removing = reachFolders[i];
        ImGui::SameLine(0, -1);
        // Drawn as text, never as a format: a path may hold a '%'.
        const std::string line = wideToUtf8(reachFolders[i]) + "  (" + tr(reachKey(reaches[i])) + ")";
        ImGui::TextUnformatted(line.c_str());
        ImGui::SetItemTooltip("%s", wideToUtf8(reachFolders[i]).c_str());
        ImGui::PopID();
    }
    if (!removing.empty()) {
        removeFolder(removing);
        lookAtReaches();
    }
    ImGui::EndPopup();
    return true;
}
