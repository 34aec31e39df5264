#!/usr/bin/env python3
"""Writes a 32-bit icon with known pixels for the icon cache tests.

Each argument after the output file adds one image to the icon, in that order:
  SIZE             the known pattern at SIZE x SIZE: top half left opaque red,
                   right opaque blue; bottom half green with alpha 0x80; the
                   top-left pixel white, so that a flipped or mirrored image
                   shows.
  SIZE:RRGGBBAA    SIZE x SIZE filled with one colour, to tell which image of
                   several the system picked.
  SIZE:16          a 16-colour image (4 bits a pixel, no alpha: the mask
                   alone makes it transparent): below the diagonal (x < y)
                   opaque red, the bottom-left pixel opaque blue; on and
                   above the diagonal the mask is set over black.
With no image arguments the icon holds the pattern at 32 x 32.

Usage: make_probe_icon.py OUTPUT.ico [SIZE[:RRGGBBAA]...]
"""
import struct
import sys


def pattern(size):
    def colour(x, y):
        """(red, green, blue, alpha) of the pixel at column x, row y (top row 0)."""
        if x == 0 and y == 0:
            return (255, 255, 255, 255)
        if y < size // 2:
            return (255, 0, 0, 255) if x < size // 2 else (0, 0, 255, 255)
        return (0, 255, 0, 0x80)

    return colour


def image(size, colour):
    """A BITMAPINFOHEADER, bottom-up BGRA pixels and an all-opaque mask."""
    pixels = bytearray()
    for y in reversed(range(size)):  # bitmaps in icons run bottom-up
        for x in range(size):
            r, g, b, a = colour(x, y)
            pixels += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4  # mask rows are 4-byte aligned
    mask = bytes(mask_row * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + pixels + mask


def sixteen_colours(size):
    """A 4-bit BITMAPINFOHEADER with its palette, bottom-up pixels and the mask."""
    palette = [(0, 0, 0), (255, 0, 0), (0, 0, 255)] + [(0, 0, 0)] * 13

    def index(x, y):
        if x >= y:
            return 0
        return 2 if (x == 0 and y == size - 1) else 1

    row_bytes = ((size * 4 + 31) // 32) * 4
    mask_row = ((size + 31) // 32) * 4
    pixels = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):
        row = bytearray(row_bytes)
        bits = bytearray(mask_row)
        for x in range(size):
            row[x // 2] |= index(x, y) << (4 if x % 2 == 0 else 0)
            if x >= y:
                bits[x // 8] |= 0x80 >> (x % 8)
        pixels += row
        mask += bits
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(pixels) + len(mask), 0, 0, 16, 0)
    return header + colours + bytes(pixels) + bytes(mask)


def parse(item):
    if ":" not in item:
        size = int(item)
        return size, pattern(size)
    size, fill = item.split(":")
    rgba = tuple(bytes.fromhex(fill))
    return int(size), lambda x, y: rgba


def build(item):
    """(size, colours in the directory, bits a pixel, image data) of one argument."""
    if item.endswith(":16"):
        size = int(item.split(":")[0])
        return size, 16, 4, sixteen_colours(size)
    size, colour = parse(item)
    return size, 0, 32, image(size, colour)


def main(path, items):
    images = [build(item) for item in items or ["32"]]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, colours, bits, data in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    with open(path, "wb") as out:
        out.write(directory + b"".join(image[3] for image in images))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
