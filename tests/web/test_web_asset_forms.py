"""The browser's forms of the images and sounds (assets/web/, served by the
site) against the desktop's files: every image the page decodes (as its
loader does: createImageBitmap without premultiplying or colour
conversion, read back exactly through WebGL) has the same size and the same
RGBA in every pixel as the desktop's PNG decoded by libpng (PIL); an image
served as a part of a file ("cut": trimmed to its visible rectangle, or in
a sheet) has that part drawn at its offset, every pixel of it the same
(where it is fully transparent, any colour), and nothing visible outside it; every
sound, decoded by the browser at 44.1 kHz beside the desktop's own file,
has the same number of samples and the same loudness (RMS within 0.5 dB,
peak within 1 dB)."""

import base64
import json
import os

import numpy as np
from PIL import Image

import web_harness as w

# A file of the site or of the desktop's assets, decoded by the browser:
# an image as [w, h, base64 RGBA], a sound as [samples, rms dB, peak dB].
DECODE = """async (url) => {
  const r = await fetch(url);
  if (!r.ok) throw new Error(url + ": " + r.status);
  if (/\\.(webp|png)$/.test(url)) {
    const bm = await createImageBitmap(await r.blob(), { premultiplyAlpha: "none", colorSpaceConversion: "none" });
    const gl = window.__gl || (window.__gl = new OffscreenCanvas(1, 1).getContext("webgl2"));
    const t = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, t);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bm);
    const fb = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, fb);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, t, 0);
    const px = new Uint8Array(bm.width * bm.height * 4);
    gl.readPixels(0, 0, bm.width, bm.height, gl.RGBA, gl.UNSIGNED_BYTE, px);
    gl.deleteFramebuffer(fb);
    gl.deleteTexture(t);
    let s = "";
    for (let i = 0; i < px.length; i += 0x8000) s += String.fromCharCode.apply(null, px.subarray(i, i + 0x8000));
    return [bm.width, bm.height, btoa(s)];
  }
  const buffer = await new OfflineAudioContext(2, 1, 44100).decodeAudioData(await r.arrayBuffer());
  let sum = 0, peak = 0, n = 0;
  for (let c = 0; c < buffer.numberOfChannels; c++) {
    for (const v of buffer.getChannelData(c)) { sum += v * v; peak = Math.max(peak, Math.abs(v)); n++; }
  }
  return [buffer.length, 10 * Math.log10(sum / n), 20 * Math.log10(peak)];
}"""


def test(args):
    with open(os.path.join(args.site, "assets.json")) as fh:
        site = json.load(fh)
    desktop = {}
    with open(os.path.join(args.assets, "manifest.tsv")) as fh:
        for line in fh:
            cols = line.rstrip("\n").split("\t")
            if line.startswith("#") or len(cols) < 4 or cols[3].startswith("copy:"):
                continue
            desktop[(cols[0], cols[1])] = cols[3]
    with w.Browser(args, goto=False, mounts={"desktop/": args.assets}) as b:
        b.goto("assets.json")
        images = sounds = 0
        seen = set()
        decoded = {}
        for kind, table in (("sprite", site["sprites"]), ("sound", site["sounds"])):
            for sid, entry in sorted(table.items(), key=lambda e: int(e[0])):
                place = (entry.get("file"), tuple(entry.get("cut", ())))
                if "file" not in entry or place in seen:
                    continue
                seen.add(place)
                original = desktop[(kind, sid)]
                if entry["file"] not in decoded:
                    decoded[entry["file"]] = b.js(f"({DECODE})({json.dumps(entry['file'])})")
                got = decoded[entry["file"]]
                if kind == "sprite":
                    width, height, data = got
                    mine = np.frombuffer(base64.b64decode(data), dtype=np.uint8).reshape(height, width, 4)
                    theirs = np.asarray(Image.open(os.path.join(args.assets, original)).convert("RGBA"))
                    if "cut" in entry:
                        x, y, cw, ch, ox, oy = entry["cut"]
                        w.check((entry["w"], entry["h"]) == (theirs.shape[1], theirs.shape[0]),
                                f"{original}: listed as {entry['w']} x {entry['h']}")
                        outside = theirs[:, :, 3].copy()
                        outside[oy:oy + ch, ox:ox + cw] = 0
                        w.check(not outside.any(), f"{original}: visible pixels outside its part of {entry['file']}")
                        mine, theirs = mine[y:y + ch, x:x + cw], theirs[oy:oy + ch, ox:ox + cw]
                        w.check(mine.shape == theirs.shape, f"{original}: its part of {entry['file']} is cut off")
                        seen_pixels = theirs[:, :, 3] != 0
                        differ = int(((mine[:, :, 3] != theirs[:, :, 3]) |
                                      ((mine[:, :, :3] != theirs[:, :, :3]).any(axis=2) & seen_pixels)).sum())
                    else:
                        w.check(mine.shape == theirs.shape,
                                f"{entry['file']}: {width} x {height}, the desktop's {original} is "
                                f"{theirs.shape[1]} x {theirs.shape[0]}")
                        differ = int((mine != theirs).any(axis=2).sum())
                    w.check(differ == 0, f"{entry['file']}: {differ} pixels differ from {original}")
                    images += 1
                else:
                    ref = b.js(f"({DECODE})({json.dumps('desktop/' + original)})")
                    w.log(f"{entry['file']}: {got[0]} samples, RMS {got[1]:.2f} dB, peak {got[2]:.2f} dB; "
                          f"{original}: {ref[0]} samples, RMS {ref[1]:.2f} dB, peak {ref[2]:.2f} dB")
                    w.check(got[0] == ref[0], f"{entry['file']}: {got[0]} samples, {original} has {ref[0]}")
                    w.check(abs(got[1] - ref[1]) <= 0.5, f"{entry['file']}: RMS {got[1]:.2f} dB, "
                            f"{original} {ref[1]:.2f} dB")
                    w.check(abs(got[2] - ref[2]) <= 1.0, f"{entry['file']}: peak {got[2]:.2f} dB, "
                            f"{original} {ref[2]:.2f} dB")
                    sounds += 1
        w.log(f"{images} images equal to the desktop's pixel for pixel, {sounds} sounds of the same length "
              f"and loudness")
        w.check(images > 100 and sounds == 8, f"checked {images} images and {sounds} sounds only")


if __name__ == "__main__":
    w.run_main(test)
