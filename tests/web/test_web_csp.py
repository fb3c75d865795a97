"""The page runs only the site's own code. Its Content-Security-Policy, as
served, names the hashes of the page's inline script and style as they stand
(a page edited without them would lose its first-paint script), and refuses
what a page must never run: an injected inline script, an inline event
handler, a javascript: link, eval and its kin, a script of another origin,
an injected style. Each is refused in this engine and the browser says so
(a securitypolicyviolation event); the page's own files, played with, raise
none (as in every browser test: web_harness.py checks it as a page closes)."""

import os
import re
import tempfile

import web_harness as w
from layout import Layout

# What a page must hold back whatever script is put into it.
MUST = {"default-src": ["'none'"], "base-uri": ["'none'"], "object-src": ["'none'"], "form-action": ["'none'"]}

# `code` run in a task of its own: its error's name, or "" when it threw none.
LATER = """new Promise((resolve) => setTimeout(() => {
  try { %s; resolve(""); } catch (e) { resolve(e.name); }
}))"""

# Each attempt: a name, the script that makes it (run by the test's driver,
# which the policy lets through, as a script in the page would be once
# injected), and the directive that must refuse it. An attempt that runs
# pushes its name onto window.__ran.
ATTEMPTS = [
    ("inline script", """(() => { const s = document.createElement('script');
        s.textContent = "window.__ran.push('inline script')"; document.body.append(s); })()""", "script-src"),
    ("event handler", """document.body.insertAdjacentHTML('beforeend',
        '<img alt="" src="favicon.png" onload="window.__ran.push(\\'event handler\\')">')""", "script-src"),
    ("javascript: link", """(() => { const a = document.createElement('a');
        a.href = "javascript:window.__ran.push('javascript: link')"; document.body.append(a); a.click(); })()""",
     "script-src"),
    # (in a task of the page's own, after the driver's script: Chromium and
    # Firefox let the driver's script itself evaluate strings)
    ("eval", LATER % """eval("window.__ran.push('eval')")""", "script-src"),
    ("new Function", LATER % """new Function("window.__ran.push('new Function')")()""", "script-src"),
    ("timer of a string", LATER % """setTimeout("window.__ran.push('timer of a string')")""", "script-src"),
    ("another origin's script", """(() => { const s = document.createElement('script');
        s.src = OTHER + 'evil/evil.js'; document.body.append(s); })()""", "script-src"),
    ("injected style", """(() => { const s = document.createElement('style');
        s.textContent = '#frame { outline: 7px solid red; }'; document.head.append(s); })()""", "style-src"),
]
STYLED = "getComputedStyle(document.getElementById('frame')).outlineWidth === '7px'"


def policy_as_served(args):
    with open(os.path.join(args.site, "index.html"), "rb") as file:
        page = file.read()
    line = page[page.index(b'<meta http-equiv="Content-Security-Policy"'):]
    w.log(f"served: {line[:line.index(b'>') + 1].decode()}")
    directives = w.policy(page)
    w.check(directives, "the page has no Content-Security-Policy")
    for name, values in MUST.items():
        w.check(directives.get(name) == values, f"{name} is {directives.get(name)}, not {values}")
    # Only the page's own inline script and style, by their hashes as served.
    inline = {tag: [w.csp_hash(m.group(2)) for m in re.finditer(rb"<" + tag + rb"(\s[^>]*)?>(.*?)</" + tag + rb">",
                                                                     page, re.S)
                    if not (m.group(1) and b"src=" in m.group(1))]
              for tag in (b"script", b"style")}
    scripts = [v for v in directives["script-src"] if v.startswith("'sha256-")]
    styles = [v for v in directives["style-src"] if v.startswith("'sha256-")]
    w.check(sorted(scripts) == sorted(inline[b"script"]) and inline[b"script"],
            f"script-src names {scripts}, the page's inline scripts hash to {inline[b'script']}")
    w.check(sorted(styles) == sorted(inline[b"style"]) == sorted(directives["style-src"]),
            f"style-src is {directives['style-src']}, the page's inline style hashes to {inline[b'style']}")
    loose = [v for vs in directives.values() for v in vs
             if v in ("'unsafe-inline'", "'unsafe-eval'", "'unsafe-hashes'", "*", "data:", "http:", "https:")]
    w.check(not loose, f"the policy lets through {loose}")


def test(args):
    policy_as_served(args)
    layout = Layout(args.generated)
    other = tempfile.mkdtemp(prefix="quarvel-csp-")
    with open(os.path.join(other, "evil.js"), "w") as file:
        file.write("window.__ran.push(\"another origin's script\");\n")
    with w.Browser(args, viewport=(1100, 719), mounts={"evil/": other}) as b:
        b.first_frame()
        # The game played a little: the burst's images (decoded in the
        # worker) and the sounds, fetched as play needs them.
        for button in ("shuffle", "next", "differences"):
            b.click_screen(*layout.click_point(button))
        b.wait_for("!quarvelAssets.pending", what="the files play asked for")
        refused = b.violations()
        w.check(not refused, f"the page's own files were refused: {refused}")

        # (the same server under another name: another origin)
        b.js(f"window.__ran = []; window.OTHER = 'http://localhost:{b.site.port}/'")
        seen = {}
        for name, attempt, directive in ATTEMPTS:
            answer = b.js(attempt)
            b.wait_for("window.__violations.length > 0", timeout=10, what=f"the refusal of the {name}")
            refused = b.violations()
            seen[name] = refused
            w.log(f"{name}: {'(' + answer + ') ' if answer else ''}refused by "
                  f"{', '.join(sorted({r['directive'] + ' ' + (r['blocked'] or '-') for r in refused}))}")
            w.check(all(r["directive"].startswith(directive) for r in refused),
                    f"the {name} was refused by {refused}, not by {directive}")
            if name in ("eval", "new Function"):
                # (a string timer is refused as it comes due, no error to its caller)
                w.check(answer == "EvalError", f"{name} answered {answer!r}, not EvalError")
        # (anything that ran would have run by now: each refusal came after its attempt)
        ran = b.js("window.__ran")
        w.check(ran == [], f"injected code ran: {ran}")
        w.check(not b.js(STYLED), "the injected style applies")
        # The game plays on.
        b.click_screen(*layout.click_point("next"))
        b.wait_for("!quarvelAssets.pending", what="the next field")


if __name__ == "__main__":
    w.run_main(test)
