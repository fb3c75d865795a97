"""The game's music: the score of music_score.txt (note data) played by a
handful of small instruments, mixed, and encoded as Ogg Vorbis with oggenc
(vorbis-tools) at a nominal 112 kbit/s with a fixed stream serial number
(sounds.py writes it).
"""

import os
import re
import shutil
import subprocess
import tempfile

import numpy as np

from sound_synth import (add_at, adsr, bandpass, cents, damped_modes, fade_edges, fft_filter, fm_bell,
                         highpass, lowpass, make_reverb_ir, normalise, pan, phase_of, pingpong, pitch,
                         play_table, remove_dc, reverb, saw_table, secs, write_wav)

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

