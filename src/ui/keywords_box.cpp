#include "ui/keywords_box.h"

#include <algorithm>
#include <cstring>

#include "catalog/catalog.h"
#include "catalog/language.h"
#include "catalog/program_extras.h"
#include "imgui.h"
#include "ui/ui_scale.h"

namespace {

constexpr const char* POPUP_ID = "KeywordsBox";
constexpr float BOX_WIDTH = 300.0f;  // at 96 DPI (ui_scale.h)

std::wstring keywordsPath;  // the program whose words are edited: the list may change meanwhile
char typedWords[256] = "";
bool openRequested = false;
bool caretRequested = false;
ImVec2 boxPlace;

std::string trimmed(const std::string& words) {
    const size_t first = words.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return words.substr(first, words.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool keywordsBoxOpen() { return ImGui::IsPopupOpen(POPUP_ID); }

bool setKeywords(const std::wstring& path, const std::string& words) {
    if (!containsPath(path)) return false;
    const ProgramExtras* found = programExtrasOf(path);
    ProgramExtras record = found ? *found : ProgramExtras{};
    record.path = path;
    record.keywords = trimmed(words);
    for (char& c : record.keywords)
        if (c == '\t') c = ' ';
    return putProgramExtras(std::move(record));
}

void startKeywords(size_t index, const ImVec2& where) {
    keywordsPath = appList[index].path;
    const ProgramExtras* found = programExtrasOf(keywordsPath);
    const std::string words = found ? found->keywords : std::string();
    const size_t length = std::min(words.size(), sizeof typedWords - 1);
    std::memcpy(typedWords, words.data(), length);
    typedWords[length] = '\0';
    boxPlace = where;
    openRequested = true;
}

void drawKeywordsBox(WindowView& view) {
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
    ImGui::TextUnformatted(tr("KEYWORDS"));
    if (caretRequested) {
        ImGui::SetKeyboardFocusHere();
        caretRequested = false;
    }
    ImGui::SetNextItemWidth(uiPixels(BOX_WIDTH));
    const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll;
    const bool entered = ImGui::InputText("##Keywords", typedWords, sizeof typedWords, flags);
    // Read as the rename box is: one box of text, named, over the list.
    view.renameOpen = true;
    view.renameName = tr("KEYWORDS");
    view.renameValue = typedWords;
    const ImVec2 min = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    view.renameBox = {min.x, min.y, size.x, size.y};
    if (entered) {
        if (setKeywords(keywordsPath, typedWords)) saveProgramExtras();
        ImGui::CloseCurrentPopup();
        view.renameOpen = false;
    }
    ImGui::EndPopup();
}
