#include "ui/main_window.h"

#include <windows.h>
#include <shellapi.h>

#include <GLFW/glfw3.h>

#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/filter.h"
#include "catalog/language.h"
#include "catalog/settings.h"
#include "common/fold.h"
#include "common/path.h"
#include "common/text.h"
#include "imgui.h"
#include "imgui_internal.h"
#include "scan/add_application.h"
#include "scan/app_name.h"
#include "scan/folder_scan.h"
#include "scan/icon_cache.h"
#include "shell/pickers.h"
#include "ui/hidden_folders_view.h"
#include "ui/imgui_texture.h"
#include "ui/tray.h"

namespace {

constexpr ImGuiWindowFlags PANEL_FLAGS = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                         ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus;
constexpr float ICON_SIZE = 32.0f;

char searchText[128] = "";  // kept while the window is hidden, never saved
int langIndex = -1;         // the selector's item; taken from langFile on the first frame

std::wstring wideText(const char* key) { return utf8ToWide(tr(key)); }

void warn(const std::wstring& message) {
    MessageBoxW(nullptr, message.c_str(), wideText("WARNING").c_str(), MB_OK | MB_ICONWARNING);
}

// ShellExecuteW reports failure as a value of 32 or less; the reason is then
// in the thread's last error. The user sees what failed and why.
void openWithShell(const wchar_t* verb, const std::wstring& target) {
    SetLastError(0);
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, verb, target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32) return;
    DWORD code = GetLastError();
    if (code == 0) code = result == SE_ERR_NOASSOC ? ERROR_NO_ASSOCIATION : ERROR_FILE_NOT_FOUND;
    wchar_t* reason = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<LPWSTR>(&reason), 0, nullptr);
    std::wstring message = target + L"\n\n" + (reason ? reason : L"");
    if (reason) LocalFree(reason);
    warn(message);
}

void changeLanguage(GLFWwindow* window) {
    loadLanguage(languageFiles[langIndex]);
    glfwSetWindowTitle(window, tr("TITLE"));
    updateTrayTip();
    saveSettings();
}

void changeFolder() {
    std::wstring folder = pickFolder();
    if (folder.empty()) return;
    appFolder = std::move(folder);
    clearCatalogue();
    rescanFolder();
}

void hideEntry(size_t index) {
    hiddenPaths.insert(parentFolder(appList[index].path));
    removeEntry(index);
    saveSettings();
}

void editPath(size_t index) {
    const std::wstring picked = pickExecutable(parentFolder(appList[index].path));
    if (picked.empty()) return;
    // Two entries for one program would silently become one at the next start.
    if (containsPath(picked) && foldPath(picked) != foldPath(appList[index].path)) {
        warn(wideText("ALREADY_EXISTS_MSG"));
        return;
    }
    std::string name = appNameFromPath(picked);
    std::string iconPath = iconPathFor(name);
    repointEntry(index, picked, std::move(name), std::move(iconPath));
    const AppEntry& entry = appList[index];
    // The fresh PNG replaces the old texture when the row is drawn next.
    if (extractIcon(entry.path, entry.iconPath)) markEntryIconStale(index);
    sortCatalogue();
    saveSettings();
}

void drawToolbar(GLFWwindow* window) {
    ImGui::PushItemWidth(140);
    if (ImGui::Combo("##Lang", &langIndex, languageFiles, 2, -1)) changeLanguage(window);
    ImGui::PopItemWidth();
    ImGui::SameLine(0, -1);
    if (ImGui::Button(tr("CHANGE_DIR"))) changeFolder();
    ImGui::SameLine(0, -1);
    if (ImGui::Button(tr("REFRESH"))) rescanFolder();  // only adds: entries of gone programs stay
    ImGui::SameLine(0, -1);
    if (ImGui::Button(tr("ADD_APP"))) addApplication();
}

void drawFolderLine() {
    // Drawn as text, never as a format: both parts may hold a '%'.
    const std::string line = std::string(tr("DIR_LABEL")) + ": " + wideToUtf8(appFolder);
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.4f, 0.4f, 0.4f, 1.0f));
    ImGui::TextUnformatted(line.c_str());
    ImGui::PopStyleColor();
}

// Hands characters to the UI library ahead of the input it still holds: keys
// typed quickly reach it in one batch that it hands on over several frames,
// and characters typed earlier must not land behind them.
void queueCharactersFirst(const ImVector<ImWchar>& characters) {
    ImGuiContext& ui = *ImGui::GetCurrentContext();
    for (int i = characters.Size - 1; i >= 0; --i) {
        ImGuiInputEvent event;
        event.Type = ImGuiInputEventType_Text;
        event.Source = ImGuiInputSource_Keyboard;
        event.EventId = ui.InputEventsNextEventId++;
        event.Text.Char = characters[i];
        ui.InputEventsQueue.push_front(event);
    }
}

// Typing while nothing has the focus types into the search box. The box takes
// the focus one frame later and ignores the characters of the frame in which
// it does, so the characters typed until then are kept and handed to it once
// it is active, before anything typed since: typing "ab" searches for "ab",
// not "b" or "ba". (Taking the focus selects the old query, so typing starts
// a new one.)
void drawSearchBox() {
    static ImVector<ImWchar> typedBeforeFocus;
    ImGuiIO& io = ImGui::GetIO();
    const bool focusing = !typedBeforeFocus.empty();
    if (focusing)
        for (ImWchar c : io.InputQueueCharacters) typedBeforeFocus.push_back(c);
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##Search", tr("SEARCH_HINT"), searchText, sizeof searchText);
    if (focusing) {
        if (ImGui::IsItemActive())
            queueCharactersFirst(typedBeforeFocus);  // read by the box next frame
        typedBeforeFocus.clear();
    } else if (!ImGui::IsAnyItemActive() && !ImGui::IsMouseClicked(0, false) && io.InputQueueCharacters.Size > 0) {
        typedBeforeFocus = io.InputQueueCharacters;
        ImGui::SetKeyboardFocusHere(-1);
    }
}

// One row; false when the entry was hidden, which ends the list for this
// frame (the rows after it moved up).
bool drawRow(size_t index) {
    ensureEntryIcon(index);  // decoded from the cache the first time the row is drawn
    const AppEntry& entry = appList[index];
    ImGui::PushID(static_cast<int>(index));
    if (entry.texture != 0) {
        ImGui::Image(imguiTexture(entry.texture), ImVec2(ICON_SIZE, ICON_SIZE));
        ImGui::SameLine(0, -1);
    }
    // The name is drawn as plain text beside an unlabelled row: as a label,
    // "##" in a name would hide the rest of it.
    const ImVec2 namePosition = ImGui::GetCursorScreenPos();  // where a label would start
    const bool clicked = ImGui::Selectable("##row", false, ImGuiSelectableFlags_AllowDoubleClick, ImVec2(0, ICON_SIZE));
    ImGui::GetWindowDrawList()->AddText(namePosition, ImGui::GetColorU32(ImGuiCol_Text), entry.name.c_str(),
                                        entry.name.c_str() + entry.name.size());
    if (clicked && ImGui::IsMouseDoubleClicked(0)) openWithShell(L"open", entry.path);
    if (ImGui::BeginPopupContextItem("ItemContextMenu", ImGuiPopupFlags_MouseButtonRight)) {
        if (ImGui::MenuItem(tr("HIDE_APP"))) {
            hideEntry(index);
            ImGui::EndPopup();
            ImGui::PopID();
            return false;
        }
        ImGui::Separator();
        if (ImGui::MenuItem(tr("EDIT_PATH"))) editPath(index);
        ImGui::Separator();
        if (ImGui::MenuItem(tr("OPEN_FOLDER"))) openWithShell(L"explore", parentFolder(appList[index].path));
        ImGui::EndPopup();
    }
    ImGui::PopID();
    ImGui::Separator();
    return true;
}

// The height of every row: its 32 px line (the selectable, beside an image of
// the same height when there is one), the spacing under it, the separator
// (a 1 px separator takes no height of its own) and the spacing under that.
float rowHeight() { return ICON_SIZE + 2 * ImGui::GetStyle().ItemSpacing.y; }

// Only the rows in view are built: the clipper skips the others among the
// entries the filter keeps, and seeks past them with their known height.
void drawList() {
    ImGui::BeginChild("List", ImVec2(0, 0), false, 0);
    static std::vector<size_t> shown;  // indices in appList, kept to reuse its memory
    shown.clear();
    for (size_t i = 0; i < appList.size(); ++i)
        if (nameMatchesQuery(appList[i].name, searchText)) shown.push_back(i);
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(shown.size()), rowHeight());
    bool listed = true;
    while (listed && clipper.Step())
        for (int row = clipper.DisplayStart; listed && row < clipper.DisplayEnd; ++row)
            listed = drawRow(shown[static_cast<size_t>(row)]);
    clipper.End();
    ImGui::EndChild();
}

}  // namespace

void drawMainWindow(GLFWwindow* window) {
    if (langIndex < 0) langIndex = languageIndexOf(langFile);
    int width = 0, height = 0;
    glfwGetWindowSize(window, &width, &height);
    ImGui::SetNextWindowPos(ImVec2(0, 0), 0, ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(width), static_cast<float>(height)), 0);
    ImGui::Begin("Main", nullptr, PANEL_FLAGS);
    drawToolbar(window);
    drawFolderLine();
    drawHiddenFoldersButton();  // on the folder line, only while a folder is hidden
    drawSearchBox();
    ImGui::Separator();
    drawList();
    ImGui::End();
}
