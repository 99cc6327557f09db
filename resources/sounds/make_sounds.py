#!/usr/bin/env python3
"""Synthesises the three built-in alarm sounds as WAVE files beside this script.

16-bit mono PCM at 22050 Hz, each under 1.5 s, made of short sine-tone beeps with soft edges:
alarm1 two high beeps, alarm2 a falling two-tone chime, alarm3 a fast triple pulse.
Standard library only; run it again after changing a pattern: python3 make_sounds.py
"""

import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 22050
FADE = 0.008  # seconds of fade in and out per tone, so the beeps do not click

# Each sound: a list of (frequency in Hz or 0 for silence, seconds).
SOUNDS = {
    "alarm1.wav": [(1760, 0.18), (0, 0.10), (1760, 0.18), (0, 0.10), (1760, 0.18)],
    "alarm2.wav": [(988, 0.35), (0, 0.05), (659, 0.55)],
    "alarm3.wav": [(1200, 0.08), (0, 0.06), (1500, 0.08), (0, 0.06), (1200, 0.08), (0, 0.06), (1500, 0.08),
                   (0, 0.06), (1200, 0.08), (0, 0.06), (1500, 0.08)],
}


def samples(pattern):
    out = []
    for frequency, seconds in pattern:
        count = int(RATE * seconds)
        fade = int(RATE * FADE)
        for i in range(count):
            if frequency == 0:
                out.append(0)
                continue
            edge = min(1.0, i / fade, (count - 1 - i) / fade)
            value = math.sin(2 * math.pi * frequency * i / RATE) * 0.6 * edge
            out.append(int(round(value * 32767)))
    return out


def main():
    for name, pattern in SOUNDS.items():
        data = samples(pattern)
        assert len(data) < RATE * 1.5, name
        with wave.open(os.path.join(HERE, name), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(struct.pack("<%dh" % len(data), *data))
    print("wrote %d sounds" % len(SOUNDS))


if __name__ == "__main__":
    main()
