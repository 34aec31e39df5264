#include "ui/rename_box.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "catalog/catalog.h"
#include "catalog/language.h"
#include "catalog/settings.h"
#include "common/dialog_owner.h"
#include "common/file_io.h"
#include "common/fold.h"
#include "common/text.h"
#include "imgui.h"
#include "imgui_internal.h"  // ClearActiveID: the box is entered anew after a warning
#include "scan/icon_cache.h"
#include "ui/icon_textures.h"
#include "ui/ui_scale.h"

namespace {

constexpr const char* POPUP_ID = "RenameBox";
constexpr float BOX_WIDTH = 300.0f;  // at 96 DPI (ui_scale.h)

std::wstring renamedPath;  // the entry being renamed, found by path: the list may change meanwhile
char typedName[256] = "";
bool openRequested = false;
bool caretRequested = false;
ImVec2 boxPlace;

// The entry's place in appList, or appList.size() when it went meanwhile.
size_t indexOfRenamed() {
    const std::wstring wanted = foldPath(renamedPath);
    for (size_t i = 0; i < appList.size(); ++i)
        if (foldPath(appList[i].path) == wanted) return i;
    return appList.size();
}

void warnRefused(NameProblem problem) {
    const std::wstring text = utf8ToWide(tr(nameProblemKey(problem)));
    MessageBoxW(dialogOwner(), text.c_str(), utf8ToWide(tr("WARNING")).c_str(), MB_OK | MB_ICONWARNING);
}

// Enter on the typed name: true when the box may close.
bool keepTypedName() {
    const size_t index = indexOfRenamed();
    if (index == appList.size()) return true;
    const NameProblem problem = renameEntry(index, typedName);
    if (problem == NameProblem::None || problem == NameProblem::Empty) return true;
    warnRefused(problem);
    // Back into the box to mend it, the name selected as when it opened.
    ImGui::ClearActiveID();
    caretRequested = true;
    return false;
}

}  // namespace

void startRename(size_t index, const ImVec2& where) {
    renamedPath = appList[index].path;
    const std::string& name = appList[index].name;
    const size_t length = std::min(name.size(), sizeof typedName - 1);
    std::memcpy(typedName, name.data(), length);
    typedName[length] = '\0';
    boxPlace = where;
    openRequested = true;
}

bool renameBoxOpen() { return ImGui::IsPopupOpen(POPUP_ID); }

void drawRenameBox(WindowView& view) {
    view.renameOpen = false;
    if (openRequested) {
        ImGui::OpenPopup(POPUP_ID);
        // Over the row's name, moved up and left as far as it takes to stay
        // in the window (a popup placed by the program is not kept inside).
        const ImGuiStyle& style = ImGui::GetStyle();
        const ImVec2 size(uiPixels(BOX_WIDTH) + 2 * style.WindowPadding.x,
                          ImGui::GetTextLineHeightWithSpacing() + ImGui::GetFrameHeight() + 2 * style.WindowPadding.y);
        const ImVec2 screen = ImGui::GetIO().DisplaySize;
        boxPlace.x = std::max(0.0f, std::min(boxPlace.x, screen.x - size.x));
        boxPlace.y = std::max(0.0f, std::min(boxPlace.y, screen.y - size.y));
        ImGui::SetNextWindowPos(boxPlace);
        openRequested = false;
        caretRequested = true;
    }
    if (!ImGui::BeginPopup(POPUP_ID)) return;
    ImGui::TextUnformatted(tr("RENAME"));
    if (caretRequested) {
        ImGui::SetKeyboardFocusHere();
        caretRequested = false;
    }
    ImGui::SetNextItemWidth(uiPixels(BOX_WIDTH));
    const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll;
    const bool entered = ImGui::InputText("##NewName", typedName, sizeof typedName, flags);
    view.renameOpen = true;
    view.renameName = tr("RENAME");
    view.renameValue = typedName;
    const ImVec2 min = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    view.renameBox = {min.x, min.y, size.x, size.y};
    if (entered && keepTypedName()) {
        ImGui::CloseCurrentPopup();
        view.renameOpen = false;
    }
    ImGui::EndPopup();
}

namespace {

// As NTFS and FAT compare names: icon files named after entries collide so.
// https://learn.microsoft.com/windows/win32/api/stringapiset/nf-stringapiset-comparestringordinal
bool sameNameOnDisk(std::string_view a, std::string_view b) {
    const std::wstring wideA = utf8ToWide(std::string(a)), wideB = utf8ToWide(std::string(b));
    return CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                                static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

NameProblem renameEntry(size_t index, const std::string& name) {
    const NameProblem problem = entryNameProblem(name, appList, index, sameNameOnDisk);
    if (problem != NameProblem::None || name == appList[index].name) return problem;
    const std::wstring path = appList[index].path;
    const std::string oldIcon = appList[index].iconPath, newIcon = iconPathFor(name);
    // Another entry drawing the same file keeps it; this one takes its own.
    bool shared = false;
    for (size_t i = 0; i < appList.size(); ++i)
        if (i != index && foldCase(appList[i].iconPath) == foldCase(oldIcon)) shared = true;
    const bool moved = !shared && !appList[index].iconMissing && replaceFile(oldIcon, newIcon);
    repointEntry(index, path, name, newIcon);
    if (!moved) extractIcon(path, newIcon);
    forgetIconTexture(oldIcon);
    forgetIconTexture(newIcon);
    sortCatalogue();
    saveSettings();
    return NameProblem::None;
}
