"""The page's image decoder gives every bitmap its own file's pixels,
however long the bitmap waits to be drawn: the page keeps a file's bitmaps
until a frame draws them, some for the whole run (the other arrangements'
bars). The images that share their size with another (the bars of each
arrangement, the buttons, the markers) are decoded one after another by
the page's own decoder and held, and read only once all have come; each is
compared with the same file decoded and read at once. WebKitGTK 2.54
(Debian 13's) gave a held bitmap the pixels of a later one of its size:
the left button bar was drawn with the right one's labels."""

import web_harness as w

ROUNDS = 3

HELD = """(async () => {
  const list = await (await fetch("assets.json")).json();
  const bySize = new Map();
  for (const s of Object.values(list.sprites)) {
    if (!s || !s.file || s.cut || s.copy) continue;
    const size = s.w + " x " + s.h;
    if (!bySize.has(size)) bySize.set(size, new Set());
    bySize.get(size).add(s.file);
  }
  const files = [...bySize.values()].filter((same) => same.size > 1).flatMap((same) => [...same]);
  // A bitmap's pixels, read back: its size and a hash of its bytes.
  const read = (bitmap) => {
    const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    c.drawImage(bitmap, 0, 0);
    const d = c.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let h = 0;
    for (let i = 0; i < d.length; i++) h = (Math.imul(h, 31) + d[i]) | 0;
    return bitmap.width + " x " + bitmap.height + " #" + h;
  };
  const blobs = {}, own = {};
  for (const f of files) {
    blobs[f] = await (await fetch(f)).blob();
    own[f] = read((await quarvelAssets.decodeImage(blobs[f]))[0]);
  }
  const wrong = [];
  for (let round = 0; round < ROUNDS; round++) {
    const held = [];
    for (const f of files) held.push([f, (await quarvelAssets.decodeImage(blobs[f]))[0]]);
    for (const [f, bitmap] of held) {
      const got = read(bitmap);
      if (got !== own[f]) wrong.push(`${f} (round ${round + 1}) showed ${Object.keys(own).find((k) => own[k] === got) || "other pixels"}`);
    }
  }
  return [files.length, wrong];
})()"""


def test(args):
    with w.Browser(args) as b:
        b.wait_for("typeof quarvelAssets === 'object'", what="the loader")
        count, wrong = b.js(HELD.replace("ROUNDS", str(ROUNDS)))
        w.log(f"{count} images that share their size with another, decoded in turn and held, {ROUNDS} times")
        w.check(count >= 10, f"only {count} images share their size with another")
        w.check(not wrong, f"{len(wrong)} held bitmaps lost their own pixels: " + "; ".join(wrong[:6]))


if __name__ == "__main__":
    w.run_main(test)
