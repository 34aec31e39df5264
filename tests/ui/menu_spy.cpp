// A hook library for the end-to-end tests: loaded into the launcher's process
// by a window hook that win_probe installs on its thread, it writes the items
// of each popup menu the thread opens to "menu_items.txt" beside this
// library, one UTF-8 line per item in menu order, followed by a tab and
// "checked" for an item with a check mark, and the position (from 0) of its
// default item, the one drawn bold, to "menu_default.txt" (-1 for none),
// written before the items. Menus belong to the process
// that made them, so only code inside it can read them.
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/text.h"

namespace {

HMODULE self = nullptr;
// The menu window last written down. The library may stay loaded after its
// hook is gone, and a later hook must still see the next menu.
HWND writtenMenu = nullptr;

std::wstring besideSelf(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    std::wstring result(path, length);
    return result.substr(0, result.find_last_of(L"\\/") + 1) + name;
}

// Written under another name and renamed, so a reader never sees half.
void writeBeside(const wchar_t* name, const std::string& text) {
    const std::wstring part = besideSelf(L"menu_items.part");
    if (FILE* file = _wfopen(part.c_str(), L"wb")) {
        fwrite(text.data(), 1, text.size(), file);
        fclose(file);
        MoveFileExW(part.c_str(), besideSelf(name).c_str(), MOVEFILE_REPLACE_EXISTING);
    }
}

void writeItems(HMENU menu) {
    std::string lines;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = L"";
        GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        const bool checked = (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0;
        lines += wideToUtf8(text) + (checked ? "\tchecked\n" : "\n");
    }
    const UINT defaultItem = GetMenuDefaultItem(menu, TRUE, 0);
    writeBeside(L"menu_default.txt",
                std::to_string(defaultItem == static_cast<UINT>(-1) ? -1 : static_cast<int>(defaultItem)) + "\n");
    writeBeside(L"menu_items.txt", lines);
}

// The menu window a message is about: a message to the menu window itself,
// or the WM_ENTERIDLE its owner gets while the menu waits for input. On a
// busy machine Wine may start calling the hook only after the menu was made
// (the first message such a hook saw was the owner's WM_ENTERIDLE), and then
// the idle messages are all it sees of the menu.
HWND menuWindowOf(const CWPRETSTRUCT& message) {
    if (message.message == WM_ENTERIDLE && message.wParam == MSGF_MENU) return reinterpret_cast<HWND>(message.lParam);
    wchar_t className[16] = L"";
    GetClassNameW(message.hwnd, className, 16);
    return std::wstring(className) == L"#32768" ? message.hwnd : nullptr;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK menuSpyHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    HWND menuWindow = code == HC_ACTION && message ? menuWindowOf(*message) : nullptr;
    if (menuWindow && menuWindow != writtenMenu) {
        HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        if (menu && GetMenuItemCount(menu) > 0) {
            writtenMenu = menuWindow;
            writeItems(menu);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) self = instance;
    return TRUE;
}
