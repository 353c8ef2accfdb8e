#!/usr/bin/env python3
"""Generates the nine thermography palettes and their strip pictures.

Writes, into the output folder (default: the repository's data/ folder):
  PaletteN.raw              256 records of red, green, blue (768 bytes)
  Resource/PaletteN.bmp     20 x 256 vertical strip, hottest entry at the top
  Resource/PaletteN1.bmp    256 x 20 horizontal strip, coldest entry at the left

Colours between the key points are interpolated in the OKLab space so that
lightness and hue change evenly along each palette. Only the standard library
is used; the output is the same byte for byte on every machine.

  gen_palettes.py [--out DIR] [--compare DIR]

--compare DIR regenerates into --out and fails unless every file equals the
one in DIR (used by the test suite).
"""

import argparse
import math
import os
import struct
import sys


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def linear_to_srgb(c):
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1.0 / 2.4) - 0.055


def cbrt(x):
    return math.copysign(abs(x) ** (1.0 / 3.0), x)


def to_oklab(rgb):
    r, g, b = (srgb_to_linear(v / 255.0) for v in rgb)
    l = cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b)
    m = cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b)
    s = cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b)
    return (0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s)


def from_oklab(lab):
    L, a, b = lab
    l = (L + 0.3963377774 * a + 0.2158037573 * b) ** 3
    m = (L - 0.1055613458 * a - 0.0638541728 * b) ** 3
    s = (L - 0.0894841775 * a - 1.2914855480 * b) ** 3
    lin = (4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
           -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
           -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s)
    out = []
    for c in lin:
        v = linear_to_srgb(min(max(c, 0.0), 1.0))
        out.append(min(255, max(0, int(v * 255.0 + 0.5))))
    return tuple(out)


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def ramp(keys, steps=None):
    """256 colours through (position, '#rrggbb') key points; steps quantises
    the ramp into that many flat bands."""
    labs = [(p, to_oklab(hex_rgb(c))) for p, c in keys]
    table = []
    for i in range(256):
        t = i / 255.0
        if steps:
            band = min(steps - 1, i * steps // 256)
            t = (band + 0.5) / steps
        for k in range(len(labs) - 1):
            p0, c0 = labs[k]
            p1, c1 = labs[k + 1]
            if t <= p1 or k == len(labs) - 2:
                u = 0.0 if p1 == p0 else min(max((t - p0) / (p1 - p0), 0.0), 1.0)
                table.append(from_oklab(tuple(c0[j] + (c1[j] - c0[j]) * u for j in range(3))))
                break
    # The ends are exactly the key colours.
    if not steps:
        table[0] = hex_rgb(keys[0][1])
        table[255] = hex_rgb(keys[-1][1])
    return table


PALETTES = [
    # 1 Iron: black through indigo, magenta, red and orange to white.
    ramp([(0.00, "#000010"), (0.15, "#22007a"), (0.35, "#8f0a9c"), (0.55, "#db2b2b"),
          (0.75, "#f7900c"), (0.90, "#fde24a"), (1.00, "#ffffff")]),
    # 2 Rainbow: navy, blue, cyan, green, yellow, orange, red.
    ramp([(0.00, "#10005a"), (0.15, "#0020ff"), (0.35, "#00d0ff"), (0.50, "#10d040"),
          (0.65, "#ffff00"), (0.82, "#ff8000"), (1.00, "#e00000")]),
    # 3 High-contrast rainbow: twice the hue changes, dark cold end, white hot end.
    ramp([(0.00, "#000000"), (0.08, "#3a0070"), (0.18, "#0000ff"), (0.28, "#0090ff"),
          (0.38, "#00ffff"), (0.48, "#00b000"), (0.58, "#80ff00"), (0.68, "#ffff00"),
          (0.78, "#ff8000"), (0.88, "#ff0000"), (0.95, "#ff60c0"), (1.00, "#ffffff")]),
    # 4 Grey, white hot.
    [(i, i, i) for i in range(256)],
    # 5 Grey, black hot.
    [(255 - i, 255 - i, 255 - i) for i in range(256)],
    # 6 Arctic: deep blues for the cold, gold for the warmest.
    ramp([(0.00, "#00001a"), (0.35, "#0b3d91"), (0.60, "#2a9df4"), (0.72, "#7fd4f5"),
          (0.80, "#f4e27a"), (0.92, "#fbb13c"), (1.00, "#fff6e0")]),
    # 7 Lava: black, deep red, red, orange, pale yellow.
    ramp([(0.00, "#000000"), (0.25, "#4a0000"), (0.50, "#b30f0f"), (0.70, "#f04a06"),
          (0.88, "#ffb000"), (1.00, "#ffff80")]),
    # 8 Medical: 32 flat bands from dark grey through blue, teal, green, yellow and
    # red to white, so that equal temperature steps read as distinct colours.
    ramp([(0.00, "#101010"), (0.20, "#283c8c"), (0.40, "#1e9e9e"), (0.55, "#3cc83c"),
          (0.70, "#f0e030"), (0.85, "#f05020"), (0.95, "#ff4090"), (1.00, "#ffffff")], steps=32),
    # 9 Amber: one hue from black to pale amber.
    ramp([(0.00, "#000000"), (0.40, "#5a2a00"), (0.75, "#e08a00"), (1.00, "#fff0c0")]),
]


def bmp(width, height, pixel):
    """24-bit bottom-up BMP; pixel(x, y) gives (r, g, b) with y = 0 at the top."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - width * 3)
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


def outputs():
    files = {}
    for n, table in enumerate(PALETTES, start=1):
        assert len(table) == 256
        files["Palette%d.raw" % n] = b"".join(bytes(c) for c in table)
        files["Resource/Palette%d.bmp" % n] = bmp(20, 256, lambda x, y, t=table: t[255 - y])
        files["Resource/Palette%d1.bmp" % n] = bmp(256, 20, lambda x, y, t=table: t[x])
    return files


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "data"))
    parser.add_argument("--compare")
    args = parser.parse_args()
    files = outputs()
    failed = False
    for name, data in sorted(files.items()):
        path = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        if args.compare:
            with open(os.path.join(args.compare, name), "rb") as f:
                if f.read() != data:
                    print("differs: " + name, file=sys.stderr)
                    failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
