"""The game's content as the tests know it: the sprites and sounds of
assets/manifest.tsv by their names (a range as `name#index`, its id being
the range's base plus the index), their images and lengths read from the
files, and the pictures of assets/catalogue.txt by puzzle number."""

import os
import struct

import numpy as np
from PIL import Image

from harness import Failure, check


class Assets:
    def __init__(self, folder, language="en"):
        """`language`: the images with words of that language (lang/CODE/),
        as the game shows them in it."""
        self.folder = folder
        self.language = language
        self.ids = {"sprite": {}, "sound": {}}   # (name, index or None) -> id
        self.files = {"sprite": {}, "sound": {}}  # id -> file (or copy:ID)
        with open(os.path.join(folder, "manifest.tsv"), encoding="utf-8") as f:
            for line in f:
                if not line.strip() or line.startswith("#"):
                    continue
                kind, ident, name, file = line.rstrip("\n").split("\t")[:4]
                base, _, index = name.partition("#")
                self.ids[kind][(base, int(index) if index else None)] = int(ident)
                self.files[kind][int(ident)] = file
        self._images = {}
        self._lengths = {}
        self.pictures = self._read_catalogue(os.path.join(folder, "catalogue.txt"))

    def _id(self, kind, name, index):
        key = (name, index)
        if key not in self.ids[kind]:
            raise Failure(f"manifest.tsv names no {kind} {name}{'' if index is None else f'#{index}'}")
        return self.ids[kind][key]

    def sprite(self, name, index=None):
        """The sprite id of `name` (with `index`: member `index` of a range)."""
        return self._id("sprite", name, index)

    def sound(self, name):
        return self._id("sound", name, None)

    def sound_names(self):
        return [name for name, _ in self.ids["sound"]]

    def sound_file(self, name):
        return os.path.join(self.folder, self.files["sound"][self.sound(name)])

    # -- images
    def image(self, sprite):
        """RGBA float32 array of a sprite (by id) at its displayed size."""
        if sprite in self._images:
            return self._images[sprite]
        src = self.files["sprite"][sprite]
        if src.startswith("copy:"):
            img = self.image(int(src[5:]))
        else:
            translated = os.path.join(self.folder, "lang", self.language, src)
            path = translated if os.path.exists(translated) else os.path.join(self.folder, src)
            img = np.asarray(Image.open(path).convert("RGBA"), dtype=np.float32)
        if sprite == self.sprite("pointer"):
            img = self.pointer(img, 0, 0)
        self._images[sprite] = img
        return img

    def size(self, sprite):
        """(width, height) of a sprite as drawn."""
        h, w = self.image(sprite).shape[:2]
        return w, h

    def pointer(self, img=None, x_variant=0, y_variant=0):
        """The pointer image, 32 by 32, shown at 24 by 24 nearest neighbour.
        Sampling at pixel centres puts every third output pixel exactly on a
        boundary between two source pixels (32/24 = 4/3); renderers settle
        those ties either way, so variant 1 of each axis takes the lower one."""
        if img is None:
            img = np.asarray(Image.open(os.path.join(self.folder, self.files["sprite"][self.sprite("pointer")]))
                             .convert("RGBA"), dtype=np.float32)
        h, w = img.shape[:2]

        return nearest(img, 24, 24, x_variant, y_variant)

    def zoomed(self, sprite, size, variant=0):
        """A sprite shown at size x size, nearest neighbour (a tile copy at
        half size: every output pixel falls on a tie between two source
        pixels, which a renderer settles one way throughout)."""
        return nearest(self.image(sprite), size, size, variant, variant)

    # -- sounds
    def sound_length(self, name):
        """The length of a sound in seconds, from its file's headers."""
        if name not in self._lengths:
            with open(self.sound_file(name), "rb") as f:
                data = f.read()
            self._lengths[name] = _ogg_length(data) if data[:4] == b"OggS" else _wav_length(data)
        return self._lengths[name]

    def sound_by_length(self, seconds):
        """The name of the sound whose length is nearest `seconds` (a browser
        tells its sound buffers apart by their durations alone)."""
        return min(self.sound_names(), key=lambda n: abs(self.sound_length(n) - seconds))

    # -- pictures
    @staticmethod
    def _read_catalogue(path):
        rows, pictures = [], [None]  # pictures[n] for n = 1..105
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if not line:
                    if rows:
                        pictures.append(np.array(rows, dtype=np.int32))
                        rows = []
                    continue
                rows.append([int(v) for v in line.split()])
        if rows:
            pictures.append(np.array(rows, dtype=np.int32))
        check(len(pictures) == 106 and all(p.shape == (6, 6) for p in pictures[1:]),
              f"catalogue.txt: expected 105 pictures of 6x6, read {len(pictures) - 1}")
        return pictures

    def picture(self, n):
        """Picture n as a grid indexed [row][column]."""
        return self.pictures[n].copy()


def nearest(img, width, height, x_variant=0, y_variant=0):
    """`img` scaled to width x height, nearest neighbour, sampling at pixel
    centres; a sample on a boundary takes the higher source pixel, or with
    variant 1 the lower one."""
    def pick(n, out, variant):
        pos = (np.arange(out) + 0.5) * n / out
        return (np.ceil(pos) - 1).astype(int) if variant else np.floor(pos).astype(int)
    h, w = img.shape[:2]
    return img[pick(h, height, y_variant)][:, pick(w, width, x_variant)]


def _wav_length(data):
    """Seconds of a RIFF WAVE file: its data chunk over the format's bytes a second."""
    check(data[:4] == b"RIFF" and data[8:12] == b"WAVE", "not a RIFF WAVE file")
    pos, rate, block, frames = 12, None, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        if tag == b"fmt ":
            rate, block = struct.unpack_from("<I", data, pos + 12)[0], struct.unpack_from("<H", data, pos + 20)[0]
        elif tag == b"data":
            frames = size // block
        pos += 8 + size + (size & 1)
    check(rate and frames is not None, "a WAVE file without format or data")
    return frames / rate


def _ogg_length(data):
    """Seconds of an Ogg Vorbis file: the last page's granule position (its
    sample count) over the rate of the identification header."""
    ident = data.find(b"\x01vorbis")
    rate = struct.unpack_from("<I", data, ident + 12)[0]
    last = data.rfind(b"OggS")
    return struct.unpack_from("<q", data, last + 6)[0] / rate
