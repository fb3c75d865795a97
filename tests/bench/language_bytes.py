#!/usr/bin/env python3
"""The bytes each language adds, measured on built files:

- the desktop binary and the Windows exe: the language's embedded images,
  read from the symbols of the object that embeds them (the blobs of
  lang/CODE/ in embedded_assets.cpp; each blob reaching to the next symbol
  of its section, padding included);
- the .deb: those images as xz packs them (the .deb's data.tar.xz), and the
  language's lines in the installed menu entry and metainfo;
- the page, for a player of that language: lang/CODE.json, language.js and
  the language's images, less the English images it no longer fetches.

    python3 tests/bench/language_bytes.py --generated BUILD/generated --object OBJ [--nm NM]
        --site SITE [--exe-object OBJ --exe-nm x86_64-w64-mingw32-nm] [--data BUILD/data]
"""

import argparse
import glob
import json
import lzma
import os
import re
import subprocess


def blob_sizes(generated, obj, nm):
    """{code: bytes of the language's blobs in `obj`}."""
    with open(os.path.join(generated, "embedded_assets.cpp"), encoding="utf-8", errors="replace") as file:
        source = file.read()
    owner = {m[2]: m[1] for m in re.finditer(r"^// lang/([^/]+)/.*\nconst std::size_t (blob_\d+)_size", source, re.M)}
    # By address: each blob reaches to the next symbol of its section (a
    # COFF object, the exe's, gives no symbol sizes).
    symbols = [line.split() for line in subprocess.run([nm, "-n", obj], capture_output=True, text=True,
                                                        check=True).stdout.splitlines()]
    symbols = [s for s in symbols if len(s) == 3]
    sizes = {}
    for (address, kind, name), following in zip(symbols, symbols[1:]):
        m = re.search(r"(blob_\d+)E?$", name)
        if m and m[1] in owner and following[1] == kind:
            size = int(following[0], 16) - int(address, 16)
            sizes[owner[m[1]]] = sizes.get(owner[m[1]], 0) + size
    return sizes


def packed(code, assets):
    data = b"".join(open(p, "rb").read() for p in sorted(glob.glob(f"{assets}/lang/{code}/**/*.png", recursive=True)))
    return len(lzma.compress(data, preset=9))


def menu_lines(code, data):
    """Bytes of the language's lines in the built menu entry and metainfo."""
    total = 0
    for name, mark in (("io.github.quarvel.Quarvel.desktop", f"[{code}]="),
                       ("io.github.quarvel.Quarvel.metainfo.xml", f'xml:lang="{code}"')):
        with open(os.path.join(data, name), encoding="utf-8") as file:
            total += sum(len(line.encode()) for line in file if mark in line)
    return total


def page(site, code):
    own = json.load(open(os.path.join(site, "lang", f"{code}.json")))
    english = json.load(open(os.path.join(site, "assets.json")))
    added = os.path.getsize(os.path.join(site, "lang", f"{code}.json")) + os.path.getsize(os.path.join(site, "language.js"))
    added += sum(own["bytes"].values())
    replaced = {english["sprites"][i]["file"] for i in own["sprites"]}
    kept = {s.get("file") for i, s in english["sprites"].items() if i not in own["sprites"]}
    added -= sum(english["bytes"][f] for f in replaced - kept)
    return added


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--generated", required=True)
    p.add_argument("--object", required=True)
    p.add_argument("--nm", default="nm")
    p.add_argument("--exe-object")
    p.add_argument("--exe-nm", default="x86_64-w64-mingw32-nm")
    p.add_argument("--site", required=True)
    p.add_argument("--data", help="the native build's data/ (menu entry, metainfo)")
    p.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
    a = p.parse_args()
    desktop = blob_sizes(a.generated, a.object, a.nm)
    exe = blob_sizes(a.generated, a.exe_object, a.exe_nm) if a.exe_object else {}
    print("| | desktop binary | Windows exe | .deb: images (xz) | .deb: menu entry, metainfo | page |")
    print("|---|---|---|---|---|---|")
    for code in sorted(desktop):
        menu = menu_lines(code, a.data) if a.data else "-"
        print(f"| {code} | {desktop[code]} | {exe.get(code, '-')} | {packed(code, a.assets)} | {menu} | {page(a.site, code)} |")


if __name__ == "__main__":
    main()
