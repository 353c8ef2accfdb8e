#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_iri: small IRI files of every header layout
and with every optional block. Run from the repository root."""
import struct
import pathlib

OUT = pathlib.Path("fuzz/corpus/fuzz_iri")


def checksum(data):
    table = []
    for i in range(256):
        c = i
        for _ in range(8):
            c = (0xEDB88320 ^ (c >> 1)) if c & 1 else c >> 1
        table.append(c)
    h = 0
    for b in data:
        h = (((h << 8) | b) ^ table[h >> 24]) & 0xFFFFFFFF
    return h


def text(s, n):
    b = s.encode()[: n - 1]
    return b + b"\0" * (n - len(b))


def directory(major, minor, vis=(0, 0), voice=(0, 0), objs=(0, 0)):
    return struct.pack("<HH4xIIIIIIII24x", major, minor, 68, 0, *vis, *voice, *objs)


def variable_header(model, w, h, n=16):
    body = struct.pack("<hhHHhhHhhhhHhhhii", 1, 0, w, h, 0, 0, 0, 95, 50, 20, 200, 0, 50, -50, 16, 0, 0)
    body += text("2026-01-02 03:04:05", 20) + text("", 15) + text(model, 12) + bytes(15) + text("", 120)
    body += struct.pack("<hHh4i16hhhhhh", 220, n, 0, 0, 0, 0, 0, *([0] * 16), 60, -60, 0, 0, 200)
    body += bytes(192) + struct.pack("<%dh" % n, *range(-100, -100 + 10 * n, 10)) + struct.pack("<hhh", 100, -100, 0)
    return struct.pack("<H", len(body) + 2) + body


def legacy_header(model, w, h, filler=False):
    body = struct.pack("<7h", 1, 0, w, h, 0, 0, 0) + struct.pack("<hhhhHhhh", 95, 50, 20, 200, 0, 50, -50, 16)
    if filler:
        body += b"\0\0"
    body += struct.pack("<ii", 0, 0) + text("2001-01-01 00:00:00", 20) + bytes(15) + text(model, 12) + bytes(15)
    body += bytes(120) + struct.pack("<h", 220) + bytes(254)
    body += struct.pack("<4096h", *[i // 8 - 200 for i in range(4096)]) + struct.pack("<hh2x", 100, -100)
    length = len(body) + 2 if filler else len(body)
    return struct.pack("<H", length) + body


def pixels(w, h):
    return struct.pack("<%dh" % (w * h), *[(i * 37) % 400 - 200 for i in range(w * h)])


def spot_block():
    body = text("S1", 20) + struct.pack("<hhIBBii", 0, 0, 0xFF00FF00, 1, 0, 1, 1)
    return struct.pack("<HHHH", 1, 1, len(body), 1) + body


def iri(major, minor, header, w, h, visible=None, voice=None, objects=None):
    offset = 68 + len(header) + 2 * w * h
    parts = []
    vis = voc = obj = (0, 0)
    if visible:
        vis = (offset, len(visible))
        parts.append(visible)
        offset += len(visible)
    if voice:
        voc = (offset, len(voice))
        parts.append(voice)
        offset += len(voice)
    if objects:
        obj = (offset, len(objects))
        parts.append(objects)
    data = struct.pack("<i", 68) + directory(major, minor, vis, voc, obj) + header + pixels(w, h) + b"".join(parts)
    return data + struct.pack("<I", checksum(data))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    w, h = 6, 4
    raw_visible = struct.pack("<HHH", 2, 2, 0) + bytes(range(8))
    voice = struct.pack("<HHIIHH", 1, 1, 8000, 16000, 2, 16) + bytes(40)
    seeds = {
        "v13_plain": iri(1, 3, variable_header("QB202", w, h), w, h),
        "v13_all_blocks": iri(1, 3, variable_header("QB202 Plus", w, h), w, h, raw_visible, voice, spot_block()),
        "v20_r3": iri(2, 5, variable_header("R3", w, h), w, h),
        "v03_rv8": iri(0, 3, variable_header("RV8", w, h), w, h),
        "v11_legacy": iri(1, 1, legacy_header("QB202", w, h), w, h),
        "v12_legacy_objects": iri(1, 2, legacy_header("QB201", w, h), w, h, objects=spot_block()),
        "v10_filler": iri(1, 0, legacy_header("QB202", w, h, filler=True), w, h),
        "v13_r2_crop": iri(1, 3, variable_header("R2", 2, 160), 2, 160),
    }
    for name, data in seeds.items():
        (OUT / name).write_bytes(data)


if __name__ == "__main__":
    main()
