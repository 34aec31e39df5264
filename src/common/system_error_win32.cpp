/*
 * Fetches a system message into a buffer that Windows allocates, copies it and trims the copy.
 */
#include "common/system_error.h"

#include <windows.h>

std::wstring systemErrorText(unsigned long code) {
    wchar_t* words = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<LPWSTR>(&words), 0, nullptr);
    std::wstring text = words ? words : L"Error " + std::to_wstring(code) + L".";
    // FORMAT_MESSAGE_ALLOCATE_BUFFER leaves the buffer to the caller; text already holds a copy.
    if (words) LocalFree(words);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    return text;
}
