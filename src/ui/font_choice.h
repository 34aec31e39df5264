// What the system's answer for a font family means. The window asks GDI for
// its fonts by family (fonts_win32.cpp): GDI makes a font for any name and
// quietly puts another face in place of a family it lacks, so the answer is
// read before its bytes are used. Pure functions with no platform dependency.
//
//   answerForFamily(asked, chosenFace)
//                  Family when the face GDI chose (GetTextFaceW) is the
//                  family asked for, compared without regard to the case of
//                  ASCII letters as GDI compares face names; Substitute when
//                  it is another face, which may serve only as a fallback,
//                  never as the family asked for; Unusable when GDI named no
//                  face.
//   namesFamily(nameTable, asked)
//                  whether the font's 'name' table (GetFontData) names asked
//                  as its family (name 1) or typographic family (name 16) in
//                  any language, compared as answerForFamily compares. GDI
//                  may answer a family's name in the system's language
//                  (Microsoft YaHei as 微软雅黑 on a Chinese Windows): a face
//                  whose own names hold the family asked for is that family,
//                  not a substitute.
//   faceIndexInCollection(file, faceStart)
//                  Where the chosen face sits in a font collection. file is
//                  what GetFontData answers for the 'ttcf' table: the whole
//                  collection when the font is in one. faceStart is what it
//                  answers for table 0: the face's own data, which begins
//                  with the face's table directory. Answers the index of the
//                  face whose directory in the collection is that one; -1
//                  when file is no collection (a font file of one face: use
//                  faceStart, which is then the whole font); 0 when no face's
//                  directory matches (the glyphs are still looked up one by
//                  one, so a wrong face costs looks, not letters).
#pragma once

#include <string_view>

enum class FontAnswer { Family, Substitute, Unusable };

FontAnswer answerForFamily(std::wstring_view asked, std::wstring_view chosenFace);
bool namesFamily(std::string_view nameTable, std::wstring_view asked);
int faceIndexInCollection(std::string_view file, std::string_view faceStart);
