"""What each browser engine keeps when it is killed without warning soon
after a write: localStorage, and IndexedDB with durability "strict",
"relaxed" and the engine's default. A page (web/keep_probe.html) writes a
fresh stamp to each; after --after seconds every process of the browser is
SIGKILLed (no pagehide, no visibilitychange); the browser is started again
on the same profile and the page reports what it finds. Several rounds per
engine and delay; nothing is asserted.

Chromium and Firefox run under puppeteer (tests/web's bridge) on a profile
folder. WebKitGTK's MiniBrowser under WebDriver keeps its data in memory
only, so it runs on its own here, without automation, in an Xvfb, with its
data under a private XDG_DATA_HOME; the page reports to the test's server.

    /usr/bin/python3 -B tests/bench/keep_probe.py --node-modules build/web-node/node_modules \\
        [--engines chromium,firefox,webkit] [--after 0.2,1,3] [--rounds 3]
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import types
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web"))
import web_harness as w  # noqa: E402

KEYS = ("localStorage", "strict", "relaxed", "default")
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


def wait_request(site, prefix, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        with site.lock:
            hits = [r for r in site.requests if r.startswith(prefix)]
        if hits:
            return hits[-1]
        time.sleep(0.02)
    raise w.Failure(f"the probe page never asked for {prefix}")


def puppeteer_round(args, engine, after, stamp):
    profile = tempfile.mkdtemp(prefix="quarvel-keep-probe-")
    ns = types.SimpleNamespace(engine=engine, node_modules=args.node_modules, generated=args.generated,
                               site=args.folder)
    try:
        b = w.Browser(ns, viewport=(400, 300), profile=profile, goto=False, site=args.folder)
        port = b.site.port
        try:
            b.goto(f"keep_probe.html?write={stamp}")
            b.wait_for("window.__written > 0", what="the probe's writes")
            time.sleep(after)
            b.kill()
        except BaseException:
            b.close()
            raise
        with w.Browser(ns, viewport=(400, 300), profile=profile, goto=False, site=args.folder, port=port) as b:
            b.goto("keep_probe.html?read")
            return b.wait_for("window.__report", what="the probe's report")
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def webkit_round(args, after, stamp):
    data = tempfile.mkdtemp(prefix="quarvel-keep-probe-webkit-")
    site = w.Site(args.folder)
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    display = xvfb.stdout.readline().strip()
    env = {**os.environ, "DISPLAY": f":{display}", "XDG_DATA_HOME": os.path.join(data, "share"),
           "XDG_CACHE_HOME": os.path.join(data, "cache"), "XDG_CONFIG_HOME": os.path.join(data, "config")}

    def start(query):
        return subprocess.Popen([MINIBROWSER, site.url + "keep_probe.html?" + query], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def kill(proc):
        tree = w.process_tree(proc.pid)
        for pid in tree:
            try:
                os.kill(pid, 9)
            except ProcessLookupError:
                pass
        proc.wait()

    try:
        browser = start(f"write={stamp}")
        wait_request(site, "probe-written")
        time.sleep(after)
        kill(browser)
        browser = start("read")
        report = wait_request(site, "probe-report")
        kill(browser)
        return json.loads(urllib.parse.unquote(report.split("/", 1)[1]))
    finally:
        site.stop()
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(data, ignore_errors=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--node-modules", dest="node_modules", required=True)
    p.add_argument("--generated", default=None)
    p.add_argument("--engines", default="chromium,firefox,webkit")
    p.add_argument("--after", default="0.2,1,3", help="seconds between the writes and the kill")
    p.add_argument("--rounds", type=int, default=3)
    args = p.parse_args()
    args.node_modules = os.path.abspath(args.node_modules)
    args.folder = tempfile.mkdtemp(prefix="quarvel-keep-probe-site-")
    for name in ("keep_probe.html", "keep_probe.js"):
        shutil.copy(os.path.join(HERE, "web", name), args.folder)
    print("| engine | killed after | " + " | ".join(KEYS) + " |")
    print("|---|---|" + "---|" * len(KEYS))
    for engine in args.engines.split(","):
        for after in (float(a) for a in args.after.split(",")):
            kept = {k: 0 for k in KEYS}
            for rnd in range(args.rounds):
                stamp = f"{engine}-{after}-{rnd}-{time.time_ns()}"
                got = (webkit_round(args, after, stamp) if engine == "webkit"
                       else puppeteer_round(args, engine, after, stamp))
                for k in KEYS:
                    kept[k] += got.get(k) == stamp
            print(f"| {engine} | {after:g} s | " + " | ".join(f"{kept[k]} of {args.rounds}" for k in KEYS) + " |",
                  flush=True)
    shutil.rmtree(args.folder, ignore_errors=True)


if __name__ == "__main__":
    try:
        main()
    except w.Failure as e:
        print(f"FAILED: {e}", file=sys.stderr)
        sys.exit(1)
