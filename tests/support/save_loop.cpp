// A program that saves in a loop until it is killed, for the tests that kill
// it at varied moments (see kill_loop.h). It works in its current directory.
//
//   save_loop settings            alternates settings.ini between two
//                                 catalogues (1500 entries, and the same with
//                                 one more), saving each with saveSettings
//   save_loop icon EXE0 EXE1      alternates icons/Tool.png between the icons
//                                 of EXE0 and EXE1, extracting each with
//                                 extractIcon
//
// Before the loop it writes what the two versions hold to "expected-0" and
// "expected-1" (the same way), and after the loop's first save it creates
// "ready".
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "catalog/catalog.h"
#include "catalog/settings.h"
#include "common/file_io.h"
#include "scan/icon_cache.h"

namespace {

AppEntry entry(const std::string& name) {
    AppEntry e;
    e.name = name;
    e.path = L"C:\\Programs\\" + std::wstring(name.begin(), name.end()) + L"\\program.exe";
    e.iconPath = iconPathFor(name);
    return e;
}

void markReady() { writeFileReplacing("ready", ""); }

int saveSettingsForever() {
    char name[32];
    for (int i = 0; i < 1500; ++i) {
        std::snprintf(name, sizeof name, "Program %04d", i);
        appendEntry(entry(name));
    }
    appFolder = L"C:\\Programs";
    sortCatalogue();
    const AppEntry extra = entry("zz Last one");  // sorts last: appending keeps the order
    writeFileReplacing("expected-0", formatSettings());
    appendEntry(extra);
    writeFileReplacing("expected-1", formatSettings());
    removeEntry(appList.size() - 1);
    for (long round = 0;; ++round) {
        if (round % 2) appendEntry(extra);
        else if (appList.size() > 1500) removeEntry(appList.size() - 1);
        saveSettings();
        if (round == 0) markReady();
    }
}

int extractIconsForever(const std::wstring& first, const std::wstring& second) {
    CreateDirectoryW(L"icons", nullptr);
    if (!extractIcon(first, "icons/expected-0.png") || !extractIcon(second, "icons/expected-1.png")) return 1;
    std::string bytes;
    if (!readFile("icons/expected-0.png", bytes) || !writeFileReplacing("expected-0", bytes)) return 1;
    if (!readFile("icons/expected-1.png", bytes) || !writeFileReplacing("expected-1", bytes)) return 1;
    for (long round = 0;; ++round) {
        extractIcon(round % 2 ? second : first, "icons/Tool.png");
        if (round == 0) markReady();
    }
}

}  // namespace

int main() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"settings") return saveSettingsForever();
    if (mode == L"icon" && argc == 4) return extractIconsForever(argv[2], argv[3]);
    return 2;
}
