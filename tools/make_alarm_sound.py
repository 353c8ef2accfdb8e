#!/usr/bin/env python3
"""Generates Alarm.wav, the sound the live window plays when a temperature
alarm fires.

Three pairs of rising two-tone beeps (880 Hz then 1320 Hz), 16-bit mono PCM at
22050 Hz, about 1.4 s: short enough not to mask a second alarm, distinct from
the desktop's notification sounds, and clear on laptop speakers. Each beep has
a 5 ms raised-cosine fade so it does not click.

Run from the repository root: python3 tools/make_alarm_sound.py [output.wav],
or python3 tools/make_alarm_sound.py --compare data/Alarm.wav to check that the
shipped file is what this script makes (the test suite does).
"""
import io
import math
import pathlib
import struct
import sys
import wave

RATE = 22050
AMPLITUDE = 0.55 * 32767
FADE_S = 0.005
BEEP_S = 0.14
GAP_S = 0.04
PAUSE_S = 0.12
TONES_HZ = (880.0, 1320.0)
PAIRS = 3


def beep(frequency):
    count = int(BEEP_S * RATE)
    fade = int(FADE_S * RATE)
    samples = []
    for n in range(count):
        edge = min(n, count - 1 - n)
        envelope = 0.5 - 0.5 * math.cos(math.pi * edge / fade) if edge < fade else 1.0
        # A little of the third harmonic makes the tone cut through noise.
        phase = 2.0 * math.pi * frequency * n / RATE
        value = envelope * (0.85 * math.sin(phase) + 0.15 * math.sin(3.0 * phase))
        samples.append(int(round(AMPLITUDE * value)))
    return samples


def silence(seconds):
    return [0] * int(seconds * RATE)


def alarm_samples():
    samples = []
    for _ in range(PAIRS):
        samples += beep(TONES_HZ[0]) + silence(GAP_S) + beep(TONES_HZ[1]) + silence(PAUSE_S)
    return samples


def alarm_wav():
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in alarm_samples()))
    return buffer.getvalue()


def main(argv):
    if len(argv) == 3 and argv[1] == "--compare":
        shipped = pathlib.Path(argv[2]).read_bytes()
        if shipped != alarm_wav():
            print(f"{argv[2]} differs from what tools/make_alarm_sound.py makes", file=sys.stderr)
            return 1
        return 0
    target = pathlib.Path(argv[1] if len(argv) > 1 else "data/Alarm.wav")
    temporary = target.with_suffix(".wav.tmp")
    temporary.write_bytes(alarm_wav())
    temporary.replace(target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
