#include "shell/pickers.h"

#include <windows.h>
#include <objbase.h>
#include <shobjidl.h>

#include "common/dialog_owner.h"

namespace {

IFileOpenDialog* createDialog() {
    IFileOpenDialog* dialog = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_ALL, IID_IFileOpenDialog,
                                reinterpret_cast<void**>(&dialog))))
        return nullptr;
    return dialog;
}

// Shows the dialog and reads the chosen item's file-system path; empty when
// the user cancelled or the item has no such path (a virtual folder).
std::wstring showAndReadResult(IFileOpenDialog* dialog) {
    std::wstring result;
    if (FAILED(dialog->Show(dialogOwner()))) return result;
    IShellItem* item = nullptr;
    if (FAILED(dialog->GetResult(&item))) return result;
    PWSTR text = nullptr;
    if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &text))) {
        result = text;
        CoTaskMemFree(text);
    }
    item->Release();
    return result;
}

}  // namespace

std::wstring pickFolder() {
    IFileOpenDialog* dialog = createDialog();
    if (!dialog) return std::wstring();
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS);
    std::wstring result = showAndReadResult(dialog);
    dialog->Release();
    return result;
}

std::wstring pickExecutable(const std::wstring& initialFolder) {
    IFileOpenDialog* dialog = createDialog();
    if (!dialog) return std::wstring();
    if (!initialFolder.empty()) {
        IShellItem* folder = nullptr;
        // A folder that does not exist only leaves the start to the shell.
        if (SUCCEEDED(SHCreateItemFromParsingName(initialFolder.c_str(), nullptr, IID_IShellItem,
                                                  reinterpret_cast<void**>(&folder)))) {
            dialog->SetFolder(folder);  // not SetDefaultFolder: the last-used folder must not win
            folder->Release();
        }
    }
    const COMDLG_FILTERSPEC filter[] = {{L"Executable Files", L"*.exe"}};
    dialog->SetFileTypes(1, filter);
    std::wstring result = showAndReadResult(dialog);
    dialog->Release();
    return result;
}
