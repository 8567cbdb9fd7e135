#!/usr/bin/env python3
"""Draws the two tray icons of Kestro3Run and writes them as .ico files.

running.ico: a blue disc with a white arrow (the script runs).
paused.ico:  an orange disc with two white bars (the script is paused).
Each holds a 32x32 and a 16x16 image in 16 colours, which every system
from the first tray on can show. Run it again after changing a drawing;
the .ico files are kept in the tree so the build needs no Python.
"""
import os
import struct

WHITE, BLUE, DARK_BLUE, ORANGE, DARK_ORANGE = 1, 2, 3, 4, 5
PALETTE = [(0, 0, 0), (255, 255, 255), (40, 96, 210), (16, 40, 110),
           (240, 140, 20), (130, 60, 0)] + [(0, 0, 0)] * 10


def disc(size, fill, rim, mark):
    """Pixels (None = transparent) of a disc with `mark(x, y)` in white."""
    c = (size - 1) / 2.0
    r = size / 2.0 - 0.5
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if d > r:
                row.append(None)
            elif d > r - max(1.0, size / 16.0):
                row.append(rim)
            elif mark(x / (size - 1.0), y / (size - 1.0)):
                row.append(WHITE)
            else:
                row.append(fill)
        rows.append(row)
    return rows


def arrow(u, v):
    # A triangle pointing right, centred a little right of the middle.
    return 0.36 <= u <= 0.74 and abs(v - 0.5) <= (0.74 - u) * 0.62


def bars(u, v):
    return 0.28 <= v <= 0.72 and (0.32 <= u <= 0.44 or 0.56 <= u <= 0.68)


def image(pixels):
    size = len(pixels)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b''.join(struct.pack('BBBB', b, g, r, 0) for r, g, b in PALETTE)
    colour_row = (size * 4 + 31) // 32 * 4
    mask_row = (size + 31) // 32 * 4
    colours, mask = b'', b''
    for row in reversed(pixels):  # bottom-up
        nibbles = [p or 0 for p in row]
        packed = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))
        colours += packed.ljust(colour_row, b'\0')
        bits = 0
        for x, p in enumerate(row):
            if p is None:
                bits |= 1 << (mask_row * 8 - 1 - x)
        mask += bits.to_bytes(mask_row, 'big')
    return header + palette + colours + mask


def icon(mark, fill, rim):
    images = [image(disc(s, fill, rim, mark)) for s in (32, 16)]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip((32, 16), images):
        out += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b''.join(images)


here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, 'running.ico'), 'wb') as f:
    f.write(icon(arrow, BLUE, DARK_BLUE))
with open(os.path.join(here, 'paused.ico'), 'wb') as f:
    f.write(icon(bars, ORANGE, DARK_ORANGE))
