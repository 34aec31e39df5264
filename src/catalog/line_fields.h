// Escaped fields of the launcher's own line files beside settings.ini
// (searches.txt, programs.txt): one record per line, fields apart by TAB.
//
// '%', TAB, CR and LF inside a field are written as %25, %09, %0D and %0A,
// and a field's first byte EF (the first byte of a byte-order mark, which the
// readers skip at the start of a file) as %EF. Any other '%' sequence does
// not read back: the line is damaged.
//
//   appendEscapedField(out, field)  appends field, escaped, to out.
//   unescapeField(field, out)       out = field without its escapes; false
//                                   for a '%' that starts none of them.
//   wellFormedUtf8(text)            true when text is UTF-8 without zero
//                                   bytes: it decodes and encodes back to
//                                   itself.
//   boxText(text, limit)            what a text box that holds limit bytes
//                                   opens on: text when it fits, else
//                                   nothing. Never a cut text, which could
//                                   end inside a UTF-8 character and which
//                                   Enter would keep in place of the whole.
//   samePath(a, b)                  paths as containsPath compares them
//                                   (ASCII capitals lowered, '/' as '\\'),
//                                   without making folded copies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

void appendEscapedField(std::string& out, std::string_view field);
bool unescapeField(std::string_view field, std::string& out);
bool wellFormedUtf8(const std::string& text);
std::string_view boxText(std::string_view text, size_t limit);
bool samePath(const std::wstring& a, const std::wstring& b);
