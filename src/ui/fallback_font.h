// The window's last fallback font, compiled in: a subset of DejaVu Sans with
// every character of both language files, Basic Latin and Latin-1, the
// Turkish letters and the placeholders U+25A1 and U+FFFD, so that the
// program's own texts are drawn in their letters whatever fonts the system
// has. Made at build time from the font installed on the build machine
// (scripts/make_fallback_font.py); TrueType data, read by the font atlas.
#pragma once

extern const unsigned char FALLBACK_FONT[];
extern const unsigned FALLBACK_FONT_SIZE;
