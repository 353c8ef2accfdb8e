#!/usr/bin/env python3
"""Generates the calibration curve files that ship in data/.

A curve maps a curve index to a temperature in 0.1 degC. The detector's AD
value is proportional to the in-band radiance it receives, and the converter
turns AD into a curve index linearly, so a curve samples the inverse of the
band radiance at equal radiance steps: entry i is the temperature whose
8-14 um blackbody radiance lies i / (n - 1) of the way from the radiance at
the range's lowest temperature to the radiance at its highest.

Run from the repository root: python3 tools/make_curves.py [output folder [file ...]]
(with file names, only those curves are written), or
python3 tools/make_curves.py --compare FOLDER to check that every curve in
FOLDER is what this script makes (the test suite does).
"""
import math
import pathlib
import sys

C2 = 1.438776877e-2  # second radiation constant, m K
C1L = 1.191042972e-16  # first radiation constant for radiance, W m^2 / sr
LAMBDA_SHORT = 8e-6
LAMBDA_LONG = 14e-6
ENTRIES = 4096


def radiance_shorter(wavelength, kelvin):
    """Blackbody radiance of all wavelengths shorter than `wavelength`
    (W m^-2 sr^-1), by the series of the integrated Planck function:
    the integral of x^3 / (e^x - 1) from x = c2 / (wavelength T) to infinity."""
    x = C2 / (wavelength * kelvin)
    total = 0.0
    for n in range(1, 200):
        term = math.exp(-n * x) * (x**3 / n + 3 * x**2 / n**2 + 6 * x / n**3 + 6 / n**4)
        total += term
        if term < 1e-15 * total:
            break
    return C1L * (kelvin / C2) ** 4 * total


def band_radiance(celsius):
    kelvin = celsius + 273.15
    return radiance_shorter(LAMBDA_LONG, kelvin) - radiance_shorter(LAMBDA_SHORT, kelvin)


def temperature_of(radiance, low, high):
    for _ in range(60):
        mid = 0.5 * (low + high)
        if band_radiance(mid) < radiance:
            low = mid
        else:
            high = mid
    return 0.5 * (low + high)


def curve(low_c, high_c, entries=ENTRIES):
    r_low, r_high = band_radiance(low_c), band_radiance(high_c)
    values = []
    for i in range(entries):
        r = r_low + (r_high - r_low) * i / (entries - 1)
        t = temperature_of(r, low_c - 1, high_c + 1)
        values.append(int(math.floor(t * 10 + 0.5)))
    return values


def curve_text(name, low_c, high_c):
    values = curve(low_c, high_c)
    lines = [
        "# %s: %d entries, %g to %g degC, 0.1 degC per entry" % (name, len(values), low_c, high_c),
        "# 8-14 um blackbody band radiance in equal steps (tools/make_curves.py)",
    ]
    for start in range(0, len(values), 16):
        lines.append(",".join(str(v) for v in values[start : start + 16]) + ",")
    return "\n".join(lines) + "\n"


# (file, lowest degC, highest degC)
CURVES = [
    ("irCur1.dat", -20, 150),
    ("irCur2.dat", 0, 500),
    ("irCur3.dat", 200, 1000),
    ("irCur4.dat", 300, 1500),
    ("QA102/irCur1.dat", -20, 150),
    ("QA102/irCur2.dat", 0, 500),
    ("QA102/irCur3.dat", 200, 1000),
    ("QA102/irCur4.dat", 300, 1500),
    ("QB201/irCur1.dat", -20, 150),
    ("QB201S/201_384_D1_350(-20 to 120).dat", -20, 120),
    ("QB201S/201_384_D2_350(0 to 400).dat", 0, 400),
    ("QB201S/201_D3_100mm.dat", 0, 400),
    ("QB201S/201_D3_150mm.dat", 0, 400),
]
# Live cameras keep their curves in their model folders, one per measuring range.
for folder in ("QA103", "QA101", "QA104", "QA105", "RV8"):
    CURVES += [
        (folder + "/irCur1.dat", -20, 150),
        (folder + "/irCur2.dat", 0, 500),
        (folder + "/irCur3.dat", 200, 1000),
        (folder + "/irCur4.dat", 300, 1500),
    ]
for folder in ("QB202S", "QB202"):
    CURVES += [
        (folder + "/202_D1(-20 to 125).dat", -20, 125),
        (folder + "/202_D2(0 to 500).dat", 0, 500),
        (folder + "/202_D3_long(0 to 155).dat", 0, 155),
        (folder + "/202_D4_high(300 to 1500).dat", 300, 1500),
        (folder + "/202_D4_long(0 to 500).dat", 0, 500),
        (folder + "/202_D3_100mm.dat", 0, 155),
        (folder + "/202_D4_100mm.dat", 0, 500),
    ]


def main():
    compare = len(sys.argv) > 2 and sys.argv[1] == "--compare"
    args = sys.argv[2:] if compare else sys.argv[1:]
    out = pathlib.Path(args[0] if args else "data")
    only = set(args[1:])
    cache = {}
    failed = False
    for name, low, high in CURVES:
        if only and name not in only:
            continue
        key = (low, high)
        if key not in cache:
            cache[key] = curve_text("%g to %g degC" % key, low, high)
        text = cache[key].replace("%g to %g degC" % key, pathlib.Path(name).name, 1)
        path = out / name
        if compare:
            if not path.is_file() or path.read_text() != text:
                print("differs: " + name, file=sys.stderr)
                failed = True
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
