"""Synthesises the game's seven sound effects and its music.

Run from this directory with Debian's Python (numpy):

    cd assets/src && /usr/bin/python3 sounds.py

Writes ../sounds/{rotate,shuffle,restart,tick,random,click,solved}.wav and
../sounds/music.ogg. The music is composed in music_score.txt (note data)
and rendered here with a handful of small instruments; the Ogg Vorbis file
is encoded with oggenc (vorbis-tools) at a nominal 112 kbit/s with a fixed
stream serial number. Every random choice uses a fixed seed, so two runs
give byte-identical files.

The WAV files are written by our own RIFF writer, because the game's loader
has to cope with several variants: 16-bit and 24-bit PCM, 32-bit IEEE float
with a "fact" chunk, and LIST/INFO metadata before or after the data chunk.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "sounds")

PEAK_MAX = 0.891  # -1 dBFS


# ---------------------------------------------------------------------------
# RIFF/WAVE writer
# ---------------------------------------------------------------------------

def _chunk(cid, data):
    """One RIFF chunk: id, little-endian size, data, pad byte if odd."""
    out = cid + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        out += b"\0"
    return out


def _info_list(tags):
    """A LIST/INFO chunk from (id, text) pairs; strings NUL-terminated."""
    body = b"INFO"
    for cid, text in tags:
        body += _chunk(cid, text.encode("ascii") + b"\0")
    return _chunk(b"LIST", body)


def write_wav(path, x, sr, kind, info=None, info_where=None):
    """Write float samples x (frames, channels) in [-1, 1] as a WAV file.

    kind: "pcm16", "pcm24" or "float32" (format tag 3, with a fact chunk).
    info: list of (four-byte id, text) for a LIST/INFO chunk, placed
    "before" or "after" the data chunk as info_where says.
    """
    x = np.asarray(x, dtype=np.float64)
    if x.ndim == 1:
        x = x[:, None]
    frames, ch = x.shape
    if kind == "pcm16":
        q = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
        data = q.tobytes()
        bits, tag = 16, 1
    elif kind == "pcm24":
        q = np.clip(np.round(x * 8388607.0), -8388608, 8388607).astype("<i4")
        data = q.reshape(-1).view(np.uint8).reshape(-1, 4)[:, :3].tobytes()
        bits, tag = 24, 1
    elif kind == "float32":
        data = x.astype("<f4").tobytes()
        bits, tag = 32, 3
    else:
        raise ValueError(kind)
    block = ch * bits // 8
    if tag == 1:
        fmt = struct.pack("<HHIIHH", tag, ch, sr, sr * block, block, bits)
    else:
        # non-PCM formats carry cbSize (0 here) and a fact chunk
        fmt = struct.pack("<HHIIHHH", tag, ch, sr, sr * block, block, bits, 0)
    chunks = [_chunk(b"fmt ", fmt)]
    if tag == 3:
        chunks.append(_chunk(b"fact", struct.pack("<I", frames)))
    lst = _info_list(info) if info else b""
    if info and info_where == "before":
        chunks.append(lst)
    chunks.append(_chunk(b"data", data))
    if info and info_where == "after":
        chunks.append(lst)
    body = b"WAVE" + b"".join(chunks)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


# ---------------------------------------------------------------------------
# DSP helpers
# ---------------------------------------------------------------------------

def secs(n, sr):
    return np.arange(n) / sr


def fft_filter(x, sr, gain_fn):
    """Zero-phase filter along axis 0 by a magnitude response gain_fn(f)."""
    x = np.asarray(x, dtype=np.float64)
    n = x.shape[0]
    size = 1 << int(np.ceil(np.log2(2 * n)))
    f = np.fft.rfftfreq(size, 1.0 / sr)
    g = gain_fn(f)
    if x.ndim == 2:
        g = g[:, None]
    y = np.fft.irfft(np.fft.rfft(x, size, axis=0) * g, size, axis=0)
    return y[:n]


def lowpass(fc, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order))


def highpass(fc, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (fc / np.maximum(f, 1e-9)) ** (2 * order))


def bandpass(lo, hi, order=2):
    lp, hp = lowpass(hi, order), highpass(lo, order)
    return lambda f: lp(f) * hp(f)


def fft_convolve(x, h):
    """Linear convolution of x (n,) or (n, c) with h of the same layout."""
    n = x.shape[0] + h.shape[0] - 1
    size = 1 << int(np.ceil(np.log2(n)))
    y = np.fft.irfft(np.fft.rfft(x, size, axis=0) * np.fft.rfft(h, size, axis=0),
                     size, axis=0)
    return y[:n]


def pan(mono, p):
    """Equal-power pan, p from -1 (left) to 1 (right)."""
    a = (p + 1.0) * np.pi / 4.0
    return np.stack([mono * np.cos(a), mono * np.sin(a)], axis=1)


def add_at(buf, sig, start):
    """Mix sig into buf from frame start, clipped to the buffer."""
    if start >= buf.shape[0]:
        return
    if start < 0:
        sig = sig[-start:]
        start = 0
    end = min(buf.shape[0], start + sig.shape[0])
    buf[start:end] += sig[:end - start]


def fade_edges(x, sr, fade_in, fade_out):
    """Raised-cosine fades so the first and last samples are exactly 0."""
    n = x.shape[0]
    env = np.ones(n)
    a = max(2, int(round(fade_in * sr)))
    b = max(2, int(round(fade_out * sr)))
    env[:a] = 0.5 - 0.5 * np.cos(np.pi * np.arange(a) / a)
    env[n - b:] = np.minimum(env[n - b:],
                             0.5 + 0.5 * np.cos(np.pi * (np.arange(b) + 1) / b))
    return x * (env[:, None] if x.ndim == 2 else env)


def remove_dc(x):
    """Make the mean exactly 0 with a correction shaped like a sine window,
    which keeps the (already faded) end points at 0."""
    n = x.shape[0]
    w = np.sin(np.pi * (np.arange(n) + 0.5) / n) ** 2
    w[0] = w[-1] = 0.0
    if x.ndim == 1:
        return x - w * (x.sum() / w.sum())
    return x - w[:, None] * (x.sum(axis=0) / w.sum())[None, :]


def normalise(x, peak):
    return x * (peak / np.max(np.abs(x)))


def finish(x, sr, peak, fade_in=0.002, fade_out=0.01, hp=None):
    """Common mastering: optional high-pass, fades, zero mean, peak level."""
    if hp:
        x = fft_filter(x, sr, highpass(hp, 2))
    x = fade_edges(x, sr, fade_in, fade_out)
    x = remove_dc(x)
    return normalise(x, peak)


def midi_to_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


_NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """Scientific pitch name (e.g. "F#3") to frequency in Hz."""
    m = re.fullmatch(r"([A-G])(#?)(-?\d)", name)
    if not m:
        raise ValueError("bad pitch %r" % name)
    midi = 12 * (int(m.group(3)) + 1) + _NOTE[m.group(1)] + (1 if m.group(2) else 0)
    return midi_to_hz(midi)


def cents(c):
    return 2.0 ** (c / 1200.0)


# ---------------------------------------------------------------------------
# Oscillators
# ---------------------------------------------------------------------------

TABLE_N = 4096


def make_table(amps, phases=None):
    """One cycle of sum(amps[k-1] * sin(2 pi k x + phases[k-1]))."""
    amps = np.asarray(amps, dtype=np.float64)
    k = len(amps)
    if phases is None:
        phases = np.zeros(k)
    spec = np.zeros(TABLE_N // 2 + 1, dtype=complex)
    spec[1:k + 1] = (TABLE_N / 2.0) * (-1j) * amps * np.exp(1j * phases)
    tab = np.fft.irfft(spec, TABLE_N)
    return np.append(tab, tab[0])


def saw_table(freq, cutoff, sr, order=2):
    """Band-limited sawtooth through a low-pass of the given cutoff."""
    kmax = int(min(TABLE_N // 2 - 1, (0.45 * sr) / freq, 8.0 * cutoff / freq + 1))
    k = np.arange(1, max(kmax, 1) + 1)
    amps = (1.0 / k) / np.sqrt(1.0 + (k * freq / cutoff) ** (2 * order))
    return make_table(amps)


def play_table(tab, freq, n, sr, phase0=0.0):
    """Read a wavetable at freq (scalar or per-sample array) for n samples."""
    if np.isscalar(freq):
        ph = phase0 + np.arange(n) * (freq / sr)
    else:
        ph = phase0 + np.concatenate(([0.0], np.cumsum(freq[:-1] / sr)))
    ph = (ph % 1.0) * TABLE_N
    i = ph.astype(np.int64)
    fr = ph - i
    return tab[i] * (1.0 - fr) + tab[i + 1] * fr


def phase_of(freq, n, sr, phase0=0.0):
    """Phase in radians for a scalar or per-sample frequency."""
    if np.isscalar(freq):
        return 2 * np.pi * (phase0 + np.arange(n) * (freq / sr))
    return 2 * np.pi * (phase0 + np.concatenate(([0.0], np.cumsum(freq[:-1] / sr))))


def adsr(n, sr, a, d, s, r, hold):
    """Attack-decay-sustain envelope held for `hold` seconds, then release r.
    n is the full length (hold + release)."""
    t = secs(n, sr)
    env = np.where(t < a, t / max(a, 1e-6),
                   s + (1 - s) * np.exp(-(t - a) / max(d, 1e-6)))
    h = int(hold * sr)
    if h < n:
        level = env[h - 1] if h > 0 else 0.0
        tr = t[h:] - t[h]
        env[h:] = level * np.exp(-tr / max(r / 4.0, 1e-6)) * np.clip(1 - tr / r, 0, 1)
    return env


def damped_modes(n, sr, modes, t0=0.0):
    """Sum of exponentially damped sines: modes = [(freq, decay s, amp)]."""
    t = secs(n, sr) - t0
    out = np.zeros(n)
    on = t >= 0
    for f, tau, a in modes:
        out[on] += a * np.sin(2 * np.pi * f * t[on]) * np.exp(-t[on] / tau)
    return out


def fm_bell(n, sr, f, ratio=3.5, index=2.0, idx_decay=0.6, decay=1.2, phase=0.0):
    t = secs(n, sr)
    # keep the strong sidebands below Nyquist (no aliasing on high notes)
    index = min(index, max(0.0, (0.45 * sr - f) / (ratio * f) - 1.0))
    mod = index * np.exp(-t / idx_decay) * np.sin(2 * np.pi * ratio * f * t)
    return np.sin(2 * np.pi * f * t + mod + phase) * np.exp(-t / decay)


def make_reverb_ir(sr, seconds, t60_low, t60_high, seed, predelay=0.018, width=1.0):
    """Stereo impulse response: decorrelated noise decaying faster in the highs."""
    rng = np.random.default_rng(seed)
    n = int(seconds * sr)
    t = secs(n, sr)
    ir = np.zeros((n, 2))
    noise = rng.standard_normal((n, 2))
    if width < 1.0:
        m = noise.mean(axis=1, keepdims=True)
        noise = m + width * (noise - m)
    bands = [(lowpass(800, 2), t60_low),
             (bandpass(800, 4000, 2), 0.5 * (t60_low + t60_high)),
             (highpass(4000, 2), t60_high)]
    for gain, t60 in bands:
        part = fft_filter(noise, sr, gain)
        ir += part * np.exp(-6.9078 * t / t60)[:, None]
    ir *= np.clip(t / 0.03, 0, 1)[:, None]  # soft onset of the tail
    pre = int(predelay * sr)
    ir = np.concatenate([np.zeros((pre, 2)), ir])
    return ir / np.sqrt(np.sum(ir ** 2) / 2.0)


def reverb(x, ir, mix):
    """x (n, 2): return wet signal (same length) times mix."""
    y = fft_convolve(x, ir)[:x.shape[0]]
    return y * mix


def pingpong(mono, sr, delay, feedback, taps=7, tone=3500.0):
    """Ping-pong echo of a mono send: odd repeats left, even right."""
    n = mono.shape[0]
    d = int(round(delay * sr))
    src = fft_filter(mono, sr, lowpass(tone, 1))
    out = np.zeros((n, 2))
    g = 1.0
    for k in range(1, taps + 1):
        g *= feedback
        if k * d >= n:
            break
        out[k * d:, (k + 1) % 2] += g * src[:n - k * d]
    return out


# ---------------------------------------------------------------------------
# Music
# ---------------------------------------------------------------------------

MSR = 44100


def read_score(path):
    """Parse music_score.txt into (tempo, length, events); an event is
    (instrument, start beat, length beats, velocity, [frequencies])."""
    tempo, length, events = 100.0, None, []
    with open(path) as f:
        for raw in f:
            # a comment starts with "#" after whitespace; "F#3" is a pitch
            line = re.sub(r"(^|\s)#.*", "", raw).split()
            if not line:
                continue
            kw = line[0]
            if kw == "tempo":
                tempo = float(line[1])
            elif kw == "length":
                length = float(line[1])
            elif kw == "note":
                events.append((line[1], float(line[2]), float(line[3]),
                               float(line[4]), [pitch(p) for p in line[5:]]))
            elif kw == "arp":
                instr, start, ln, step, vel, order = line[1:7]
                tones = [pitch(p) for p in line[7:]]
                start, ln, step, vel = float(start), float(ln), float(step), float(vel)
                for i in range(int(round(ln / step))):
                    idx = int(order[i % len(order)])
                    events.append((instr, start + i * step, step, vel, [tones[idx]]))
            elif kw == "beat":
                instr, vel, first, last = line[1], float(line[2]), int(line[3]), int(line[4])
                for bar in range(first, last + 1):
                    for pos in line[5:]:
                        events.append((instr, 4 * (bar - 1) + float(pos), 0.25, vel, []))
            else:
                raise ValueError("unknown score line: %r" % raw)
    events.sort(key=lambda e: (e[1], e[0], tuple(e[4])))
    return tempo, length, events


class Band:
    """The instruments of the music. Each returns a stereo note buffer."""

    def __init__(self, sr, seed):
        self.sr = sr
        self.rng = np.random.default_rng(seed)
        nrng = np.random.default_rng(seed + 1)
        self.noise = nrng.standard_normal(sr * 2)
        self.hat_noise = fft_filter(self.noise, sr, highpass(7000, 3))
        self.shk_noise = fft_filter(self.noise[::-1].copy(), sr, bandpass(4000, 11000, 2))

    # sustained chord voice: three detuned low-passed saws, spread in stereo
    def pad(self, f, dur, vel):
        sr = self.sr
        rel = 1.6
        n = int((dur + rel) * sr)
        env = adsr(n, sr, 0.9, 1.5, 0.85, rel, dur)
        out = np.zeros((n, 2))
        for det, (gl, gr) in ((-8.0, (0.85, 0.25)), (0.0, (0.6, 0.6)), (8.0, (0.25, 0.85))):
            ff = f * cents(det)
            tab = saw_table(ff, 1400.0 + 2.0 * f, sr, order=2)
            # slow drift in pitch keeps the chord alive
            lfo = 1.0 + 0.0012 * np.sin(2 * np.pi * (0.13 + 0.05 * self.rng.random()) * secs(n, sr)
                                        + 6.283 * self.rng.random())
            s = play_table(tab, ff * lfo, n, sr, self.rng.random())
            out[:, 0] += gl * s
            out[:, 1] += gr * s
        return out * (env * vel * 0.10)[:, None]

    # plucked arpeggio: additive partials, the high ones die first
    def pluck(self, f, dur, vel):
        sr = self.sr
        n = int(1.4 * sr)
        t = secs(n, sr)
        s = np.zeros(n)
        for k in range(1, 11):
            if k * f > 0.45 * sr:
                break
            rate = 2.6 + 3.2 * (k - 1) * (f / 440.0) ** 0.5
            s += (1.0 / k ** 1.4) * np.sin(2 * np.pi * k * f * t + 0.3 * k) * np.exp(-rate * t)
        s *= np.clip(t / 0.003, 0, 1)
        s *= np.clip((1.4 - t) / 0.2, 0, 1)
        p = 0.35 * np.sin(f)  # fixed but varied per pitch
        return pan(s * vel * 0.30, p)

    # melody: FM voice, bright onset settling to a mellow tone, late vibrato
    def lead(self, f, dur, vel):
        sr = self.sr
        hold = dur * 0.95
        rel = 0.45
        n = int((hold + rel) * sr)
        t = secs(n, sr)
        vib = 1.0 + 0.004 * np.sin(2 * np.pi * 5.2 * t) * np.clip((t - 0.3) / 0.4, 0, 1)
        ph = phase_of(f * vib, n, sr)
        index = 1.1 * np.exp(-t / 0.12) + 0.45
        s = np.sin(ph + index * np.sin(ph))
        s += 0.22 * play_table(saw_table(f, 2.2 * f, sr), f * vib * cents(4), n, sr, 0.25)
        env = adsr(n, sr, 0.012, 0.3, 0.72, rel, hold)
        s *= env * vel * 0.38
        out = pan(s, 0.0)
        # a little width: a few ms offset copy, quieter, on the right
        d = int(0.007 * sr)
        out[d:, 1] += 0.12 * s[:-d]
        out[d:, 0] -= 0.06 * s[:-d]
        return out

    def bell(self, f, dur, vel):
        sr = self.sr
        n = int(max(dur, 2.5) * sr)
        s = fm_bell(n, sr, f, ratio=3.5, index=1.6, idx_decay=0.35, decay=1.1)
        s += 0.4 * fm_bell(n, sr, 2.0 * f, ratio=1.41, index=0.8, idx_decay=0.2, decay=0.5)
        s *= np.clip(secs(n, sr) / 0.002, 0, 1)
        s *= np.clip((n / sr - secs(n, sr)) / 0.3, 0, 1)
        return pan(s * vel * 0.2, 0.3 * np.cos(f))

    # warm bass: sine with a touch of second harmonic and a filtered saw
    def bass(self, f, dur, vel):
        sr = self.sr
        hold = dur * 0.92
        rel = 0.12
        n = int((hold + rel) * sr)
        t = secs(n, sr)
        s = np.sin(2 * np.pi * f * t) + 0.3 * np.sin(4 * np.pi * f * t + 0.4)
        s += 0.35 * play_table(saw_table(f, 3.5 * f + 120.0, sr), f, n, sr)
        s = np.tanh(1.3 * s) / np.tanh(1.3)
        env = adsr(n, sr, 0.008, 0.4, 0.8, rel, hold)
        return pan(s * env * vel * 0.23, 0.0)

    def kick(self, f, dur, vel):
        sr = self.sr
        n = int(0.45 * sr)
        t = secs(n, sr)
        fr = 46.0 + 80.0 * np.exp(-t / 0.035)
        s = np.sin(phase_of(fr, n, sr)) * np.exp(-t / 0.22)
        s += 0.15 * fft_filter(self.noise[:n] * np.exp(-t / 0.002), sr, lowpass(3000, 2))
        s *= np.clip(t / 0.001, 0, 1) * np.clip((0.45 - t) / 0.05, 0, 1)
        return pan(s * vel * 0.45, 0.0)

    def rim(self, f, dur, vel):
        sr = self.sr
        n = int(0.25 * sr)
        t = secs(n, sr)
        s = damped_modes(n, sr, [(1720.0, 0.018, 0.5), (3150.0, 0.010, 0.3)])
        s += fft_filter(self.noise[5000:5000 + n], sr, bandpass(1500, 6000, 2)) * np.exp(-t / 0.012) * 0.35
        s *= np.clip(t / 0.0005, 0, 1)
        return pan(s * vel * 1.0, -0.15)

    def hat(self, f, dur, vel):
        sr = self.sr
        n = int(0.12 * sr)
        t = secs(n, sr)
        s = self.hat_noise[9000:9000 + n] * np.exp(-t / 0.022) * np.clip(t / 0.0007, 0, 1)
        return pan(s * vel * 0.7, 0.3)

    def shaker(self, f, dur, vel):
        sr = self.sr
        n = int(0.12 * sr)
        t = secs(n, sr)
        env = (t / 0.012) * np.exp(1 - t / 0.012)
        s = self.shk_noise[15000:15000 + n] * env
        return pan(s * vel * 0.42, -0.35)

    def swell(self, f, dur, vel):
        """Reversed noise swell that lands on the next downbeat."""
        sr = self.sr
        n = int(dur * sr)
        t = secs(n, sr)
        env = np.exp((t - dur) / (dur * 0.28)) * np.clip((dur - t) / 0.01, 0, 1)
        out = np.zeros((n, 2))
        for c, off in ((0, 3000), (1, 41000)):
            nz = np.roll(self.noise, off)[:n]
            out[:, c] = fft_filter(nz, sr, bandpass(900, 7000, 1)) * env
        return out * vel * 0.35


def render_music(score_path):
    tempo, length, events = read_score(score_path)
    sr = MSR
    beat = 60.0 / tempo
    n = int(round(length * sr))
    band = Band(sr, 2024)
    names = ["pad", "pluck", "lead", "bell", "bass", "kick", "rim", "hat", "shaker", "swell"]
    stems = {k: np.zeros((n, 2)) for k in names}
    for instr, start, ln, vel, freqs in events:
        play = getattr(band, instr)
        s0 = int(round(start * beat * sr))
        for f in (freqs or [0.0]):
            add_at(stems[instr], play(f, ln * beat, vel), s0)

    # sends: reverb for space, ping-pong echo on the pluck and melody
    rev_send = {"pad": 0.45, "pluck": 0.35, "lead": 0.32, "bell": 0.5, "bass": 0.0,
                "kick": 0.06, "rim": 0.35, "hat": 0.15, "shaker": 0.2, "swell": 0.5}
    dly_send = {"pluck": 0.35, "lead": 0.22, "bell": 0.25}
    dry = sum(stems.values())
    send = sum(stems[k] * rev_send[k] for k in names)
    echo = sum(pingpong(stems[k].mean(axis=1), sr, 0.75 * beat, 0.42) * g
               for k, g in dly_send.items())
    ir = make_reverb_ir(sr, 3.2, 2.6, 1.1, seed=77)
    wet = reverb(send + 0.5 * echo, ir, 0.55)
    mix = dry + echo + wet

    # gentle glue: slow RMS follower, 2:1 above the threshold
    rms = np.sqrt(fft_filter(np.mean(mix ** 2, axis=1), sr, lowpass(4.0, 1)).clip(1e-12))
    thr = np.percentile(rms, 70)
    gain = np.where(rms > thr, (thr / rms) ** 0.5, 1.0)
    mix *= gain[:, None]

    # the piece ends on the tonic chord, which fades to silence
    t = secs(n, sr)
    fade_start = 12 * 4 * beat + 0.8
    fade = np.clip((length - t) / (length - fade_start), 0, 1)
    mix *= (0.5 - 0.5 * np.cos(np.pi * fade))[:, None]
    mix = fade_edges(mix, sr, 0.01, 0.05)
    mix = remove_dc(mix)
    # leave room for the encoder's small overshoots
    return normalise(mix, 0.84), stems


def encode_ogg(x, sr, path):
    tmp = tempfile.mkdtemp(prefix="quarvel_music_")
    try:
        wav = os.path.join(tmp, "music.wav")
        write_wav(wav, x, sr, "pcm24")
        subprocess.run(["oggenc", "-Q", "-s", "12345", "-b", "112",
                        "-o", path, wav], check=True)
    finally:
        shutil.rmtree(tmp)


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
