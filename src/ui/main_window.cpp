#include "ui/main_window.h"

#include <windows.h>
#include <shellapi.h>

#include <GLFW/glfw3.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/filter.h"
#include "catalog/hidden_folders.h"
#include "catalog/language.h"
#include "catalog/list_changes.h"
#include "catalog/pins.h"
#include "catalog/program_extras.h"
#include "catalog/recent_starts.h"
#include "catalog/saves.h"
#include "catalog/scan_folders.h"
#include "catalog/search_memory.h"
#include "catalog/search_setting.h"
#include "catalog/settings.h"
#include "catalog/typed_arguments.h"
#include "common/dialog_owner.h"
#include "common/fold.h"
#include "common/path.h"
#include "common/system_error.h"
#include "common/text.h"
#include "imgui.h"
#include "imgui_internal.h"  // ClosePopupsExceptModals, the search box's edit state
#include "scan/add_application.h"
#include "scan/app_name.h"
#include "scan/folder_scan.h"
#include "scan/icon_cache.h"
#include "scan/version_names.h"
#include "shell/pickers.h"
#include "access/accessible_model.h"
#include "access/accessible_win32.h"
#include "ui/arguments_box.h"
#include "desktop/early_keys.h"
#include "desktop/open_folder.h"
#include "ui/early_key_handover.h"
#include "ui/focus_order.h"
#include "ui/folders_view.h"
#include "ui/hidden_folders_view.h"
#include "ui/icon_textures.h"
#include "ui/imgui_texture.h"
#include "ui/keyboard_focus.h"
#include "ui/keywords_box.h"
#include "ui/list_anchor.h"
#include "ui/list_highlight.h"
#include "ui/marked_name.h"
#include "desktop/program_start.h"
#include "desktop/program_start_drive.h"
#include "ui/rename_box.h"
#include "ui/settings_page.h"
#include "ui/theme.h"
#include "ui/ui_scale.h"
#include "desktop/tray.h"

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
bool highlightFromKeys = false;     // a list key moved the highlight since the query changed
int menuRequestRow = NO_HIGHLIGHT;  // the Menu key asked for this row's menu
int menuItem = -1;                  // the keyboard's item in the open row menu
bool restoreListScroll = false;     // a new UI context: the list scrolls back to where it was
int pointerRow = NO_HIGHLIGHT;      // the shown row under the mouse pointer in the last frame

// Where the user was in the list before the catalogue changed under it,
// by program path (see holdListPlace).
struct HeldPlace {
    bool held = false;
    std::wstring highlighted;  // the highlighted program
    std::wstring anchor;       // the program whose row stays at its height
    int anchorRow = NO_HIGHLIGHT;
    float scrollY = 0;
    std::wstring menu;  // the program whose row menu is open
} heldPlace;

WindowView view;  // what a screen reader reads of this frame, filled while it is built

// Where the last item was drawn, in client-area pixels.
ViewBox itemBox() {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

std::wstring wideText(const char* key) { return utf8ToWide(tr(key)); }

// What the list searches for: the query up to a " -- ", after which come the
// arguments for the program started (catalog/typed_arguments.h).
std::string_view searchPart() { return splitTypedQuery(searchText).search; }
std::string_view typedArguments() { return splitTypedQuery(searchText).arguments; }

// A drop onto the window, taken from the drop callback and carried out in
// the next frame, against the rows the last frame drew: what the user saw.
struct PendingDrop {
    bool pending = false;
    float x = 0, y = 0;
    std::vector<std::wstring> files;
} pendingDrop;

// What the last frame's list showed: how many rows, and the programs of the
// rows it drew (those in view), from firstDrawnRow on.
int drawnRowCount = 0;
int firstDrawnRow = 0;
std::vector<std::wstring> drawnRows;

void warn(const std::wstring& message) {
    MessageBoxW(dialogOwner(), message.c_str(), wideText("WARNING").c_str(), MB_OK | MB_ICONWARNING);
}

// ShellExecuteW reports failure as a value of 32 or less; the reason is then
// in the thread's last error. The user sees what failed and why. Keys typed
// from now on belong to what is started, not to the search box; a dialog the
// shell shows for it (a missing program, an elevation prompt) is owned by the
// window, so it opens above it. True when the shell opened it.
bool openWithShell(const wchar_t* verb, const std::wstring& target, const std::wstring& parameters = L"",
                   const std::wstring& directory = L"") {
    stopEarlyKeys();
    SetLastError(0);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(dialogOwner(), verb, target.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                      directory.empty() ? nullptr : directory.c_str(), SW_SHOWNORMAL));
    if (result > 32) return true;
    DWORD code = GetLastError();
    if (code == ERROR_CANCELLED) return false;  // the user said no to the elevation prompt
    if (code == 0) code = result == SE_ERR_NOASSOC ? ERROR_NO_ASSOCIATION : ERROR_FILE_NOT_FOUND;
    warn(target + L"\n\n" + systemErrorText(code));
    return false;
}

// Starts entry index's program (Enter, a double-click, the row menu, a drop)
// in its own folder, with its kept arguments and then the given ones
// (desktop/program_start.h); one started from a typed query becomes that query's
// remembered pick (catalog/search_memory.h), except with prefix-only search.
// The window leaves the topmost band before the shell has the program, and
// goes below the other windows once it is started, so that neither the
// program's window nor a prompt of another process opens under it; a start
// that failed puts it back on top (desktop/program_start.h, startLayer). A
// start by another account gets a program on a mapped drive by its UNC
// path; one it cannot reach is told instead of started.
// Every start makes it the most recent one (catalog/recent_starts.h).
void startProgram(StartWay way, size_t index, std::string_view arguments) {
    const std::wstring path = appList[index].path;  // the shell may run a modal loop
    std::wstring universal;
    const DriveKind drive = way == StartWay::Open ? DriveKind::Other : driveOfProgram(path, universal);
    const AccountHandOver over =
        accountHandOver(way, programStart(way, path, keptArguments(path), arguments), drive, universal);
    if (over.reach == StartReach::Unreachable) {
        warn(path + L"\n\n" + wideText("START_ACCOUNT_UNREACHABLE"));
        return;
    }
    const ProgramStart& start = over.start;
    placeMainWindowForStart(startLayer(StartMoment::BeforeShell));
    const bool started = openWithShell(start.verb, start.file, start.parameters, start.directory);
    placeMainWindowForStart(startLayer(started ? StartMoment::Started : StartMoment::Failed));
    if (!started) return;
    if (rememberPick(searchPart(), path, prefixSearchOnly())) saveChanges();
    if (noteProgramStarted(path)) saveChanges();
}

void changeLanguage(GLFWwindow* window) {
    loadLanguage(languageFiles[langIndex]);
    glfwSetWindowTitle(window, tr("TITLE"));
    updateTrayTip();
    saveChanges();
}

// Folders… on the Settings page: the page gives way to the Folders list,
// as the toolbar's Folders button opens it.
void openFoldersList() {
    closeSettingsPage();
    openFoldersView();
}

void hideEntry(size_t index) {
    const std::wstring path = appList[index].path;
    // The subfolder of the chosen folder that holds the program, however
    // deep Edit path pointed it: that is what the scan meets again.
    hiddenPaths.insert(hiddenFolderFor(path, scanFolderHolding(path)));
    removeEntry(index);
    noteEntriesRemovedByUser();
    forgetProgram(path);
    saveChanges();
}

void editPath(size_t index) {
    const std::wstring picked = pickExecutable(parentFolder(appList[index].path));
    if (picked.empty()) return;
    // Two entries for one program would silently become one at the next start.
    if (containsPath(picked) && foldPath(picked) != foldPath(appList[index].path)) {
        warn(wideText("ALREADY_EXISTS_MSG"));
        return;
    }
    std::string name = appNameFromPath(picked);  // a name the user gave is replaced too
    std::string iconPath = iconPathFor(name);
    const std::wstring before = appList[index].path;
    repointEntry(index, picked, std::move(name), std::move(iconPath));
    const AppEntry& entry = appList[index];
    // The fresh PNG replaces a texture made of an older one when the row is drawn next.
    if (extractIcon(entry.path, entry.iconPath)) forgetIconTexture(entry.iconPath);
    sortCatalogue();
    // The picks, the keywords and the pin follow; the names are the new program's.
    moveProgram(before, picked);
    takeVersionNames(picked);
    saveChanges();
}

bool popupOpen() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId); }

// With the keyboard on the language selector, the arrows (and Home, End)
// choose the other language, as they do in a closed drop-down list.
void stepLanguageWithKeys(GLFWwindow* window) {
    if (focusStop != FocusStop::Language || popupOpen()) return;
    drawFocusRing();
    ListKey key;
    if (!navigationKeyPressed(key)) return;
    const int chosen = movedHighlight(langIndex, key, 2, 1);
    if (chosen == langIndex) return;
    langIndex = chosen;
    changeLanguage(window);
}

// Settings: a square button at the search box's right end, drawn as three
// sliders (the toolbar has no room left for a word in every language); its
// name is a tooltip, and what a screen reader reads (view.settings). In the
// Tab order it follows the toolbar's buttons.
bool drawSettingsButton() {
    const float side = ImGui::GetFrameHeight();
    const bool pressed = ImGui::Button("##settings", ImVec2(side, side));
    ImGui::SetItemTooltip("%s", tr("SETTINGS"));
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float inset = side * 0.25f, thickness = uiPixels(1.5f);
    for (int k = 0; k < 3; ++k) {
        const float y = min.y + side * (0.3f + 0.2f * static_cast<float>(k));
        draw->AddLine(ImVec2(min.x + inset, y), ImVec2(min.x + side - inset, y), colour, thickness);
        const float knob = min.x + inset + (side - 2 * inset) * (k == 1 ? 0.7f : 0.3f);
        draw->AddCircleFilled(ImVec2(knob, y), side * 0.07f, colour);
    }
    return pressed;
}

void drawToolbar(GLFWwindow* window) {
    ImGui::PushItemWidth(uiPixels(LANGUAGE_WIDTH));
    if (ImGui::Combo("##Lang", &langIndex, languageFiles, 2, -1)) changeLanguage(window);
    view.languageBox = itemBox();
    stepLanguageWithKeys(window);
    ImGui::PopItemWidth();
    ImGui::SameLine(0, -1);
    if (ImGui::Button(tr("CHANGE_DIR")) || keyboardPressed(FocusStop::ChangeFolder)) openFoldersView();
    view.changeFolderBox = itemBox();
    ImGui::SameLine(0, -1);
    // Refresh only adds: entries of gone programs stay. Every folder is scanned.
    if (ImGui::Button(tr("REFRESH")) || keyboardPressed(FocusStop::Refresh)) rescanFolder();
    view.refreshBox = itemBox();
    ImGui::SameLine(0, -1);
    if (ImGui::Button(tr("ADD_APP")) || keyboardPressed(FocusStop::AddApp)) addApplication();
    view.addAppBox = itemBox();
}

void drawFolderLine() {
    // Drawn as text, never as a format: both parts may hold a '%'.
    std::string folders;
    for (const std::wstring& folder : scanFolders()) folders += (folders.empty() ? "" : "; ") + wideToUtf8(folder);
    const std::string line = std::string(tr("DIR_LABEL")) + ": " + folders;
    const Rgb dim = currentPalette().dimText;
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(dim.r, dim.g, dim.b, 1.0f));
    ImGui::TextUnformatted(line.c_str());
    ImGui::PopStyleColor();
    view.folderLine = line;
    view.folderLineBox = itemBox();
}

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
    ImGui::SetNextItemWidth(
        -(ImGui::GetFrameHeight() + ImGui::GetStyle().ItemSpacing.x));  // the Settings button beside it
    // Esc in the box empties a query; on an empty one it leaves the box.
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_EscapeClearsAll;
    if (focusing) flags |= ImGuiInputTextFlags_AutoSelectAll;  // only a click places the caret
    ImGui::PushItemFlag(ImGuiItemFlags_NoTabStop, true);       // Tab is the program's own (ui/keyboard_focus.h)
    ImGui::InputTextWithHint("##Search", tr("SEARCH_HINT"), searchText, sizeof searchText, flags);
    ImGui::PopItemFlag();
    view.searchBox = itemBox();
    if (ImGui::IsItemActive()) focusStop = FocusStop::Search;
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
        focusStop = FocusStop::Search;
    }
    searchFocusRequested = false;
    settleEarlyKeys(ImGui::IsItemActive());  // keys typed while the window came up, once the box has the caret
}

// Esc closes an open menu or list; otherwise it empties a typed query, and
// on an empty one hides the window as its close button does.
void handleEscape(bool queryWasEmpty) {
    if (!ImGui::IsKeyPressed(ImGuiKey_Escape, false)) return;
    if (popupOpen())
        ImGui::ClosePopupsExceptModals();
    else if (!queryWasEmpty)
        searchText[0] = '\0';  // the box, when it has the caret, emptied itself
    else
        hideMainWindow();
}

// An icon cached smaller than its row draws it (cached at a lower scaling) is
// taken again from the program, once per entry and scaling, at the row's
// size; the row shows it from the next frame. At 100 % nothing is looked at.
void sharpenEntryIcon(size_t index, bool hasIcon) {
    static std::set<std::string> looked;  // icon files looked at for this DPI
    static int lookedDpi = 0;
    const int size = static_cast<int>(uiPixels(ICON_SIZE));
    const AppEntry& entry = appList[index];
    if (size <= ICON_SIZE || !hasIcon) return;
    if (lookedDpi != uiDpi()) {
        looked.clear();
        lookedDpi = uiDpi();
    }
    if (!looked.insert(entry.iconPath).second) return;
    const int cached = cachedIconWidth(entry.iconPath);
    if (cached == 0 || cached >= size) return;
    if (extractIcon(entry.path, entry.iconPath, size)) forgetIconTexture(entry.iconPath);
}

// An icon cached with not one pixel showing (a program whose icon has no
// alpha, cached by an older version without its mask) is taken again from the
// program the first time its row is drawn in a run; the scan keeps every file
// it finds, so nothing else would mend it. The row shows it from the next
// frame.
void mendBlankIcon(size_t index, bool hasIcon) {
    static std::set<std::string> looked;  // icon files looked at in this run
    const AppEntry& entry = appList[index];
    if (!hasIcon || !looked.insert(entry.iconPath).second || !cachedIconBlank(entry.iconPath)) return;
    const int size = static_cast<int>(uiPixels(ICON_SIZE));
    if (extractIcon(entry.path, entry.iconPath, size > ICON_SIZE ? size : 0)) forgetIconTexture(entry.iconPath);
}

// Hide, Edit path, Open folder, Run as administrator, Run as another user,
// Arguments…, Rename, Pin (or Unpin), Keywords…, and on a row that is there
// by memory Forget this search, on one of the recent starts Forget (never
// both: the recent ones are grouped only under the empty query, memory
// only answers a typed one).
enum class RowKind { Plain, Remembered, Recent };
int rowMenuItems(RowKind kind) { return kind == RowKind::Plain ? 9 : 10; }

void togglePin(size_t index) {
    const std::wstring path = appList[index].path;
    if (appList[index].pin != 0 ? unpinProgram(path) : pinProgram(path)) saveChanges();
}

// A pinned row says so at its right end, left of a remembered pick's mark:
// a small pin (a round head on a short needle) in the dimmed text colour.
void drawPinMark(const ImVec2& namePosition, bool remembered) {
    float right = ImGui::GetItemRectMax().x - ImGui::GetStyle().ItemSpacing.x;
    if (remembered) right -= ImGui::CalcTextSize(tr("REMEMBERED_PICK")).x + ImGui::GetStyle().ItemSpacing.x;
    const float line = ImGui::GetTextLineHeight(), radius = line * 0.22f;
    const ImVec2 head(right - radius, namePosition.y + radius + line * 0.05f);
    const Rgb dim = currentPalette().dimText;
    const ImU32 colour = ImGui::GetColorU32(ImVec4(dim.r, dim.g, dim.b, 1.0f));
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddLine(head, ImVec2(head.x - radius * 1.4f, head.y + line * 0.7f), colour, uiPixels(1.5f));
    draw->AddCircleFilled(head, radius, colour);
}

// The row of the program last started from this query says so at its right
// end, in the dimmed text colour, so the mark does not rest on colour alone;
// the first of the recent starts carries its group's name the same way.
void drawRememberedMark(const ImVec2& namePosition, const char* mark = tr("REMEMBERED_PICK")) {
    const float width = ImGui::CalcTextSize(mark).x;
    const float right = ImGui::GetItemRectMax().x - ImGui::GetStyle().ItemSpacing.x;
    const Rgb dim = currentPalette().dimText;
    ImGui::GetWindowDrawList()->AddText(ImVec2(right - width, namePosition.y),
                                        ImGui::GetColorU32(ImVec4(dim.r, dim.g, dim.b, 1.0f)), mark);
}

// Item k of the open row menu: chosen with the mouse, or with Enter or Space
// while it is the keyboard's item (which wears the focus ring). A chosen item
// closes the menu, and a reader hears it close before what the command does.
bool menuItemChosen(int k, const char* label, bool keyChose) {
    bool chosen = ImGui::MenuItem(label);
    if (k == menuItem) {
        drawFocusRing();
        if (keyChose) {
            ImGui::CloseCurrentPopup();
            chosen = true;
        }
    }
    if (chosen) view.menuRow = -1;
    return chosen;
}

// One row, the row-th shown (remembered: there as the query's remembered
// pick; recent: one of the programs started last, firstRecent: the first of
// them, which names the group); false when the entry was hidden, which ends
// the list for this frame (the rows after it moved up).
bool drawRow(size_t index, int row, RowKind kind, bool firstRecent) {
    const bool remembered = kind == RowKind::Remembered;
    const bool highlighted = row == highlightedRow;
    const AppEntry& entry = appList[index];
    // Decoded from the cache when the row comes into view, kept while it is
    // among the rows drawn most recently (ui/icon_textures.h). A sharper
    // icon taken now replaces it from the next frame.
    const uint32_t icon = entryIcon(entry);
    mendBlankIcon(index, icon != 0);
    sharpenEntryIcon(index, icon != 0);
    // Known by its program, not its index: a menu open on a row stays with
    // that program when entries come or go before it.
    ImGui::PushID(reinterpret_cast<const char*>(entry.path.data()),
                  reinterpret_cast<const char*>(entry.path.data() + entry.path.size()));
    if (icon != 0) {
        ImGui::Image(imguiTexture(icon), ImVec2(uiPixels(ICON_SIZE), uiPixels(ICON_SIZE)));
        ImGui::SameLine(0, -1);
    }
    // The name is drawn as plain text beside an unlabelled row: as a label,
    // "##" in a name would hide the rest of it.
    const ImVec2 namePosition = ImGui::GetCursorScreenPos();  // where a label would start
    const bool clicked =
        ImGui::Selectable("##row", highlighted, ImGuiSelectableFlags_AllowDoubleClick, ImVec2(0, uiPixels(ICON_SIZE)));
    // The characters that matched the query are marked (ui/marked_name.h).
    drawMarkedName(ImGui::GetWindowDrawList(), namePosition, entry.name, std::string(searchPart()).c_str(),
                   prefixSearchOnly(), highlighted || ImGui::IsItemHovered());
    if (remembered) drawRememberedMark(namePosition);
    if (firstRecent) drawRememberedMark(namePosition, tr("RECENT_GROUP"));
    if (entry.pin != 0) drawPinMark(namePosition, remembered);
    if (clicked && ImGui::IsMouseDoubleClicked(0)) startProgram(StartWay::Open, index, typedArguments());
    if (row == menuRequestRow) {  // the Menu key: the menu opens under the row's name, its first item chosen
        ImGui::OpenPopup("ItemContextMenu");
        ImGui::SetNextWindowPos(ImVec2(namePosition.x, ImGui::GetItemRectMax().y));
        menuRequestRow = NO_HIGHLIGHT;
        menuItem = 0;
    }
    if (ImGui::BeginPopupContextItem("ItemContextMenu", ImGuiPopupFlags_MouseButtonRight)) {
        view.menuRow = row;
        ListKey key;
        if (navigationKeyPressed(key)) menuItem = movedMenuItem(menuItem, key, rowMenuItems(kind));
        const bool keyChose = activateKeyPressed() && menuItem >= 0;
        if (menuItemChosen(0, tr("HIDE_APP"), keyChose)) {
            hideEntry(index);
            ImGui::EndPopup();
            ImGui::PopID();
            return false;
        }
        ImGui::Separator();
        if (menuItemChosen(1, tr("EDIT_PATH"), keyChose)) editPath(index);
        ImGui::Separator();
        if (menuItemChosen(2, tr("OPEN_FOLDER"), keyChose)) {
            stopEarlyKeys();  // the explorer's window takes the keys from here on
            if (!openFolderSelecting(appList[index].path)) openWithShell(L"explore", parentFolder(appList[index].path));
        }
        ImGui::Separator();
        if (menuItemChosen(3, tr("RUN_AS_ADMIN"), keyChose))
            startProgram(StartWay::RunAsAdministrator, index, typedArguments());
        ImGui::Separator();
        if (menuItemChosen(4, tr("RUN_AS_OTHER_USER"), keyChose))
            startProgram(StartWay::RunAsOtherUser, index, typedArguments());
        ImGui::Separator();
        if (menuItemChosen(5, tr("ARGUMENTS"), keyChose)) startArgumentsEdit(index, namePosition);
        ImGui::Separator();
        if (menuItemChosen(6, tr("RENAME"), keyChose)) startRename(index, namePosition);
        ImGui::Separator();
        if (menuItemChosen(7, tr(appList[index].pin != 0 ? "UNPIN_APP" : "PIN_APP"), keyChose)) togglePin(index);
        ImGui::Separator();
        if (menuItemChosen(8, tr("KEYWORDS"), keyChose)) startKeywords(index, namePosition);
        if (remembered) {
            ImGui::Separator();
            if (menuItemChosen(9, tr("FORGET_SEARCH"), keyChose) && forgetSearch(searchPart())) saveChanges();
        }
        if (kind == RowKind::Recent) {
            ImGui::Separator();
            if (menuItemChosen(9, tr("FORGET_RECENT"), keyChose) && forgetRecentStart(appList[index].path))
                saveChanges();
        }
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

// Settles the highlight for this frame's rows, moves it with the keys and
// starts its program on Enter, exactly as a double-click on its row does;
// the Menu key (or Shift+F10) opens its row's menu, on the first row when
// none is highlighted. The keys work while the keyboard is in the search box
// or the list. Called inside the list, whose height makes a page. Open menus
// keep the keys.
// Ctrl+Up and Ctrl+Down move the highlighted pinned row among the pinned
// rows (they lead only under the empty query); the highlight goes with it.
// True when the keys were taken.
bool movePinnedWithKeys(const SearchRows& rows) {
    if (!ImGui::GetIO().KeyCtrl || !searchPart().empty() || highlightedRow == NO_HIGHLIGHT ||
        static_cast<size_t>(highlightedRow) >= rows.pinnedRows)
        return false;
    const int step = ImGui::IsKeyPressed(ImGuiKey_UpArrow) ? -1 : ImGui::IsKeyPressed(ImGuiKey_DownArrow) ? 1 : 0;
    if (step == 0) return false;
    if (movePinnedProgram(appList[rows.shown[static_cast<size_t>(highlightedRow)]].path, step)) {
        saveChanges();
        highlightedRow += step;
    }
    scrollToHighlight = true;
    highlightFromKeys = true;
    return true;
}

void handleListKeys(const SearchRows& rows) {
    const std::vector<size_t>& shown = rows.shown;
    const int rowCount = static_cast<int>(shown.size());
    if (highlightQuery != searchPart()) {  // arguments typed after it keep the highlight
        highlightQuery = searchPart();
        highlightedRow = NO_HIGHLIGHT;
        highlightFromKeys = false;
        scrollToHighlight = true;
    }
    highlightedRow = settledHighlight(highlightedRow, rowCount, !searchPart().empty());
    const bool keysForList = (focusStop == FocusStop::Search || focusStop == FocusStop::List) && !popupOpen();
    ListKey key;
    if (keysForList && movePinnedWithKeys(rows)) {
    } else if (keysForList && navigationKeyPressed(key)) {
        highlightedRow =
            movedHighlight(highlightedRow, key, rowCount, rowsPerPage(ImGui::GetWindowHeight(), rowHeight()));
        scrollToHighlight = true;
        highlightFromKeys = true;
    }
    if (scrollToHighlight && highlightedRow != NO_HIGHLIGHT)
        ImGui::SetScrollY(scrollToShow(highlightedRow, rowHeight(), ImGui::GetScrollY(), ImGui::GetWindowHeight()));
    scrollToHighlight = false;
    if (keysForList && rowCount > 0 && menuKeyPressed()) {
        if (highlightedRow == NO_HIGHLIGHT) highlightedRow = 0;
        highlightFromKeys = true;
        menuRequestRow = highlightedRow;  // opened when the row is drawn, in view
        ImGui::SetScrollY(scrollToShow(highlightedRow, rowHeight(), ImGui::GetScrollY(), ImGui::GetWindowHeight()));
    }
    const bool enter = ImGui::IsKeyPressed(ImGuiKey_Enter, false) || ImGui::IsKeyPressed(ImGuiKey_KeypadEnter, false);
    if (enter && highlightedRow != NO_HIGHLIGHT && keysForList)
        startProgram(StartWay::Open, shown[static_cast<size_t>(highlightedRow)], typedArguments());
}

// A thin line in the accent colour above the first row that is no prefix
// match, over the row separator (it takes no height: rows keep theirs).
void drawGroupLine() {
    const float y = ImGui::GetCursorScreenPos().y - ImGui::GetStyle().ItemSpacing.y * 0.5f;
    const float left = ImGui::GetWindowPos().x, right = left + ImGui::GetWindowWidth();
    ImGui::GetWindowDrawList()->AddLine(ImVec2(left, y), ImVec2(right, y), ImGui::GetColorU32(ImGuiCol_CheckMark),
                                        2.0f);
}

// The list's place and scroll, and which rows are in view.
void noteListPlace() {
    const ImVec2 position = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    view.listBox = {position.x, position.y, size.x, size.y};
    view.rowHeight = rowHeight();
    view.listScroll = ImGui::GetScrollY();
    view.firstRowInView = static_cast<int>(view.listScroll / view.rowHeight);
    view.rowsInView = static_cast<int>(std::ceil((view.listScroll + size.y) / view.rowHeight)) - view.firstRowInView;
}

// The rest of the view, once the frame's commands have run: the names of
// the shown rows are copied again only when the entries or the query changed.
void publishView(GLFWwindow* window) {
    static uint64_t rowsVersion = 0;
    static uint64_t rowsMemoryVersion = 0;  // a remembered pick moves a row too
    static uint64_t rowsExtrasVersion = 0;  // and so does a pin
    static std::string rowsQuery;
    static bool rowsKnown = false;
    const SearchRows& rows = searchCatalogue(searchPart(), prefixSearchOnly());
    if (!rowsKnown || rowsVersion != catalogueVersion() || rowsMemoryVersion != searchMemoryVersion() ||
        rowsExtrasVersion != programExtrasVersion() || rowsQuery != searchPart()) {
        view.rows.clear();
        view.rowsPinned.clear();
        view.recentFrom = rows.pinnedRows;
        view.recentCount = rows.recentRows;
        for (size_t index : rows.shown) {
            view.rows.push_back(appList[index].name);
            view.rowsPinned.push_back(appList[index].pin != 0);
        }
        rowsVersion = catalogueVersion();
        rowsMemoryVersion = searchMemoryVersion();
        rowsExtrasVersion = programExtrasVersion();
        rowsQuery = searchPart();
        rowsKnown = true;
        ++view.rowsVersion;
    }
    view.title = tr("TITLE");
    view.languageName = tr("LANGUAGE");
    view.language = languageFiles[langIndex];
    view.changeFolder = tr("CHANGE_DIR");
    view.refresh = tr("REFRESH");
    view.addApp = tr("ADD_APP");
    view.settings = tr("SETTINGS");
    view.hiddenName = tr("HIDDEN_LIST");
    view.hiddenFolders.clear();
    const std::vector<std::wstring> folders = scanFolders();
    for (const std::wstring& folder : hiddenPaths) view.hiddenFolders.push_back(hiddenFolderLabel(folder, folders));
    view.searchHint = tr("SEARCH_HINT");
    view.query = searchText;
    view.listName = tr("PROGRAM_LIST");
    view.positionWord = tr("POSITION_OF");
    view.pinnedWord = tr("PINNED");
    view.recentWord = tr("RECENT_GROUP");
    view.highlightedRow = highlightedRow;
    view.highlightFromKeys = highlightFromKeys;
    view.menuHighlight = menuItem;
    view.focus = focusStop;
    const bool menuRowPinned = view.menuRow >= 0 && static_cast<size_t>(view.menuRow) < view.rowsPinned.size() &&
                               view.rowsPinned[static_cast<size_t>(view.menuRow)];
    view.menuItems = {
        tr("HIDE_APP"),          tr("EDIT_PATH"), tr("OPEN_FOLDER"), tr("RUN_AS_ADMIN"),
        tr("RUN_AS_OTHER_USER"), tr("ARGUMENTS"), tr("RENAME"),      tr(menuRowPinned ? "UNPIN_APP" : "PIN_APP"),
        tr("KEYWORDS")};
    if (view.menuRow == 0 && rows.rememberedRows == 1) view.menuItems.push_back(tr("FORGET_SEARCH"));
    if (view.menuRow >= 0 && static_cast<size_t>(view.menuRow) >= view.recentFrom &&
        static_cast<size_t>(view.menuRow) - view.recentFrom < view.recentCount)
        view.menuItems.push_back(tr("FORGET_RECENT"));
    publishWindowView(window, view);
}

int rowOfProgram(const std::vector<size_t>& shown, const std::wstring& path) {
    if (path.empty()) return NO_HIGHLIGHT;
    for (size_t row = 0; row < shown.size(); ++row)
        if (appList[shown[row]].path == path) return static_cast<int>(row);
    return NO_HIGHLIGHT;
}

// The first frame after a change held by holdListPlace: the highlight and
// the anchor's row are found again by their programs.
void restoreHeldPlace(const std::vector<size_t>& shown) {
    heldPlace.held = false;
    const int highlight = rowOfProgram(shown, heldPlace.highlighted);
    if (highlight != NO_HIGHLIGHT) highlightedRow = highlight;
    const int anchor = rowOfProgram(shown, heldPlace.anchor);
    if (anchor != NO_HIGHLIGHT) {
        // Told the new height now, or the scroll would be cut to the old one.
        ImGui::SetNextWindowContentSize(ImVec2(0, static_cast<float>(shown.size()) * rowHeight()));
        ImGui::SetNextWindowScroll(
            ImVec2(-1.0f, scrollKeepingRow(heldPlace.anchorRow, anchor, rowHeight(), heldPlace.scrollY)));
    }
    if (!heldPlace.menu.empty() && !containsPath(heldPlace.menu)) ImGui::ClosePopupsExceptModals();
}

// Only the rows in view are built: the clipper skips the others among the
// entries the filter keeps, and seeks past them with their known height.
void drawList() {
    const SearchRows& rows = searchCatalogue(searchPart(), prefixSearchOnly());  // indices in appList
    const std::vector<size_t>& shown = rows.shown;
    if (restoreListScroll) {
        // A new list knows its height only after a frame; told now, the
        // first frame is already drawn at the old place.
        ImGui::SetNextWindowContentSize(ImVec2(0, static_cast<float>(shown.size()) * rowHeight()));
        ImGui::SetNextWindowScroll(ImVec2(-1.0f, view.listScroll));
        restoreListScroll = false;
    }
    if (heldPlace.held) restoreHeldPlace(shown);
    ImGui::BeginChild("List", ImVec2(0, 0), false, 0);
    handleListKeys(rows);
    noteListPlace();
    pointerRow = ImGui::IsWindowHovered()
                     ? static_cast<int>((ImGui::GetIO().MousePos.y - ImGui::GetWindowPos().y + ImGui::GetScrollY()) /
                                        rowHeight())
                     : NO_HIGHLIGHT;
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(shown.size()), rowHeight());
    bool listed = true;
    drawnRowCount = static_cast<int>(shown.size());
    drawnRows.clear();
    firstDrawnRow = -1;
    while (listed && clipper.Step())
        for (int row = clipper.DisplayStart; listed && row < clipper.DisplayEnd; ++row) {
            const size_t at = static_cast<size_t>(row), recentEnd = rows.pinnedRows + rows.recentRows;
            if (row > 0 && (at == rows.prefixRows || at == rows.pinnedRows || at == recentEnd)) drawGroupLine();
            const bool recent = at >= rows.pinnedRows && at < recentEnd;
            const RowKind kind = row == 0 && rows.rememberedRows == 1 ? RowKind::Remembered
                                 : recent                             ? RowKind::Recent
                                                                      : RowKind::Plain;
            // The programs of the rows in view, in one run (the clipper may
            // draw the first row alone to measure it first).
            if (firstDrawnRow < 0 || row != firstDrawnRow + static_cast<int>(drawnRows.size())) {
                firstDrawnRow = row;
                drawnRows.clear();
            }
            drawnRows.push_back(appList[shown[at]].path);
            listed = drawRow(shown[at], row, kind, recent && at == rows.pinnedRows);
        }
    clipper.End();
    ImGui::EndChild();
    if (focusStop == FocusStop::List && !popupOpen()) drawFocusRing();
    if (view.menuRow < 0) menuItem = -1;  // no menu open: the next one opened with the mouse has no item chosen
}

// GLFW reports a drop without a point, and on Windows glfwGetCursorPos asks
// where the pointer is now, not where the files were dropped: the window
// procedure takes the drop's own point (DragQueryPoint) as the message comes
// by (desktop/tray.h). A drop onto the frame has none and lands nowhere.
void onDrop(GLFWwindow*, int count, const char** paths) {
    int x = -1, y = -1;
    takeDropPoint(x, y);
    pendingDrop.pending = true;
    pendingDrop.x = static_cast<float>(x);
    pendingDrop.y = static_cast<float>(y);
    pendingDrop.files.clear();
    for (int i = 0; i < count; ++i) pendingDrop.files.push_back(utf8ToWide(paths[i]));
}

// Files dropped onto a row start its program with them; programs dropped
// onto the list below the rows are added (desktop/program_start.h). Judged by the
// list as the last frame drew it, which is what the user dropped onto.
void carryOutDrop() {
    if (!pendingDrop.pending) return;
    pendingDrop.pending = false;
    DropPlace place;
    place.x = pendingDrop.x;
    place.y = pendingDrop.y;
    place.listX = view.listBox.x;
    place.listY = view.listBox.y;
    place.listWidth = view.listBox.width;
    place.listHeight = view.listBox.height;
    place.scroll = view.listScroll;
    place.rowHeight = view.rowHeight;
    place.rowCount = drawnRowCount;
    place.firstDrawnRow = firstDrawnRow;
    place.drawnRows = drawnRows;
    const DropAction action = decideDrop(place, pendingDrop.files);
    if (action.kind == DropKind::StartRow) {
        // The program that row showed, wherever the list has it now; gone meanwhile, nothing starts.
        for (size_t index = 0; index < appList.size(); ++index)
            if (appList[index].path == action.program) {
                startProgram(StartWay::Open, index, quotedPaths(action.files));
                break;
            }
    } else if (action.kind == DropKind::AddPrograms)
        for (const std::wstring& file : action.files) addProgramFile(file);
}

// Tab and Shift+Tab move the keyboard between the controls: onto the search
// box it brings the caret, away from it it takes the caret out.
void handleKeyboardFocus() {
    if (focusStop == FocusStop::Hidden && hiddenPaths.empty()) {  // the last hidden folder was shown again
        focusStop = FocusStop::Search;
        searchFocusRequested = true;
    }
    if (!handleFocusKeys(!hiddenPaths.empty())) return;
    if (focusStop == FocusStop::Search) {
        searchFocusRequested = true;
        highlightFromKeys = false;  // the box itself has the keyboard, not the row it highlights
    } else {
        ImGui::ClearActiveID();
    }
}

}  // namespace

void onMainWindowMade() { restoreListScroll = true; }

void acceptDrops(GLFWwindow* window) { glfwSetDropCallback(window, onDrop); }

void holdListPlace() {
    // Held already, and no frame since: the rows and the view it was taken
    // from are still those the user saw; a later change must not re-read
    // them against the changed list.
    if (heldPlace.held) return;
    const std::vector<size_t>& shown = searchCatalogue(searchPart(), prefixSearchOnly()).shown;
    const int rows = static_cast<int>(shown.size());
    auto programAt = [&](int row) { return row >= 0 && row < rows ? appList[shown[row]].path : std::wstring(); };
    heldPlace.held = true;
    heldPlace.highlighted = programAt(highlightedRow);
    heldPlace.anchorRow =
        anchorRow(view.menuRow, pointerRow, highlightedRow, view.firstRowInView, view.rowsInView, rows);
    heldPlace.anchor = programAt(heldPlace.anchorRow);
    heldPlace.scrollY = view.listScroll;
    heldPlace.menu = programAt(view.menuRow);
}

void onMainWindowShown() {
    // The programs started since the last show take their places among the
    // recent ones; a query kept from then keeps its rows as they were.
    if (searchText[0] == '\0') seeProgramExtras();
    closeSettingsPage();  // a show opens the list; Settings in the tray menu opens the page again
    searchFocusRequested = true;
    focusStop = FocusStop::Search;
    highlightFromKeys = false;  // the box has the keyboard, not a row highlighted before
    forgetWindowView();         // a reader hears where the keyboard is once the window is drawn
}

void drawMainWindow(GLFWwindow* window) {
    langIndex = languageIndexOf(langFile);  // the Settings page may have changed it
    int width = 0, height = 0;
    glfwGetWindowSize(window, &width, &height);
    ImGui::SetNextWindowPos(ImVec2(0, 0), 0, ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(width), static_cast<float>(height)), 0);
    ImGui::Begin("Main", nullptr, PANEL_FLAGS);
    view.menuRow = -1;
    view.settingsOpen = false;
    if (takeSettingsRequest()) openSettingsPage();
    if (settingsPageOpen()) {
        if (drawSettingsPage(window, view) == SettingsAction::Folders) openFoldersList();
        settleEarlyKeys(true);  // keys typed while the window came up are the page's
        ImGui::End();
        publishView(window);
        if (!view.settingsOpen) searchFocusRequested = true;  // closed: the caret goes back to the search box
        return;
    }
    handleKeyboardFocus();
    drawToolbar(window);
    drawFolderLine();
    drawHiddenFoldersButton(view);  // on the folder line, only while a folder is hidden
    drawFoldersView(view);          // the Folders list, under the toolbar while open
    const bool queryWasEmpty = searchText[0] == '\0';
    drawSearchBox();
    ImGui::SameLine(0, -1);
    if (drawSettingsButton() || keyboardPressed(FocusStop::Settings)) openSettingsPage();
    view.settingsButtonBox = itemBox();
    handleEscape(queryWasEmpty);
    ImGui::Separator();
    carryOutDrop();
    drawList();
    drawRenameBox(view);
    drawArgumentsBox(view);
    drawKeywordsBox(view);
    ImGui::End();
    publishView(window);
}
