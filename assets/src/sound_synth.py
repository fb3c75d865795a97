"""What the game's sounds are made with: the RIFF/WAVE writer (16-bit and
24-bit PCM, 32-bit float with a "fact" chunk, LIST/INFO metadata before or
after the data), the signal helpers (filters, panning, fades, reverb,
echoes) and the synthesis (wave tables, envelopes, modes, FM bells) that
sounds.py's effects and music.py's instruments share.
"""

import re
import struct

import numpy as np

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

