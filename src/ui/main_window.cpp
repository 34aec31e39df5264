#include "ui/main_window.h"

#include <windows.h>
#include <shellapi.h>

#include <GLFW/glfw3.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/filter.h"
#include "catalog/language.h"
#include "catalog/settings.h"
#include "common/dialog_owner.h"
#include "common/fold.h"
#include "common/path.h"
#include "common/text.h"
#include "imgui.h"
#include "imgui_internal.h"  // ClosePopupsExceptModals, the search box's edit state
#include "scan/add_application.h"
#include "scan/app_name.h"
#include "scan/folder_scan.h"
#include "scan/icon_cache.h"
#include "shell/pickers.h"
#include "ui/hidden_folders_view.h"
#include "ui/imgui_texture.h"
#include "ui/list_highlight.h"
#include "ui/theme.h"
#include "ui/ui_scale.h"
#include "ui/tray.h"

namespace {

constexpr ImGuiWindowFlags PANEL_FLAGS = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                         ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus;
constexpr float ICON_SIZE = 32.0f;  // at 96 DPI, as every size here (ui_scale.h)
constexpr float LANGUAGE_WIDTH = 140.0f;

char searchText[128] = "";  // kept while the window is hidden, never saved
int langIndex = -1;         // the selector's item; taken from langFile on the first frame

// The keyboard's place in the list (see ui/list_highlight.h): a position
// among the shown rows, settled again whenever the query changes.
int highlightedRow = NO_HIGHLIGHT;
std::string highlightQuery;         // the query the highlight belongs to
bool scrollToHighlight = false;     // the highlight moved: bring it into view
bool searchFocusRequested = false;  // the window was shown: the caret goes into the search box

std::wstring wideText(const char* key) { return utf8ToWide(tr(key)); }

void warn(const std::wstring& message) {
    MessageBoxW(dialogOwner(), message.c_str(), wideText("WARNING").c_str(), MB_OK | MB_ICONWARNING);
}

// ShellExecuteW reports failure as a value of 32 or less; the reason is then
// in the thread's last error. The user sees what failed and why.
void openWithShell(const wchar_t* verb, const std::wstring& target) {
    SetLastError(0);
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, verb, target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32) return;
    DWORD code = GetLastError();
    if (code == ERROR_CANCELLED) return;  // the user said no to the elevation prompt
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
    ImGui::PushItemWidth(uiPixels(LANGUAGE_WIDTH));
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
    const Rgb dim = currentPalette().dimText;
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(dim.r, dim.g, dim.b, 1.0f));
    ImGui::TextUnformatted(line.c_str());
    ImGui::PopStyleColor();
}

bool popupOpen() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId); }

// A click or an open menu wins over a caret asked for by the program: moving
// the focus would close the menu.
bool caretMayMove() {
    return !popupOpen() && !ImGui::IsMouseClicked(ImGuiMouseButton_Left, false) &&
           !ImGui::IsMouseClicked(ImGuiMouseButton_Right, false);
}

// Typing while nothing has the focus types into the search box. The box takes
// the focus one frame later and ignores the characters of the frame in which
// it does, so the characters typed until then are kept and typed into it once
// it is active: typing "ab" searches for "ab", not "b". They go straight into
// the box's edit state, ahead of keys still queued for later frames (the UI
// library spreads a fast burst of keys over frames), so "gone" typed quickly
// stays "gone" and never becomes "nego". Taking the focus this
// way selects the old query, so typing starts a new one. A shown window puts
// the caret there the same way. (Enter keeps the caret in the box and selects
// the query: io.ConfigInputTextEnterKeepActive, set at start-up.)
void drawSearchBox() {
    static ImVector<ImWchar> typedBeforeFocus;
    static bool focusing = false;
    ImGuiIO& io = ImGui::GetIO();
    if (focusing)
        for (ImWchar c : io.InputQueueCharacters) typedBeforeFocus.push_back(c);
    ImGui::SetNextItemWidth(-1);
    // Esc in the box empties a query; on an empty one it leaves the box.
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_EscapeClearsAll;
    if (focusing) flags |= ImGuiInputTextFlags_AutoSelectAll;  // only a click places the caret
    ImGui::InputTextWithHint("##Search", tr("SEARCH_HINT"), searchText, sizeof searchText, flags);
    const bool typedWithoutFocus =
        !ImGui::IsAnyItemActive() && !ImGui::IsMouseClicked(0, false) && io.InputQueueCharacters.Size > 0;
    if (focusing) {
        if (ImGuiInputTextState* box = ImGui::IsItemActive() ? ImGui::GetInputTextState(ImGui::GetItemID()) : nullptr)
            for (ImWchar c : typedBeforeFocus) box->OnKeyPressed(c);  // shown in the query from the next frame
        typedBeforeFocus.clear();
        focusing = false;
    } else if (typedWithoutFocus || (searchFocusRequested && !ImGui::IsItemActive() && caretMayMove())) {
        typedBeforeFocus = io.InputQueueCharacters;
        ImGui::SetKeyboardFocusHere(-1);
        focusing = true;
    }
    searchFocusRequested = false;
}

// Esc closes an open menu or list; otherwise it empties a typed query, and
// on an empty one hides the window as its close button does.
void handleEscape(GLFWwindow* window, bool queryWasEmpty) {
    if (!ImGui::IsKeyPressed(ImGuiKey_Escape, false)) return;
    if (popupOpen())
        ImGui::ClosePopupsExceptModals();
    else if (!queryWasEmpty)
        searchText[0] = '\0';  // the box, when it has the caret, emptied itself
    else
        onWindowClose(window);
}

// An icon cached smaller than its row draws it (cached at a lower scaling) is
// taken again from the program, once per entry and scaling, at the row's
// size; the row shows it from the next frame. At 100 % nothing is looked at.
void sharpenEntryIcon(size_t index) {
    static std::set<std::string> looked;  // icon files looked at for this DPI
    static int lookedDpi = 0;
    const int size = static_cast<int>(uiPixels(ICON_SIZE));
    const AppEntry& entry = appList[index];
    if (size <= ICON_SIZE || entry.texture == 0) return;
    if (lookedDpi != uiDpi()) {
        looked.clear();
        lookedDpi = uiDpi();
    }
    if (!looked.insert(entry.iconPath).second) return;
    const int cached = cachedIconWidth(entry.iconPath);
    if (cached == 0 || cached >= size) return;
    if (extractIcon(entry.path, entry.iconPath, size)) markEntryIconStale(index);
}

// One row; false when the entry was hidden, which ends the list for this
// frame (the rows after it moved up).
bool drawRow(size_t index, bool highlighted) {
    ensureEntryIcon(index);  // decoded from the cache the first time the row is drawn
    sharpenEntryIcon(index);
    const AppEntry& entry = appList[index];
    ImGui::PushID(static_cast<int>(index));
    if (entry.texture != 0) {
        ImGui::Image(imguiTexture(entry.texture), ImVec2(uiPixels(ICON_SIZE), uiPixels(ICON_SIZE)));
        ImGui::SameLine(0, -1);
    }
    // The name is drawn as plain text beside an unlabelled row: as a label,
    // "##" in a name would hide the rest of it.
    const ImVec2 namePosition = ImGui::GetCursorScreenPos();  // where a label would start
    const bool clicked =
        ImGui::Selectable("##row", highlighted, ImGuiSelectableFlags_AllowDoubleClick, ImVec2(0, uiPixels(ICON_SIZE)));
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
        ImGui::Separator();
        if (ImGui::MenuItem(tr("RUN_AS_ADMIN"))) openWithShell(L"runas", appList[index].path);
        ImGui::EndPopup();
    }
    ImGui::PopID();
    ImGui::Separator();
    return true;
}

// The height of every row: its 32 px line (at 96 DPI) (the selectable, beside an image of
// the same height when there is one), the spacing under it, the separator
// (a 1 px separator takes no height of its own) and the spacing under that.
float rowHeight() { return uiPixels(ICON_SIZE) + 2 * ImGui::GetStyle().ItemSpacing.y; }

// The list key pressed in this frame (held keys repeat), if any.
bool listKeyPressed(ListKey& key) {
    static const struct {
        ImGuiKey pressed;
        ListKey key;
    } LIST_KEYS[] = {
        {ImGuiKey_UpArrow, ListKey::Up},        {ImGuiKey_DownArrow, ListKey::Down}, {ImGuiKey_PageUp, ListKey::PageUp},
        {ImGuiKey_PageDown, ListKey::PageDown}, {ImGuiKey_Home, ListKey::Home},      {ImGuiKey_End, ListKey::End},
    };
    for (const auto& entry : LIST_KEYS)
        if (ImGui::IsKeyPressed(entry.pressed)) {
            key = entry.key;
            return true;
        }
    return false;
}

// Settles the highlight for this frame's rows, moves it with the keys and
// starts its program on Enter, exactly as a double-click on its row does.
// Called inside the list, whose height makes a page. Open menus keep the keys.
void handleListKeys(const std::vector<size_t>& shown) {
    const int rowCount = static_cast<int>(shown.size());
    if (highlightQuery != searchText) {
        highlightQuery = searchText;
        highlightedRow = NO_HIGHLIGHT;
        scrollToHighlight = true;
    }
    highlightedRow = settledHighlight(highlightedRow, rowCount, searchText[0] != '\0');
    ListKey key;
    if (!popupOpen() && listKeyPressed(key)) {
        highlightedRow =
            movedHighlight(highlightedRow, key, rowCount, rowsPerPage(ImGui::GetWindowHeight(), rowHeight()));
        scrollToHighlight = true;
    }
    if (scrollToHighlight && highlightedRow != NO_HIGHLIGHT)
        ImGui::SetScrollY(scrollToShow(highlightedRow, rowHeight(), ImGui::GetScrollY(), ImGui::GetWindowHeight()));
    scrollToHighlight = false;
    const bool enter = ImGui::IsKeyPressed(ImGuiKey_Enter, false) || ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, false);
    if (enter && highlightedRow != NO_HIGHLIGHT && !popupOpen())
        openWithShell(L"open", appList[shown[static_cast<size_t>(highlightedRow)]].path);
}

// Only the rows in view are built: the clipper skips the others among the
// entries the filter keeps, and seeks past them with their known height.
void drawList() {
    ImGui::BeginChild("List", ImVec2(0, 0), false, 0);
    static std::vector<size_t> shown;  // indices in appList, kept to reuse its memory
    shown.clear();
    for (size_t i = 0; i < appList.size(); ++i)
        if (nameMatchesQuery(appList[i].name, searchText)) shown.push_back(i);
    handleListKeys(shown);
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(shown.size()), rowHeight());
    bool listed = true;
    while (listed && clipper.Step())
        for (int row = clipper.DisplayStart; listed && row < clipper.DisplayEnd; ++row)
            listed = drawRow(shown[static_cast<size_t>(row)], row == highlightedRow);
    clipper.End();
    ImGui::EndChild();
}

}  // namespace

void onMainWindowShown() { searchFocusRequested = true; }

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
    const bool queryWasEmpty = searchText[0] == '\0';
    drawSearchBox();
    handleEscape(window, queryWasEmpty);
    ImGui::Separator();
    drawList();
    ImGui::End();
}
