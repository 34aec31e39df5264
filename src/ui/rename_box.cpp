#include "ui/rename_box.h"

#include <windows.h>

#include "catalog/catalog.h"
#include "catalog/language.h"
#include "catalog/saves.h"
#include "common/dialog_owner.h"
#include "common/file_io.h"
#include "common/fold.h"
#include "common/text.h"
#include "scan/icon_cache.h"
#include "ui/icon_textures.h"
#include "ui/line_box.h"

namespace {

std::wstring renamedPath;  // the entry being renamed, found by path: the list may change meanwhile
LineBox box{"RenameBox", "RENAME", ENTRY_NAME_BOX_LIMIT};

// The entry's place in appList, or appList.size() when it went meanwhile.
size_t indexOfRenamed() {
    const std::wstring wanted = foldPath(renamedPath);
    for (size_t i = 0; i < appList.size(); ++i)
        if (foldPath(appList[i].path) == wanted) return i;
    return appList.size();
}

void warnRefused(NameProblem problem) {
    const std::wstring text = utf8ToWide(tr(nameProblemKey(problem)));
    MessageBoxW(dialogOwner(), text.c_str(), utf8ToWide(tr("WARNING")).c_str(), MB_OK | MB_ICONWARNING);
}

// Enter on the typed name: true when the box may close.
bool keepTypedName(const char* typed) {
    const size_t index = indexOfRenamed();
    if (index == appList.size()) return true;
    const NameProblem problem = renameEntry(index, typed);
    if (problem == NameProblem::None || problem == NameProblem::Empty) return true;
    warnRefused(problem);
    return false;
}

}  // namespace

void startRename(size_t index, const ImVec2& where) {
    renamedPath = appList[index].path;
    openLineBox(box, appList[index].name, where);
}

bool renameBoxOpen() { return lineBoxOpen(box); }

void drawRenameBox(WindowView& view) {
    view.renameOpen = false;  // until one of the row's boxes says it is open
    drawLineBox(box, view, keepTypedName);
}

namespace {

// As NTFS and FAT compare names: icon files named after entries collide so.
// https://learn.microsoft.com/windows/win32/api/stringapiset/nf-stringapiset-comparestringordinal
bool sameNameOnDisk(std::string_view a, std::string_view b) {
    const std::wstring wideA = utf8ToWide(std::string(a)), wideB = utf8ToWide(std::string(b));
    return CompareStringOrdinal(wideA.c_str(), static_cast<int>(wideA.size()), wideB.c_str(),
                                static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

NameProblem renameEntry(size_t index, const std::string& name) {
    const NameProblem problem = entryNameProblem(name, appList, index, sameNameOnDisk);
    if (problem != NameProblem::None || name == appList[index].name) return problem;
    const std::wstring path = appList[index].path;
    const std::string oldIcon = appList[index].iconPath, newIcon = iconPathFor(name);
    // Another entry drawing the same file keeps it; this one takes its own.
    bool shared = false;
    for (size_t i = 0; i < appList.size(); ++i)
        if (i != index && foldCase(appList[i].iconPath) == foldCase(oldIcon)) shared = true;
    const bool moved = !shared && !appList[index].iconMissing && replaceFile(oldIcon, newIcon);
    repointEntry(index, path, name, newIcon);
    if (!moved) extractIcon(path, newIcon);
    forgetIconTexture(oldIcon);
    forgetIconTexture(newIcon);
    sortCatalogue();
    saveChanges();
    return NameProblem::None;
}
