"""The Windows installer under Wine: a silent install (/S) puts the game in
Program Files\\Quarvel with its Start-menu shortcut and an entry in the
installed programs (name, version, publisher, icon, size); the installed
game starts, with the sound device Wine gives it, and its close button ends
it with status 0; a silent uninstall then removes every file, folder,
shortcut and registry entry the installer made. In German (Wine's language
from LANG) the uninstaller's shortcut has its German name, and the
uninstall removes it."""

import filecmp
import os
import shutil

import wine
from wine import h

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quarvel"
VENDOR_KEY = r"HKLM\Software\The Quarvel developers"
INSTALLED = ["quarvel.exe", "README.txt", "LICENSE.txt", "Uninstall.exe"]
SHORTCUTS = ["Quarvel.lnk", "Uninstall.lnk"]
# The uninstaller's shortcut in other languages (po/CODE.po), by LANG. (Only
# names in ASCII: without the system's locale of that name, Wine writes the
# Unix file names in ASCII, and a shortcut named "Désinstaller" or
# "アンインストール" is not made at all.)
TRANSLATED = (("de_DE.UTF-8", "Deinstallieren.lnk"),)


def paths(prefix):
    drive = os.path.join(prefix, "drive_c")
    return (os.path.join(drive, "Program Files", "Quarvel"),
            os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", "Quarvel"))


def files_under(folder):
    found = []
    for base, _, names in os.walk(folder):
        found += [os.path.relpath(os.path.join(base, n), folder) for n in names]
    return sorted(found)


def test(args):
    wine.boot_prefix(args.prefix, args.out)
    layout = wine.layout(args)
    program_dir, menu_dir = paths(args.prefix)
    if os.path.exists(program_dir) or wine.reg_query(args.prefix, UNINSTALL_KEY) is not None:
        # A run of this test that failed half way left it: start clean.
        h.log("removing the Quarvel that an earlier run left in the test prefix")
        shutil.rmtree(program_dir, ignore_errors=True)
        shutil.rmtree(menu_dir, ignore_errors=True)
        for key in (UNINSTALL_KEY, VENDOR_KEY):
            wine.wine(args.prefix, "reg", "delete", key, "/f", check=False)

    x = wine.Desktop()
    try:
        # ---- install, silently
        env = wine.wine_env(args.prefix, DISPLAY=x.display)
        res = wine.wine(args.prefix, args.setup, "/S", env=env, timeout=120, check=False)
        h.check(res.returncode == 0, f"the silent install ended with status {res.returncode}")
        h.check(files_under(program_dir) == sorted(INSTALLED),
                f"Program Files\\Quarvel holds {files_under(program_dir)}, expected {sorted(INSTALLED)}")
        h.check(filecmp.cmp(os.path.join(program_dir, "quarvel.exe"), args.exe, shallow=False),
                "the installed quarvel.exe differs from the one built")
        h.check(files_under(menu_dir) == sorted(SHORTCUTS),
                f"the Start-menu folder Quarvel holds {files_under(menu_dir)}, expected {SHORTCUTS}")
        link = open(os.path.join(menu_dir, "Quarvel.lnk"), "rb").read()
        h.check(b"quarvel.exe" in link or "quarvel.exe".encode("utf-16-le") in link,
                "the Start-menu shortcut Quarvel.lnk does not point at quarvel.exe")

        entry = wine.reg_query(args.prefix, UNINSTALL_KEY)
        h.check(entry is not None, f"no entry {UNINSTALL_KEY} in the installed programs")
        h.log(f"installed programs entry: {entry}")
        expect = {"DisplayName": "Quarvel", "DisplayVersion": args.version,
                  "Publisher": "The Quarvel developers",
                  "DisplayIcon": r"C:\Program Files\Quarvel\quarvel.exe",
                  "UninstallString": r'"C:\Program Files\Quarvel\Uninstall.exe"'}
        for name, value in expect.items():
            h.check(entry.get(name) == value, f"installed programs entry: {name} is {entry.get(name)!r}, "
                                              f"expected {value!r}")
        size_kb = int(entry.get("EstimatedSize", "0"), 0)
        exe_kb = os.path.getsize(args.exe) // 1024
        h.check(exe_kb <= size_kb <= exe_kb + 1024,
                f"installed programs entry: EstimatedSize {size_kb} KB, expected about the game's {exe_kb} KB")

        # ---- the installed game starts and ends with status 0
        installed = r"C:\Program Files\Quarvel\quarvel.exe"
        with wine.WineGame(args, exe=installed, x=x, name="installed", audio=None) as g:
            g.move(*layout.park)
            shot = g.settled_shot("installed.png")
            h.check(shot.mean() > 40, f"the installed game's window is (nearly) black: mean {shot.mean():.1f}")
            h.check(g.client_size() == layout.screen,
                    f"the installed game's client area is {g.client_size()}, expected {layout.screen}")
            h.check_closes(g, lambda: g.click(*layout.click_point("close")), "a click on its close button",
                           who="the installed game")

        # ---- uninstall, silently. The uninstaller copies itself out of the
        # way and runs from there; wait for that copy too (wineserver -w).
        res = wine.wine(args.prefix, os.path.join(program_dir, "Uninstall.exe"), "/S", env=env, check=False)
        h.check(res.returncode == 0, f"the silent uninstall ended with status {res.returncode}")
        wine.subprocess.run(["wineserver", "-w"], env=env, timeout=120)
        h.check(not os.path.exists(program_dir),
                f"after the uninstall Program Files\\Quarvel is still there, with {files_under(program_dir)}")
        h.check(not os.path.exists(menu_dir), "after the uninstall the Start-menu folder Quarvel is still there")
        for key in (UNINSTALL_KEY, VENDOR_KEY):
            h.check(wine.reg_query(args.prefix, key) is None, f"after the uninstall {key} is still there")
        h.log("uninstalled: no file, shortcut or registry entry left")

        # ---- the Start menu in other languages; the game's shortcut keeps its name
        for lang, shortcut in TRANSLATED:
            wine.stop_wine(args.prefix)  # (a new session takes the new LANG)
            env = wine.wine_env(args.prefix, DISPLAY=x.display, LANG=lang, LC_ALL=lang)
            res = wine.wine(args.prefix, args.setup, "/S", env=env, timeout=120, check=False)
            h.check(res.returncode == 0, f"{lang}: the silent install ended with status {res.returncode}")
            h.check(files_under(menu_dir) == sorted(["Quarvel.lnk", shortcut]),
                    f"{lang}: the Start-menu folder Quarvel holds {files_under(menu_dir)}, "
                    f"expected {sorted(['Quarvel.lnk', shortcut])}")
            res = wine.wine(args.prefix, os.path.join(program_dir, "Uninstall.exe"), "/S", env=env, check=False)
            wine.subprocess.run(["wineserver", "-w"], env=env, timeout=120)
            h.check(res.returncode == 0 and not os.path.exists(menu_dir) and not os.path.exists(program_dir),
                    f"{lang}: the uninstall left {files_under(menu_dir) + files_under(program_dir)}")
            h.log(f"{lang}: the Start menu held Quarvel.lnk and {shortcut}; the uninstall removed them")
    finally:
        x.stop()
        wine.stop_wine(args.prefix)


if __name__ == "__main__":
    h.run_main(test, lambda: wine.parse_args([
        (("--setup",), {"required": True, "help": "Quarvel-<version>-setup.exe"}),
        (("--version",), {"required": True, "help": "the version the installer should register"}),
    ]))
