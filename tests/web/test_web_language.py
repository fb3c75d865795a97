"""The page in the player's language. With German navigator.languages the
page says <html lang="de">, its texts (buttons, names for a screen reader,
a failure's cause) are German, the screen is the English frame with the
German bar (only the bar's label areas differ), and the page fetches the German
images in place of the English ones and no other language's (the service
worker, which keeps the whole site for offline play, left out). ?lang=ja wins
over the browser's languages. A page in English fetches none of it:
language.js, lang/ and assets/lang/ are never asked for. Variants map as
the desktop's rules say (pt-PT to pt_BR, zh-SG to zh_CN)."""

import numpy as np

import web_harness as w
from web_harness import Layout, f

N = 17  # the first picture


# The page's own fetches only: no service worker to keep the site for
# offline play (its install fetches every file of the English site).
NO_WORKER = "Object.defineProperty(Navigator.prototype, 'serviceWorker', { get: () => undefined, configurable: true });"


def languages(*tags):
    """An init script: the browser's languages are `tags`."""
    return (f"Object.defineProperty(Navigator.prototype, 'languages', {{ get: () => {list(tags)!r}, configurable: true }});"
            f"Object.defineProperty(Navigator.prototype, 'language', {{ get: () => {tags[0]!r}, configurable: true }});")


TEXTS = """(() => {
    const $ = (id) => document.getElementById(id);
    return { lang: document.documentElement.lang, retry: $('retry').textContent, again: $('again').textContent,
             screen: $('screen').getAttribute('aria-label'), progress: $('progress').getAttribute('aria-label'),
             fullscreen: $('fullscreen').getAttribute('aria-label'), about: $('about').textContent.trim() };
})()"""

WANT = {
    "de": {"lang": "de", "retry": "Erneut versuchen", "again": "Nochmal spielen",
           "screen": "Quarvel, der Bildschirm des Spiels", "progress": "Das Spiel wird geladen",
           "fullscreen": "Vollbild", "about": "Ein Puzzle aus sechs mal sechs Bildteilen."},
    "ja": {"lang": "ja", "retry": "再試行", "again": "もう一度遊ぶ", "screen": "Quarvel、ゲームの画面",
           "progress": "ゲームを読み込み中", "fullscreen": "全画面", "about": "6×6枚の絵のピースでできたパズルです。"},
}


def play(args, lang, init, path=""):
    """Starts the page (`path`: its query) and checks texts, frame and fetches."""
    layout = Layout(args.generated)
    english = f.Composer(f.Assets(args.assets), layout)
    own = f.Composer(f.Assets(args.assets, lang), layout)
    picture = english.a.picture(N)
    scene = f.Scene(number=N, board=picture, target=picture)
    with w.Browser(args, init=[w.FAKE_TICKS, w.FIXED_RANDOM, f"window.__random.push({w.picture_word(N)});", NO_WORKER,
                               init],
                   goto=False) as b:
        b.goto(path)
        run = w.Run(b)
        b.move(*layout.park)
        run.passes(10)
        b.wait_for(f"document.getElementById('retry').textContent !== 'Retry' || {lang == 'en'!r}".replace(
            "True", "true").replace("False", "false"), what="the page's texts")
        texts = b.js(TEXTS)
        w.log(f"{lang}: {texts}")
        shot = b.pixels()
        f.assert_matches(shot, own.compose(scene), args.out, f"page-{lang}")
        asked = list(b.site.requests)
        if lang == "en":
            w.check(texts["lang"] == "en" and texts["retry"] == "Retry", f"the English page says {texts}")
            extra = [p for p in asked if p == "language.js" or p.startswith(("lang/", "assets/lang/"))]
            w.check(not extra, f"a page in English fetched {extra}")
            return None
        want = WANT[lang]
        for key, value in want.items():
            got = texts[key]
            w.check(got.startswith(value) if key == "about" else got == value,
                    f"{lang}: the page's {key} is {got!r}, expected {value!r}")
        # the frame: the English one but for the bar's labels
        _, d = f.compare(shot, english.compose(scene), args.out, f"page-{lang}-vs-english")
        differ = d > 3
        bands = np.zeros_like(differ)
        for image in ("bar_left", "bar_right"):
            x0, y0, x1, y1 = english.box(image)
            bands[y1 - 40:y1, x0:x1] = True
            w.check(differ[y1 - 40:y1, x0:x1].sum() > 200, f"{lang}: {image}'s labels are the English ones")
        w.check(not (differ & ~bands).any(), f"{lang}: pixels outside the bar's labels differ from English")
        # the fetches: this language's images in place of the English ones, no other language's
        for name in ("bar_left", "bar_right", "banner"):
            w.check(f"assets/lang/{lang}/images/{name}.webp" in asked, f"{lang}: {name} in {lang} was not fetched")
            w.check(f"assets/images/{name}.webp" not in asked, f"{lang}: the English {name} was fetched too")
        others = [p for p in asked if p.startswith(("lang/", "assets/lang/"))
                  and not p.startswith((f"lang/{lang}.json", f"assets/lang/{lang}/"))]
        w.check(not others, f"{lang}: another language's files were fetched: {others}")
        # a failure page.js names later, in the language; the fullscreen button's other name
        b.js("quarvelPage.failed('start', 'x')")
        b.wait_for("document.getElementById('cause').textContent.indexOf('The game') !== 0", what="the cause in the language")
        return b.js("document.getElementById('cause').textContent")


def test(args):
    cause = play(args, "de", languages("de-DE", "de", "en-US"))
    w.check(cause == "Das Spiel konnte nicht starten: x.", f"the German failure reads {cause!r}")
    cause = play(args, "ja", languages("de-DE", "en-US"), "?lang=ja")
    w.check(cause == "ゲームを開始できませんでした：x。", f"the Japanese failure reads {cause!r}")
    play(args, "en", languages("en-US", "de"))
    # variants, by the desktop's rules
    with w.Browser(args, goto=False, init=[languages("pt-PT", "en")]) as b:
        for query, code, html in (("", "pt_BR", "pt-BR"), ("?lang=zh-SG", "zh_CN", "zh-CN"),
                                  ("?lang=sv", "pt_BR", "pt-BR"), ("?lang=en-GB", None, "en")):
            b.goto(query)
            got = b.js("[window.quarvelLanguage ? window.quarvelLanguage.code : null, document.documentElement.lang]")
            w.check(got == [code, html], f"{query or 'pt-PT'}: the page chose {got}, expected {[code, html]}")


if __name__ == "__main__":
    w.run_main(test)
