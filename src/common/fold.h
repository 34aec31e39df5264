// Case folding for comparisons that ignore case: the catalogue order, the
// duplicate test and the search filter. Only the 26 ASCII capitals are
// lowered, in bytes and in UTF-16 code units alike; every other byte or unit,
// including each byte of a multi-byte UTF-8 sequence, stays as it is. This is
// what tolower/towlower do in the classic locale, without depending on the
// process locale.
#pragma once

#include <cstdint>
#include <string>

inline char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
inline wchar_t foldAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

template <typename Char>
std::basic_string<Char> foldCase(std::basic_string<Char> text) {
    for (Char& c : text) c = foldAscii(c);
    return text;
}

// A path as the duplicate test compares it: ASCII capitals lowered and '/'
// turned into '\\'. Nothing else is normalised.
inline std::wstring foldPath(std::wstring path) {
    for (wchar_t& c : path) c = c == L'/' ? L'\\' : foldAscii(c);
    return path;
}

// A 64-bit FNV-1a of foldPath(path), made without the copy: what the
// indexes of paths key by, rather than a folded copy that would take as much
// memory as the paths themselves.
inline uint64_t foldedPathHash(const std::wstring& path) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const wchar_t c : path) {
        const wchar_t folded = c == L'/' ? L'\\' : foldAscii(c);
        hash = (hash ^ static_cast<uint16_t>(folded)) * 0x100000001b3ull;
    }
    return hash;
}
