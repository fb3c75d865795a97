"""The page around the game: for everyone (zoom allowed, landmarks, a
description, a named and focusable screen with a visible focus ring, a
message without JavaScript, installable); on a touch screen (no menu, no
selection, no double-tap zoom, no pull-to-refresh, no scrolling over the
game, while a pinch beside it still zooms the page); the fullscreen button,
beside the screen, hidden where the browser has no fullscreen; and the
scaling: whole factors sharp, pixel for pixel, any other factor smoothly
resampled, the device pixel ratio followed when it changes."""

import os
import struct
import time

import numpy as np
from PIL import Image

import web_harness as w

SCREEN = "document.getElementById('screen')"
RECT = "(() => { const r = document.getElementById(%r).getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()"

# No fullscreen in this browser (as on a phone's Safari).
NO_FULLSCREEN = """
for (const name of ["fullscreenEnabled", "webkitFullscreenEnabled"]) {
  Object.defineProperty(Document.prototype, name, { get: () => false, configurable: true });
}
"""


PNG = b"\x89PNG\r\n\x1a\n"


def png_chunks(data):
    """The kinds of a PNG's chunks, in order."""
    at, kinds = len(PNG), []
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        kinds.append(kind.decode())
        at += 12 + n
    return kinds


def rect(b, element_id):
    return b.js(RECT % element_id)


def for_everyone(args):
    with w.Browser(args, viewport=(1280, 800)) as b:
        b.first_frame()
        page = b.js("""(() => {
            const q = (s) => document.querySelector(s);
            const canvas = document.getElementById('screen');
            const about = document.getElementById(canvas.getAttribute('aria-describedby') || '');
            return { viewport: q('meta[name=viewport]').content,
                     description: (q('meta[name=description]') || {}).content || '',
                     main: document.querySelectorAll('main').length,
                     h1: (q('h1') || {}).textContent || '',
                     lang: document.documentElement.lang,
                     noscript: (q('noscript') || {}).textContent || '',
                     tabindex: canvas.tabIndex, role: canvas.getAttribute('role'),
                     name: canvas.getAttribute('aria-label') || '',
                     about: about ? about.textContent.trim() : '',
                     canvasInMain: !!canvas.closest('main'),
                     manifest: (q('link[rel=manifest]') || {}).href || '',
                     touchIcon: (q('link[rel=apple-touch-icon]') || {}).href || '' };
        })()""")
        w.log(f"viewport {page['viewport']!r}; canvas {page['role']} {page['name']!r}")
        w.check("user-scalable=no" not in page["viewport"] and "maximum-scale" not in page["viewport"],
                f"zoom is blocked: {page['viewport']!r}")
        w.check(page["main"] == 1 and page["canvasInMain"], "the game is not inside one main landmark")
        w.check(len(page["description"]) > 50, "no meta description")
        w.check(page["h1"] and page["lang"] == "en", "no heading or no language")
        w.check("JavaScript" in page["noscript"], "no noscript message")
        w.check(page["tabindex"] == 0 and page["role"] and "Quarvel" in page["name"],
                "the screen is not focusable with a role and a name")
        w.check("tiles" in page["about"] and "target" in page["about"],
                "the screen has no description of the game for screen readers")
        # Every file the page names for installing is there.
        for url in (page["manifest"], page["touchIcon"]):
            status = b.js(f"fetch({url!r}).then(r => r.status)")
            w.check(status == 200, f"{url}: {status}")
        manifest = b.js(f"fetch({page['manifest']!r}).then(r => r.json())")
        for icon in manifest["icons"]:
            size, served, magic = b.js(f"""fetch(new URL({icon['src']!r}, {page['manifest']!r})).then(r => r.blob())
                .then(async (blob) => [await createImageBitmap(blob).then(i => i.width + 'x' + i.height), blob.type,
                                       Array.from(new Uint8Array(await blob.slice(0, 12).arrayBuffer()))])""")
            form = ("image/png" if bytes(magic[:8]) == PNG else
                    "image/webp" if bytes(magic[:4]) == b"RIFF" and bytes(magic[8:12]) == b"WEBP" else None)
            w.log(f"icon {icon['src']}: {size}, {served}, {form}, {icon.get('purpose')}")
            w.check(size == icon["sizes"], f"icon {icon['src']} is {size}, the manifest says {icon['sizes']}")
            w.check(form == served == icon["type"], f"icon {icon['src']} is {form}, served as {served}, "
                                                    f"the manifest says {icon['type']}")
            if form == "image/png":
                with open(os.path.join(args.site, icon["src"]), "rb") as file:
                    extra = [k for k in png_chunks(file.read()) if k not in ("IHDR", "PLTE", "tRNS", "IDAT", "IEND")]
                w.check(not extra, f"icon {icon['src']} carries {extra}: a browser would correct its colours")
        # An app store's packager takes PNG alone: each size and purpose a
        # phone installs with has its PNG.
        pngs = {(i["sizes"], i.get("purpose", "any")) for i in manifest["icons"] if i["type"] == "image/png"}
        wanted = {("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")}
        w.check(pngs >= wanted, f"no PNG icon for {sorted(wanted - pngs)}")

        # The keyboard reaches the screen, and its focus ring shows.
        for _ in range(4):
            b.key("press", "Tab")
            if b.js("document.activeElement.id") == "screen":
                break
        w.check(b.js("document.activeElement.id") == "screen", "Tab does not reach the game's screen")
        ring = b.js(f"(() => {{ const s = getComputedStyle({SCREEN}); return [s.outlineStyle, s.outlineWidth]; }})()")
        w.log(f"focus ring: {ring}")
        w.check(ring[0] == "solid" and float(ring[1].rstrip("px")) >= 2, f"no visible focus ring: {ring}")


def touch_screen(args):
    def touches(b, starts, ends, steps=10):
        b.cdp("Input.dispatchTouchEvent", type="touchStart",
              touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(starts)])
        for k in range(1, steps + 1):
            b.cdp("Input.dispatchTouchEvent", type="touchMove",
                  touchPoints=[{"x": a[0] + (c[0] - a[0]) * k / steps, "y": a[1] + (c[1] - a[1]) * k / steps, "id": i}
                               for i, (a, c) in enumerate(zip(starts, ends))])
            time.sleep(0.016)
        b.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.5)
        return b.js("[visualViewport.scale, scrollX, scrollY, document.scrollingElement.scrollTop]")

    with w.Browser(args, viewport=(390, 844), scale=3, touch=True, mobile=True) as b:
        b.first_frame()
        style = b.js(f"""(() => {{
            const c = getComputedStyle({SCREEN}), r = getComputedStyle(document.documentElement),
                  body = getComputedStyle(document.body);
            return [c.touchAction, r.touchAction, r.overscrollBehaviorY, body.overscrollBehaviorY,
                    body.userSelect, c.userSelect];
        }})()""")
        w.log(f"touch-action screen/page, overscroll page/body, user-select body/screen: {style}")
        w.check(style[0] == "none", "the screen lets the browser pan or zoom it")
        w.check(style[1] == "manipulation", "the page allows double-tap zoom")
        w.check(style[2] == "none" and style[3] == "none", "pull-to-refresh is not blocked")
        w.check(style[4] == "none" and style[5] == "none", "text can be selected")
        prevented = b.js(f"""(() => {{
            const menu = (target) => {{
                const e = new MouseEvent('contextmenu', {{ bubbles: true, cancelable: true }});
                target.dispatchEvent(e);
                return e.defaultPrevented;
            }};
            const select = new Event('selectstart', {{ bubbles: true, cancelable: true }});
            document.body.dispatchEvent(select);
            return [menu({SCREEN}), menu(document.body), select.defaultPrevented];
        }})()""")
        w.check(prevented == [True, True, True],
                f"a long press opens a menu or starts a selection while playing: {prevented}")

        x, y, wd, ht = rect(b, "screen")
        cx, cy = x + wd / 2, y + ht / 2
        w.check(touches(b, [(cx, cy + 60)], [(cx, cy - 100)]) == [1, 0, 0, 0], "a swipe on the game scrolls the page")
        w.check(touches(b, [(100, 60)], [(100, 240)]) == [1, 0, 0, 0], "a swipe down moves the page")
        w.check(touches(b, [(cx - 30, cy - 30), (cx + 30, cy + 30)], [(cx - 100, cy - 100), (cx + 100, cy + 100)])[0] == 1,
                "a pinch on the game zooms the page")
        # Upright the game fills the width; the page shows under it, where the
        # fullscreen button stands.
        below = (y + ht + 844) / 2
        w.check(844 - (y + ht) >= 40, f"no page under the game: the screen ends at {y + ht}")
        zoomed = touches(b, [(150, below), (250, below)], [(30, below), (300, below)])
        w.log(f"a pinch under the game: scale {zoomed[0]}")
        w.check(zoomed[0] > 1, "the page cannot be zoomed by a pinch beside the game")


def fullscreen(args):
    with w.Browser(args, viewport=(390, 844), scale=3, touch=True, mobile=True) as b:
        b.first_frame()
        button, screen = rect(b, "fullscreen"), rect(b, "screen")
        w.log(f"fullscreen button {button}, screen {screen}")
        w.check(button[2] >= 44 and button[3] >= 44, f"the fullscreen button is {button[2]} x {button[3]} CSS px")
        w.check(button[1] >= screen[1] + screen[3] and button[1] + button[3] <= 844 and button[0] + button[2] <= 390,
                "the fullscreen button is not on the page below the screen")
        b.click("#fullscreen")
        b.wait_for("document.fullscreenElement !== null", what="fullscreen")
        # (the browser tells the page at its next frame, by fullscreenchange:
        # the element is set a little before)
        b.wait_for("document.getElementById('fullscreen').getAttribute('aria-pressed') === 'true'",
                   what="the button showing that fullscreen is on")
        b.click("#fullscreen")
        b.wait_for("document.fullscreenElement === null", what="leaving fullscreen")
    # No fullscreen in the browser: no button, and no room kept for it.
    with w.Browser(args, viewport=(1024, 719), init=[NO_FULLSCREEN]) as b:
        b.first_frame()
        w.check(b.js("document.getElementById('fullscreen').hidden"), "a fullscreen button where there is none")
        w.check(rect(b, "screen") == [0, 0, 1024, 719], f"room kept for a hidden button: {rect(b, 'screen')}")


def scaling(args):
    def shown(b):
        return b.pixels("screen"), b.pixels("view"), b.js(f"{SCREEN}.dataset.scaling")

    init = [w.FAKE_TICKS, w.FIXED_RANDOM]
    with w.Browser(args, viewport=(1074, 719), init=init) as b:
        w.Run(b).passes(5)
        screen, view, mode = shown(b)
        w.log(f"1074 x 719 at 1: {view.shape[1]} x {view.shape[0]}, {mode}")
        w.check(mode == "sharp" and view.shape == screen.shape and (view == screen).all(),
                "at one device pixel a game pixel the screen is not shown pixel for pixel")
        # The device pixel ratio changes (a zoom, another display): 2 x 2 blocks.
        # (Chromium's emulation tells the page only along with a change of size.)
        b.cdp("Emulation.setDeviceMetricsOverride", width=1072, height=719, deviceScaleFactor=2, mobile=False)
        b.wait_for(f"{SCREEN}.width === 2048", what="the backing store at 2 device pixels")
        screen, view, mode = shown(b)
        w.log(f"the same at 2: {view.shape[1]} x {view.shape[0]}, {mode}")
        w.check(mode == "sharp" and (view == screen.repeat(2, axis=0).repeat(2, axis=1)).all(),
                "at two device pixels a game pixel the screen is not shown in sharp 2 x 2 blocks")
    for viewport in ((1280, 800), (1920, 1080)):
        with w.Browser(args, viewport=viewport, init=init) as b:
            w.Run(b).passes(5)
            screen, view, mode = shown(b)
            size = (view.shape[1], view.shape[0])
            smooth = np.asarray(Image.fromarray(screen).resize(size, Image.BICUBIC)).astype(int)
            blocks = np.asarray(Image.fromarray(screen).resize(size, Image.NEAREST)).astype(int)
            to_smooth = np.abs(view.astype(int) - smooth).mean()
            to_blocks = np.abs(view.astype(int) - blocks).mean()
            w.log(f"{viewport}: {size[0]} x {size[1]}, {mode}; mean difference to a bicubic resample "
                  f"{to_smooth:.2f}, to nearest-neighbour {to_blocks:.2f}")
            w.check(mode == "smooth" and to_smooth < to_blocks / 2,
                    f"{viewport}: a factor of {size[0] / 1024:.3f} is not resampled smoothly")


def test(args):
    for_everyone(args)
    touch_screen(args)
    fullscreen(args)
    scaling(args)


if __name__ == "__main__":
    w.run_main(test)
