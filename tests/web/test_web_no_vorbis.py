"""Sound in a browser whose Web Audio cannot decode Ogg Vorbis (Safari
before 18.4), played as a player does in the engine of --engine: a script
in the page makes decodeAudioData refuse every Ogg, as such a browser does
(the page cannot tell the difference). Every sound then comes as its MP3
form, decoded and cut to the sound's own samples: the same number of
samples as the Ogg decoded by the same browser, lined up with it (no lag),
and played through the audio graph (a spy on Web Audio: the music at the
first press, the effects at their buttons). One refusal is enough: no Ogg is
asked for once an MP3 has been; the service worker keeps the MP3s the page
hands it, fetching none. Without the refusal no MP3 is fetched, by the page
or by the worker's install."""

import time

import web_harness as w
from web_harness import Assets, Layout

# decodeAudioData refusing Ogg data ("OggS" first), as a browser without
# Vorbis: an EncodingError, by promise and by callback. The real one stays
# reachable as __realDecode, for the test's own reference decodes.
# window.__soundOrder lists, in the page's own order, each sound the page
# fetches (its path) and each refusal ("refused") at the moment the page
# hears of it: just before the page's own handler of the rejection runs
# (a handler added first runs first). The order requests reach the server
# is not the page's: a fetch begun before the refusal may be sent after a
# later one (the browser queues requests to a host).
REFUSE_OGG = """
(() => {
  const real = BaseAudioContext.prototype.decodeAudioData;
  window.__realDecode = real;
  window.__refused = 0;
  const order = window.__soundOrder = [];
  const realFetch = window.fetch;
  window.fetch = function (input, init) {
    const url = new URL(input instanceof Request ? input.url : String(input), location.href).pathname;
    if (url.includes("/sounds/")) order.push(url.slice(1));
    return realFetch.apply(this, arguments);
  };
  BaseAudioContext.prototype.decodeAudioData = function (data, ok, fail) {
    const b = new Uint8Array(data, 0, Math.min(4, data.byteLength));
    if (String.fromCharCode(...b) === "OggS") {
      window.__refused++;
      const err = new DOMException("The buffer passed to decodeAudioData contains an unknown content type.",
                                   "EncodingError");
      if (typeof fail === "function") setTimeout(() => { order.push("refused"); fail(err); });
      const refusal = Promise.reject(err);
      refusal.catch(() => order.push("refused"));
      return refusal;
    }
    return real.call(this, data, ok, fail);
  };
})();
"""

# Every sound the page holds against the Ogg (or WAV) it was made from,
# decoded by this browser itself: samples, and the lag (within 1500
# samples) where the two agree best over 8192 samples of the loudest part,
# with the largest difference of the first and last 1024 samples then.
COMPARE = """async () => {
  const decode = window.__realDecode || BaseAudioContext.prototype.decodeAudioData;
  const out = {};
  for (let id = 1; id <= 8; id++) {
    const f = quarvelAssets.sound(id);
    const got = f.value;
    if (!got) { out[id] = null; continue; }
    const data = await (await fetch(f.url)).arrayBuffer();
    const ref = await decode.call(new OfflineAudioContext(2, 1, 44100), data);
    const a = got.getChannelData(0), b = ref.getChannelData(0);
    let at = 0, loud = 0;
    for (let i = 0; i + 8192 < b.length; i += 1024) {
      let e = 0;
      for (let j = i; j < i + 8192; j += 8) e += b[j] * b[j];
      if (e > loud) { loud = e; at = i; }
    }
    let lag = 0, least = Infinity;
    for (let k = -1500; k <= 1500; k++) {
      let e = 0;
      for (let j = at; j < at + 8192; j += 4) {
        const v = (a[j + k] || 0) - b[j];
        e += v * v;
      }
      if (e < least) { least = e; lag = k; }
    }
    const edge = (from) => {
      let m = 0;
      for (let j = from; j < from + 1024 && j < a.length && j < b.length; j++) m = Math.max(m, Math.abs(a[j] - b[j]));
      return m;
    };
    let peak = 0;
    for (let j = 0; j < b.length; j++) peak = Math.max(peak, Math.abs(b[j]));
    out[id] = { url: f.url, length: got.length, refLength: ref.length, own: f.mp3 ? f.mp3.length : null, lag,
                first: edge(0), last: edge(Math.max(0, Math.min(a.length, b.length) - 1024)), peak };
  }
  return out;
}"""

# The service worker has installed: its copy of the site is made.
WORKER_ACTIVE = "navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active))"
# The MP3s in the worker's copy.
KEPT_MP3S = """caches.keys().then(async (keys) => {
  const kept = [];
  for (const key of keys) for (const r of await (await caches.open(key)).keys()) if (r.url.endsWith(".mp3")) kept.push(r.url);
  return kept;
})"""

# How many samples more than the sound holds an engine's own decode of an
# Ogg may give (none where not listed). The shuffle sound is at 48 kHz
# (76,224 samples): resampled to 44.1 kHz it is 70,030.2 samples; Chromium
# keeps the whole ones, Firefox rounds up. WebKit's decoder (GStreamer) ends
# some Oggs a sample late, resampled or not: seen on shuffle, random and
# solved, never on restart or the music.
OGG_LONGER = {("firefox", "shuffle"): {1}, "webkit": {0, 1}}

ALL_DECODED = "[1, 2, 3, 4, 5, 6, 7, 8].every((id) => quarvelAssets.sound(id) && quarvelAssets.sound(id).value)"
MP3S = {"music", "random", "restart", "shuffle", "solved"}


def starts(b, assets):
    return [assets.sound_by_length(e["length"]) for e in b.js("window.__sounds") if e["op"] == "start"]


def press(b, point):
    b.click_screen(*point)


def test(args):
    assets, layout = Assets(args.assets), Layout(args.generated)
    engine = args.engine

    # Ogg refused: every sound as MP3.
    with w.Browser(args, init=[REFUSE_OGG, w.SOUND_SPY, w.SOUNDS_HELD]) as b:
        b.first_frame()
        press(b, layout.park)  # the first gesture: sound may start, the music with it
        b.wait_for(ALL_DECODED, timeout=90, what="every sound decoded")
        b.wait_for("window.__sounds.some((e) => e.op === 'start')", timeout=30, what="the music")
        for button in ("shuffle", "restart", "random"):
            before = len(starts(b, assets))
            press(b, layout.click_point(button))
            # its own sound
            deadline = time.monotonic() + 20
            while button not in starts(b, assets)[before:]:
                w.check(time.monotonic() < deadline, f"{engine}: the {button} button's sound never started")
                time.sleep(0.1)
        played = starts(b, assets)
        w.log(f"{engine}: started {played}")
        for name in ("music", "shuffle", "restart", "random"):
            w.check(name in played, f"{engine}: the {name} sound never started with Ogg refused (started: {played})")
        w.check(b.js("window.__refused") >= 1, f"{engine}: the page never tried an Ogg")

        requests = b.site.requests
        mp3 = [p for p in requests if p.endswith(".mp3")]
        w.check({p.rsplit("/", 1)[1][:-4] for p in mp3} == MP3S and len(mp3) == len(MP3S),
                f"{engine}: expected each MP3 fetched once, got {mp3}")
        w.log(f"{engine}: sounds as the server was asked for them: "
              f"{[p for p in requests if p.startswith('assets/sounds/')]}")
        # The page's own order (the service worker's fetches, for its copy
        # of the site, are not the page's and are not in it).
        order = b.js("window.__soundOrder")
        w.log(f"{engine}: sounds fetched and refusals heard, in the page's order: {order}")
        w.check("refused" in order, f"{engine}: the page never heard of a refusal: {order}")
        known = order.index("refused")
        late_oggs = [p for p in order[known:] if p.endswith(".ogg")]
        w.check(not late_oggs, f"{engine}: Oggs asked for after the page heard of the refusal: {late_oggs}")
        page_mp3 = [p for p in order if p.endswith(".mp3")]
        w.check(sorted(page_mp3) == sorted(mp3), f"{engine}: the page fetched the MP3s {page_mp3}, the server saw {mp3}")
        w.log(f"{engine}: Oggs fetched before the refusal was known: {[p for p in order[:known] if p.endswith('.ogg')]}")

        compared = b.js(f"({COMPARE})()")
        for id, c in sorted(compared.items(), key=lambda kv: int(kv[0])):
            w.check(c is not None, f"{engine}: sound {id} has no samples")
            w.log(f"{engine}: {c['url']}: {c['length']} samples (the Ogg/WAV {c['refLength']}), lag {c['lag']}, "
                  f"first/last 1024 samples off by at most {c['first']:.4f}/{c['last']:.4f} (peak {c['peak']:.3f})")
            name = c["url"].rsplit("/", 1)[1].rsplit(".", 1)[0]
            # The MP3 gives exactly the sound's own samples (at 44.1 kHz, as
            # the asset pipeline counted them from the source), in every engine.
            w.check(c["own"] is None or c["length"] == c["own"],
                    f"{engine}: {c['url']} as MP3 is not {c['own']} samples long: {c}")
            # The engine's own decode of the Ogg is exact too, but where it
            # is not (OGG_LONGER), by one sample at the end.
            longer = OGG_LONGER.get((engine, name), OGG_LONGER.get(engine, {0}))
            w.check(c["refLength"] - c["length"] in longer and c["lag"] == 0,
                    f"{engine}: {c['url']} as MP3 is not the sound's samples: {c}")
            w.check(c["first"] < 0.25 * c["peak"] + 0.01 and c["last"] < 0.25 * c["peak"] + 0.01,
                    f"{engine}: {c['url']}: the MP3's first or last samples are far from the sound's: {c}")
        errors = [m for m in b.console() if "could not be decoded" in str(m)]
        w.check(not errors, f"{engine}: {errors}")

        # The worker keeps the MP3s the page hands it, for offline play,
        # without fetching them again.
        b.wait_for(WORKER_ACTIVE, timeout=60, what="the service worker")
        b.wait_for(f"({KEPT_MP3S}).then((k) => k.length === {len(MP3S)})", timeout=20,
                   what="the MP3s in the worker's copy")
        mp3 = [p for p in b.site.requests if p.endswith(".mp3")]
        w.check(len(mp3) == len(MP3S), f"{engine}: MP3s fetched again for the worker's copy: {mp3}")

    # Ogg decoded: no MP3 fetched.
    with w.Browser(args, init=[w.SOUND_SPY]) as b:
        b.first_frame()
        press(b, layout.park)
        b.wait_for(ALL_DECODED, timeout=90, what="every sound decoded")
        # (the worker's install fetches the site's files: counted too)
        b.wait_for(WORKER_ACTIVE, timeout=60, what="the service worker")
        mp3 = [p for p in b.site.requests if p.endswith(".mp3")]
        w.check(not mp3, f"{engine}: a browser that decodes Ogg fetched {mp3}")
        w.check(not b.js(KEPT_MP3S), f"{engine}: MP3s in the worker's copy of a browser that decodes Ogg")


if __name__ == "__main__":
    w.run_main(test)
