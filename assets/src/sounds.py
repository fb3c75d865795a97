"""Synthesises the game's seven sound effects and its music.

Run from this directory with Debian's Python (numpy):

    cd assets/src && /usr/bin/python3 sounds.py

Writes ../sounds/{rotate,shuffle,restart,tick,random,click,solved}.wav and
../sounds/music.ogg. The music is composed in music_score.txt (note data)
and rendered by music.py with a handful of small instruments; the Ogg
Vorbis file is encoded with oggenc (vorbis-tools) at a nominal 112 kbit/s
with a fixed stream serial number. Every random choice uses a fixed seed,
so two runs give byte-identical files.

The WAV files are written by our own RIFF writer (sound_synth.py, with the
signal helpers and the synthesis the effects and the music share), because
the game's loader has to cope with several variants: 16-bit and 24-bit PCM,
32-bit IEEE float with a "fact" chunk, and LIST/INFO metadata before or
after the data chunk.
"""

import os
import sys

import numpy as np

from music import MSR, encode_ogg, render_music
from sound_synth import (PEAK_MAX, add_at, adsr, bandpass, cents, damped_modes, fft_filter, finish, fm_bell,
                         highpass, lowpass, make_reverb_ir, normalise, pan, phase_of, pitch, play_table,
                         remove_dc, reverb, saw_table, secs, write_wav)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "sounds")


# ---------------------------------------------------------------------------
# Effects
# ---------------------------------------------------------------------------

def fx_rotate():
    """A crisp two-part mechanical clack: the pivot engages, then latches."""
    sr, n = 44100, 4586
    rng = np.random.default_rng(101)
    t = secs(n, sr)
    out = np.zeros((n, 2))
    for t0, scale, amp, p in ((0.002, 1.0, 1.0, -0.25), (0.036, 1.27, 0.5, 0.3)):
        body = damped_modes(n, sr, [(1180 * scale, 0.016, 0.45), (2470 * scale, 0.011, 0.8),
                                     (3890 * scale, 0.007, 0.5), (5650 * scale, 0.004, 0.35)], t0)
        nz = rng.standard_normal(n) * np.exp(-np.maximum(t - t0, 0) / 0.0006) * (t >= t0)
        nz = fft_filter(nz, sr, highpass(2500, 2))
        thump = damped_modes(n, sr, [(190.0 * scale, 0.010, 0.35)], t0)
        s = amp * (body + 0.9 * nz + thump)
        out += pan(s, p)
    # hair of stereo width
    out[:, 1] = np.roll(out[:, 1], 6)
    out[:6, 1] = 0.0
    return finish(out, sr, 0.708, fade_in=0.001, fade_out=0.012, hp=60)


def fx_shuffle():
    """Glass shatter: a crack, a spray of glassy shards, a crystalline tail."""
    sr, n = 48000, 76224
    rng = np.random.default_rng(202)
    t = secs(n, sr)
    s = np.zeros(n)
    t0 = 0.012
    # the crack: a broadband snap and a soft low knock
    crack = rng.standard_normal(n) * np.exp(-np.maximum(t - t0, 0) / 0.007) * (t >= t0)
    s += 0.9 * fft_filter(crack, sr, highpass(1800, 2))
    s += damped_modes(n, sr, [(95.0, 0.06, 0.35), (240.0, 0.03, 0.2)], t0)
    # shards: short inharmonic ringing partials, thinning out over time
    times = t0 + np.concatenate([rng.uniform(0, 0.06, 40), rng.exponential(0.28, 130)])
    times = times[times < 1.3]
    for ts in np.sort(times):
        f0 = np.exp(rng.uniform(np.log(2300), np.log(8500)))
        tau = rng.uniform(0.015, 0.09) * (1.0 + 0.8 * (ts > 0.3))
        a = rng.uniform(0.25, 1.0) * np.exp(-(ts - t0) / 0.45)
        ratios = (1.0, rng.uniform(1.45, 1.62), rng.uniform(2.2, 2.5), rng.uniform(3.3, 3.8))
        modes = [(f0 * r, tau / (1 + 0.6 * i), a / (1 + i)) for i, r in enumerate(ratios) if f0 * r < 20000]
        i0 = int(ts * sr)
        m = min(n - i0, int(0.5 * sr))
        seg = damped_modes(m, sr, modes)
        tick = rng.standard_normal(m) * np.exp(-secs(m, sr) / 0.0004) * 0.25 * a
        s[i0:i0 + m] += seg + tick
    # a faint crystalline ring holds the burst together
    ring = damped_modes(n, sr, [(4186.0, 0.5, 0.05), (5274.0, 0.4, 0.04), (6644.0, 0.3, 0.03)], t0)
    s += ring * np.clip((t - t0) / 0.02, 0, 1)
    # airy hiss of falling fragments
    hiss = fft_filter(rng.standard_normal(n), sr, highpass(5000, 2))
    s += 0.08 * hiss * np.exp(-np.maximum(t - t0, 0) / 0.35) * np.clip((t - t0) / 0.01, 0, 1)
    return finish(s, sr, 0.708, fade_in=0.002, fade_out=0.12, hp=80)


def fx_restart():
    """Rewind: a chime heard backwards, speeding up with a spooling patter,
    swept right to left, and a soft stop."""
    sr, n = 44100, 57286
    rng = np.random.default_rng(303)
    stop = 1.05
    # forward source: a descending chime with its reverb, then reversed
    m = int(1.3 * sr)
    src = np.zeros(m)
    for i, note in enumerate(("D6", "A5", "F#5", "D5")):
        f = pitch(note)
        k = int(i * 0.09 * sr)
        src[k:] += fm_bell(m - k, sr, f, ratio=2.0, index=1.2, idx_decay=0.2, decay=0.35)
    ir = make_reverb_ir(sr, 1.2, 1.0, 0.5, seed=31, predelay=0.005)
    fwd = src[:, None] + reverb(np.stack([src, src], axis=1), ir, 0.25)
    rev = fwd[::-1]
    # varispeed read: starts slow, accelerates (pitch rises as it rewinds)
    k = int(stop * sr)
    u = np.linspace(0, 1, k)
    speed = 0.55 + 1.0 * u ** 1.6
    pos = np.cumsum(speed)
    pos *= (rev.shape[0] - 2) / pos[-1]
    body = np.stack([np.interp(pos, np.arange(rev.shape[0]), rev[:, c]) for c in range(2)], axis=1)
    body *= np.clip((stop - secs(k, sr)) / 0.004, 0, 1)[:, None]
    out = np.zeros((n, 2))
    out[:k] += 0.8 * body
    # spool patter: blips at an accelerating rate, panned right to left
    tt, rate = 0.03, 9.0
    while tt < stop - 0.02:
        g = tt / stop
        blip = damped_modes(int(0.012 * sr), sr, [(2100 + 1500 * g, 0.0025, 1.0)])
        blip *= np.clip(secs(blip.shape[0], sr) / 0.0004, 0, 1)
        add_at(out, pan(blip * (0.08 + 0.22 * g), 0.8 - 1.6 * g), int(tt * sr))
        tt += 1.0 / rate
        rate *= 1.075
    # whoosh: band noise rising in pitch, panned right to left
    nz = rng.standard_normal(k)
    lo = fft_filter(nz, sr, bandpass(500, 1800, 2))
    hi = fft_filter(nz, sr, bandpass(1800, 7000, 2))
    wv = u ** 1.5
    wh = (lo * (1 - wv) + hi * wv) * (u ** 2) * np.clip((stop - secs(k, sr)) / 0.006, 0, 1)
    whoosh = np.stack([wh * np.cos((1 - u) * np.pi / 2 * 0.8 + 0.1),
                       wh * np.sin((1 - u) * np.pi / 2 * 0.8 + 0.1)], axis=1)
    out[:k] += 0.25 * whoosh
    # the stop: a soft clack and a short settled tone on D
    i0 = int(stop * sr)
    rest = n - i0
    clack = damped_modes(rest, sr, [(820.0, 0.012, 0.5), (1730.0, 0.008, 0.4), (2950.0, 0.005, 0.25)])
    tone = fm_bell(rest, sr, pitch("D5"), ratio=1.0, index=0.8, idx_decay=0.05, decay=0.09) * 0.35
    out[i0:] += pan(0.7 * clack + tone, 0.0)
    return finish(out, sr, 0.75, fade_in=0.004, fade_out=0.05, hp=70)


def fx_tick():
    """A short, clean tick."""
    sr, n = 44100, 1235
    t = secs(n, sr)
    t0 = 0.0008
    s = damped_modes(n, sr, [(3150.0, 0.0042, 1.0), (6300.0, 0.0018, 0.3), (1575.0, 0.005, 0.2)], t0)
    s *= np.clip((t - t0) / 0.0004, 0, 1)
    out = np.stack([s, np.roll(s, 3) * 0.97], axis=1)
    out[:3, 1] = 0.0
    return finish(out, sr, 0.708, fade_in=0.0005, fade_out=0.006)


def fx_random():
    """A curious rising shimmer: a gliding cloud of partials and sparkles that
    climbs and stops on an open, questioning fifth. Mastered loud (it plays
    at a low volume)."""
    sr, n = 44100, 88200
    rng = np.random.default_rng(505)
    t = secs(n, sr)
    out = np.zeros((n, 2))
    # rising cloud: chord tones glide up an octave and a fourth
    rise = np.clip(t / 1.55, 0, 1)
    glide = 2.0 ** ((17.0 / 12.0) * (rise ** 1.7))
    base = [pitch(p) for p in ("D4", "A4", "E5", "F#5", "A5", "C#6", "E6", "B6")]
    for i, f in enumerate(base):
        for det in (-6.0, 6.0):
            fr = f * glide * cents(det + rng.uniform(-2, 2))
            trem = 0.65 + 0.35 * np.sin(2 * np.pi * rng.uniform(6, 12) * t + rng.uniform(0, 6.28))
            s = np.sin(phase_of(fr, n, sr, rng.random())) * trem / (1 + 0.15 * i)
            out += pan(s, (-0.7 if det < 0 else 0.7) * (0.4 + 0.6 * rng.random()))
    out *= (np.clip(t / 0.06, 0, 1) * (0.7 + 0.3 * rise))[:, None]
    # sparkles: short FM glints on a rising pentatonic line
    scale = ["D5", "E5", "F#5", "A5", "B5", "D6", "E6", "F#6", "A6", "B6", "D7"]
    for j in range(44):
        ts = 0.03 + 1.65 * (j / 44.0) + rng.uniform(-0.015, 0.015)
        idx = min(len(scale) - 1, int((ts / 1.7) * len(scale) + rng.integers(-1, 2)))
        f = pitch(scale[max(idx, 0)])
        m = int(0.35 * sr)
        g = fm_bell(m, sr, f, ratio=2.0, index=1.5, idx_decay=0.05, decay=0.12)
        g *= np.clip(secs(m, sr) / 0.002, 0, 1)
        add_at(out, pan(g * 0.6, rng.uniform(-0.8, 0.8)), int(ts * sr))
    # the question: a held open fifth A5-E6 with a last glint rising a fourth
    k = int(1.55 * sr)
    hold = n - k
    th = secs(hold, sr)
    q = (np.sin(2 * np.pi * pitch("A5") * th) + 0.8 * np.sin(2 * np.pi * pitch("E6") * th + 1.0))
    q *= (1 - np.exp(-th / 0.02)) * (0.75 + 0.25 * np.sin(2 * np.pi * 9.0 * th))
    out[k:] += pan(q * 0.9, 0.0)
    for ts, note in ((1.55, "E6"), (1.68, "A6")):
        m = int(0.3 * sr)
        g = fm_bell(m, sr, pitch(note), ratio=2.0, index=1.2, idx_decay=0.06, decay=0.15)
        add_at(out, pan(g * 0.9, 0.2 if note == "A6" else -0.2), int(ts * sr))
    # airy noise shimmer rising with the cloud
    nz = fft_filter(rng.standard_normal((n, 2)), sr, highpass(6000, 2))
    out += 0.12 * nz * (rise * (0.6 + 0.4 * np.sin(2 * np.pi * 11 * t)))[:, None]
    # loud master: level the envelope, then saturate softly
    out = fft_filter(out, sr, highpass(150, 2))
    env = np.sqrt(fft_filter(np.mean(out ** 2, axis=1), sr, lowpass(8.0, 1)).clip(1e-9))
    out *= (np.max(env) / env).clip(0, 4.0)[:, None] ** 0.7
    out = normalise(out, 1.0)
    out = np.tanh(2.2 * out) / np.tanh(2.2)
    return finish(out, sr, PEAK_MAX, fade_in=0.015, fade_out=0.18)


def fx_click():
    """113 frames at 96 kHz: a small, dry click."""
    sr, n = 96000, 113
    t = secs(n, sr)
    w = np.sin(np.pi * (np.arange(n) + 0.5) / n) ** 2
    w[0] = w[-1] = 0.0
    env = np.exp(-t / 0.00035) * np.clip(t / 0.00008, 0, 1)
    s = (np.sin(2 * np.pi * 4700 * t) + 0.5 * np.sin(2 * np.pi * 9100 * t + 0.7)) * env
    right = np.concatenate([np.zeros(2), s[:-2]]) * 0.95
    out = np.stack([s, right], axis=1) * (w ** 0.25)[:, None]
    out = remove_dc(out)
    return normalise(out, 0.25)


def fx_solved():
    """A bright fanfare in D that resolves: A - D - F# pickup, an A-major stab,
    then the full D chord with a bell cascade and a low root."""
    sr, n = 44100, 110250
    out = np.zeros((n, 2))

    def brass(freqs, start, hold, vel, p=0.0):
        rel = 0.35
        m = int((hold + rel) * sr)
        tm = secs(m, sr)
        bright = np.exp(-tm / 0.18) * 0.7 + 0.3
        sig = np.zeros((m, 2))
        for f in (pitch(x) for x in freqs):
            for det, pp in ((-7.0, -0.5), (7.0, 0.5), (0.0, 0.0)):
                ff = f * cents(det)
                dark = play_table(saw_table(ff, 1.2 * ff + 300, sr), ff, m, sr, 0.1)
                brt = play_table(saw_table(ff, 5.0 * ff + 1500, sr), ff, m, sr, 0.1)
                sig += pan(dark + bright * (brt - dark), np.clip(p + pp, -1, 1))
        env = adsr(m, sr, 0.012, 0.25, 0.6, rel, hold)
        add_at(out, sig * (env * vel / len(freqs))[:, None], int(start * sr))

    brass(["A4"], 0.00, 0.10, 0.55)
    brass(["D5"], 0.12, 0.10, 0.6)
    brass(["F#5"], 0.24, 0.10, 0.65)
    brass(["E5", "A5", "C#6"], 0.38, 0.16, 0.8)
    brass(["D5", "F#5", "A5", "D6"], 0.60, 1.2, 1.0)
    # bell cascade over the final chord
    for i, note in enumerate(("D6", "F#6", "A6", "D7", "A6", "D7")):
        m = int(1.6 * sr)
        g = fm_bell(m, sr, pitch(note), ratio=3.5, index=1.4, idx_decay=0.25, decay=0.6)
        g *= np.clip(secs(m, sr) / 0.002, 0, 1)
        add_at(out, pan(g * 0.22, (-0.5, 0.5, -0.25, 0.25, 0.6, -0.6)[i]), int((0.6 + 0.07 * i) * sr))
    # low root under the resolution
    m = n - int(0.6 * sr)
    tm = secs(m, sr)
    low = (np.sin(2 * np.pi * pitch("D3") * tm) + 0.5 * np.sin(2 * np.pi * pitch("D2") * tm))
    low *= np.clip(tm / 0.01, 0, 1) * np.exp(-tm / 0.9)
    out[int(0.6 * sr):] += pan(low * 0.35, 0.0)
    ir = make_reverb_ir(sr, 2.0, 1.6, 0.8, seed=71)
    out = out + reverb(out, ir, 0.3)
    return finish(out, sr, 0.84, fade_in=0.003, fade_out=0.3, hp=40)


# ---------------------------------------------------------------------------

def main():
    os.makedirs(OUT, exist_ok=True)
    p = lambda name: os.path.join(OUT, name)
    write_wav(p("rotate.wav"), fx_rotate(), 44100, "pcm16")
    write_wav(p("shuffle.wav"), fx_shuffle(), 48000, "pcm24")
    write_wav(p("restart.wav"), fx_restart(), 44100, "pcm24",
              info=[(b"INAM", "Quarvel restart"), (b"ISFT", "Quarvel sounds.py")],
              info_where="before")
    write_wav(p("tick.wav"), fx_tick(), 44100, "pcm16")
    write_wav(p("random.wav"), fx_random(), 44100, "pcm16")
    write_wav(p("click.wav"), fx_click(), 96000, "float32")
    write_wav(p("solved.wav"), fx_solved(), 44100, "pcm16",
              info=[(b"INAM", "Quarvel solved"), (b"ISFT", "Quarvel sounds.py")],
              info_where="after")
    music, stems = render_music(os.path.join(HERE, "music_score.txt"))
    if "-v" in sys.argv:
        for k, v in stems.items():
            print("%-7s rms %6.1f dB" % (k, 20 * np.log10(np.sqrt(np.mean(v ** 2)) + 1e-12)))
    encode_ogg(music, MSR, p("music.ogg"))


if __name__ == "__main__":
    main()
