"""Installable and offline, in a browser with a profile on disk: Chromium's
installability check finds nothing missing; after one visit the service
worker controls the page, and offline the game comes up and its buttons
work (in every engine: in WebKit, whose WebDriver has no offline switch,
the site's server is closed instead). A rebuilt site with one changed file is picked up at the next start
but one (the worker fetches it in the background, then takes over when the
game starts again), and no page ever runs files of two builds; a server
caught half way through an update (the new worker, an old file) installs
nothing. The copy an English page's worker keeps is the site's listed files,
no more and no less; a German page's worker keeps the German files in place
of the English images with words; turned to English once online, it keeps
the English images too, and offline the game comes up in English and in
German."""

import os
import re
import shutil
import subprocess
import tempfile
import time
from types import SimpleNamespace

import web_harness as w
from test_web_language import languages
from web_harness import Layout, f

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# What a page runs: the build its host.js belongs to (a rebuilt host.js sets
# __build), the build of the worker controlling it, and the copies kept.
WHO = """(async () => {
  const worker = navigator.serviceWorker.controller;
  const version = worker ? await new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = (e) => resolve(e.data);
    worker.postMessage("version", [channel.port2]);
    setTimeout(() => resolve("no answer"), 20000);  // (a worker being replaced may never answer; a busy one starts late)
  }) : null;
  return { host: window.__build || "A", worker: version, caches: (await caches.keys()).sort(),
           frames: performance.getEntriesByName("quarvel-first-frame").length };
})()"""


def site_version(site):
    with open(os.path.join(site, "sw.js")) as file:
        return re.search(r'version: "([0-9a-f]{16})"', file.read()).group(1)


def write_worker(site):
    subprocess.run(["cmake", f"-DSITE={site}", f"-DTEMPLATE={ROOT}/src/platform/web/sw.js",
                    "-P", f"{ROOT}/cmake/web_site.cmake"], check=True, stdout=subprocess.DEVNULL)


def settled(b, expression, what, timeout=30):
    """Polls through reloads (a page that takes over reloads itself)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            value = b.js(expression)
            if value:
                return value
        except w.Failure:
            pass
        time.sleep(0.1)
    raise w.Failure(f"waited {timeout} s for {what}")


# The copy's files, by name.
KEPT = """caches.keys().then((keys) => Promise.all(keys.filter((k) => k !== 'quarvel-language').map((k) =>
    caches.open(k).then((c) => c.keys()).then((rs) => rs.map((r) => new URL(r.url).pathname.slice(1))))))
  .then((lists) => lists.flat().sort())"""


def listed(site, part="files"):
    """The files sw.js lists one by one (`part` "later": those it keeps only
    once a page fetches them: the MP3s, the icons)."""
    with open(os.path.join(site, "sw.js")) as file:
        files = re.search(part + r": \{(.*?)\n  \}", file.read(), re.S).group(1)
    return sorted(re.findall(r'"([^"]+)": "[0-9a-f]{64}"', files))


def german(args, work):
    """A German player's first visit, then offline play: the worker keeps
    the German files and not the English images they replace."""
    layout = Layout(args.generated)
    own = f.Composer(f.Assets(args.assets, "de"), layout)
    n = 41
    picture = own.a.picture(n)
    init = [w.FIXED_RANDOM, f"window.__random.push({w.picture_word(n)});", languages("de-DE", "de", "en-US")]
    with w.Browser(args, viewport=(1100, 719), profile=os.path.join(work, "profile-de"), init=init) as b:
        b.first_frame()
        settled(b, "navigator.serviceWorker.ready.then(r => r.active.state === 'activated')", "the service worker")
        kept = b.js(KEPT)
        # Every German image stands in for the English one at the same path.
        german_root = os.path.join(args.site, "assets", "lang", "de", "images")
        german_files = sorted(os.path.relpath(os.path.join(d, f), german_root)
                              for d, _, files in os.walk(german_root) for f in files if f.endswith(".webp"))
        want = {"language.js", "lang/de.json"} | {f"assets/lang/de/images/{p}" for p in german_files}
        english = {f"assets/images/{p}" for p in german_files}
        w.log(f"the German copy: {len(kept)} files, of them {sorted(set(kept) - set(listed(args.site)))} "
              f"not listed, {sorted(set(listed(args.site)) - set(kept))} left out")
        w.check(set(kept) == (set(listed(args.site)) - english) | want,
                f"the German copy is not the site's files with the German images in place of the English: "
                f"extra {sorted(set(kept) - ((set(listed(args.site)) - english) | want))}, "
                f"missing {sorted(((set(listed(args.site)) - english) | want) - set(kept))}")
        # The player turns to English once, online: the English images come
        # and are kept (they are this build's). Offline, it plays in English
        # and in German alike.
        english = f.Composer(f.Assets(args.assets), layout)
        b.restart("?lang=en")
        b.first_frame()
        b.offline(True)
        asked = len(b.site.requests)
        for path, composer in (("?lang=en", english), ("", own)):
            b.goto(path)
            b.first_frame()
            b.move(*b.screen_point(*layout.park))
            # (the game runs in real time here: a busy machine's frames come late)
            f.await_match(SimpleNamespace(shot=b.pixels), composer.compose(f.Scene(number=n, board=picture, target=picture)),
                          args.out, f"offline-{path[-2:] or 'de'}", most=15)
        w.check(b.js("document.getElementById('retry').textContent") == "Erneut versuchen",
                "offline, the page's texts are not German")
        # (the browser's own check for a new worker goes out all the same)
        asked = [p for p in b.site.requests[asked:] if p != "sw.js"]
        w.check(asked == [], f"offline, the server was asked for {asked}")
        b.offline(False)


def test(args):
    if args.engine == "chromium":
        work = tempfile.mkdtemp(prefix="quarvel-offline-de-")
        try:
            german(args, work)
        finally:
            shutil.rmtree(work, ignore_errors=True)
    else:
        # (Which files a German copy holds is the worker's rule, not the
        # engine's: checked in Chromium, as the updates below are.)
        w.log("the German copy: checked in Chromium only")
    composer = f.Composer.of(args)
    assets, layout = composer.a, composer.layout
    n = 41
    picture, following = assets.picture(n), assets.picture(n + 1)
    work = tempfile.mkdtemp(prefix="quarvel-offline-")
    try:
        site = os.path.join(work, "site")
        shutil.copytree(args.site, site)
        a = site_version(site)
        init = [w.FIXED_RANDOM, f"window.__random.push({w.picture_word(n)});"]
        with w.Browser(args, viewport=(1100, 719), profile=os.path.join(work, "profile"), site=site,
                       init=init) as b:
            # The first visit: the game, then the worker and its copy of the site.
            b.first_frame()
            settled(b, "navigator.serviceWorker.ready.then(r => r.active.state === 'activated')",
                    "the service worker")
            chromium = args.engine == "chromium"
            if chromium:
                errors = b.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
                w.log(f"installability errors: {errors}")
                w.check(errors == [], f"Chromium finds the game not installable: {errors}")
                manifest = b.cdp("Page.getAppManifest")
                w.check(not manifest.get("errors"), f"manifest errors: {manifest.get('errors')}")
                # The icon Chromium fetches for its check, on every first
                # visit: the 192's WebP form, the smallest (the PNGs are for
                # installing and for app stores' packagers).
                icons = sorted({p for p in b.site.requests if p.startswith("icons/")})
                w.log(f"icons fetched on the first visit: {icons}")
                w.check(icons == ["icons/icon-192.webp"], f"the first visit fetched the icons {icons}, "
                                                          "not the 192's WebP form alone")

            b.reload()
            b.first_frame()
            who = b.js(WHO)
            w.log(f"second visit: {who}")
            w.check(who["worker"] == a and who["caches"] == [f"quarvel-{a}"],
                    f"the service worker does not control the page with this build's copy: {who}")
            kept = b.js(KEPT)
            # (Chromium's installability check fetched an icon: kept as well)
            fetched_later = [name for name in kept if name in listed(site, "later")]
            w.check(sorted(set(kept) - set(fetched_later)) == listed(site) and
                    all(name.startswith("icons/") for name in fetched_later),
                    f"the English copy is not the site's listed files: extra {sorted(set(kept) - set(listed(site)))}, "
                    f"missing {sorted(set(listed(site)) - set(kept))}")

            # Offline: the game from the copy, and a button that works.
            b.offline(True)
            b.reload()
            b.first_frame()
            # (the game runs in real time here: a busy machine's frames come late)
            screen = SimpleNamespace(shot=b.pixels)
            b.move(*b.screen_point(*layout.park))
            scene = f.Scene(number=n, board=picture, target=picture)
            f.await_match(screen, composer.compose(scene), args.out, "offline-first-frame", least=1, most=15)
            b.click_screen(*layout.click_point("next"))
            b.move(*b.screen_point(*layout.park))
            f.await_match(screen, composer.compose(scene.but(number=n + 1, board=following, target=following)),
                          args.out, "offline-next-field", least=1, most=15)
            b.offline(False)
            if not chromium:
                # (Chromium alone says whether a page is installable, and
                # runs the updates below: they are the worker's, not the engine's.)
                w.log("installability and updates: checked in Chromium only")
                return

            # A rebuild with one file changed.
            with open(os.path.join(site, "host.js"), "a") as file:
                file.write('\nwindow.__build = "B";\n')
            write_worker(site)
            b2 = site_version(site)
            w.check(b2 != a, "a changed file left the build's version as it was")
            starts = []
            # The next start still runs build A and fetches B in the background...
            b.restart()
            b.first_frame()
            starts.append(b.js(WHO))
            settled(b, "navigator.serviceWorker.getRegistration().then(r => r.waiting?.state === 'installed')",
                    "the new build's worker, installed and waiting")
            # ...and the start after it runs B, all of it. (Waited for without
            # messages to the worker: a worker kept busy answering them
            # puts off the take-over.)
            b.restart()
            settled(b, "performance.getEntriesByName('quarvel-first-frame').length > 0", "the game after the take-over")
            # (the old copy goes once the new worker is active: a moment later)
            settled(b, "caches.keys().then((k) => k.length === 1)", "the old build's copy deleted")
            starts.append(b.js(WHO))
            w.log(f"the starts after the rebuild: {starts}")
            w.check(starts[0]["host"] == "A" and starts[0]["worker"] == a, f"build A not kept whole: {starts[0]}")
            w.check(starts[1]["host"] == "B" and starts[1]["worker"] == b2 and starts[1]["caches"] == [f"quarvel-{b2}"],
                    f"build B not taken over whole: {starts[1]}")

            # A server half way through an update: the worker of build C, the
            # host.js of build B. Nothing of C is installed; B runs on.
            with open(os.path.join(site, "host.js")) as file:
                host_b = file.read()
            with open(os.path.join(site, "host.js"), "a") as file:
                file.write('window.__build = "C";\n')
            write_worker(site)
            with open(os.path.join(site, "host.js"), "w") as file:
                file.write(host_b)
            asked = len(b.site.requests)
            b.restart()
            b.first_frame()
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline:
                state = b.js("""navigator.serviceWorker.getRegistration().then(r =>
                                [r.installing?.state, r.waiting?.state, r.active?.state])""")
                if "host.js" in b.site.requests[asked:] and state[0] is None:
                    break
                time.sleep(0.2)
            w.log(f"the half-way update: asked for {b.site.requests[asked:]}; workers {state}")
            w.check("sw.js" in b.site.requests[asked:] and "host.js" in b.site.requests[asked:],
                    "the browser did not try the new worker")
            w.check(state == [None, None, "activated"], f"a worker whose files do not match was installed: {state}")
            b.restart()
            who = settled(b, f"{WHO}.then(s => s.frames > 0 && s)", "the game")
            w.log(f"after the half-way update: {who}")
            w.check(who["host"] == "B" and who["worker"] == b2 and who["caches"] == [f"quarvel-{b2}"],
                    f"a half-way update mixed builds: {who}")
            messages = [m for m in b.console() if "quarvel.wasm" not in m]
            w.log(f"console: {messages}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    w.run_main(test)
