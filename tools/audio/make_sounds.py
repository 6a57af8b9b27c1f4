#!/usr/bin/env python3
"""Synthesises the game's sounds (16-bit mono) and music loops (16-bit stereo) as WAV files.

Usage: tools/audio/make_sounds.py [output-dir]   (default: assets/audio next to this tree)
Only the Python standard library is used; the same seed gives the same files every time.
"""

import math
import os
import random
import sys
import wave
from array import array

SFX_RATE = 44100
MUSIC_RATE = 44100
# The music loops have the sound device's two channels (both the same), so the long loops load
# without a conversion at start-up; the short effects stay mono.
MUSIC_CHANNELS = 2
TAU = 2 * math.pi


def note_hz(n):
    """MIDI note number to frequency."""
    return 440.0 * 2 ** ((n - 69) / 12.0)


class Track:
    """A mono mix buffer, saved with the same samples on every channel. With loop=True, tails
    that run past the end wrap to the start, so the file loops without a click."""

    def __init__(self, seconds, rate, loop=False):
        self.rate = rate
        self.n = int(seconds * rate)
        self.buf = array("d", bytes(8 * self.n))
        self.loop = loop

    def add(self, start_s, samples, gain=1.0):
        i0 = int(start_s * self.rate)
        n = self.n
        buf = self.buf
        for k, v in enumerate(samples):
            i = i0 + k
            if i >= n:
                if not self.loop:
                    break
                i %= n
            buf[i] += v * gain

    def normalise(self, peak=0.89):
        m = max(1e-9, max(abs(v) for v in self.buf))
        g = peak / m
        for i in range(self.n):
            self.buf[i] *= g

    def save(self, path, channels=1):
        data = array("h", (max(-32767, min(32767, int(v * 32767))) for v in self.buf for _ in range(channels)))
        if sys.byteorder == "big":
            data.byteswap()
        with wave.open(path, "wb") as w:
            w.setnchannels(channels)
            w.setsampwidth(2)
            w.setframerate(self.rate)
            w.writeframes(data.tobytes())


# ---- voices -----------------------------------------------------------------

def env_adsr(i, n, rate, a=0.005, d=0.08, s=0.6, r=0.05):
    t = i / rate
    dur = n / rate
    if t < a:
        e = t / a
    elif t < a + d:
        e = 1 - (1 - s) * (t - a) / d
    else:
        e = s
    if t > dur - r:
        e *= max(0.0, (dur - t) / r)
    return e


def bell(freq, dur, rate, bright=1.0, ratio=3.5):
    """Soft FM bell / music box: quick attack, exponential decay."""
    n = int(dur * rate)
    out = []
    w = TAU * freq / rate
    for i in range(n):
        t = i / rate
        env = math.exp(-t * 5.5) * min(1.0, t / 0.002)
        mod = bright * 1.8 * math.exp(-t * 8) * math.sin(w * ratio * i)
        out.append(env * math.sin(w * i + mod))
    return out


def keys(freq, dur, rate):
    """Electric-piano like lead: harmonic FM that mellows as it decays."""
    return bell(freq, dur, rate, bright=0.7, ratio=1.0)


def marimba(freq, dur, rate):
    n = int(dur * rate)
    w = TAU * freq / rate
    out = []
    for i in range(n):
        t = i / rate
        env = math.exp(-t * 9) * min(1.0, t / 0.003)
        out.append(env * (math.sin(w * i) + 0.25 * math.sin(w * 4 * i) * math.exp(-t * 30)))
    return out


def pluck_bass(freq, dur, rate):
    n = int(dur * rate)
    w = TAU * freq / rate
    out = []
    for i in range(n):
        t = i / rate
        env = math.exp(-t * 4) * min(1.0, t / 0.004)
        if t > dur - 0.03:
            env *= max(0.0, (dur - t) / 0.03)
        ph = w * i
        out.append(env * (math.sin(ph) + 0.3 * math.sin(2 * ph) + 0.12 * math.sin(3 * ph)))
    return out


def pad(freqs, dur, rate):
    n = int(dur * rate)
    out = [0.0] * n
    for f in freqs:
        for det in (-0.004, 0.004):
            w = TAU * f * (1 + det) / rate
            for i in range(n):
                out[i] += math.sin(w * i) + 0.2 * math.sin(2 * w * i)
    k = 1.0 / (2 * len(freqs))
    for i in range(n):
        out[i] *= k * env_adsr(i, n, rate, a=0.12, d=0.2, s=0.8, r=0.25)
    return out


def noise_burst(dur, rate, rnd, decay=40.0, lowpass=0.5, highpass=0.0):
    n = int(dur * rate)
    out = []
    lp = 0.0
    hp_prev = 0.0
    hp = 0.0
    for i in range(n):
        t = i / rate
        x = rnd.uniform(-1, 1)
        lp += lowpass * (x - lp)
        y = lp
        if highpass:
            hp = highpass * (hp + y - hp_prev)
            hp_prev = y
            y = hp
        out.append(y * math.exp(-t * decay) * min(1.0, t / 0.0008))
    return out


def kick(rate):
    n = int(0.22 * rate)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / rate
        f = 48 + 110 * math.exp(-t * 30)
        ph += TAU * f / rate
        out.append(math.sin(ph) * math.exp(-t * 14))
    return out


# ---- music ------------------------------------------------------------------

def song(path, bpm, key, progression, melody, seconds_bars, seed, swing=0.0, lead=keys):
    """progression: list of chords (semitones from key), one per bar. melody: per bar list of (beat, length, degree)."""
    rnd = random.Random(seed)
    beat = 60.0 / bpm
    bars = len(progression)
    tr = Track(bars * 4 * beat, MUSIC_RATE, loop=True)
    r = MUSIC_RATE
    k_sample = kick(r)
    for b, chord in enumerate(progression):
        t0 = b * 4 * beat
        root = key + chord[0]
        # Bass: root on 1 and 3, fifth pick-up on the last eighth.
        for bt, off, ln in ((0, 0, 1.4), (2, 0, 1.0), (3.5, 7, 0.45)):
            tr.add(t0 + bt * beat, pluck_bass(note_hz(root - 24 + off), ln * beat, r), 0.42)
        tr.add(t0, pad([note_hz(key + c) for c in chord], 4 * beat, r), 0.16)
        # Eighth-note arpeggio, light.
        arp = [chord[0], chord[1], chord[2], chord[1] + 12 if len(chord) < 4 else chord[3]]
        for e in range(8):
            sw = swing * beat if e % 2 else 0.0
            tr.add(t0 + e * beat / 2 + sw, marimba(note_hz(key + 12 + arp[e % 4]), 0.35, r), 0.12)
        # Drums.
        for bt in (0, 2):
            tr.add(t0 + bt * beat, k_sample, 0.5)
        for bt in (1, 3):
            tr.add(t0 + bt * beat, noise_burst(0.16, r, rnd, decay=26, lowpass=0.6), 0.22)
        for e in range(8):
            tr.add(t0 + e * beat / 2 + (swing * beat if e % 2 else 0), noise_burst(0.04, r, rnd, decay=120, lowpass=0.95, highpass=0.9),
                   0.07 if e % 2 else 0.1)
        for bt, ln, deg in melody[b % len(melody)]:
            tr.add(t0 + bt * beat, lead(note_hz(key + 12 + deg), max(0.35, ln * beat * 1.3), r), 0.34)
    # Little sparkles at the start of each four-bar phrase.
    for b in range(0, bars, 4):
        for j, deg in enumerate((24, 28, 31, 36)):
            tr.add(b * 4 * beat + j * 0.07, bell(note_hz(key + 12 + deg), 0.6, r, bright=0.6), 0.08)
    tr.normalise(0.8)
    tr.save(path, MUSIC_CHANNELS)


MAJOR = {1: 0, 2: 2, 3: 4, 4: 5, 5: 7, 6: 9, 7: 11}


def deg(d, octave=0):
    return MAJOR[d] + 12 * octave


def menu_music(path):
    I, V, vi, IV = (0, 4, 7), (-5, -1, 2), (-3, 0, 4), (-7, -3, 0)
    prog = [I, V, vi, IV] * 3
    m = [
        [(0, 1, deg(5)), (1, 0.5, deg(6)), (1.5, 0.5, deg(5)), (2, 1, deg(3)), (3, 1, deg(5))],
        [(0, 1.5, deg(7, -1)), (1.5, 0.5, deg(2)), (2, 1, deg(5)), (3, 1, deg(2))],
        [(0, 1, deg(1)), (1, 0.5, deg(3)), (1.5, 0.5, deg(5)), (2, 1, deg(1, 1)), (3, 1, deg(6))],
        [(0, 1, deg(4)), (1, 1, deg(6)), (2, 0.5, deg(5)), (2.5, 0.5, deg(4)), (3, 1, deg(2))],
        [(0, 0.5, deg(3)), (0.5, 0.5, deg(5)), (1, 1, deg(1, 1)), (2, 1, deg(7)), (3, 1, deg(5))],
        [(0, 1, deg(2)), (1, 0.5, deg(5)), (1.5, 0.5, deg(7)), (2, 2, deg(2, 1))],
        [(0, 1, deg(1, 1)), (1, 1, deg(7)), (2, 1, deg(6)), (3, 1, deg(3))],
        [(0, 1, deg(4)), (1, 1, deg(3)), (2, 2, deg(2))],
    ]
    m = m + m[:4]
    song(path, 120, 60, prog, m, None, seed=7, swing=0.04, lead=keys)


def game_music(path):
    # A gentler, bouncier loop in F for the mini-games.
    I, ii, IV, V = (0, 4, 7), (2, 5, 9), (5, 9, 12), (7, 11, 14)
    base = [I, ii, IV, V, I, IV, ii, V]
    prog = base + base[:4]
    m = [
        [(0, 0.5, deg(1)), (0.5, 0.5, deg(3)), (1, 1, deg(5)), (2.5, 0.5, deg(3)), (3, 1, deg(5))],
        [(0, 1, deg(6)), (1, 0.5, deg(5)), (1.5, 0.5, deg(4)), (2, 2, deg(2))],
        [(0, 0.5, deg(4)), (0.5, 0.5, deg(6)), (1, 1, deg(1, 1)), (2, 1, deg(6)), (3, 1, deg(4))],
        [(0, 1.5, deg(5)), (1.5, 0.5, deg(4)), (2, 1, deg(2)), (3, 1, deg(7, -1))],
        [(0, 1, deg(3)), (1, 1, deg(5)), (2, 0.5, deg(1, 1)), (2.5, 0.5, deg(7)), (3, 1, deg(5))],
        [(0, 1, deg(4)), (1, 1, deg(6)), (2, 1, deg(1, 1)), (3, 1, deg(6))],
        [(0, 1, deg(2)), (1, 0.5, deg(4)), (1.5, 0.5, deg(6)), (2, 1, deg(4)), (3, 1, deg(2))],
        [(0, 2, deg(5)), (2, 0.5, deg(7, -1)), (2.5, 0.5, deg(2)), (3, 1, deg(5))],
    ]
    song(path, 112, 65, prog, m, None, seed=11, swing=0.08, lead=marimba)


# ---- effects ----------------------------------------------------------------

def click(path):
    r = SFX_RATE
    tr = Track(0.12, r)
    rnd = random.Random(1)
    out = []
    ph = 0.0
    for i in range(int(0.1 * r)):
        t = i / r
        ph += TAU * (1500 * math.exp(-t * 40) + 620) / r
        out.append(math.sin(ph) * math.exp(-t * 45) * min(1.0, t / 0.001))
    tr.add(0, out)
    tr.add(0, noise_burst(0.015, r, rnd, decay=300, lowpass=0.7), 0.3)
    tr.normalise(0.8)
    tr.save(path)


def popup(path):
    """A soft whoosh rising into a bubbly pop."""
    r = SFX_RATE
    rnd = random.Random(2)
    tr = Track(0.5, r)
    n = int(0.36 * r)
    out = []
    low = band = 0.0
    for i in range(n):
        t = i / r
        f = 300 + 3200 * (t / 0.36) ** 1.5
        q = 0.35
        fc = 2 * math.sin(math.pi * min(f, r / 6) / r)
        x = rnd.uniform(-1, 1)
        high = x - low - q * band
        band += fc * high
        low += fc * band
        e = math.sin(math.pi * min(1.0, t / 0.36)) ** 1.5
        out.append(band * e)
    tr.add(0, out, 0.6)
    blip = []
    ph = 0.0
    for i in range(int(0.18 * r)):
        t = i / r
        ph += TAU * (500 + 900 * (1 - math.exp(-t * 30))) / r
        blip.append(math.sin(ph) * math.exp(-t * 18) * min(1.0, t / 0.002))
    tr.add(0.26, blip, 0.7)
    tr.normalise(0.8)
    tr.save(path)


def sparkle(path):
    r = SFX_RATE
    tr = Track(1.1, r)
    rnd = random.Random(3)
    notes = [84, 88, 91, 96, 93, 100, 98, 103]
    for k, nn in enumerate(notes):
        tr.add(k * 0.055 + rnd.uniform(0, 0.01), bell(note_hz(nn), 0.5, r, bright=0.8), 0.5 * (1 - k * 0.06))
    tr.add(0, noise_burst(0.5, r, rnd, decay=7, lowpass=0.98, highpass=0.97), 0.08)
    tr.normalise(0.75)
    tr.save(path)


def camera(path):
    r = SFX_RATE
    rnd = random.Random(4)
    tr = Track(0.55, r)
    for t0, g in ((0.0, 1.0), (0.09, 0.7)):
        tr.add(t0, noise_burst(0.06, r, rnd, decay=70, lowpass=0.5), g)
        body = []
        for i in range(int(0.05 * r)):
            t = i / r
            body.append(math.sin(TAU * 1800 * t) * math.exp(-t * 90))
        tr.add(t0, body, 0.4 * g)
    whine = []
    n = int(0.4 * r)
    ph = 0.0
    for i in range(n):
        t = i / r
        ph += TAU * (2500 + 3000 * t / 0.4) / r
        whine.append(math.sin(ph) * 0.5 * math.sin(math.pi * t / 0.4))
    tr.add(0.12, whine, 0.12)
    tr.normalise(0.8)
    tr.save(path)


def success(path):
    r = SFX_RATE
    tr = Track(2.0, r)
    rnd = random.Random(5)
    seq = [(0.0, 72), (0.12, 76), (0.24, 79), (0.36, 84)]
    for t0, nn in seq:
        tr.add(t0, bell(note_hz(nn), 0.6, r), 0.45)
        tr.add(t0, marimba(note_hz(nn - 12), 0.3, r), 0.25)
    for nn in (72, 76, 79, 84, 88):
        tr.add(0.5, bell(note_hz(nn), 1.4, r, bright=0.7), 0.22)
    tr.add(0.5, pad([note_hz(60), note_hz(64), note_hz(67)], 1.3, r), 0.3)
    for k in range(6):
        tr.add(0.55 + k * 0.08, bell(note_hz(96 + (k % 3) * 4), 0.4, r, bright=0.5), 0.12)
    tr.add(0.5, noise_burst(0.9, r, rnd, decay=5, lowpass=0.98, highpass=0.97), 0.05)
    tr.normalise(0.8)
    tr.save(path)


def scan(path):
    """The till's scanner: two bright square-ish beeps, the second a little higher."""
    r = SFX_RATE
    tr = Track(0.36, r)
    for t0, f in ((0.0, 1860), (0.16, 2480)):
        beep = []
        n = int(0.12 * r)
        for i in range(n):
            t = i / r
            ph = TAU * f * t
            tone = math.sin(ph) + 0.3 * math.sin(3 * ph) + 0.12 * math.sin(5 * ph)
            beep.append(tone * env_adsr(i, n, r, a=0.003, d=0.02, s=0.85, r=0.02))
        tr.add(t0, beep, 0.5)
    tr.normalise(0.55)
    tr.save(path)


def swipe(path):
    """A card run through the reader: a quick rasp of noise, then a happy two-note chime."""
    r = SFX_RATE
    rnd = random.Random(6)
    tr = Track(0.9, r)
    n = int(0.3 * r)
    rasp = []
    low = band = 0.0
    for i in range(n):
        t = i / r
        f = 2400 - 1400 * t / 0.3
        fc = 2 * math.sin(math.pi * f / r)
        x = rnd.uniform(-1, 1)
        high = x - low - 0.5 * band
        band += fc * high
        low += fc * band
        rasp.append(band * math.sin(math.pi * t / 0.3) * (0.7 + 0.3 * math.sin(TAU * 38 * t)))
    tr.add(0, rasp, 0.5)
    tr.add(0.34, bell(note_hz(84), 0.5, r, bright=0.6), 0.45)
    tr.add(0.46, bell(note_hz(91), 0.45, r, bright=0.6), 0.45)
    tr.normalise(0.75)
    tr.save(path)


def locked(path):
    """A soft, low "uh-uh": two muffled notes stepping down, for a tap on something not open yet."""
    r = SFX_RATE
    tr = Track(0.34, r)
    for start, freq in ((0.0, 392.0), (0.14, 311.1)):
        out = []
        ph = 0.0
        for i in range(int(0.16 * r)):
            t = i / r
            ph += TAU * freq / r
            # A round tone with a little of its octave, quickly damped, so it thuds rather than rings.
            out.append((math.sin(ph) + 0.25 * math.sin(2 * ph)) * math.exp(-t * 22) * min(1.0, t / 0.004))
        tr.add(start, out)
    tr.normalise(0.45)
    tr.save(path)


SOUNDS = [
    ("music_menu.wav", menu_music),
    ("music_game.wav", game_music),
    ("click.wav", click),
    ("popup.wav", popup),
    ("sparkle.wav", sparkle),
    ("camera.wav", camera),
    ("success.wav", success),
    ("scan.wav", scan),
    ("swipe.wav", swipe),
    ("locked.wav", locked),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "audio")
    only = set(sys.argv[2:])
    os.makedirs(out, exist_ok=True)
    for name, fn in SOUNDS:
        if only and name not in only:
            continue
        fn(os.path.join(out, name))
        print("wrote", os.path.join(out, name))


if __name__ == "__main__":
    main()
