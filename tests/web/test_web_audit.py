"""The automated audit of the page (npm's lighthouse driving Debian's
Chromium): accessibility, best practices and SEO each at 100, on a phone
and on a desktop. The reports are written to the test's output folder in
the build tree, never into the sources.

Run with `--lighthouse DIR` (a node_modules folder holding lighthouse)
besides the usual options."""

import json
import os
import subprocess
import sys

import web_harness as w

CATEGORIES = ("accessibility", "best-practices", "seo")


def audit(args, lighthouse, site, form):
    report = os.path.join(args.out, f"lighthouse-{form}.json")
    command = ["node", os.path.join(lighthouse, "lighthouse", "cli", "index.js"), site.url,
               f"--only-categories={','.join(CATEGORIES)}", "--output=json", f"--output-path={report}",
               "--quiet", "--chrome-flags=--headless=new --no-sandbox --disable-gpu"]
    if form == "desktop":
        command.append("--preset=desktop")
    env = dict(os.environ, CHROME_PATH="/usr/bin/chromium")
    run = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=240)
    w.check(run.returncode == 0 and os.path.exists(report), f"lighthouse failed: {run.stdout[-2000:]}")
    with open(report) as f:
        result = json.load(f)
    scores = {c: result["categories"][c]["score"] for c in CATEGORIES}
    failing = [f"{key}: {a['title']}" for key, a in result["audits"].items()
               if a.get("score") is not None and a["score"] < 1
               and a["scoreDisplayMode"] in ("binary", "numeric", "metricSavings")]
    w.log(f"{form}: {', '.join(f'{c} {round(s * 100)}' for c, s in scores.items())}")
    w.check(all(s == 1 for s in scores.values()), f"{form}: {scores}; failing audits: {failing}")


def main():
    lighthouse = None
    if "--lighthouse" in sys.argv:
        i = sys.argv.index("--lighthouse")
        lighthouse = os.path.abspath(sys.argv[i + 1])
        del sys.argv[i:i + 2]

    def test(args):
        w.check(lighthouse and os.path.isdir(os.path.join(lighthouse, "lighthouse")),
                "lighthouse is not installed (--lighthouse NODE_MODULES)")
        site = w.Site(args.site)
        try:
            for form in ("mobile", "desktop"):
                audit(args, lighthouse, site, form)
        finally:
            site.stop()

    w.run_main(test)


if __name__ == "__main__":
    main()
