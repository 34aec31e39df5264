// The characters the window draws, turned into the glyph ranges its font
// atlas is built from. The atlas holds only these characters, so it stays
// small however many names there are, and grows only with new scripts.
//
//   addCodepoints(text, set)  adds every character of the UTF-8 text that is
//                             drawn as a glyph (the controls, U+0000-U+001F
//                             and U+007F-U+009F, are not). What the UI
//                             library cannot draw as
//                             itself -- a character past U+FFFF (its
//                             characters are 16 bits wide) or a malformed
//                             sequence -- adds U+FFFD, the character the
//                             library draws in its place.
//   isPrintableAscii(text)    whether the text holds only U+0020-U+007E, all
//                             of them in the base set: such a text adds
//                             nothing to a set that has it.
//   addBaseCodepoints(set)    what is always there, whatever the texts hold:
//                             the printable characters of Basic Latin and
//                             Latin-1 (for typing into the search box) and
//                             the Turkish letters.
//   glyphRanges(set)          the set as the library's range table: inclusive
//                             pairs of 16-bit code points, ascending, with
//                             touching runs joined into one pair, ended by a
//                             single 0. Code points past U+FFFF are left out.
//
// Pure functions with no platform dependency.
#pragma once

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

using CodepointSet = std::set<char32_t>;

void addCodepoints(std::string_view text, CodepointSet& codepoints);
bool isPrintableAscii(std::string_view text);
void addBaseCodepoints(CodepointSet& codepoints);
std::vector<uint16_t> glyphRanges(const CodepointSet& codepoints);
