"""The MP3 forms of the sounds a browser gets as Ogg Vorbis, for a browser
whose Web Audio cannot decode Vorbis (Safari before 18.4): fetched by such a
browser only, after its decoder refused the Ogg. Written by web_forms.sh.

    /usr/bin/python3 mp3_forms.py WEB_DIR SOURCE...

For each SOURCE (a WAV of sounds/, or the music's Ogg), in WEB_DIR/sounds/:
NAME.mp3 (lame, VBR -V 4, at 44.1 kHz, the page's rate) and one line of
WEB_DIR/sounds/mp3.tsv: name, offset, length. An MP3 decoder that does not
read the encoder's delay from the LAME tag gives first `offset` samples of
the encoder's and decoder's delay, then the sound's `length` samples, then
padding; the page keeps exactly those `length` samples.

Each form is checked here, decoded by ffmpeg both ways (reading the LAME tag,
and as a decoder without it, the tag's frame cut off): the same number of
samples as the source at 44.1 kHz, the offset where the source's samples
line up best, and the error of the first and last samples; a form that is
off stops the script.
"""

import os
import subprocess
import sys
import tempfile

import numpy as np

RATE = 44100
DECODER_DELAY = 529  # samples an MP3 decoder's synthesis filter adds


def pcm(path_or_bytes, channels=2):
    """Float samples [n, channels] at RATE, decoded by ffmpeg."""
    src, data = ("-", path_or_bytes) if isinstance(path_or_bytes, bytes) else (path_or_bytes, None)
    out = subprocess.run(["ffmpeg", "-v", "error", "-i", src, "-f", "f32le", "-ac", str(channels), "-ar",
                          str(RATE), "-"], input=data, capture_output=True, check=True).stdout
    return np.frombuffer(out, np.float32).reshape(-1, channels)


def lame_tag(mp3):
    """(length of the first frame, encoder delay, padding) from the LAME tag."""
    h = mp3[:4]
    if h[0] != 0xFF or (h[1] & 0xE0) != 0xE0:
        sys.exit("mp3_forms.py: no frame at the start")
    bitrate = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320][h[2] >> 4] * 1000
    rate = [44100, 48000, 32000][(h[2] >> 2) & 3]
    frame = 144 * bitrate // rate + ((h[2] >> 1) & 1)
    at = mp3.find(b"LAME", 0, frame)
    if at < 0 or mp3.find(b"Info", 0, frame) < 0 and mp3.find(b"Xing", 0, frame) < 0:
        sys.exit("mp3_forms.py: no LAME tag")
    d = mp3[at + 21:at + 24]
    return frame, (d[0] << 4) | (d[1] >> 4), ((d[1] & 0x0F) << 8) | d[2]


def best_offset(raw, ref, around):
    """The shift of `ref` in `raw` with the least error, near `around`."""
    n = min(len(ref), 20000)
    errors = [(np.abs(raw[k:k + n] - ref[:n]).mean(), k) for k in range(max(0, around - 1200), around + 1200)]
    return min(errors)[1]


def main():
    web, sources = sys.argv[1], sys.argv[2:]
    lines = []
    with tempfile.TemporaryDirectory() as tmp:
        for src in sources:
            name = os.path.splitext(os.path.basename(src))[0]
            wav = os.path.join(tmp, name + ".wav")
            out = os.path.join(web, "sounds", name + ".mp3")
            subprocess.run(["sox", "-V1", src, "-b", "16", wav, "rate", "-v", str(RATE)], check=True)
            channels = int(subprocess.run(["soxi", "-c", wav], capture_output=True, text=True).stdout)
            subprocess.run(["lame", "--quiet", "-V", "4", "--noreplaygain", wav, out], check=True)
            ref = pcm(wav, channels)
            with open(out, "rb") as f:
                mp3 = f.read()
            frame, delay, padding = lame_tag(mp3)
            offset = delay + DECODER_DELAY
            # A decoder that reads the tag: the source's samples, no more.
            gapless = pcm(out, channels)
            if len(gapless) != len(ref):
                sys.exit(f"{out}: {len(gapless)} samples decoded, the source has {len(ref)}")
            # One that does not: the delay first, then the source.
            raw = pcm(mp3[frame:], channels)
            found = best_offset(raw, ref, offset)
            if found != offset or len(raw) < offset + len(ref):
                sys.exit(f"{out}: the source lines up at sample {found} of {len(raw)}, the tag says {offset}")
            kept = raw[offset:offset + len(ref)]
            if not np.array_equal(kept, gapless):
                sys.exit(f"{out}: the samples kept of the raw decode differ from the gapless decode")
            edge = 1024
            first = np.abs(kept[:edge] - ref[:edge]).max()
            last = np.abs(kept[-edge:] - ref[-edge:]).max()
            peak = np.abs(ref).max()
            print(f"mp3: {name}: {os.path.getsize(out)} bytes, raw decode {len(raw)} samples, "
                  f"the source's {len(ref)} from {offset} (delay {delay} + {DECODER_DELAY}, padding {padding}), "
                  f"largest error of the first/last {edge} samples {first:.4f}/{last:.4f} (peak {peak:.3f})")
            # A browser resampling the source gives the whole samples of it.
            info = subprocess.run(["soxi", "-s", src], capture_output=True, text=True).stdout
            rate = int(subprocess.run(["soxi", "-r", src], capture_output=True, text=True).stdout)
            lines.append(f"{name}\t{offset}\t{min(len(ref), int(info) * RATE // rate)}\n")
    with open(os.path.join(web, "sounds", "mp3.tsv"), "w") as f:
        f.write("# name\toffset\tlength: the samples at 44.1 kHz of a decode that keeps the delay "
                "(assets/src/mp3_forms.py)\n")
        f.writelines(sorted(lines))


if __name__ == "__main__":
    main()
