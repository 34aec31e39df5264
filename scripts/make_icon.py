#!/usr/bin/env python3
"""Draw the launcher's icon and write it to resources/app.ico.

Standard library only, so the build machine needs nothing extra.
The artwork is a green rounded tile with a white rocket taking off, drawn
on a 128-unit canvas and rendered at each size Windows asks for, so that no
size is a scaled copy of another: 16, 20, 24, 32, 40 and 48 pixels are the
small and large icons at 100 to 250 % scaling, 64 the large icon at 200 %,
256 the one Explorer's big views show. Each is supersampled for smooth
edges; the small ones more, as every pixel counts there.
"""
import math
import os
import struct
import zlib

SIZE = 128  # the canvas the artwork is drawn on, in its own units
SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
PNG_FROM = 256  # sizes from this on are stored PNG-compressed, as Windows reads them

TILE_TOP = (48, 190, 108)     # tile gradient, averages near (38, 173, 94)
TILE_BOTTOM = (28, 152, 80)
WHITE = (255, 255, 255)
FLAME_OUTER = (255, 166, 48)
FLAME_INNER = (255, 232, 120)

# The rocket is drawn in its own (u, v) frame: u along the axis towards the
# nose, v across it. The frame is rotated so the rocket flies up and right,
# scaled to fill the tile, and shifted so rocket plus flame sit centred.
AXIS = (math.cos(math.radians(45)), -math.sin(math.radians(45)))
SCALE = 1.4
ORIGIN = (SIZE / 2 + 4 * SCALE * AXIS[0], SIZE / 2 + 4 * SCALE * AXIS[1])


def in_rounded_square(x, y, margin=4.0, radius=26.0):
    # Distance test against a box shrunk by the corner radius.
    half = SIZE / 2 - margin - radius
    dx = max(abs(x - SIZE / 2) - half, 0.0)
    dy = max(abs(y - SIZE / 2) - half, 0.0)
    return dx * dx + dy * dy <= radius * radius


def in_convex(u, v, pts):
    # Inside a convex polygon if on the same side of every edge.
    sign = 0
    for (u1, v1), (u2, v2) in zip(pts, pts[1:] + pts[:1]):
        c = (u2 - u1) * (v - v1) - (v2 - v1) * (u - u1)
        if c != 0:
            s = 1 if c > 0 else -1
            if sign and s != sign:
                return False
            sign = s
    return True


def body_half_width(u):
    # Straight hull with an elliptical nose; None outside the hull.
    if u < -16 or u > 32:
        return None
    if u <= 4:
        return 11.0 - (4 - u) * 0.08
    t = (u - 4) / 28.0
    return 11.0 * math.sqrt(max(0.0, 1.0 - t * t))


FIN = [(-2.0, 9.0), (-17.0, 9.0), (-21.0, 21.0), (-13.0, 19.0)]


def sample(x, y):
    """Colour (r, g, b, a) of a single sample point, straight alpha 0..1."""
    if not in_rounded_square(x, y):
        return (0, 0, 0, 0.0)
    t = y / SIZE
    color = tuple(a + (b - a) * t for a, b in zip(TILE_TOP, TILE_BOTTOM))

    px, py = x - ORIGIN[0], y - ORIGIN[1]
    u = (px * AXIS[0] + py * AXIS[1]) / SCALE
    v = (px * -AXIS[1] + py * AXIS[0]) / SCALE

    # Exhaust flame behind the nozzle: outer orange, inner yellow.
    if ((u + 22.0) / 16.0) ** 2 + (v / 7.5) ** 2 <= 1.0 and u < -14:
        color = FLAME_OUTER
        if ((u + 20.0) / 10.0) ** 2 + (v / 4.0) ** 2 <= 1.0:
            color = FLAME_INNER

    # Fins on both sides, then the nozzle and the hull on top.
    if in_convex(u, abs(v), FIN):
        color = WHITE
    if -19.5 <= u <= -15 and abs(v) <= 7.0:
        color = WHITE
    hw = body_half_width(u)
    if hw is not None and abs(v) <= hw:
        color = WHITE
        # Porthole: tile-coloured disc with the hull acting as its frame.
        if (u - 9.0) ** 2 + v * v <= 5.5 * 5.5:
            color = TILE_TOP
    return color + (1.0,)


def render(size):
    """Return top-down rows of (r, g, b, a) bytes with straight alpha."""
    rows = []
    ss = 8 if size <= 48 else 4  # samples per pixel along each axis
    unit = SIZE / size  # canvas units per pixel
    step = unit / ss
    offsets = [(i + 0.5) * step for i in range(ss)]
    n = ss * ss
    for py in range(size):
        row = []
        for px in range(size):
            # Average premultiplied colour so edges blend cleanly.
            r = g = b = a = 0.0
            for oy in offsets:
                for ox in offsets:
                    sr, sg, sb, sa = sample(px * unit + ox, py * unit + oy)
                    r += sr * sa
                    g += sg * sa
                    b += sb * sa
                    a += sa
            if a == 0:
                row.append((0, 0, 0, 0))
                continue
            row.append((round(r / a), round(g / a), round(b / a),
                        round(a / n * 255)))
        rows.append(row)
    return rows


def bitmap_image(size, rows):
    # Classic DIB (BITMAPINFOHEADER) rather than PNG so every icon loader,
    # old or new, can read it. Height is doubled to cover the AND mask, which
    # is set where the pixel is wholly transparent.
    xor = bytearray()
    mask = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    for row in reversed(rows):  # DIB rows are stored bottom-up
        bits = bytearray(mask_stride)
        for x, (r, g, b, a) in enumerate(row):
            xor += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    return header + bytes(xor) + bytes(mask)


def png_image(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def build_ico(images):
    """images: (size, image data) pairs, smallest first."""
    icondir = struct.pack("<HHH", 0, 1, len(images))
    entries = b""
    offset = 6 + 16 * len(images)
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return icondir + entries + b"".join(data for _, data in images)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = os.path.join(root, "resources", "app.ico")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    images = []
    for size in SIZES:
        rows = render(size)
        images.append((size, png_image(size, rows) if size >= PNG_FROM else bitmap_image(size, rows)))
    data = build_ico(images)
    with open(out, "wb") as f:
        f.write(data)
    print(f"{out}: {len(data)} bytes")


if __name__ == "__main__":
    main()
