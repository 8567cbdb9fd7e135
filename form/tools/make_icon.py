#!/usr/bin/env python3
"""Draws the form program's icon (a small window with two fields and a
button) and writes it as a 16x16 and 32x32 32-bit .ico file.

    python3 form/tools/make_icon.py form/KS3GUI.ico
"""
import struct
import sys

FRAME = (40, 40, 40, 255)
TITLE = (30, 90, 190, 255)
FACE = (212, 208, 200, 255)
FIELD = (255, 255, 255, 255)
BUTTON = (60, 150, 60, 255)
CLEAR = (0, 0, 0, 0)


def draw(size):
    """Returns rows top to bottom of (r, g, b, a) pixels."""
    u = size / 16.0  # one unit of the 16-pixel design
    px = [[CLEAR] * size for _ in range(size)]

    def box(x0, y0, x1, y1, colour):
        for y in range(int(y0 * u), int(y1 * u)):
            for x in range(int(x0 * u), int(x1 * u)):
                px[y][x] = colour

    box(0, 1, 16, 15, FRAME)
    box(1, 2, 15, 14, FACE)
    box(1, 2, 15, 4, TITLE)
    box(2, 5, 14, 7, FRAME)
    box(3, 5.5 if size > 16 else 6, 13, 6.5 if size > 16 else 7, FIELD)
    box(2, 8, 14, 10, FRAME)
    box(3, 8.5 if size > 16 else 9, 13, 9.5 if size > 16 else 10, FIELD)
    box(9, 11, 14, 13, BUTTON)
    return px


def image(size):
    px = draw(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(px) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    and_mask = bytearray()
    for row in reversed(px):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        and_mask += bits
    return header + xor + bytes(and_mask)


def main(path):
    sizes = [16, 32]
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "KS3GUI.ico")
