#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/Sounds/ as 16-bit mono WAV.

Every sound is built from sines, filtered noise and smooth envelopes with a
fixed random seed, so running this again writes the same bytes. One-shots
rise and fall to silence at both ends; loops are cross-faded end into start,
so neither clicks where it starts, ends or wraps.

    scripts/make_sounds.py            write the files
    scripts/make_sounds.py --check    exit 1 if a file differs from what this writes
"""

import argparse
import io
import math
import os
import random
import struct
import sys
import wave

RATE = 44100
TAU = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(target, sound, at_seconds, gain=1.0):
    start = int(round(at_seconds * RATE))
    for i, value in enumerate(sound):
        if 0 <= start + i < len(target):
            target[start + i] += value * gain


def lowpass(samples, cutoff, poles=2):
    """Cascaded one-pole low-pass (soft, never ringing); cutoff may be a number or a function of time."""
    out = list(samples)
    for _ in range(poles):
        state = 0.0
        for i, value in enumerate(out):
            fc = cutoff(i / RATE) if callable(cutoff) else cutoff
            alpha = 1.0 - math.exp(-TAU * fc / RATE)
            state += alpha * (value - state)
            out[i] = state
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff, 1)
    return [a - b for a, b in zip(samples, low)]


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def envelope(seconds, attack, decay):
    """A soft rise over attack seconds, then an exponential fall with time constant decay."""
    out = []
    for i in range(int(round(seconds * RATE))):
        t = i / RATE
        rise = 0.5 - 0.5 * math.cos(math.pi * min(t / attack, 1.0)) if attack > 0 else 1.0
        out.append(rise * math.exp(-t / decay))
    return out


def swell(seconds):
    """Up and down again, as one breath: sin² over the length."""
    n = int(round(seconds * RATE))
    return [math.sin(math.pi * i / n) ** 2 for i in range(n)]


def tone(seconds, frequency, phase=0.0):
    """A sine whose frequency may follow time; integrated so a glide stays smooth."""
    out = []
    angle = phase
    for i in range(int(round(seconds * RATE))):
        f = frequency(i / RATE) if callable(frequency) else frequency
        angle += TAU * f / RATE
        out.append(math.sin(angle))
    return out


def times(a, b):
    return [x * y for x, y in zip(a, b)]


def partials(seconds, base, ratios, gains, decays, attack=0.002):
    out = silence(seconds)
    for ratio, gain, decay in zip(ratios, gains, decays):
        part = times(tone(seconds, base * ratio), envelope(seconds, attack, decay))
        for i, value in enumerate(part):
            out[i] += value * gain
    return out


def fade_ends(samples, seconds=0.004):
    n = min(len(samples) // 2, int(round(seconds * RATE)))
    for i in range(n):
        w = 0.5 - 0.5 * math.cos(math.pi * i / n)
        samples[i] *= w
        samples[-1 - i] *= w
    return samples


def loop_crossfade(samples, seconds):
    """Folds the last `seconds` over the start, so the end runs on into the beginning."""
    n = int(round(seconds * RATE))
    body = samples[:-n]
    tail = samples[-n:]
    for i in range(n):
        w = 0.5 - 0.5 * math.cos(math.pi * i / n)
        body[i] = body[i] * w + tail[i] * (1.0 - w)
    # Start at a quiet zero crossing, so the first play does not begin on a step.
    crossings = [i for i in range(1, len(body)) if (body[i - 1] < 0.0) != (body[i] < 0.0)]
    start = min(crossings, key=lambda i: abs(body[i]) + abs(body[i] - body[i - 1])) if crossings else 0
    return body[start:] + body[:start]


def normalise(samples, peak):
    loudest = max(abs(v) for v in samples) or 1.0
    return [v * peak / loudest for v in samples]


# ---- The game's effects.


def button():
    """A soft rising blip: round, short, never sharp."""
    length = 0.14
    pitch = lambda t: 560.0 + 340.0 * (1.0 - math.exp(-t / 0.025))
    body = times(tone(length, pitch), envelope(length, 0.004, 0.035))
    over = times(tone(length, lambda t: 2.0 * pitch(t)), envelope(length, 0.004, 0.02))
    return fade_ends([a + 0.22 * b for a, b in zip(body, over)])


def woodblock(frequency, length=0.16):
    """A hollow wooden knock: a pitched body with a quick, soft strike."""
    body = partials(length, frequency, [1.0, 1.5, 2.76], [1.0, 0.35, 0.12], [0.045, 0.03, 0.015], attack=0.0015)
    strike = times(lowpass(noise(length, int(frequency)), 2500.0), envelope(length, 0.001, 0.006))
    return [a + 0.25 * b for a, b in zip(body, strike)]


def tick_tock(period=0.5, count=2):
    out = silence(period * count)
    for k in range(count):
        mix_into(out, woodblock(1760.0 if k % 2 == 0 else 1320.0), k * period + 0.004)
    return out


def flap_once(seed):
    """A fin beating the water: a breathy band of noise over a low push."""
    length = 0.24
    air = highpass(lowpass(noise(length, seed), 1100.0), 240.0)
    air = times(air, swell(length))
    push = times(tone(length, lambda t: 150.0 - 60.0 * t / length), envelope(length, 0.02, 0.06))
    return [2.2 * a + 0.35 * b for a, b in zip(air, push)]


def flaps(count, period, seed):
    out = silence(period * count)
    for k in range(count):
        mix_into(out, flap_once(seed + k), k * period + 0.02)
    return out


def bell(base, length, decay):
    return partials(length, base, [1.0, 2.0, 2.76, 5.4], [1.0, 0.45, 0.28, 0.1],
                    [decay, decay * 0.6, decay * 0.4, decay * 0.2])


def ring():
    """A bright coin-bell: two strikes a fourth apart, ringing out."""
    length = 0.9
    out = silence(length)
    mix_into(out, bell(1568.0, length, 0.35), 0.0)
    mix_into(out, bell(2093.0, length - 0.08, 0.3), 0.08, 0.8)
    return fade_ends(out, 0.02)


def ring_loop():
    out = silence(1.0)
    mix_into(out, bell(1568.0, 0.5, 0.1), 0.0)
    mix_into(out, bell(2093.0, 0.42, 0.09), 0.5, 0.8)
    return fade_ends(out, 0.002)


def slide_once(length, seed):
    """A whoosh that brightens as it moves and dims as it settles."""
    sweep = lambda t: 300.0 + 1500.0 * math.sin(math.pi * min(t / length, 1.0))
    air = times(lowpass(noise(length, seed), sweep), swell(length))
    glide = times(tone(length, lambda t: 380.0 + 420.0 * t / length), swell(length))
    return [2.0 * a + 0.12 * b for a, b in zip(air, glide)]


def slide_loop():
    length = 1.0
    fold = 0.25
    air = lowpass(noise(length + fold, 91), lambda t: 700.0 + 400.0 * math.sin(TAU * t / length))
    breath = [0.6 + 0.4 * math.sin(TAU * i / RATE / length) for i in range(len(air))]
    return loop_crossfade(times(air, breath), fold)


def thud(seed):
    """A body bumping a soft wall: a low drop in pitch with a muffled knock."""
    length = 0.35
    body = times(tone(length, lambda t: 55.0 + 95.0 * math.exp(-t / 0.04)), envelope(length, 0.003, 0.08))
    knock = times(lowpass(noise(length, seed), 700.0), envelope(length, 0.001, 0.025))
    return [a + 1.4 * b for a, b in zip(body, knock)]


def wall():
    return fade_ends(thud(5))


def walls(count, period):
    out = silence(period * count)
    for k in range(count):
        mix_into(out, thud(5 + k), k * period + 0.005)
    return out


# ---- The water.


def bubble(frequency, length=0.06):
    """A bubble's plop: a short sine that rises as it closes."""
    chirp = tone(length, lambda t: frequency * (1.0 + 0.8 * t / length))
    return times(chirp, envelope(length, 0.004, length / 3.0))


def bubbles(out, rng, count, start, end, low, high, gain):
    for _ in range(count):
        at = rng.uniform(start, end)
        mix_into(out, bubble(rng.uniform(low, high)), at, gain * rng.uniform(0.5, 1.0))


def splash(length, seed, burst, cutoff, bubble_count):
    rng = random.Random(seed)
    wash = times(lowpass(noise(length, seed), lambda t: cutoff * math.exp(-t / 0.35) + 500.0),
                 envelope(length, 0.012, burst))
    spray = times(lowpass(highpass(noise(length, seed + 1), 2000.0), 6000.0), envelope(length, 0.006, burst * 0.25))
    out = [1.6 * a + 0.15 * b for a, b in zip(wash, spray)]
    bubbles(out, rng, bubble_count, 0.08, length * 0.75, 350.0, 950.0, 0.35)
    return fade_ends(out, 0.02)


def jump_in():
    """Diving through the surface: a full, soft splash that sinks into bubbles."""
    return splash(1.0, 21, 0.2, 3200.0, 10)


def jump_out():
    """Leaping out: a lighter splash with a few drops falling back."""
    out = splash(0.7, 33, 0.12, 4200.0, 3)
    rng = random.Random(34)
    for _ in range(4):
        mix_into(out, bubble(rng.uniform(900.0, 1500.0), 0.035), rng.uniform(0.25, 0.55), 0.25)
    return fade_ends(out, 0.02)


def underwater_ambience():
    """The sea around a diver: a deep slow rumble, a far hum and a few rising bubbles."""
    length = 4.0
    fold = 0.5
    total = length + fold
    rumble = lowpass(lowpass(noise(total, 41), 180.0), 240.0)
    breath = [0.75 + 0.25 * math.sin(TAU * i / RATE / length) for i in range(len(rumble))]
    out = [6.0 * a * b for a, b in zip(rumble, breath)]
    hum = tone(total, 55.0)
    for i, value in enumerate(hum):
        out[i] += 0.05 * value
    rng = random.Random(42)
    bubbles(out, rng, 7, 0.3, total - 0.3, 250.0, 600.0, 0.08)
    return loop_crossfade(out, fold)


# Name, builder, peak (of full scale).
SOUNDS = [
    ("TickTock", lambda: tick_tock(0.35, 2), 0.6),
    ("TickTockLoop", lambda: tick_tock(0.5, 2), 0.6),
    ("Button", button, 0.55),
    ("ButtonLoop", lambda: button() + silence(0.11), 0.55),
    ("Flap", lambda: fade_ends(flaps(1, 0.28, 11)), 0.6),
    ("FlapLoop", lambda: flaps(3, 0.4, 12), 0.6),
    ("Ring", ring, 0.6),
    ("RingLoop", ring_loop, 0.6),
    ("Slide", lambda: fade_ends(slide_once(0.38, 81), 0.01), 0.55),
    ("SlideLoop", slide_loop, 0.45),
    ("Wall", wall, 0.75),
    ("WallLoop", lambda: walls(2, 0.6), 0.75),
    ("JumpInWater", jump_in, 0.7),
    ("JumpOutOfWater", jump_out, 0.6),
    ("UnderWaterAmbience", underwater_ambience, 0.5),
]


def encode(samples):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        frames = bytearray()
        for value in samples:
            frames += struct.pack("<h", int(round(max(-1.0, min(1.0, value)) * 32767.0)))
        out.writeframes(bytes(frames))
    return buffer.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing them")
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "Sounds"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    stale = []
    for name, build, peak in SOUNDS:
        data = encode(normalise(build(), peak))
        path = os.path.join(args.out, name + ".wav")
        if args.check:
            try:
                with open(path, "rb") as existing:
                    if existing.read() != data:
                        stale.append(name)
            except OSError:
                stale.append(name)
        else:
            with open(path, "wb") as out:
                out.write(data)
    if stale:
        print("out of date: " + ", ".join(stale) + " (run scripts/make_sounds.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
