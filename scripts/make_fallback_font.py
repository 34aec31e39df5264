#!/usr/bin/env python3
"""Writes the window's last fallback font as C++ source, at build time.

The font is a subset of a free font installed on the build machine (DejaVu
Sans, Debian's fonts-dejavu-core) holding exactly the characters the window
needs whatever fonts the system it runs on has: every character of the
language files, the printable characters of Basic Latin and Latin-1 (typed
into the search box), the Turkish letters, and the placeholders a missing
character is drawn as (U+25A1, U+FFFD). Made with fontTools' subsetter
(Debian's python3-fonttools); the font's names, its copyright and licence
among them, stay in the subset.

The output defines FALLBACK_FONT and FALLBACK_FONT_SIZE (src/ui/fallback_font.h).
It fails when the font lacks one of the characters, so that a language text
can never be drawn as a placeholder.

Usage: make_fallback_font.py FONT.ttf OUTPUT.cpp LANGUAGE_FILE...
"""
import io
import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ALWAYS = (
    [c for c in range(0x20, 0x7F)]
    + [c for c in range(0xA0, 0x100)]
    + [0x011E, 0x011F, 0x0130, 0x0131, 0x015E, 0x015F]  # Ğ ğ İ ı Ş ş
    + [0x25A1, 0xFFFD]
)


def characters(language_files):
    wanted = set(ALWAYS)
    for name in language_files:
        with open(name, encoding="utf-8-sig") as f:
            for c in f.read():
                if ord(c) >= 0x20 and not 0x7F <= ord(c) <= 0x9F:
                    wanted.add(ord(c))
    return sorted(wanted)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font_file, output = sys.argv[1], sys.argv[2]
    wanted = characters(sys.argv[3:])
    font = TTFont(font_file)
    cmap = font.getBestCmap()
    lacking = [c for c in wanted if c not in cmap]
    if lacking:
        sys.exit(f"{font_file} lacks {', '.join(f'U+{c:04X}' for c in lacking)}")
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are no news
    options = subset.Options()
    options.hinting = False  # the atlas rasterises unhinted
    options.layout_features = []  # the UI library reads no layout tables
    options.name_IDs = ["*"]  # copyright, licence and the font's names
    options.name_languages = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    data = io.BytesIO()
    font.save(data)
    data = data.getvalue()
    lines = [", ".join(str(b) for b in data[i : i + 24]) for i in range(0, len(data), 24)]
    with open(output, "w", encoding="ascii") as f:
        f.write(f"// Made by scripts/make_fallback_font.py from {font_file}: {len(wanted)} characters.\n")
        f.write('#include "ui/fallback_font.h"\n\n')
        f.write(f"const unsigned char FALLBACK_FONT[{len(data)}] = {{\n")
        f.write(",\n".join(lines))
        f.write("};\n")
        f.write(f"const unsigned FALLBACK_FONT_SIZE = {len(data)};\n")


if __name__ == "__main__":
    main()
