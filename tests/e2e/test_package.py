"""The Debian package, end to end: built by scripts/package.sh, checked by
lintian (no errors), installed into this machine with apt, the game started
by name from a player's PATH in a private Xvfb display (its window, title and
icon, closed with status 0), then purged, leaving nothing of it in /usr.

This test changes the machine: it needs root (or sudo without a password),
and it does not run when a quarvel package is installed already, so that it
never removes one it did not install. In either case it skips: it says why
and ends with status 77 (SKIPPED). Whatever happens, it purges what it
installed before it ends.

    /usr/bin/python3 -B test_package.py --source DIR --package-dir DIR --generated DIR
                                        --send-close PATH --out DIR

--generated is the build's generated/ folder: its version.txt names the
package, quarvel_VERSION-1~debN_amd64.deb (N the Debian release's number).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys

import harness as h

APP_ID = "io.github.quarvel.Quarvel"
SKIPPED = 77  # the status CTest reads as a skip (SKIP_RETURN_CODE)

# A Debian player's PATH (from /etc/profile for users other than root); it
# holds /usr/games, where Debian puts games.
PLAYER_PATH = "/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"

# Every file of the package, as Debian lays it out.
FILES = sorted(["/usr/games/quarvel",
                f"/usr/share/applications/{APP_ID}.desktop",
                f"/usr/share/metainfo/{APP_ID}.metainfo.xml",
                "/usr/share/man/man6/quarvel.6.gz",
                "/usr/share/doc/quarvel/README.md",
                "/usr/share/doc/quarvel/LICENSE",
                "/usr/share/doc/quarvel/copyright",
                "/usr/share/doc/quarvel/changelog.Debian.gz"]
               + [f"/usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png"
                  for n in (16, 24, 32, 48, 64, 128, 256)])


def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--source", required=True, help="the clone holding scripts/package.sh")
    p.add_argument("--package-dir", dest="package_dir", required=True, help="build folder for the package")
    p.add_argument("--generated", required=True, help="the build's generated/ folder (version.txt)")
    p.add_argument("--send-close", dest="send_close", required=True, help="the send_close helper")
    p.add_argument("--out", required=True, help="folder for logs")
    args = p.parse_args()
    with open(os.path.join(args.generated, "version.txt"), encoding="utf-8") as f:
        version = f.read().strip()
    release = ""
    with open("/etc/os-release", encoding="utf-8") as f:
        for line in f:
            if line.startswith("VERSION_ID="):
                release = "~deb" + line.split("=", 1)[1].strip().strip('"')
    args.deb = f"quarvel_{version}-1{release}_amd64.deb"
    return args


def run(cmd, log_name, args, timeout=600, env=None):
    """Run a command, its output kept in OUT/log_name; return the result."""
    res = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout, env=env)
    with open(os.path.join(args.out, log_name), "w", encoding="utf-8") as f:
        f.write(f"$ {' '.join(cmd)}\n{res.stdout}{res.stderr}\n(status {res.returncode})\n")
    return res


def as_root(cmd):
    if os.geteuid() == 0:
        return cmd
    return ["sudo", "-n", *cmd]


def apt_env():
    return dict(os.environ, DEBIAN_FRONTEND="noninteractive")


def installed():
    res = subprocess.run(["dpkg-query", "-W", "-f", "${Status}", "quarvel"], capture_output=True, text=True)
    return res.returncode == 0 and res.stdout.strip().endswith(" installed")


def build(args):
    res = run(["bash", os.path.join(args.source, "scripts", "package.sh"), args.package_dir],
              "package.log", args, timeout=1200)
    tail = "\n".join((res.stdout + res.stderr).splitlines()[-15:])
    h.check(res.returncode == 0, f"scripts/package.sh failed ({res.returncode}):\n{tail}")
    deb = os.path.join(args.package_dir, args.deb)
    h.check(os.path.isfile(deb), f"scripts/package.sh made no {deb}")
    h.log(f"built {deb} ({os.path.getsize(deb)} bytes)")
    return deb


def check_contents(deb, args):
    fields = {}
    for name in ("Section", "Maintainer", "Depends", "Description"):
        fields[name] = subprocess.run(["dpkg-deb", "--field", deb, name], capture_output=True,
                                      text=True).stdout.strip()
    h.check(fields["Section"] == "games", f"the package's section is {fields['Section']!r}, expected games")
    h.check(fields["Maintainer"], "the package names no maintainer")
    # The runtime libraries only: every dependency a library, none a -dev package.
    deps = [d.strip().split()[0] for d in fields["Depends"].split(",") if d.strip()]
    h.log("Depends:", fields["Depends"])
    h.check(deps and all(d.startswith("lib") and not d.endswith("-dev") for d in deps),
            f"the package depends on more than runtime libraries: {deps}")
    for lib in ("libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libvorbisfile3"):
        h.check(lib in deps, f"the package does not depend on {lib} (Depends: {fields['Depends']})")
    listing = subprocess.run(["dpkg-deb", "--contents", deb], capture_output=True, text=True).stdout
    files = sorted("/" + line.split(None, 5)[5].lstrip("./") for line in listing.splitlines()
                   if not line.startswith("d"))
    h.check(files == FILES, "the package holds\n  " + "\n  ".join(files) + "\nexpected\n  " + "\n  ".join(FILES))


def lint(deb, args):
    res = run(["lintian", "--display-info", deb], "lintian.txt", args, timeout=600)
    tags = [line for line in res.stdout.splitlines() if re.match(r"^[EWIPX]: ", line)]
    for line in tags:
        h.log("lintian:", line)
    errors = [line for line in tags if line.startswith("E: ")]
    h.check(not errors, "lintian reports errors:\n" + "\n".join(errors))
    h.check(res.returncode == 0 or not errors, f"lintian failed ({res.returncode}): {res.stderr.strip()}")


def play(args):
    """Start the installed game by its name, as a player's shell would."""
    found = shutil.which("quarvel", path=PLAYER_PATH)
    h.check(found == "/usr/games/quarvel", f"quarvel on a player's PATH is {found!r}, expected /usr/games/quarvel")
    os.environ["PATH"] = PLAYER_PATH + ":" + os.environ.get("PATH", "")
    game_args = argparse.Namespace(game="quarvel", out=args.out, send_close=args.send_close)
    with h.Game(game_args, name="installed") as g:
        name = g.tool("xdotool", "getwindowname", g.window).stdout.rstrip("\n")
        h.check(name == h.TITLE, f"window title is {name!r}, expected {h.TITLE!r}")
        props = g.tool("xprop", "-id", g.window).stdout
        h.check("Icon (215 x 215)" in props, "the installed game's window has no 215x215 icon")
        shot = g.shot("installed.png")
        h.check(shot.mean() > 40, f"the installed game's window is (nearly) black: mean {shot.mean():.1f}")
        h.check_closes(g, who="the installed game")


def can_be_root():
    if os.geteuid() == 0:
        return True
    try:
        return subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode == 0
    except OSError:  # no sudo to run
        return False


def reason_to_skip():
    if installed():
        return ("a quarvel package is installed already; this test installs and purges its own, "
                "so remove that one first (apt purge quarvel)")
    if not can_be_root():
        return "installing a package needs root or sudo without a password"
    return None


def test(args):
    deb = build(args)
    check_contents(deb, args)
    lint(deb, args)
    ours = False
    try:
        res = run(as_root(["apt-get", "-o", "DPkg::Lock::Timeout=900", "install", "-y",
                           "--no-install-recommends", os.path.abspath(deb)]),
                  "apt-install.log", args, env=apt_env())
        ours = installed()
        h.check(res.returncode == 0 and ours,
                f"apt-get install of the package failed ({res.returncode}):\n{res.stdout[-800:]}{res.stderr}")
        listed = subprocess.run(["dpkg", "-L", "quarvel"], capture_output=True, text=True).stdout.split()
        h.check(sorted(p for p in listed if os.path.isfile(p)) == FILES,
                f"dpkg lists other files for the installed package: {listed}")
        h.log("installed; files in place:", len(FILES))
        play(args)
    finally:
        if ours or installed():
            res = run(as_root(["apt-get", "-o", "DPkg::Lock::Timeout=900", "purge", "-y", "quarvel"]),
                      "apt-purge.log", args, env=apt_env())
            h.check(res.returncode == 0, f"apt-get purge quarvel failed ({res.returncode}): {res.stderr}")
    h.check(not installed(), "the package is still installed after apt-get purge")
    left = [p for p in FILES + ["/usr/share/doc/quarvel"] if os.path.lexists(p)]
    h.check(not left, f"after the purge these are still there: {left}")
    h.log("purged; nothing of the package is left in /usr")


def main():
    args = parse_args()
    reason = reason_to_skip()
    if reason:
        print(f"SKIPPED: {reason}")
        sys.exit(SKIPPED)
    os.makedirs(args.out, exist_ok=True)
    h.run_main(test, lambda: args)


if __name__ == "__main__":
    main()
