// Reads the launcher from another process the way a screen reader does
// (AccessibleObjectFromWindow, IAccessible, out-of-context WinEvent hooks),
// for the end-to-end tests. Prints UTF-8 lines; an object is one line of
// tab-separated fields:
//
//   role  name  value  description  states
//
// with the role and the states in words (listitem; focusable focused ...).
//
//   reader_client tree TITLE          the client object of the window titled
//                                     TITLE and everything in it, depth first,
//                                     each line led by its depth (0: client)
//   reader_client focus TITLE         the object that has the keyboard, found
//                                     by asking each object for its focus
//   reader_client hold TITLE FILE     takes the client object of the window
//                                     titled TITLE, prints "held" and the
//                                     result of asking it for the name of
//                                     child LONG_MIN (no such node), keeps it
//                                     until FILE exists, then prints what it
//                                     answers then, each as a hexadecimal
//                                     result: "after" and the results of
//                                     get_accChildCount, get_accName and
//                                     get_accRole of itself
//   reader_client listen TITLE FILE   prints "listening", then writes one
//                                     line per event of the window to FILE:
//                                     the event's name, then its object as it
//                                     is when the event is handled. Ends once
//                                     FILE.stop exists or FILE's folder is gone
// Exits 1 when the window or its objects cannot be had.
#include <windows.h>
#include <oleacc.h>
#include <shellapi.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "common/path.h"
#include "common/text.h"
#include "desktop/tray.h"

namespace {

// Spelled out: MinGW's import libraries give IID_IAccessible a wrong value.
const IID ACCESSIBLE_IID = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

bool isTrayWindow(HWND hwnd) {
    wchar_t className[64] = L"";
    GetClassNameW(hwnd, className, 64);
    return std::wstring(className) == TRAY_WINDOW_CLASS;
}

// The main window titled `title` (tray = true: the launcher's tray window of
// that title, which is there even while the main window is not made).
HWND windowTitled(const std::wstring& title, bool tray = false) {
    struct Search {
        std::wstring title;
        bool tray;
        HWND found = nullptr;
    } search{title, tray};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t text[512];
            GetWindowTextW(hwnd, text, 512);
            if (s->title != text || isTrayWindow(hwnd) != s->tray) return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

VARIANT childId(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string textOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), IAccessible* object, LONG id) {
    BSTR text = nullptr;
    if ((object->*get)(childId(id), &text) != S_OK || !text) return "";
    std::string utf8 = wideToUtf8(std::wstring(text, SysStringLen(text)));
    SysFreeString(text);
    return utf8;
}

std::string roleWord(LONG role) {
    switch (role) {
        case ROLE_SYSTEM_CLIENT:
            return "client";
        case ROLE_SYSTEM_WINDOW:
            return "window";
        case ROLE_SYSTEM_COMBOBOX:
            return "combobox";
        case ROLE_SYSTEM_PUSHBUTTON:
            return "pushbutton";
        case ROLE_SYSTEM_STATICTEXT:
            return "statictext";
        case ROLE_SYSTEM_TEXT:
            return "text";
        case ROLE_SYSTEM_LIST:
            return "list";
        case ROLE_SYSTEM_LISTITEM:
            return "listitem";
        case ROLE_SYSTEM_MENUPOPUP:
            return "menupopup";
        case ROLE_SYSTEM_MENUITEM:
            return "menuitem";
        case ROLE_SYSTEM_DIALOG:
            return "dialog";
        case ROLE_SYSTEM_CHECKBUTTON:
            return "checkbutton";
        case ROLE_SYSTEM_HOTKEYFIELD:
            return "hotkeyfield";
        default:
            return "role" + std::to_string(role);
    }
}

std::string stateWords(LONG states) {
    static const struct {
        LONG bit;
        const char* word;
    } STATES[] = {
        {STATE_SYSTEM_FOCUSABLE, "focusable"},   {STATE_SYSTEM_FOCUSED, "focused"},
        {STATE_SYSTEM_SELECTABLE, "selectable"}, {STATE_SYSTEM_SELECTED, "selected"},
        {STATE_SYSTEM_OFFSCREEN, "offscreen"},   {STATE_SYSTEM_INVISIBLE, "invisible"},
        {STATE_SYSTEM_HASPOPUP, "haspopup"},     {STATE_SYSTEM_EXPANDED, "expanded"},
        {STATE_SYSTEM_COLLAPSED, "collapsed"},   {STATE_SYSTEM_READONLY, "readonly"},
        {STATE_SYSTEM_CHECKED, "checked"},
    };
    std::string words;
    for (const auto& state : STATES)
        if (states & state.bit) words += std::string(words.empty() ? "" : " ") + state.word;
    return words;
}

// One object (id CHILDID_SELF) or simple child (any other id) as a line;
// nothing for one that is gone.
std::string describe(IAccessible* object, LONG id) {
    VARIANT role, state;
    VariantInit(&role);
    VariantInit(&state);
    if (object->get_accRole(childId(id), &role) != S_OK) return "";  // gone
    object->get_accState(childId(id), &state);
    return roleWord(role.vt == VT_I4 ? role.lVal : -1) + "\t" + textOf(&IAccessible::get_accName, object, id) + "\t" +
           textOf(&IAccessible::get_accValue, object, id) + "\t" +
           textOf(&IAccessible::get_accDescription, object, id) + "\t" + stateWords(state.vt == VT_I4 ? state.lVal : 0);
}

IAccessible* accessibleOf(IDispatch* dispatch) {
    IAccessible* object = nullptr;
    if (dispatch) dispatch->QueryInterface(ACCESSIBLE_IID, reinterpret_cast<void**>(&object));
    return object;
}

void printTree(IAccessible* object, int depth) {
    std::printf("%d\t%s\n", depth, describe(object, CHILDID_SELF).c_str());
    LONG count = 0;
    if (object->get_accChildCount(&count) != S_OK || count <= 0) return;
    std::vector<VARIANT> children(static_cast<size_t>(count));
    LONG got = 0;
    if (FAILED(AccessibleChildren(object, 0, count, children.data(), &got))) return;
    for (LONG i = 0; i < got; ++i) {
        VARIANT& child = children[static_cast<size_t>(i)];
        if (child.vt == VT_DISPATCH) {
            if (IAccessible* inner = accessibleOf(child.pdispVal)) {
                printTree(inner, depth + 1);
                inner->Release();
            }
        } else if (child.vt == VT_I4) {
            std::printf("%d\t%s\n", depth + 1, describe(object, child.lVal).c_str());
        }
        VariantClear(&child);
    }
}

IAccessible* clientOf(const std::wstring& title) {
    HWND hwnd = windowTitled(title);
    IAccessible* client = nullptr;
    if (!hwnd ||
        FAILED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, ACCESSIBLE_IID, reinterpret_cast<void**>(&client))))
        return nullptr;
    return client;
}

int showTree(const std::wstring& title) {
    IAccessible* client = clientOf(title);
    if (!client) return 1;
    printTree(client, 0);
    client->Release();
    return 0;
}

// Follows get_accFocus down from the client until an object names itself.
int showFocus(const std::wstring& title) {
    IAccessible* object = clientOf(title);
    if (!object) return 1;
    for (int depth = 0; depth < 8; ++depth) {
        VARIANT focus;
        VariantInit(&focus);
        if (object->get_accFocus(&focus) != S_OK) break;
        if (focus.vt == VT_I4) {
            std::printf("%s\n", describe(object, focus.lVal).c_str());
            object->Release();
            return 0;
        }
        if (focus.vt != VT_DISPATCH) break;
        IAccessible* inner = accessibleOf(focus.pdispVal);
        VariantClear(&focus);
        if (!inner) break;
        object->Release();
        object = inner;
    }
    object->Release();
    return 1;
}

bool released(const std::wstring& stopFile);

std::string hexResult(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(result));
    return text;
}

// Holds one object across whatever the test does meanwhile (a release of
// the window), as a reader keeps the objects it has met.
int hold(const std::wstring& title, const std::wstring& file) {
    IAccessible* client = clientOf(title);
    if (!client) return 1;
    BSTR name = nullptr;
    const HRESULT lowest = client->get_accName(childId(LONG_MIN), &name);
    SysFreeString(name);
    std::printf("held %s\n", hexResult(lowest).c_str());
    std::fflush(stdout);
    while (!released(file)) Sleep(50);
    LONG count = 0;
    const HRESULT counted = client->get_accChildCount(&count);
    name = nullptr;
    const HRESULT named = client->get_accName(childId(CHILDID_SELF), &name);
    SysFreeString(name);
    VARIANT role;
    VariantInit(&role);
    const HRESULT roled = client->get_accRole(childId(CHILDID_SELF), &role);
    std::printf("after %s %s %s\n", hexResult(counted).c_str(), hexResult(named).c_str(), hexResult(roled).c_str());
    client->Release();
    return 0;
}

DWORD listenedProcess = 0;  // the launcher's; its main window comes and goes
FILE* eventFile = nullptr;

const char* eventName(DWORD event) {
    switch (event) {
        case EVENT_OBJECT_FOCUS:
            return "focus";
        case EVENT_OBJECT_SELECTION:
            return "selection";
        case EVENT_OBJECT_VALUECHANGE:
            return "value";
        case EVENT_OBJECT_NAMECHANGE:
            return "name";
        case EVENT_SYSTEM_MENUPOPUPSTART:
            return "menustart";
        case EVENT_SYSTEM_MENUPOPUPEND:
            return "menuend";
        default:
            return nullptr;
    }
}

// Events are queued as they come and read in order afterwards: reading one
// waits for the launcher's answers, and meanwhile the next events arrive.
struct Event {
    DWORD event;
    HWND window;
    LONG child;
};
std::vector<Event> queuedEvents;

void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG objectId, LONG child, DWORD, DWORD) {
    DWORD process = 0;
    if (hwnd) GetWindowThreadProcessId(hwnd, &process);
    if (eventName(event) && process == listenedProcess && !isTrayWindow(hwnd) && objectId == OBJID_CLIENT)
        queuedEvents.push_back({event, hwnd, child});
}

void writeQueuedEvents() {
    for (size_t next = 0; next < queuedEvents.size(); ++next) {  // grows while events are read
        const Event e = queuedEvents[next];
        IAccessible* object = nullptr;
        VARIANT id;
        VariantInit(&id);
        std::string line = eventName(e.event);
        // A menu that closed may be gone already; its event is told all the same.
        if (SUCCEEDED(AccessibleObjectFromEvent(e.window, OBJID_CLIENT, e.child, &object, &id)) && object) {
            const std::string found = describe(object, id.vt == VT_I4 ? id.lVal : CHILDID_SELF);
            if (!found.empty()) line += "\t" + found;
            object->Release();
        }
        std::fprintf(eventFile, "%s\n", line.c_str());
        std::fflush(eventFile);
    }
    queuedEvents.clear();
}

bool released(const std::wstring& stopFile) {
    if (GetFileAttributesW(stopFile.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const std::wstring folder = parentFolder(stopFile);
    return !folder.empty() && GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}

int listen(const std::wstring& title, const std::wstring& file) {
    HWND tray = windowTitled(title, true);
    if (!tray) return 1;
    eventFile = _wfopen(file.c_str(), L"wb");
    if (!eventFile) return 1;
    DWORD process = 0;
    GetWindowThreadProcessId(tray, &process);
    listenedProcess = process;
    HWINEVENTHOOK menus = SetWinEventHook(EVENT_SYSTEM_MENUPOPUPSTART, EVENT_SYSTEM_MENUPOPUPEND, nullptr, onEvent,
                                          process, 0, WINEVENT_OUTOFCONTEXT);
    HWINEVENTHOOK objects = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, onEvent, process, 0,
                                            WINEVENT_OUTOFCONTEXT);
    if (!menus || !objects) return 1;
    std::printf("listening\n");
    std::fflush(stdout);
    const std::wstring stopFile = file + L".stop";
    while (!released(stopFile)) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        writeQueuedEvents();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    UnhookWinEvent(menus);
    UnhookWinEvent(objects);
    std::fclose(eventFile);
    return 0;
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 3) return 2;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring command = argv[1];
    int result = 2;
    if (command == L"tree")
        result = showTree(argv[2]);
    else if (command == L"focus")
        result = showFocus(argv[2]);
    else if (command == L"hold" && argc == 4)
        result = hold(argv[2], argv[3]);
    else if (command == L"listen" && argc == 4)
        result = listen(argv[2], argv[3]);
    CoUninitialize();
    return result;
}
