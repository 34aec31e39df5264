#include "desktop/open_folder.h"

#include <windows.h>
#include <shlobj.h>

bool openFolderSelecting(const std::wstring& file) {
    PIDLIST_ABSOLUTE item = ILCreateFromPathW(file.c_str());
    if (!item) return false;
    // With no child items the one absolute item is selected in its parent
    // folder ("SHOpenFolderAndSelectItems", cidl).
    const HRESULT result = SHOpenFolderAndSelectItems(item, 0, nullptr, 0);
    ILFree(item);
    return SUCCEEDED(result);
}
