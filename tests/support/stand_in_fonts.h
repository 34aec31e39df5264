// Debian's free fonts that stand in for the Windows ones in the font tests and
// the font benchmark (installed by scripts/setup.sh), as Wine sees them:
//   Open Sans          as Segoe UI (Latin, Greek, Cyrillic)
//   DejaVu Sans        as Arial (also Armenian, Hebrew and the white square;
//                      no CJK)
//   WenQuanYi Micro Hei  CJK, a font collection like the Windows CJK fonts
#pragma once

inline const wchar_t* const OPEN_SANS = L"Z:\\usr\\share\\fonts\\truetype\\open-sans\\OpenSans-Regular.ttf";
inline const wchar_t* const DEJAVU_SANS = L"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";
inline const wchar_t* const MICRO_HEI = L"Z:\\usr\\share\\fonts\\truetype\\wqy\\wqy-microhei.ttc";
