// Fonts the system has, found by family through GDI, so that every font
// installed serves: those in the Windows fonts folder, those a user installed
// for themselves (since Windows 10 1809 they lie in the user's own fonts
// folder), and under Wine the machine's own fonts that Wine offers.
//
//   findSystemFont(family)  what GDI answers for the family: the face it chose
//                           (font_choice.h tells a substitute from the family,
//                           also by the names the face's font data holds)
//                           and, when that face is the family, its TrueType
//                           data with the face's index in it (0 for a font of
//                           its own; a collection's whole file otherwise).
//                           Unusable when GDI has no TrueType data for it.
#pragma once

#include <string>

#include "ui/font_choice.h"

struct SystemFont {
    FontAnswer answer = FontAnswer::Unusable;
    std::wstring face;  // the face GDI chose
    std::string data;   // only for FontAnswer::Family
    int faceIndex = 0;
};

SystemFont findSystemFont(const std::wstring& family);
