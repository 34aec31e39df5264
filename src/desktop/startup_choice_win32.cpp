#include "desktop/startup_choice.h"

#include <windows.h>

#include <string>

#include "catalog/language.h"
#include "common/dialog_owner.h"
#include "common/system_error.h"
#include "common/text.h"
#include "desktop/startup_entry.h"

namespace {

std::wstring text(const char* key) { return utf8ToWide(tr(key)); }

// The menu item's own name titles both messages: they answer choosing it.
int tell(const std::wstring& message, UINT kind) {
    return MessageBoxW(dialogOwner(), message.c_str(), text("TRAY_STARTUP").c_str(), kind | MB_SETFOREGROUND);
}

}  // namespace

void chooseStartWithWindows(bool on) {
    if (on) {
        const std::wstring drive = removableProgramDrive();
        if (!drive.empty() &&
            tell(text("STARTUP_REMOVABLE") + L"\n\n" + drive.substr(0, 2), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
            return;
    }
    const long error = setStartWithWindows(on);
    if (error != ERROR_SUCCESS)
        tell(text("STARTUP_FAILED") + L"\n\n" + systemErrorText(static_cast<unsigned long>(error)),
             MB_OK | MB_ICONWARNING);
}
