"""Sound captured through SDL's disk audio driver: reading the stream,
finding the music in it and what else was heard, and watching the stream
grow beside the passes of the counting build.

The mixer is opened at 44100 Hz, stereo, signed 16-bit; the disk driver
writes that stream as it is, one buffer after another, pacing itself by
sleeping about one buffer's length between writes (SDL_DISKAUDIODELAY
unset). Stream time is the device's own clock: it runs close to wall time
on an idle machine and behind it on a loaded one, so the tests place sounds
in the stream by what came before and after them, and by passes."""

import os
import subprocess
import threading
import time

import numpy as np

from harness import STATS_EVERY, Failure, read_stats

RATE = 44100
FRAME_BYTES = 4  # a stereo frame of two 16-bit samples


def read_capture(path):
    data = np.fromfile(path, dtype="<i2")
    data = data[:data.size - data.size % 2]  # a capture read while written may end mid-frame
    return data.reshape(-1, 2).astype(np.int64)


def captured_frames(path):
    """Frames written so far (0 before the file exists)."""
    try:
        return os.path.getsize(path) // FRAME_BYTES
    except OSError:
        return 0


def decoded_music(assets, out):
    """The music file decoded the way the game decodes it (16-bit, no dither)."""
    path = os.path.join(out, "music.raw")
    subprocess.run(["sox", "-D", assets.sound_file("music"), "-t", "raw", "-e", "signed", "-b", "16", "-c", "2",
                    "-r", str(RATE), "-L", path], check=True, capture_output=True, timeout=60)
    return read_capture(path)


def split_music(capture, music, fit_seconds=0.8):
    """Find the music in a capture: where it starts and at what gain, fitted
    on its first `fit_seconds`. Returns (start frame or None, gain, residual),
    the residual being the capture less the music at that gain: what else
    was heard (clicks, effects), and the music's own end where it was cut."""
    loud = np.flatnonzero(np.abs(capture).max(axis=1))
    if loud.size == 0:
        return None, None, capture
    lead = int(np.flatnonzero(np.abs(music).max(axis=1))[0])
    start = int(loud[0]) - lead
    # Fitted only where the capture still sounds: music cut off by the
    # game's end soon after it began would otherwise be fitted against the
    # silence after it, at a fraction of its gain, and taken for no music.
    n = min(len(capture) - start, int(fit_seconds * RATE), int(loud[-1]) + 1 - start)
    seg, ref = capture[start:start + n].astype(np.float64), music[:n].astype(np.float64)
    gain = float((seg * ref).sum() / (ref * ref).sum())
    length = min(len(capture) - start, len(music))
    residual = capture.copy().astype(np.float64)
    residual[start:start + length] -= gain * music[:length]
    return start, gain, residual


def bursts(signal, threshold, gap=0.005):
    """Stretches of |signal| above threshold, as (first, last) frame pairs;
    stretches closer than `gap` seconds are joined."""
    idx = np.flatnonzero(np.abs(signal).max(axis=1) > threshold)
    if idx.size == 0:
        return []
    cuts = np.flatnonzero(np.diff(idx) > gap * RATE)
    firsts = np.concatenate(([idx[0]], idx[cuts + 1]))
    lasts = np.concatenate((idx[cuts], [idx[-1]]))
    return list(zip(firsts.tolist(), lasts.tolist()))


def last_sound(capture):
    """The last frame that is not silent, or None."""
    loud = np.flatnonzero(np.abs(capture).max(axis=1))
    return int(loud[-1]) if loud.size else None


class StreamWatch:
    """Watches the capture of a counting build grow beside its passes, from
    before the game starts: a thread reads the capture's length, then the
    pass count, then the length again, every few milliseconds. A reading of
    n passes means the game had made at least n passes and, the counts being
    written every 15 passes, fewer than n + 15. So the stream read just
    before a count of n was mixed before pass n + 15 began (`before_pass`),
    and the stream read just after it holds everything mixed before pass n
    (`after_pass`). Use as a context manager."""

    def __init__(self, capture_path, stats_path, every=0.005):
        self.capture_path, self.stats_path, self.every = capture_path, stats_path, every
        self.readings = []  # (frames before, passes (0 before the first count), frames after)
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join()
        return False

    def _run(self):
        while not self._stop.is_set():
            before = captured_frames(self.capture_path)
            stats = read_stats(self.stats_path)
            after = captured_frames(self.capture_path)
            self.readings.append((before, stats["passes"] if stats else 0, after))
            time.sleep(self.every)

    def before_pass(self, n):
        """The most stream known to have been mixed before pass n began."""
        return max((b for b, p, _ in self.readings if p + STATS_EVERY < n), default=0)

    def after_pass(self, n):
        """The least stream known to hold all that was mixed before pass n
        (None when no reading came that late)."""
        return min((a for _, p, a in self.readings if p >= n), default=None)

    def passes(self):
        return self.readings[-1][1] if self.readings else 0


def wait_for_sound(path, timeout, what):
    """Wait until the capture holds a sound; its frame."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if captured_frames(path):
            end = last_sound(read_capture(path))
            if end is not None:
                return end
        time.sleep(0.1)
    raise Failure(f"waited {timeout:g} s for {what}")
