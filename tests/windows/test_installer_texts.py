#!/usr/bin/env python3
"""The Windows installer's own texts in every language: the file of NSIS
language strings made from po/ holds each text in English and in every
language of po/LINGUAS as its .po file has it; CPack's script template, as
cmake/windows-nsis-template.cmake rewrites it, says none of them in English
any more, loads every one of those languages and includes the strings after
them; and makensis (when there is one) builds a Modern UI installer from the
strings with every language, warnings counted as errors.

    python3 tests/windows/test_installer_texts.py
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "po"))
sys.path.insert(0, os.path.join(ROOT, "cmake"))
from pofile import languages, read_po  # noqa: E402

texts = __import__("windows-installer-texts")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def main():
    po = os.path.join(ROOT, "po")
    with tempfile.TemporaryDirectory() as tmp:
        nsh = os.path.join(tmp, "quarvel-texts.nsh")
        subprocess.run(["/usr/bin/python3", "-B", os.path.join(ROOT, "cmake", "windows-installer-texts.py"), po, nsh],
                       check=True)
        subprocess.run(["cmake", f"-DTEXTS={nsh}", f"-DOUT_DIR={tmp}", "-P",
                        os.path.join(ROOT, "cmake", "windows-nsis-template.cmake")], check=True)
        with open(nsh, encoding="utf-8-sig") as file:
            strings = {(m[1], m[2]): m[3] for m in re.finditer(r'^LangString (\w+) \$\{LANG_(\w+)\} "(.*)"$', file.read(), re.M)}
        # Every text, in English and in each language as its .po has it.
        for name, english in texts.TEXTS:
            check(strings.get((name, "ENGLISH")) == texts.nsis_string(english)[1:-1], f"{name} in English")
            for code in languages(po):
                done, _ = read_po(os.path.join(po, code + ".po"))
                check(english in done, f"{code}.po lacks {english!r}")
                nsis = texts.NSIS_LANGUAGES[code].upper()
                check(strings.get((name, nsis)) == texts.nsis_string(done.get(english, english))[1:-1],
                      f"{name} in {code} ({nsis}): {strings.get((name, nsis))!r}")
        check(texts.nsis_string('a "b" $c\nd') == '"a $\\"b$\\" $$c$\\nd"', "NSIS's escapes")
        # The template: no English text left, every language loaded, the strings after them.
        with open(os.path.join(tmp, "NSIS.template.in"), encoding="utf-8") as file:
            template = file.read()
        for english in ("is already installed", '"Uninstall failed."', "\\Uninstall.lnk"):
            check(english not in template, f"the template still says {english!r}")
        for name, _ in texts.TEXTS:
            check(f"$({name})" in template, f"the template does not use $({name})")
        loaded = re.findall(r'!insertmacro MUI_LANGUAGE "(\w+)"', template)
        for code, language in texts.NSIS_LANGUAGES.items():
            check(language in loaded, f"the template does not load {language} ({code})")
        include = template.find(f'!include "{nsh}"')
        last = template.rfind("!insertmacro MUI_LANGUAGE")
        check(include > last > 0, "the strings are not included after the last language")
        # NSIS itself: a Modern UI installer with these languages and strings.
        makensis = shutil.which("makensis")
        if makensis:
            script = os.path.join(tmp, "texts.nsi")
            with open(script, "w", encoding="utf-8-sig") as file:
                file.write("Unicode true\n!include MUI2.nsh\nName Quarvel\nOutFile texts.exe\n"
                           "RequestExecutionLevel user\n!insertmacro MUI_PAGE_INSTFILES\n"
                           '!insertmacro MUI_LANGUAGE "English"\n' +
                           "".join(f'!insertmacro MUI_LANGUAGE "{lang}"\n' for lang in texts.NSIS_LANGUAGES.values()) +
                           f'!include "{nsh}"\nSection\n' +
                           "".join(f'  DetailPrint "$({name})"\n' for name, _ in texts.TEXTS) + "SectionEnd\n")
            run = subprocess.run([makensis, "-V2", "-WX", script], cwd=tmp, capture_output=True, text=True)
            check(run.returncode == 0, f"makensis: {run.stdout[-2000:]}{run.stderr[-2000:]}")
        else:
            print("makensis is missing: the installer itself is not built (apt-get install nsis)")
    print("FAILED" if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
