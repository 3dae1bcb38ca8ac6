#!/usr/bin/env python3
"""Write the game's short sound effects as 16-bit mono WAV files.

The effects are synthesised, so the content needs no recorded audio: every clip is a few tones and a little
noise under an envelope, made the same way on every build (the noise has a fixed seed). Run as
`GenerateSounds.py <output folder>`; it writes one "<name>.wav" per effect below.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 44100


def envelope(t, length, attack):
    """Rise over `attack` seconds, then fall exponentially to silence at `length`."""
    if t < attack:
        return t / attack
    return math.exp(-5.0 * (t - attack) / max(length - attack, 1e-6))


def tone(frequency, t):
    return math.sin(2.0 * math.pi * frequency * t)


def sweep(start, end, t, length):
    """A sine gliding from `start` to `end` Hz over `length` seconds (phase kept continuous)."""
    k = (end - start) / length
    return math.sin(2.0 * math.pi * (start * t + 0.5 * k * t * t))


def render(length, voice):
    noise = random.Random(7)
    return [voice(i / RATE, noise) for i in range(int(length * RATE))]


def click(t, noise):
    return envelope(t, 0.04, 0.001) * (0.6 * tone(2200, t) + 0.4 * noise.uniform(-1, 1))


def drop_card(t, noise):
    return envelope(t, 0.14, 0.003) * (0.7 * tone(170, t) + 0.3 * noise.uniform(-1, 1))


def open_pack(t, noise):
    # A tear: rough noise that swells and fades, over a falling rasp.
    swell = math.sin(math.pi * min(t / 0.6, 1.0))
    return swell * (0.75 * noise.uniform(-1, 1) * (0.5 + 0.5 * tone(31, t)) + 0.25 * sweep(900, 300, t, 0.6))


def show_card(t, noise):
    whoosh = math.sin(math.pi * min(t / 0.25, 1.0)) ** 2
    return whoosh * (0.5 * noise.uniform(-1, 1) + 0.3 * tone(660, t))


def pick_booster(t, noise):
    return envelope(t, 0.2, 0.005) * sweep(400, 900, t, 0.2)


def chord(frequencies, starts, length):
    def voice(t, noise):
        total = 0.0
        for frequency, start in zip(frequencies, starts):
            if t >= start:
                total += envelope(t - start, length - start, 0.005) * tone(frequency, t)
        return total / len(frequencies)
    return voice


special_card = chord([1046.5, 1318.5, 1568.0, 2093.0], [0.0, 0.08, 0.16, 0.24], 0.9)
trade_accept = chord([659.3, 880.0], [0.0, 0.12], 0.3)
trade_complete = chord([523.3, 659.3, 784.0, 1046.5], [0.0, 0.0, 0.0, 0.3], 1.0)


def trade_clear(t, noise):
    return envelope(t, 0.25, 0.005) * sweep(700, 300, t, 0.25)


def trade_request(t, noise):
    blip = t % 0.12
    return envelope(blip, 0.1, 0.003) * tone(520, t) if t < 0.24 else 0.0


EFFECTS = {
    "click": (0.04, click),
    "drop_card": (0.14, drop_card),
    "open_pack": (0.6, open_pack),
    "show_card": (0.25, show_card),
    "pick_booster": (0.2, pick_booster),
    "special_card": (0.9, special_card),
    "trade_accept": (0.3, trade_accept),
    "trade_clear": (0.25, trade_clear),
    "trade_request": (0.25, trade_request),
    "trade_complete": (1.0, trade_complete),
}


def write(path, samples):
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, 0.8 * s)) * 32767)) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, (length, voice) in EFFECTS.items():
        write(os.path.join(folder, name + ".wav"), render(length, voice))


if __name__ == "__main__":
    main()
