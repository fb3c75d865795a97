"""Checks of what `cmake --install` puts on a player's system: the menu
entry, the software-centre data, the manual page and the icons validate with
the desktop's own tools, and an install into DESTDIR holds exactly the files
it should. The metainfo and the manual page are the ones the build made
from data/*.in (BUILD/data), carrying the version of BUILD/generated/version.txt.

    /usr/bin/python3 check_install.py --source DIR --build DIR CHECK

CHECK is one of desktop, metainfo, man, icons, destdir. Exit status 0 when the
check passes; otherwise the reason on standard error and status 1.
"""

import argparse
import configparser
import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from PIL import Image

APP_ID = "io.github.quarvel.Quarvel"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
SCREEN = (1024, 719)


class Failure(Exception):
    pass


def check(cond, message):
    if not cond:
        raise Failure(message)


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=120, **kw)


def quiet(cmd, what):
    """Run a validator; any line it prints (error, warning or hint) fails."""
    res = run(cmd)
    said = (res.stdout + res.stderr).strip()
    check(res.returncode == 0 and not said,
          f"{what}: {' '.join(cmd)} ended with status {res.returncode} and said:\n{said}")


# --------------------------------------------------------------------------

def languages(src):
    with open(os.path.join(src, "po", "LINGUAS"), encoding="utf-8") as f:
        return [w for line in f if not line.startswith("#") for w in line.split()]


def desktop_entry(src, build):
    """The menu entry the build made, with every language's translations."""
    path = os.path.join(build, "data", APP_ID + ".desktop")
    quiet(["desktop-file-validate", path], "the menu entry")
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    e = entry["Desktop Entry"]
    for key, want in (("Name", "Quarvel"), ("Exec", "quarvel"), ("Icon", APP_ID),
                      ("Categories", "Game;LogicGame;"), ("Type", "Application")):
        check(e.get(key) == want, f"the menu entry's {key} is {e.get(key)!r}, expected {want!r}")
    check(e.get("Comment") and e.get("Keywords"), "the menu entry lacks a Comment or Keywords")
    for lang in languages(src):
        for key in ("GenericName", "Comment", "Keywords"):
            value = e.get(f"{key}[{lang}]")
            check(value and value != e.get(key), f"the menu entry has no {key} in {lang}")
        check(f"Name[{lang}]" not in e, f"the menu entry translates the game's name into {lang}")


# AppStream 1.0 deprecates <developer_name> for a <developer> block that
# 0.16 (Debian 12) does not know yet; whichever form is used, one of the two
# versions notes it as an info. Those two notes are let through, nothing else.
VERSION_NOTES = {"developer-name-tag-deprecated", "developer-info-missing"}


def appstream(args):
    """appstreamcli with no error, no warning and no info beyond VERSION_NOTES."""
    res = run(["appstreamcli", *args])
    issues = [line.strip() for line in res.stdout.splitlines() if re.match(r"^\s*[EWI]: ", line)]
    for line in issues:
        print("appstreamcli:", line)
    bad = [line for line in issues if line.split()[2] not in VERSION_NOTES]
    check(res.returncode == 0 and not bad,
          f"appstreamcli {' '.join(args)}: status {res.returncode}\n{res.stdout}{res.stderr}")


def png_chunks(path):
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG file")
    pos, kinds = 8, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        kinds.append(kind.decode("latin-1"))
        pos += 12 + length
    return kinds


def version(build):
    with open(os.path.join(build, "generated", "version.txt"), encoding="utf-8") as f:
        return f.read().strip()


def metainfo(src, build):
    path = os.path.join(build, "data", APP_ID + ".metainfo.xml")
    appstream(["validate", "--no-net", path])
    root = ET.parse(path).getroot()
    check(root.findtext("id") == APP_ID, f"the metainfo id is {root.findtext('id')!r}")
    check(root.findtext("launchable") == APP_ID + ".desktop",
          f"the metainfo launches {root.findtext('launchable')!r}, not the menu entry {APP_ID}.desktop")
    check(root.findtext("project_license") == "MIT", "the metainfo names no MIT licence")
    check(root.find("content_rating[@type='oars-1.1']") is not None, "the metainfo has no OARS rating")
    # every language's summary and description, in the translated entries
    lang_attr = "{http://www.w3.org/XML/1998/namespace}lang"
    for lang in languages(src):
        # gettext 0.21 (Debian 12) writes the PO file's name (pt_BR, zh_CN);
        # 0.23 (Debian 13) a BCP 47 tag (pt-BR, zh-Hans-CN). Either is the one.
        tags = [t for t in {e.get(lang_attr) for e in root.iter()} if t and
                (t == lang or t.replace("-", "_") == lang or
                 (t.split("-")[0] == lang.split("_")[0] and t.split("-")[-1] == lang.split("_")[-1]))]
        tag = tags[0] if len(tags) == 1 else lang
        summary = root.find(f"summary[@{lang_attr}='{tag}']")
        check(summary is not None and summary.text and summary.text != root.findtext("summary"),
              f"the metainfo has no summary in {lang}")
        paragraphs = root.findall(f"description/p[@{lang_attr}='{tag}']")
        items = root.findall(f"description/ul/li[@{lang_attr}='{tag}']")
        check(len(paragraphs) == 2 and len(items) == 4,
              f"the metainfo's description in {lang} has {len(paragraphs)} paragraphs and {len(items)} items")
    check(root.find(f"name[@{lang_attr}]") is None, "the metainfo translates the game's name")
    releases = root.findall("releases/release")
    check(releases and releases[0].get("version") == version(build),
          f"the metainfo's newest release is {releases[0].get('version') if releases else None!r}, "
          f"expected this build's version {version(build)!r}")
    # Each screenshot is one of docs/, at the size it states, with plain pixels.
    shots = root.findall("screenshots/screenshot/image")
    check(len(shots) == 2, f"the metainfo shows {len(shots)} screenshots, expected 2")
    for img in shots:
        name = img.text.rsplit("/", 1)[-1]
        file = os.path.join(src, "docs", name)
        check(img.text.endswith("/docs/" + name) and os.path.isfile(file),
              f"screenshot {img.text} is not a file of docs/")
        with Image.open(file) as im:
            size = im.size
        check(size == (int(img.get("width")), int(img.get("height"))) == SCREEN,
              f"{file} is {size}, the metainfo says {img.get('width')}x{img.get('height')}")
        extra = {"gAMA", "cHRM", "sRGB", "iCCP"} & set(png_chunks(file))
        check(not extra, f"{file} carries colour chunks {sorted(extra)}: viewers would shift its colours")


def manual(build):
    page = os.path.join(build, "data", "quarvel.6")
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
    res = run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page], env=env)
    check(res.returncode == 0 and not res.stderr.strip(),
          f"man --warnings: status {res.returncode}, warnings:\n{res.stderr}")
    text = run(["man", "-l", page], env=env).stdout
    for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "EXIT STATUS"):
        check(re.search(rf"^{heading}$", text, re.M), f"the manual page has no {heading} section")
    title = f"Quarvel {version(build)}"
    check(re.search(rf"^{re.escape(title)}\s.*QUARVEL\(6\)$", text, re.M),
          f"the manual page's footer does not name {title!r}:\n{text[-300:]}")
    check("\u201c Quarvel " + version(build) + "\u201d" in text,
          f"the manual page does not give the window's title \u201c {title}\u201d")


def icons(src):
    base = os.path.join(src, "assets", "icons", "hicolor")
    found = sorted(os.listdir(base))
    check(found == sorted(f"{n}x{n}" for n in ICON_SIZES),
          f"assets/icons/hicolor holds {found}, expected the sizes {ICON_SIZES}")
    for n in ICON_SIZES:
        path = os.path.join(base, f"{n}x{n}", "apps", APP_ID + ".png")
        check(os.path.isfile(path), f"no icon at {path}")
        with Image.open(path) as im:
            check(im.size == (n, n) and im.mode == "RGBA",
                  f"{path} is {im.size[0]}x{im.size[1]} {im.mode}, expected {n}x{n} RGBA")
            check(im.getchannel("A").getextrema()[1] == 255, f"{path} has no opaque pixel")


def expected_files(prefix):
    files = ["bin/quarvel",
             f"share/applications/{APP_ID}.desktop",
             f"share/metainfo/{APP_ID}.metainfo.xml",
             "share/man/man6/quarvel.6.gz",
             "share/doc/quarvel/README.md",
             "share/doc/quarvel/LICENSE"]
    files += [f"share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES]
    return sorted(prefix.strip("/") + "/" + f for f in files)


def destdir(src, build):
    """Install under two prefixes into a DESTDIR each: exactly the expected
    files, every time under that prefix; under /usr the installed tree also
    passes appstreamcli's check that the metainfo's launchable menu entry
    and icon are really there."""
    for prefix in ("/opt/quarvel-check", "/usr"):
        with tempfile.TemporaryDirectory() as dest:
            env = dict(os.environ, DESTDIR=dest)
            res = run(["cmake", "--install", build, "--prefix", prefix], env=env)
            check(res.returncode == 0, f"cmake --install failed:\n{res.stdout}{res.stderr}")
            got = sorted(os.path.relpath(os.path.join(d, f), dest)
                         for d, _, fs in os.walk(dest) for f in fs)
            want = expected_files(prefix)
            check(got == want, "the install holds\n  " + "\n  ".join(got) +
                  "\nexpected\n  " + "\n  ".join(want) +
                  f"\n(missing: {sorted(set(want) - set(got))}, extra: {sorted(set(got) - set(want))})")
            root = os.path.join(dest, prefix.strip("/"))
            check(os.access(os.path.join(root, "bin", "quarvel"), os.X_OK), "the installed game is not executable")
            for rel, source in ((f"share/applications/{APP_ID}.desktop", f"{build}/data/{APP_ID}.desktop"),
                                (f"share/metainfo/{APP_ID}.metainfo.xml", f"{build}/data/{APP_ID}.metainfo.xml"),
                                ("share/doc/quarvel/LICENSE", f"{src}/LICENSE")):
                with open(os.path.join(root, rel), "rb") as a, open(source, "rb") as b:
                    check(a.read() == b.read(), f"the installed {rel} differs from {source}")
            res = run(["gzip", "-t", os.path.join(root, "share/man/man6/quarvel.6.gz")])
            check(res.returncode == 0, f"the installed manual page is no gzip file: {res.stderr}")
            if prefix == "/usr":
                appstream(["validate-tree", "--no-net", dest])


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--source", required=True)
    p.add_argument("--build", required=True)
    p.add_argument("check", choices=["desktop", "metainfo", "man", "icons", "destdir"])
    a = p.parse_args()
    try:
        {"desktop": lambda: desktop_entry(a.source, a.build), "metainfo": lambda: metainfo(a.source, a.build),
         "man": lambda: manual(a.build), "icons": lambda: icons(a.source),
         "destdir": lambda: destdir(a.source, a.build)}[a.check]()
    except Failure as e:
        print(f"FAILED: {e}", file=sys.stderr)
        sys.exit(1)
    print("passed")


if __name__ == "__main__":
    main()
