// Conversions between the program's two text forms.
//
// Paths and every Win32 call use UTF-16 (std::wstring, one wchar_t per code
// unit). Names, icon paths, the settings file, the language files and every
// text the UI draws are UTF-8 (std::string). Nothing depends on the ANSI code
// page of the machine.
//
//   utf8ToWide(text)  decodes the bytes up to the first zero byte (or all of
//                     them). Malformed input is not an error: each maximal
//                     ill-formed subsequence becomes one U+FFFD. Encoded
//                     surrogates, overlong forms and values past U+10FFFF are
//                     ill-formed. The result has no terminating zero inside.
//   wideToUtf8(text)  encodes every code unit; an unpaired surrogate becomes
//                     U+FFFD (EF BF BD). Embedded zero units are kept.
//   withoutBlanks(text)
//                     text without the spaces and tabs at either end (a
//                     settings value may have them around it).
//   cutToUnits(text, maxUnits)
//                     text when it has at most maxUnits UTF-16 units, else
//                     its first maxUnits units, one fewer when the cut would
//                     split a surrogate pair: the result never ends in half
//                     a character (for fixed-size buffers such as a tooltip).
//
// Both are pure functions with no platform dependency.
#pragma once

#include <string>
#include <string_view>

std::string_view withoutBlanks(std::string_view text);
std::wstring utf8ToWide(const std::string& text);
std::string wideToUtf8(const std::wstring& text);
std::wstring cutToUnits(const std::wstring& text, size_t maxUnits);
