// The window's font: one font of the UI library, drawn from Segoe UI and from
// whichever other Windows fonts have the characters the texts use, and
// holding only those characters, so that names in any script are drawn and
// the atlas stays small.
//
//   setUpFonts()    builds the atlas for the texts in use. Once, after the UI
//                   library's context exists and before its first frame.
//   refreshFonts()  between frames, before the backends' NewFrame: when the
//                   DPI the window is drawn at changed (ui_scale.h), builds
//                   the atlas again at the new size and remakes the
//                   renderer's font texture. When the
//                   entries, the folders or the language changed since it last
//                   looked and the texts now hold a character the atlas lacks,
//                   builds the atlas again for the texts in use and remakes the
//                   renderer's font texture. Otherwise it costs a few
//                   comparisons, so it can run before every frame.
//
// The fonts, each found by its family through the system (system_fonts.h),
// so that fonts a user installed serve too, or else by its file in the
// Windows fonts folder: Segoe UI (segoeui.ttf) at 18 px (at 96 DPI; scaled
// to the DPI the window is drawn at) is the main one (without it, the
// library's built-in font at 13 px, which has Latin-1 only); for characters
// it lacks, in this order, Segoe UI Symbol (seguisym.ttf, symbols), Arial and
// Tahoma (arial.ttf, tahoma.ttf: Greek, Cyrillic, Hebrew, Arabic, Thai),
// Nirmala UI (Nirmala.ttf, the scripts of India), Microsoft YaHei, MS Gothic,
// Malgun Gothic and SimSun (msyh.ttc, msgothic.ttc, malgun.ttf, simsun.ttc:
// Chinese, Japanese, Korean); then the faces the system offered in place of
// those of the families it lacks (under Wine without Windows' fonts, DejaVu
// Sans and the like), never taken for the family asked for; last the
// compiled-in font (fallback_font.h), which has every character of both
// language files, so that the program's own texts are always drawn in their
// letters. A font is read only while characters are still missing, and
// added only for the characters it is the first to have. A character no
// font has is drawn as a placeholder: the first of U+25A1 (a white square),
// U+FFFD and '?' that a font in use has. Characters past U+FFFF are drawn as
// U+FFFD (the library's characters are 16 bits wide).
//
// For tests:
//   codepointsInUse()  the characters of the texts in use: both language
//                      files (read from the current folder) and the table in
//                      use, every entry's name and every folder of the list, plus
//                      addBaseCodepoints.
//   buildFontAtlas(atlas, fontsFolder, codepoints, lookup)
//                      clears atlas, adds the fonts for codepoints as above
//                      and builds it: with FontLookup::System, from the
//                      system's families and fontsFolder; with FolderOnly,
//                      from fontsFolder's files and the compiled-in font
//                      alone, whatever the system has. Answers the names of
//                      the fonts used, main font first: a file's name, a
//                      family's, LAST_FALLBACK_FONT, "" for the built-in one.
//   forgetFonts()      drops every font read and what was learnt about the
//                      fonts, as at the program's start.
#pragma once

#include <string>
#include <vector>

#include "ui/glyph_ranges.h"

struct ImFontAtlas;

void setUpFonts();
void refreshFonts();

enum class FontLookup { System, FolderOnly };
inline const wchar_t* const LAST_FALLBACK_FONT = L"DejaVu Sans (compiled in)";

CodepointSet codepointsInUse();
std::vector<std::wstring> buildFontAtlas(ImFontAtlas& atlas, const std::wstring& fontsFolder,
                                         const CodepointSet& codepoints, FontLookup lookup);
void forgetFonts();
