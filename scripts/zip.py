#!/usr/bin/env python3
"""Packs a folder into a zip that is the same bytes wherever and whenever it
is made: entries in sorted order, each with
the time of SOURCE_DATE_EPOCH (the commit's, see scripts/source-date.sh), files only (an unzipper makes
the folders),
mode 644 or 755 (755 where the file is executable, whatever the umask made),
no owner and no extra fields (no local times, no uid/gid).

    python3 scripts/zip.py OUT.zip DIR [--prefix NAME/]

With --prefix every entry sits in the folder NAME/ of the zip; without it
the contents of DIR are at the zip's top.
"""
import argparse
import os
import stat
import sys
import time
import zipfile


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("out")
    p.add_argument("dir")
    p.add_argument("--prefix", default="")
    args = p.parse_args()
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        sys.exit("zip.py: SOURCE_DATE_EPOCH is not set (scripts/source-date.sh sets it)")
    # A zip's times are local times without a zone, two seconds apart, from
    # 1980: the epoch's UTC time, so that the zone of the machine does not matter.
    when = max(time.gmtime(int(epoch))[:6], (1980, 1, 1, 0, 0, 0))
    when = when[:5] + (when[5] // 2 * 2,)

    prefix = args.prefix
    if prefix and not prefix.endswith("/"):
        prefix += "/"
    entries = []  # (name in the zip, path on disk)
    for top, dirs, files in os.walk(args.dir):
        rel = os.path.relpath(top, args.dir)
        rel = "" if rel == "." else rel.replace(os.sep, "/") + "/"
        for f in files:
            entries.append((prefix + rel + f, os.path.join(top, f)))
    entries.sort(key=lambda e: e[0].encode("utf-8"))

    tmp = args.out + ".tmp"
    with zipfile.ZipFile(tmp, "w") as z:
        for name, path in entries:
            info = zipfile.ZipInfo(name, date_time=when)
            info.create_system = 3  # Unix: the modes below are read
            mode = os.stat(path).st_mode
            if not stat.S_ISREG(mode):
                sys.exit(f"zip.py: {path} is not a plain file")
            info.external_attr = (stat.S_IFREG | (0o755 if mode & stat.S_IXUSR else 0o644)) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)
    os.replace(tmp, args.out)


if __name__ == "__main__":
    main()
