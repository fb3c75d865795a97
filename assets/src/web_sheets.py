"""The browser's images that are served cut or together, in assets/web/:

- trimmed: an image that is mostly transparent (the 24 frames of the
  shuffle burst, 600 x 600, about 87 % of their pixels transparent) is served
  as the smallest rectangle that holds every pixel that is not fully
  transparent; the page draws it at its offset inside the image;
- sheets: images fetched at the same moment (the 58 colour tiles, the 58
  grey ones) are served as one image, each at its place in it (images with
  the same pixels once): one request and one header in place of 58, and a
  smaller file.

Pixels that are fully transparent draw nothing, whatever their colour: in
these files their colour is left to the encoder (cwebp without -exact).
Every other pixel is the PNG's, exactly; the script decodes each file again
(PIL, on libwebp) and stops at the first difference.

web/images/cuts.tsv lists, for each such image of the manifest, where it is:

    png  web_file  x y width height  offset_x offset_y

(the rectangle x, y, width, height of web_file is drawn at offset_x,
offset_y inside the image). embed_assets --web writes it into assets.json.

    /usr/bin/python3 src/web_sheets.py WEB_DIR   (web_forms.sh runs it in assets/)
"""

import os
import subprocess
import sys

import numpy as np
from PIL import Image

TRIMMED = ["images/shuffle/burst_%02d.png" % k for k in range(24)]
SHEETS = {
    "images/tiles/colour.webp": ["images/tiles/kind_%02d.png" % k for k in range(1, 59)],
    "images/tiles/grey.webp": ["images/tiles/grey_%02d.png" % k for k in range(1, 59)],
}
COLUMNS = 8  # a sheet's images in rows of this many


def rgba(path):
    return np.asarray(Image.open(path).convert("RGBA"))


def box(pixels):
    """x, y, width, height of the visible pixels."""
    ys, xs = np.nonzero(pixels[:, :, 3])
    return int(xs.min()), int(ys.min()), int(xs.max() - xs.min() + 1), int(ys.max() - ys.min() + 1)


def same_drawing(a, b):
    """Equal alpha everywhere, equal colour wherever alpha is not 0."""
    if a.shape != b.shape or (a[:, :, 3] != b[:, :, 3]).any():
        return False
    seen = a[:, :, 3] != 0
    return bool((a[:, :, :3][seen] == b[:, :, :3][seen]).all())


def encode(pixels, web, name):
    out = os.path.join(web, name)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    png = out + ".png"
    Image.fromarray(pixels).save(png)
    subprocess.run(["cwebp", "-quiet", "-lossless", "-z", "9", "-metadata", "none", png, "-o", out], check=True)
    os.unlink(png)
    return rgba(out)


def main():
    web = sys.argv[1]
    rows = []  # png, file, x, y, w, h, ox, oy

    for png in TRIMMED:
        pixels = rgba(png)
        if not pixels[:, :, 3].any():
            continue  # nothing to keep: served whole (a blank WebP is a few bytes; WebKit refuses a 1 x 1 one)
        x, y, w, h = box(pixels)
        outside = pixels[:, :, 3].copy()
        outside[y:y + h, x:x + w] = 0
        assert not outside.any()
        name = png[:-4] + ".webp"
        back = encode(np.ascontiguousarray(pixels[y:y + h, x:x + w]), web, name)
        if not same_drawing(back, pixels[y:y + h, x:x + w]):
            sys.exit(f"{png}: its trimmed WebP does not draw the same pixels")
        rows.append((png, name, 0, 0, w, h, x, y))

    for name, members in SHEETS.items():
        images, places, placed = [], {}, []
        for png in members:
            pixels = rgba(png)
            for k, other in enumerate(images):
                if other.shape == pixels.shape and (other == pixels).all():
                    places[png] = k
                    break
            else:
                places[png] = len(images)
                images.append(pixels)
        cell_h = max(p.shape[0] for p in images)
        cell_w = max(p.shape[1] for p in images)
        columns = min(COLUMNS, len(images))
        sheet = np.zeros((cell_h * -(-len(images) // columns), cell_w * columns, 4), dtype=np.uint8)
        for k, pixels in enumerate(images):
            y, x = (k // columns) * cell_h, (k % columns) * cell_w
            sheet[y:y + pixels.shape[0], x:x + pixels.shape[1]] = pixels
            placed.append((x, y))
        back = encode(sheet, web, name)
        for png in members:
            k = places[png]
            x, y = placed[k]
            h, w = images[k].shape[:2]
            if not same_drawing(back[y:y + h, x:x + w], images[k]):
                sys.exit(f"{png}: its place in {name} does not draw the same pixels")
            rows.append((png, name, x, y, w, h, 0, 0))
            single = os.path.join(web, png[:-4] + ".webp")
            if os.path.exists(single):
                os.unlink(single)

    with open(os.path.join(web, "images", "cuts.tsv"), "w") as f:
        f.write("# png\tweb_file\tx\ty\twidth\theight\toffset_x\toffset_y (src/web_sheets.py)\n")
        for row in rows:
            f.write("\t".join(map(str, row)) + "\n")
    total = sum(os.path.getsize(os.path.join(web, n)) for n in {r[1] for r in rows})
    print(f"web_sheets: {len(rows)} images in {len({r[1] for r in rows})} files, {total} bytes")


if __name__ == "__main__":
    main()
