#include "ui/settings_page.h"

#include <GLFW/glfw3.h>

#include <string>

#include "catalog/hotkey.h"
#include "catalog/language.h"
#include "catalog/release_setting.h"
#include "catalog/search_setting.h"
#include "catalog/setting_choices.h"
#include "catalog/saves.h"
#include "common/system_error.h"
#include "common/text.h"
#include "desktop/global_hotkey.h"
#include "desktop/hotkey_capture.h"
#include "desktop/startup_choice.h"
#include "desktop/startup_entry.h"
#include "desktop/tray.h"
#include "imgui.h"
#include "imgui_internal.h"  // ClosePopupsExceptModals
#include "ui/focus_order.h"
#include "ui/keyboard_focus.h"
#include "ui/theme.h"

namespace {

enum Item { HOTKEY, SEARCH, STARTUP, LANGUAGE, DRAWING, FOLDERS, CLOSE, ITEMS };

bool open = false;
int focus = HOTKEY;
std::string hotkeyNote;  // what the last try told: a refusal with its reason, a key that cannot be one
// Start with Windows as the system has it, asked when the page opens and
// after each change rather than every frame (a registry read).
bool startsKnown = false, starts = false;

ViewBox itemBox() {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

std::string unreadable(const std::string& line) {
    return line.empty() ? "" : std::string(tr("SETTINGS_UNREADABLE_LINE")) + " " + line;
}

std::string hotkeyValue() {
    if (hotkeyCaptureWaiting()) return tr("SETTINGS_HOTKEY_WAITING");
    const Hotkey hotkey = hotkeyToUse();
    return hotkey.key == 0 ? tr("SETTINGS_HOTKEY_NONE") : formatHotkey(hotkey);
}

const char* drawingChoiceName(int seconds) {
    switch (seconds) {
        case 0:
            return tr("SETTINGS_DRAWING_AUTO");
        case 60:
            return tr("SETTINGS_DRAWING_60");
        case 600:
            return tr("SETTINGS_DRAWING_600");
        case 3600:
            return tr("SETTINGS_DRAWING_3600");
        default:
            return tr("SETTINGS_DRAWING_86400");
    }
}

// The choices of the drawing list: the page's own, and a valid time written
// by hand that is none of them, as written.
int drawingChoices(int* seconds, std::string* names) {
    int count = 0;
    bool listed = false;
    const int current = releaseAfterSeconds();
    for (const int choice : RELEASE_CHOICES) {
        seconds[count] = choice;
        names[count++] = drawingChoiceName(choice);
        listed |= choice == current;
    }
    if (!listed) {
        seconds[count] = current;
        names[count++] = std::to_string(current) + " " + tr("SETTINGS_SECONDS");
    }
    return count;
}

void saveNow() { saveChanges(); }  // a save that fails is told by the main loop (takeFailedSave)

void beginWaiting() {
    hotkeyNote.clear();
    setGlobalHotkeyAside();
    if (const unsigned long error = beginHotkeyCapture()) {
        useGlobalHotkey(hotkeyToUse());
        hotkeyNote = std::string(tr("SETTINGS_HOOK_FAILED")) + " " + wideToUtf8(systemErrorText(error));
    }
}

// What came of the keys pressed while the box waits.
void takeCapture() {
    CaptureStep step;
    if (!takeHotkeyCapture(step)) return;
    switch (step.outcome) {
        case CaptureOutcome::Chosen:
        case CaptureOutcome::Cleared: {
            const Hotkey wanted = step.outcome == CaptureOutcome::Chosen ? step.hotkey : Hotkey{};
            const unsigned long error = useGlobalHotkey(wanted);
            if (error != 0) {
                hotkeyNote = std::string(tr("SETTINGS_HOTKEY_REFUSED")) + " " + formatHotkey(wanted) + ": " +
                             wideToUtf8(systemErrorText(error));
                return;
            }
            hotkeyNote.clear();
            chooseHotkey(wanted);
            saveNow();
            return;
        }
        case CaptureOutcome::Cancelled:
            useGlobalHotkey(hotkeyToUse());
            hotkeyNote.clear();
            return;
        case CaptureOutcome::NotAKey:
            hotkeyNote = tr("SETTINGS_HOTKEY_NOT_A_KEY");
            return;
        case CaptureOutcome::NeedsModifier:
            hotkeyNote = tr("SETTINGS_HOTKEY_NEEDS_MODIFIER");
            return;
        case CaptureOutcome::None:
            return;
    }
}

void stopWaiting() {
    if (!hotkeyCaptureWaiting()) return;
    endHotkeyCapture();
    useGlobalHotkey(hotkeyToUse());
}

void changeLanguage(GLFWwindow* window, int index) {
    loadLanguage(languageFiles[index]);
    glfwSetWindowTitle(window, tr("TITLE"));
    updateTrayTip();
    saveNow();
}

void setDrawing(int seconds) {
    chooseReleaseAfter(seconds);
    saveNow();
}

// The name of a setting, on a line of its own above its control: no
// language's name is ever cut by the control beside it.
void label(const char* text) {
    ImGui::Spacing();
    ImGui::TextUnformatted(text);
}

// A note under a setting (a refusal, a line that cannot be read).
void note(const std::string& text) {
    if (text.empty()) return;
    const Rgb dim = currentPalette().dimText;
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(dim.r, dim.g, dim.b, 1.0f));
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

// The keyboard's item: a ring round it; true when Enter or Space pressed it.
bool pressedWithKeys(int item) {
    if (item != focus || ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) return false;
    drawFocusRing();
    return activateKeyPressed();
}

// An arrow on the keyboard's list: the step it asks (-1, +1), else 0.
int arrowStep(int item) {
    if (item != focus || ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) return 0;
    if (ImGui::IsKeyPressed(ImGuiKey_UpArrow) || ImGui::IsKeyPressed(ImGuiKey_LeftArrow)) return -1;
    if (ImGui::IsKeyPressed(ImGuiKey_DownArrow) || ImGui::IsKeyPressed(ImGuiKey_RightArrow)) return 1;
    return 0;
}

int stepped(int index, int step, int count) { return (index + step + count) % count; }

}  // namespace

void openSettingsPage() {
    open = true;
    focus = HOTKEY;
    hotkeyNote.clear();
    startsKnown = false;
}

bool settingsPageOpen() { return open; }

void closeSettingsPage() {
    stopWaiting();
    open = false;
}

SettingsAction drawSettingsPage(GLFWwindow* window, WindowView& view) {
    SettingsAction action = SettingsAction::None;
    takeCapture();
    const bool waiting = hotkeyCaptureWaiting();
    if (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId) && ImGui::IsKeyPressed(ImGuiKey_Escape, false))
        ImGui::ClosePopupsExceptModals();  // Esc closes an open list first, as in the list's window
    else if (!waiting && !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) {
        if (ImGui::IsKeyPressed(ImGuiKey_Tab)) focus = stepped(focus, ImGui::GetIO().KeyShift ? -1 : 1, ITEMS);
        if (ImGui::IsKeyPressed(ImGuiKey_Escape, false)) {
            closeSettingsPage();
            return action;
        }
    }
    view.settingsItems.assign(ITEMS, WindowView::SettingsItem());
    auto& items = view.settingsItems;
    const ImVec2 pageTop = ImGui::GetCursorScreenPos();
    ImGui::TextUnformatted(tr("SETTINGS"));
    ImGui::Separator();

    // The shortcut.
    label(tr("SETTINGS_HOTKEY"));
    const std::string shortcut = hotkeyValue();
    const bool clicked = ImGui::Button((shortcut + "##hotkey").c_str(), ImVec2(-1, 0));
    if ((clicked || pressedWithKeys(HOTKEY)) && !waiting) {
        focus = HOTKEY;
        beginWaiting();
    }
    items[HOTKEY] = {AccessibleRole::HotkeyField,
                     tr("SETTINGS_HOTKEY"),
                     hotkeyValue(),
                     hotkeyNote.empty() ? unreadable(unreadableHotkeyLine()) : hotkeyNote,
                     false,
                     itemBox()};
    note(items[HOTKEY].description);

    // The search mode.
    label(tr("SETTINGS_SEARCH"));
    const char* modes[] = {tr("SETTINGS_SEARCH_ANYWHERE"), tr("SETTINGS_SEARCH_PREFIX")};
    int mode = prefixSearchOnly() ? 1 : 0;
    ImGui::SetNextItemWidth(-1);
    bool modeChanged = ImGui::Combo("##search", &mode, modes, 2);
    if (const int step = arrowStep(SEARCH)) {
        mode = stepped(mode, step, 2);
        modeChanged = true;
    }
    pressedWithKeys(SEARCH);
    if (modeChanged) {
        chooseSearchFromStart(mode == 1);
        saveNow();
    }
    items[SEARCH] = {AccessibleRole::ComboBox,
                     tr("SETTINGS_SEARCH"),
                     modes[mode],
                     unreadable(unreadableSearchLine()),
                     false,
                     itemBox()};
    note(items[SEARCH].description);

    if (!startsKnown) {
        starts = startsWithWindows();
        startsKnown = true;
    }
    ImGui::Spacing();
    bool checked = starts;
    if (ImGui::Checkbox((std::string(tr("TRAY_STARTUP")) + "##startup").c_str(), &checked) ||
        pressedWithKeys(STARTUP)) {
        chooseStartWithWindows(!starts);
        starts = startsWithWindows();
    }
    items[STARTUP] = {AccessibleRole::CheckBox, tr("TRAY_STARTUP"), "", "", starts, itemBox()};

    // The language.
    label(tr("LANGUAGE"));
    int language = languageIndexOf(langFile);
    ImGui::SetNextItemWidth(-1);
    bool languageChanged = ImGui::Combo("##language", &language, languageFiles, 2);
    if (const int step = arrowStep(LANGUAGE)) {
        language = stepped(language, step, 2);
        languageChanged = true;
    }
    pressedWithKeys(LANGUAGE);
    if (languageChanged) changeLanguage(window, language);
    items[LANGUAGE] = {AccessibleRole::ComboBox, tr("LANGUAGE"), langFile, "", false, itemBox()};

    // How long the hidden window keeps its drawing.
    label(tr("SETTINGS_DRAWING"));
    int seconds[8];
    std::string names[8];
    const int count = drawingChoices(seconds, names);
    int chosen = 0;
    while (chosen < count - 1 && seconds[chosen] != releaseAfterSeconds()) ++chosen;
    ImGui::SetNextItemWidth(-1);
    if (ImGui::BeginCombo("##drawing", names[chosen].c_str())) {
        for (int k = 0; k < count; ++k)
            if (ImGui::Selectable(names[k].c_str(), k == chosen) && k != chosen) setDrawing(seconds[k]);
        ImGui::EndCombo();
    }
    if (const int step = arrowStep(DRAWING)) {
        chosen = stepped(chosen, step, count);
        setDrawing(seconds[chosen]);
    }
    pressedWithKeys(DRAWING);
    int now = 0;
    while (now < count - 1 && seconds[now] != releaseAfterSeconds()) ++now;
    items[DRAWING] = {AccessibleRole::ComboBox,
                      tr("SETTINGS_DRAWING"),
                      names[now],
                      unreadable(unreadableReleaseLine()),
                      false,
                      itemBox()};
    note(items[DRAWING].description);

    ImGui::Separator();
    if (ImGui::Button(tr("SETTINGS_FOLDERS")) || pressedWithKeys(FOLDERS)) {
        focus = FOLDERS;
        action = SettingsAction::Folders;
    }
    items[FOLDERS] = {AccessibleRole::Button, tr("SETTINGS_FOLDERS"), "", "", false, itemBox()};
    ImGui::SameLine(0, -1);
    const bool close = ImGui::Button(tr("SETTINGS_CLOSE")) || pressedWithKeys(CLOSE);
    items[CLOSE] = {AccessibleRole::Button, tr("SETTINGS_CLOSE"), "", "", false, itemBox()};

    const ImVec2 pageEnd = ImGui::GetCursorScreenPos();
    view.settingsOpen = true;
    view.settingsName = tr("SETTINGS");
    view.settingsFocus = focus;
    view.settingsBox = {pageTop.x, pageTop.y, ImGui::GetContentRegionAvail().x, pageEnd.y - pageTop.y};
    if (close) {
        closeSettingsPage();
        view.settingsOpen = false;
    }
    return action;
}
