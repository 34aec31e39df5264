// Entry point: start-up, the frame loop and shutdown, top to bottom.
//
// The program starts with only its tray icon (tray.h): the window the list
// is drawn in, with its renderer's device, the UI library and the font, is made
// when it is first shown, and released when it has been hidden a while
// (ui/release_policy.h says how long), so that at rest the launcher holds no
// more than a plain window does. While the window is hidden the loop sleeps
// until a window message comes (or the release is due) and draws nothing;
// while it is visible it draws when something happened and a few frames
// after that, and otherwise sleeps too (ui/frame_pacing.h says when), so an
// untouched launcher costs no CPU. The chosen folder is followed live: its
// watch is one more handle in the same wait, and its changes are applied
// between frames (scan/folder_watch.h), with the other jobs due between
// frames, in one place (ui/between_frames.h). Every change saves every file it
// changed when it is made (catalog/saves.h); what a failed save still owes is
// made at the next change and at exit. One launcher runs per
// program folder: a second start shows the first one's window and ends. A
// first start shows the window once its folder is chosen and scanned
// (ui/first_start.h). The window is drawn with Direct3D 11, or OpenGL where
// it cannot be had (ui/renderer_window.h); a show whose window cannot be
// made leaves the launcher running in the tray (desktop/show_failure.h).
#include <windows.h>
#include <objbase.h>

#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/drive_rebase.h"
#include "catalog/hotkey.h"
#include "catalog/drive_record.h"
#include "catalog/language.h"
#include "catalog/release_setting.h"
#include "catalog/renderer_setting.h"
#include "catalog/list_changes.h"
#include "catalog/saves.h"
#include "catalog/scan_folders.h"
#include "catalog/settings.h"
#include "common/dialog_owner.h"
#include "common/text.h"
#include "scan/folder_listing.h"
#include "scan/folder_scan.h"
#include "scan/folder_watch.h"
#include "scan/version_names.h"
#include "shell/pickers.h"
#include "desktop/dpi.h"
#include "desktop/eject.h"
#include "ui/between_frames.h"
#include "ui/first_start.h"
#include "ui/frame_pacing.h"
#include "ui/fonts.h"
#include "desktop/global_hotkey.h"
#include "ui/icon_textures.h"
#include "desktop/single_instance.h"
#include "ui/main_window.h"
#include "desktop/program_folder.h"
#include "desktop/program_start.h"
#include "ui/release_policy.h"
#include "ui/renderer.h"
#include "ui/renderer_window.h"
#include "desktop/settings_notice.h"
#include "desktop/show_failure.h"
#include "ui/style.h"
#include "desktop/system_theme.h"
#include "ui/system_palette.h"
#include "ui/theme.h"
#include "desktop/tray.h"
#include "ui/ui_scale.h"
#include "imgui.h"
#include "imgui_impl_glfw.h"
#include "imgui_internal.h"

namespace {

// The window the list is drawn in, with its renderer; null while
// released. Made hidden, shown by showMainWindow (tray.h).
GLFWwindow* window = nullptr;
// GLFW is initialised with the first window and ended only at exit. Ending it
// with each release would have the next show load its libraries and probe
// OpenGL again, about half of a show after a release under Wine, while the
// OpenGL driver it loaded stays in the process either way.
bool glfwReady = false;

// What kept the window from being made the last time, as GLFW or the
// driver said it (show_failure.h).
std::string windowFailure;

void onWindowRefresh(GLFWwindow* window);

// One place makes the window with everything drawing needs: GLFW once, the
// window with the renderer that can draw it (Direct3D 11 first, else OpenGL:
// ui/renderer_window.h), the UI library's context and backends, the font
// atlas and the style, at the window's DPI and the system's theme. False
// when no renderer can draw: nothing of it is kept, and the next show tries
// again.
bool makeMainWindow() {
    if (!glfwReady && !glfwInit()) {
        const char* description = nullptr;
        glfwGetError(&description);
        windowFailure = description ? description : "";
        return false;
    }
    glfwReady = true;
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.ConfigInputTextEnterKeepActive = true;  // Enter starts a program; the caret stays for the next search
    window = makeRendererWindow(500, 700, tr("TITLE"),
                                readRendererAsk(rendererSettingText ? &*rendererSettingText : nullptr), windowFailure);
    if (!window) {
        ImGui::DestroyContext();
        return false;
    }
    HWND hwnd = glfwGetWin32Window(window);
    setUiDpi(windowDpi(hwnd));  // the font is built once at the right size
    setUpFonts();
    if (!confirmRenderer()) {
        // Direct3D 11 started but cannot draw: this process draws with OpenGL.
        windowFailure = std::string(rendererName(activeRenderer())) + ": the shaders were not made";
        const bool wasDirect3D = activeRenderer() == Renderer::Direct3D11;
        stopRenderer();
        ImGui::DestroyContext();
        glfwDestroyWindow(window);
        window = nullptr;
        if (!wasDirect3D) return false;
        refuseDirect3D();
        return makeMainWindow();
    }
    attachMainWindow(window);
    setDialogOwnerWindow(hwnd);
    applyTitleBarTheme(hwnd);
    platformInit(window);
    applyProgramStyle();
    onMainWindowMade();
    acceptDrops(window);
    glfwSetWindowRefreshCallback(window, onWindowRefresh);
    return true;
}

// And one place gives all of it back, in the opposite order. What the user
// typed and where the list was stay with the window's drawing (main_window.h).
void releaseMainWindow() {
    releaseIconTextures();
    stopRenderer();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    setDialogOwnerWindow(nullptr);
    detachMainWindow();
    glfwDestroyWindow(window);
    window = nullptr;
}

// A settings file that is there but cannot be read is most often held by
// another program for a moment (a backup or a sync tool at logon): it is
// tried again for a few seconds before the language, the tray and the
// first-use decision depend on what was read.
constexpr int SETTINGS_READ_RETRIES = 6;
constexpr DWORD SETTINGS_READ_RETRY_MS = 500;

SettingsFileState loadSettingsPatiently() {
    SettingsFileState state = loadSettings();
    for (int retry = 0; retry < SETTINGS_READ_RETRIES && state == SettingsFileState::Unreadable; ++retry) {
        Sleep(SETTINGS_READ_RETRY_MS);
        state = loadSettings();
    }
    return state;
}

// Carried on a stick, the launcher may run from another drive letter than
// the one its settings were saved on; the files are rewritten at the next
// save only. Only the drive it ran from at the last save moves
// (drive_record.h), in the catalogue, the records and the picks alike
// (catalog/list_changes.h). A path that cannot be looked at now counts as
// there, but one on a drive without its medium counts as missing. After the
// tray icon: with 10,000 entries on another drive this looks at each.
void moveStoresWithTheStick(const std::wstring& programFolder) {
    const wchar_t programDrive = driveLetterOf(programFolder);
    const DriveFacts drives{recordedDrive(), programDrive != 0 && driveRemovable(programDrive), driveLetterState};
    moveStoresWithTheDrive(
        programFolder,
        [notReady = std::wstring(), ready = std::wstring()](const std::wstring& path) mutable {
            // Each letter is asked once: a drive without a medium is slow to answer.
            const wchar_t letter = driveLetterOf(path);
            if (letter != 0 && ready.find(letter) == std::wstring::npos) {
                if (notReady.find(letter) != std::wstring::npos) return false;
                if (driveLetterState(letter) == DriveState::NotReady) {
                    notReady += letter;
                    return false;
                }
                ready += letter;
            }
            return itemKind(fullExtendedPath(path)) != ItemKind::Missing;
        },
        drives);
}

// On first use the catalogue is filled from the chosen folder: with no folder,
// or one that is gone, the user is asked for one (cancelling leaves the
// folder as it was: none, or one that is away); a stored folder that exists
// is scanned only when nothing was loaded for it.
// Entries already loaded stay either way. A settings file that could not be
// read says nothing of the folder: nothing is asked or scanned then (the user
// is told, settings_notice.h).
void fillCatalogueOnFirstUse() {
    if (settingsSavesOff()) return;
    // Asked as the scan lists, so that a folder deeper than MAX_PATH is seen
    // too; one that cannot be looked at now (Unknown) is not taken as gone.
    // With several folders, one of them there is enough not to ask.
    bool anyThere = false;
    for (const std::wstring& folder : scanFolders()) {
        const ItemKind kind = itemKind(fullExtendedPath(folder));
        anyThere |= kind == ItemKind::Folder || kind == ItemKind::Unknown;
    }
    if (!anyThere) {
        // Cancelled, a folder that is only away (on a disk not plugged in)
        // stays chosen: the next save would otherwise write it empty. Picked,
        // it takes the place of a single folder that is away, and is added
        // beside several.
        std::wstring picked = pickFolder();
        if (picked.empty()) return;
        if (moreFolders.empty())
            appFolder = std::move(picked);
        else
            addScanFolder(picked);
        rescanFolder();
    } else if (appList.empty()) {
        rescanFolder();
    }
}

// On a first start the user is shown where the launcher went and how it
// is opened (first_start.h); answers whether the window is to be shown now.
bool welcomeOnFirstStart(SettingsFileState settingsAtStart) {
    StartFacts facts;
    facts.settingsFileFound = settingsAtStart != SettingsFileState::Absent;
    facts.unfinishedSaveTaken = settingsRecoveredFromNew();
    facts.folderChosen = !appFolder.empty();
    facts.exitChosen = exitChosen();
    facts.hotkeyHeld = globalHotkeyHeld();
    const FirstStartWelcome welcome = firstStartWelcome(facts);
    if (welcome.balloon) {
        std::wstring text = utf8ToWide(tr("FIRST_START_TRAY"));
        if (welcome.balloonNamesHotkey)
            text += L"\n" + utf8ToWide(tr("FIRST_START_HOTKEY")) + L" " + utf8ToWide(formatHotkey(hotkeyToUse()));
        showTrayInfo(utf8ToWide(tr("FIRST_START_TITLE")), text);
    }
    return welcome.showWindow;
}

// A show whose window could not be made (show_failure.h): the launcher runs
// on in the tray, and the user learns what is missing.
bool failureBalloonTold = false;
bool failureBoxTold = false;

void tellWindowNotMade() {
    const EarlyKeysOutcome keys = abandonShow();
    const ShowFailureNotice notice = showFailureNotice(showAskedBySecondStart(), failureBalloonTold, failureBoxTold);
    const std::wstring title = utf8ToWide(tr("WINDOW_NOT_MADE"));
    std::wstring text = utf8ToWide(tr("NO_GRAPHICS_DRIVER"));
    // What became of the keys typed for the window that did not come.
    if (keys == EarlyKeysOutcome::GivenBack || keys == EarlyKeysOutcome::Dropped)
        text += L"\n" + utf8ToWide(tr(keys == EarlyKeysOutcome::GivenBack ? "KEYS_GIVEN_BACK" : "KEYS_DROPPED"));
    const std::wstring detail = L"\n" + utf8ToWide(windowFailure);
    if (notice == ShowFailureNotice::Balloon) {
        failureBalloonTold = true;
        // What GLFW said, only whole: cut, it would say nothing.
        if (!windowFailure.empty() && text.size() + detail.size() <= BALLOON_TEXT_UNITS) text += detail;
        showTrayBalloon(title, text);
    } else if (notice == ShowFailureNotice::MessageBox) {
        failureBoxTold = true;
        if (!windowFailure.empty()) text += detail;
        MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
        abandonShow();  // the box had the front
    }
}

// On a monitor of another DPI the window is drawn at that DPI: the style is
// scaled anew here, the font by refreshFonts, both before the frame. A new
// system theme (light, dark, high contrast) restyles it here too.
void followWindowLook(GLFWwindow* window) {
    HWND hwnd = glfwGetWin32Window(window);
    const int dpi = windowDpi(hwnd);
    const bool themeChanged = takeSystemThemeChange();
    if (dpi == uiDpi() && !themeChanged) return;
    setUiDpi(dpi);
    if (themeChanged) {
        readSystemTheme();
        applyTitleBarTheme(hwnd);
    }
    applyProgramStyle();
}

// The UI library hands on queued input a little at a time: a key's press,
// the character it types and its release each in a frame of its own, so that
// no press is lost. Frames whose input it has not all handed on yet are built
// one after the other, without waiting for messages and without being drawn;
// only the last is drawn and presented, so a typed character reaches the
// screen in one presentation. A few in a row at most, so that a stream of
// input still shows.
constexpr int MAX_UNSHOWN_FRAMES = 3;

// Builds one frame, or a few in a row for queued input, and presents the
// last; answers how many were built. Textures dropped while the frames are
// built (an entry hidden from its own row) are still named by the draw list;
// they go once it has been rendered.
bool drawingFrame = false;  // a frame is being built and drawn (dialogs opened from it take messages)

int drawFrame(GLFWwindow* window) {
    drawingFrame = true;
    followWindowLook(window);
    refreshFonts();  // a scan, Add or Edit path may have brought new characters; a new DPI
    holdTextureDeletes();
    double lastFrameAt = glfwGetTime();
    int unshown = 0;
    for (;; ++unshown) {
        if (unshown == 0) {
            rendererNewFrame();
            ImGui_ImplGlfw_NewFrame();
        } else {
            // No message was handled since the last frame: the window's size
            // and the pointer are as they were, and the platform backend,
            // which asks the system for them (several calls into Wine's
            // server, a third of a millisecond), is not asked again.
            const double now = glfwGetTime();
            ImGui::GetIO().DeltaTime = static_cast<float>(std::max(now - lastFrameAt, 1e-6));
            lastFrameAt = now;
        }
        ImGui::NewFrame();
        drawMainWindow(window);
        ImGui::Render();
        if (unshown == MAX_UNSHOWN_FRAMES || ImGui::GetCurrentContext()->InputEventsQueue.Size == 0) break;
        // A frame that hid or closed the window (Escape, a start) ends it here.
        if (glfwWindowShouldClose(window) || !glfwGetWindowAttrib(window, GLFW_VISIBLE)) break;
    }
    const Rgb background = currentPalette().windowBg;
    presentFrame(ImGui::GetDrawData(), background.r, background.g, background.b);
    releaseHeldTextures();
    drawingFrame = false;
    return unshown + 1;
}

// While the user moves or sizes the window the system's own loop runs inside
// the window procedure and the frame loop waits until the drop; the window
// is asked to repaint itself every few milliseconds meanwhile (tray.h), and
// each repaint draws a frame at once, at the window's DPI of the moment.
// Other repaints wait for the frame loop, as before. Never inside a frame.
void onWindowRefresh(GLFWwindow* window) {
    if (mainWindowMoveLoop() && !drawingFrame && glfwGetWindowAttrib(window, GLFW_VISIBLE)) drawFrame(window);
}

bool quitPosted = false;  // WM_QUIT while there was no window to see it

// What the UI library still needs frames for, read from its state.
FrameNeeds currentFrameNeeds() {
    const ImGuiContext& ui = *ImGui::GetCurrentContext();
    FrameNeeds needs;
    needs.inputQueued = ui.InputEventsQueue.Size > 0;
    needs.inputHeld = ImGui::IsAnyMouseDown();
    for (int key = ImGuiKey_NamedKey_BEGIN; key < ImGuiKey_NamedKey_END && !needs.inputHeld; ++key)
        needs.inputHeld = ImGui::IsKeyDown(static_cast<ImGuiKey>(key));
    needs.caretBlinks = ui.IO.ConfigInputTextCursorBlink && ui.ActiveId != 0 && ui.InputTextState.ID == ui.ActiveId;
    needs.caretClock = ui.InputTextState.CursorAnim;
    return needs;
}

// Waits up to `seconds` (0: not at all, negative: without limit) for a
// message, then handles every waiting message (the tray's among them, in the
// tray window's procedure). True when there was a message: the wait is
// GLFW's own, written out so that its result is seen. Without the window (not
// made yet, or released) the messages are handled here. The folder watch's
// notices end the wait too, and so does an update of the folder falling due.
bool handleMessages(double seconds) {
    const double update = secondsToFolderUpdate();
    if (update >= 0 && (seconds < 0 || update < seconds)) seconds = update;
    // One handle a scanned folder (at most SCAN_FOLDER_LIMIT, within the
    // wait's MAXIMUM_WAIT_OBJECTS - 1).
    void* events[MAXIMUM_WAIT_OBJECTS - 1];
    const DWORD handles = static_cast<DWORD>(folderWatchEvents(events, MAXIMUM_WAIT_OBJECTS - 1));
    HANDLE* watches = reinterpret_cast<HANDLE*>(events);
    bool message;
    if (seconds == 0) {
        if (handles && WaitForMultipleObjects(handles, watches, FALSE, 0) < WAIT_OBJECT_0 + handles)
            takeFolderNotices();
        message = HIWORD(GetQueueStatus(QS_ALLINPUT)) != 0;
    } else {
        const DWORD ms = seconds < 0 ? INFINITE : static_cast<DWORD>(std::ceil(seconds * 1000));
        // Also for a message that came before a call inside the last turn
        // looked at the queue without taking it (a COM wait inside the
        // shell's start does): without MWMO_INPUTAVAILABLE such a message no
        // longer counts as new, and the wait would sleep on with it queued
        // ("MsgWaitForMultipleObjects", Remarks).
        const DWORD woken = MsgWaitForMultipleObjectsEx(handles, watches, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken < WAIT_OBJECT_0 + handles) takeFolderNotices();
        message = woken == WAIT_OBJECT_0 + handles;
    }
    if (window) {
        glfwPollEvents();
        return message;
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) quitPosted = true;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return message;
}

// What tests and benchmarks ask of the renderer from another process
// (RENDERER_MESSAGE, tray.h).
LRESULT answerRendererQuestion(WPARAM question) {
    switch (question) {
        case RENDERER_DRAWING:
            return static_cast<LRESULT>(activeRenderer());
        case RENDERER_DEVICES_MADE:
            return direct3dDevicesMade();
        case RENDERER_LOSE_DEVICE:
            return simulateDeviceLoss() ? 1 : 0;
        case RENDERER_SWAP_CHAIN: {
            const std::string model = swapChainModel();
            return model == "flip discard" ? 1 : model == "flip sequential" ? 2 : model == "discard" ? 3 : 0;
        }
        default:
            break;
    }
    return -1;
}

double secondsSince(ULONGLONG tick) { return static_cast<double>(GetTickCount64() - tick) / 1000.0; }

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // A stored path on an empty card reader or DVD drive is looked at by the
    // drive rule and the scan: without this Windows would stop for a "There
    // is no disk in the drive" box ("SetErrorMode": best practice at start).
    // For this thread only, where those probes run: the process's mode would
    // be inherited by every program started (desktop/program_start.h).
    SetThreadErrorMode(LAUNCHER_ERROR_MODES.thread, nullptr);
    SetErrorMode(LAUNCHER_ERROR_MODES.process);
    // Started by Eject as the helper, from its copy in the temporary folder:
    // it only ejects the stick (desktop/eject.h).
    HelperCall ejectHelper;
    if (ejectHelperAsked(ejectHelper)) return runEjectHelper(ejectHelper);
    std::wstring programFolder;
    if (!enterProgramFolder(programFolder)) return 1;  // the user was told why
    if (!claimProgramFolder(programFolder)) return 0;  // the running one shows itself
    // An eject helper's copy, left in the temporary folder by the last Eject.
    removeHelperCopies();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    const SettingsFileState settingsAtStart = loadSettingsPatiently();
    const wchar_t programDrive = driveLetterOf(programFolder);
    setProgramDrive(programDrive, programDrive != 0 && driveRemovable(programDrive));
    loadSideFiles();
    noteSettingsAtStart(settingsAtStart);
    HWND trayWindow = installTray();
    if (!trayWindow) return 1;
    answerRendererMessage(answerRendererQuestion);
    announceWindow(trayWindow);
    readSystemTheme();
    moveStoresWithTheStick(programFolder);
    fillCatalogueOnFirstUse();
    bool showAtStart = welcomeOnFirstStart(settingsAtStart);
    startFollowingFolder(trayWindow);

    // Exit may have been chosen in the tray menu while the folder picker was
    // open; then no window is made at all.
    int framesOwed = FRAMES_AFTER_EVENT;
    bool wasHidden = true;  // the caret goes to the search box each time the window is shown
    ULONGLONG hiddenSince = GetTickCount64();
    double keepSeconds = 0;  // how long the hidden window is kept (ui/release_policy.h)
    while (!exitChosen() && !quitPosted && !(window && glfwWindowShouldClose(window))) {
        if (runBetweenFrames()) framesOwed = FRAMES_AFTER_EVENT;
        // A save that failed in the last turn (a command of the frame, the
        // first-use scan) is told before the loop waits again.
        tellSettingsTrouble(window && glfwGetWindowAttrib(window, GLFW_VISIBLE));
        // A Direct3D device that could not be made again: the window is made
        // anew, by the renderer that can draw it now (OpenGL, perhaps).
        if (window && rendererWantsNewWindow()) {
            showAtStart = glfwGetWindowAttrib(window, GLFW_VISIBLE) != 0;
            releaseMainWindow();
        }
        ShowAnchor anchor = ShowAnchor::TrayIcon;
        const bool showAsked = takeShowRequest(anchor) || showAtStart;
        showAtStart = false;
        if (showAsked) {
            const bool kept = window != nullptr;
            if (kept || makeMainWindow()) {
                if (wasHidden) keepSeconds = nextKeepSeconds(keepSeconds, kept, releaseAfterSeconds());
                if (wasHidden) noteShowBegins();
                showMainWindow(anchor);
            } else {
                tellWindowNotMade();
            }
        }
        if (!window || !glfwGetWindowAttrib(window, GLFW_VISIBLE)) {
            if (!wasHidden) hiddenSince = GetTickCount64();
            wasHidden = true;
            if (window && releaseDue(secondsSince(hiddenSince), keepSeconds)) releaseMainWindow();
            // Whatever shows the window is a message; it is drawn at once.
            if (readNamesBetweenFrames())
                handleMessages(0);
            else
                handleMessages(window ? std::max(keepSeconds - secondsSince(hiddenSince), 0.0) : -1);
            framesOwed = FRAMES_AFTER_EVENT;
            continue;
        }
        if (framesOwed == 0 && !currentFrameNeeds().inputQueued && readNamesBetweenFrames()) {
            if (!handleMessages(0)) continue;  // nothing came: no frame is due
            framesOwed = FRAMES_AFTER_EVENT;
        } else if (handleMessages(secondsToWait(framesOwed, currentFrameNeeds()))) {
            framesOwed = FRAMES_AFTER_EVENT;
        }
        if (glfwWindowShouldClose(window) || !glfwGetWindowAttrib(window, GLFW_VISIBLE)) continue;
        if (wasHidden) onMainWindowShown();
        wasHidden = false;
        framesOwed = std::max(framesOwed - drawFrame(window), 0);
        noteFrameDrawn();
    }

    saveChanges();           // a change whose save failed is not lost at exit
    releaseProgramFolder();  // a start from now on waits for this one to end
    stopFollowingFolder();
    if (window) releaseMainWindow();
    if (glfwReady) glfwTerminate();
    removeTray();
    return 0;
}
