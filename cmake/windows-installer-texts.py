#!/usr/bin/env python3
"""The Windows installer's own texts, those that CPack's NSIS script writes
in English, and the NSIS language of each language of po/LINGUAS. NSIS's
Modern UI translates its pages itself; these are the rest: the Start menu's
shortcut to the uninstaller, and the question and the failure of replacing
an installed version (cmake/windows-nsis-template.cmake puts them in place).

    python3 cmake/windows-installer-texts.py PO_DIR OUT.nsh

writes OUT.nsh: a LangString for every text in English and in every
language, from po/CODE.po (a text a .po file lacks stays English there, as
po/check-po.py reports). It fails when a language of po/LINGUAS has no NSIS
language below. po/update-pot.sh reads the texts from here (N_).
"""

import os
import sys


def N_(text):
    return text


TEXTS = (
    # TRANSLATORS: the name of the Start menu's shortcut to the Windows uninstaller
    ("QuarvelUninstallShortcut", N_("Uninstall")),
    ("QuarvelAlreadyInstalled",
     # TRANSLATORS: asked by the Windows installer when Quarvel is installed already
     N_("Quarvel is already installed.\n\nDo you want to uninstall the old version before installing the new one?")),
    # TRANSLATORS: said by the Windows installer when the old version's uninstaller failed
    ("QuarvelUninstallFailed", N_("Uninstall failed.")),
)

# The NSIS language (Modern UI's name, LANG_ + its upper case) of each code.
NSIS_LANGUAGES = {
    "de": "German", "es": "Spanish", "fr": "French", "it": "Italian", "ja": "Japanese", "ko": "Korean",
    "nl": "Dutch", "pl": "Polish", "pt_BR": "PortugueseBR", "ru": "Russian", "tr": "Turkish",
    "zh_CN": "SimpChinese",
}


def nsis_string(text):
    """`text` as an NSIS string in double quotes."""
    return '"' + text.replace("$", "$$").replace('"', '$\\"').replace("\n", "$\\n") + '"'


def main():
    po, out = sys.argv[1:3]
    sys.path.insert(0, po)
    from pofile import languages, read_po
    lines = ["; The installer's own texts in every language (cmake/windows-installer-texts.py)"]
    missing = [code for code in languages(po) if code not in NSIS_LANGUAGES]
    if missing:
        sys.exit(f"windows-installer-texts.py: no NSIS language for {', '.join(missing)} "
                 "(add it to NSIS_LANGUAGES)")
    for name, english in TEXTS:
        lines.append(f"LangString {name} ${{LANG_ENGLISH}} {nsis_string(english)}")
        for code in languages(po):
            done, _ = read_po(os.path.join(po, code + ".po"))
            text = done.get(english, english)
            lines.append(f"LangString {name} ${{LANG_{NSIS_LANGUAGES[code].upper()}}} {nsis_string(text)}")
    with open(out, "w", encoding="utf-8-sig") as file:  # a BOM: NSIS reads it as UTF-8
        file.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
