#include "ui/arguments_box.h"

#include <algorithm>
#include <cstring>

#include "catalog/catalog.h"
#include "catalog/language.h"
#include "catalog/program_extras.h"

#include "ui/ui_scale.h"

namespace {

constexpr const char* POPUP_ID = "ArgumentsBox";
constexpr float BOX_WIDTH = 300.0f;  // at 96 DPI (ui_scale.h)

std::wstring editedPath;  // the program whose arguments are edited, by path: the list may change meanwhile
char typedArguments[1024] = "";
bool openRequested = false;
bool caretRequested = false;
ImVec2 boxPlace;

void keepTypedArguments() {
    if (!containsPath(editedPath)) return;  // the entry went meanwhile
    const ProgramExtras* found = programExtrasOf(editedPath);
    ProgramExtras extras = found ? *found : ProgramExtras{};
    if (!found) extras.path = editedPath;
    extras.arguments = typedArguments;
    if (putProgramExtras(std::move(extras))) saveProgramExtras();
}

}  // namespace

std::string keptArguments(const std::wstring& path) {
    const ProgramExtras* extras = programExtrasOf(path);
    return extras ? extras->arguments : std::string();
}

void startArgumentsEdit(size_t index, const ImVec2& where) {
    editedPath = appList[index].path;
    const std::string kept = keptArguments(editedPath);
    const size_t length = std::min(kept.size(), sizeof typedArguments - 1);
    std::memcpy(typedArguments, kept.data(), length);
    typedArguments[length] = '\0';
    boxPlace = where;
    openRequested = true;
}

bool argumentsBoxOpen() { return ImGui::IsPopupOpen(POPUP_ID); }

void drawArgumentsBox(WindowView& view) {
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
    ImGui::TextUnformatted(tr("ARGUMENTS"));
    if (caretRequested) {
        ImGui::SetKeyboardFocusHere();
        caretRequested = false;
    }
    ImGui::SetNextItemWidth(uiPixels(BOX_WIDTH));
    const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll;
    const bool entered = ImGui::InputText("##Arguments", typedArguments, sizeof typedArguments, flags);
    view.renameOpen = true;
    view.renameName = tr("ARGUMENTS");
    view.renameValue = typedArguments;
    const ImVec2 min = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    view.renameBox = {min.x, min.y, size.x, size.y};
    if (entered) {
        keepTypedArguments();
        ImGui::CloseCurrentPopup();
        view.renameOpen = false;
    }
    ImGui::EndPopup();
}
