#!/usr/bin/env python3
"""Writes a 32 x 32, 32-bit icon with known pixels for the icon cache tests.

Top half: left half opaque red, right half opaque blue. Bottom half: green
with alpha 0x80. The top-left pixel is white, so that a flipped or mirrored
image shows. Usage: make_probe_icon.py OUTPUT.ico
"""
import struct
import sys

SIZE = 32


def colour(x, y):
    """(red, green, blue, alpha) of the pixel at column x, row y (top row 0)."""
    if x == 0 and y == 0:
        return (255, 255, 255, 255)
    if y < SIZE // 2:
        return (255, 0, 0, 255) if x < SIZE // 2 else (0, 0, 255, 255)
    return (0, 255, 0, 0x80)


def main(path):
    pixels = bytearray()
    for y in reversed(range(SIZE)):  # bitmaps in icons run bottom-up
        for x in range(SIZE):
            r, g, b, a = colour(x, y)
            pixels += bytes((b, g, r, a))
    mask = bytes(SIZE * SIZE // 8)  # all opaque; 32-bit rows are 4-byte aligned already
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + image)


if __name__ == "__main__":
    main(sys.argv[1])
