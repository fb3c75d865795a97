#!/usr/bin/env python3
"""Says, for every language of po/LINGUAS, which texts of po/quarvel.pot its
.po file lacks (missing, empty or fuzzy: the game shows those in English),
which translations lose or add a {name} that the page fills in, and
whether the template is older than the sources.

    python3 po/check-po.py            # exits 1 when anything is missing or wrong
    python3 po/check-po.py --sources  # also remakes the template in a
                                      # temporary folder and compares its texts

A test (ctest -R po_complete) runs it.
"""

import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from pofile import languages, read_po  # noqa: E402

PLACEHOLDER = re.compile(r"\{[a-z]+\}")


def main():
    _, template = read_po(os.path.join(HERE, "quarvel.pot"))
    problems = 0
    for lang in languages(HERE):
        path = os.path.join(HERE, lang + ".po")
        if not os.path.exists(path):
            print("%s: no %s.po: every text in English" % (lang, lang))
            problems += 1
            continue
        done, _ = read_po(path)
        missing = [m for m in template if m not in done]
        for m in missing:
            print("%s: missing %r" % (lang, m))
        for m in template:
            if m in done and sorted(PLACEHOLDER.findall(m)) != sorted(PLACEHOLDER.findall(done[m])):
                print("%s: %r keeps not the same {names}: %r" % (lang, m, done[m]))
                problems += 1
        problems += len(missing)
        print("%s: %d of %d translated" % (lang, len(template) - len(missing), len(template)))
    if "--sources" in sys.argv:
        with tempfile.TemporaryDirectory() as tmp:
            top = os.path.dirname(HERE)
            subprocess.run(["cp", "-r", HERE, tmp], check=True)
            for src in ("assets/src/words.py", "src/platform/web/language.js",
                        "data/io.github.quarvel.Quarvel.desktop", "data/io.github.quarvel.Quarvel.metainfo.xml.in"):
                os.makedirs(os.path.join(tmp, os.path.dirname(src)), exist_ok=True)
                subprocess.run(["cp", os.path.join(top, src), os.path.join(tmp, src)], check=True)
            subprocess.run(["bash", os.path.join(tmp, "po", "update-pot.sh")], check=True,
                           stdout=subprocess.DEVNULL)
            _, fresh = read_po(os.path.join(tmp, "po", "quarvel.pot"))
            if sorted(fresh) != sorted(template):
                print("po/quarvel.pot is not made from the sources: run bash po/update-pot.sh")
                for m in sorted(set(fresh) ^ set(template)):
                    print("  %s %r" % ("new" if m in fresh else "gone", m))
                problems += 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
