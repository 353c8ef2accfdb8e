#!/usr/bin/env python3
"""Writes the per-model settings files of the live cameras with their defaults.

Run from the repository root: python3 tools/make_model_settings.py [--compare] [data folder]
With --compare nothing is written; files that differ are named and the exit
status is 1.
"""

import pathlib
import sys

# file: list of (section, [(key, value)])
FILES = {
    "QA102/QA102-Set.ini": [
        ("Setting", [("CurveIndex", 0), ("Distance", 18), ("Ambient", 200), ("Emiss", 98),
                     ("K_F", 98), ("RelHum", 30), ("Correction_X0", 0), ("Correction_X1", 0),
                     ("RefAreaTemp", 500), ("Mode", 0), ("Port", 1)]),
    ],
    "QA101/QA101-Set.ini": [
        ("Setting-%d" % n, [("Distance", 5), ("Emiss", 98), ("K_F", 78), ("RelHum", 80),
                            ("K1", 0), ("K2", 0), ("B1", 0), ("B2", 0)])
        for n in range(1, 5)
    ],
}
QA104 = [
    ("Setting", [("Distance", 5), ("Emiss", 98), ("K_F", 78), ("RelHum", 80), ("Correction_X0", 0),
                 ("Correction_X1", 0), ("WaitFrameCount", 20), ("WaitKMFrame", 10), ("DriveID", 0)]),
]
FILES["QA104/QA104-Set.ini"] = QA104
# A QA105's two links are numbered 1 and 2: the first matching USB device is link 1.
FILES["QA105/QA104-Set.ini"] = QA104 + [("USB", [("FirstLinkIndex", 1)])]


def text_of(sections):
    lines = []
    for section, keys in sections:
        if lines:
            lines.append("")
        lines.append("[%s]" % section)
        lines += ["%s=%d" % kv for kv in keys]
    return "\r\n".join(lines) + "\r\n"


def main():
    args = sys.argv[1:]
    compare = bool(args) and args[0] == "--compare"
    if compare:
        args = args[1:]
    out = pathlib.Path(args[0] if args else "data")
    failed = False
    for name, sections in FILES.items():
        data = text_of(sections).encode("ascii")
        path = out / name
        if compare:
            if not path.is_file() or path.read_bytes() != data:
                print("differs: " + name, file=sys.stderr)
                failed = True
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
