/*
 * Reads the user's fresh block and the process's own strings, then applies the difference one
 * variable at a time. Both blocks are copied and released before the first variable is set.
 */
#include <windows.h>
#include <userenv.h>

#include "desktop/fresh_environment.h"

bool renewEnvironment() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &token)) return false;
    void* block = nullptr;
    const bool made = CreateEnvironmentBlock(&block, token, FALSE);
    CloseHandle(token);
    if (!made) return false;
    const std::vector<std::wstring> fresh = environmentEntries(static_cast<const wchar_t*>(block));
    DestroyEnvironmentBlock(block);
    wchar_t* strings = GetEnvironmentStringsW();
    if (!strings) return false;
    const std::vector<std::wstring> current = environmentEntries(strings);
    FreeEnvironmentStringsW(strings);
    // Removal passes null, which deletes the variable; an empty string would leave it defined with
    // no value.
    for (const EnvironmentChange& change : environmentChanges(current, fresh))
        SetEnvironmentVariableW(change.name.c_str(), change.remove ? nullptr : change.value.c_str());
    return true;
}
