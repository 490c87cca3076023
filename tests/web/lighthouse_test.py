"""Lighthouse's accessibility, best-practices and SEO audits over the page as
a site serves it: a copy of the built folder at the root of a server on the
loopback the test starts, so that robots.txt is the folder's own.

On Lighthouse's phone every category scores 100. At a desk the one audit
allowed to fail is target-size, and only for the window's own buttons, for
the reason axe_test.py gives: the skin draws them 16 picture pixels square
and a mouse is precise. Performance is a figure, not a test, and is not run.

Lighthouse comes from the npm package this folder pins (npm ci here, which
scripts/setup test runs) and drives its own Chromium.
"""

import functools
import http.server
import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import threading
import unittest

from page import NODE, SITE, StepFailed

LIGHTHOUSE = pathlib.Path(__file__).resolve().parent / "node_modules/lighthouse/cli/index.js"
# Debian's Chromium itself: /usr/bin/chromium is a script that adds flags of its own.
CHROME = os.environ.get("CHROME_PATH", "/usr/lib/chromium/chromium")
CHROME_FLAGS = ("--headless=new --no-sandbox --disable-gpu --disable-background-networking"
                " --disable-component-update --no-first-run")
CATEGORIES = ("accessibility", "best-practices", "seo")

# Items shown for each failing audit in a failure message.
SHOWN = 4


class Site:
    """A copy of the page's folder served at the root of 127.0.0.1, at a port
    of its own."""

    def __init__(self):
        if not (SITE / "index.html").is_file():
            raise StepFailed(f"step did not happen: the page's folder holds no {SITE / 'index.html'}")
        self.temp = pathlib.Path(tempfile.mkdtemp(prefix="web-lighthouse-"))
        self.root = self.temp / "site"
        shutil.copytree(SITE, self.root)
        handler = functools.partial(_QuietHandler, directory=str(self.root))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_port}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.temp, ignore_errors=True)


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def require_lighthouse():
    if not LIGHTHOUSE.is_file():
        raise unittest.SkipTest(f"Lighthouse is not installed at {LIGHTHOUSE} (npm ci in tests/web)")


def run_lighthouse(url, folder, *options):
    """Lighthouse's report (its JSON) on `url`, for the three categories."""
    report = pathlib.Path(folder) / "report.json"
    command = [NODE, str(LIGHTHOUSE), url, "--output=json", f"--output-path={report}", "--quiet",
               f"--only-categories={','.join(CATEGORIES)}", f"--chrome-flags={CHROME_FLAGS}", *options]
    done = subprocess.run(command, capture_output=True, text=True, timeout=300,
                          env={**os.environ, "CHROME_PATH": CHROME})
    if done.returncode != 0 or not report.is_file():
        raise StepFailed(f"step did not happen: Lighthouse {' '.join(options)} to report on {url}"
                         f" (exit {done.returncode}): {done.stderr.strip()[-2000:]}")
    result = json.loads(report.read_text(encoding="utf-8"))
    if result.get("runtimeError"):
        raise StepFailed(f"step did not happen: Lighthouse to load {url}: {result['runtimeError']}")
    return result


def failing(report, category):
    """The audits of a category that did not pass: [(audit, weight)]. Those
    Lighthouse leaves to a person or only informs about have no score."""
    found = []
    for ref in report["categories"][category]["auditRefs"]:
        audit = report["audits"][ref["id"]]
        if audit["scoreDisplayMode"] == "error" or (audit["score"] is not None and audit["score"] < 1):
            found.append((audit, ref["weight"]))
    return found


def _item(item):
    node = item.get("node") if isinstance(item.get("node"), dict) else None
    if node:
        line = f"{node.get('selector', '')}  {node.get('snippet', '')[:160]}"
        why = " ".join((node.get("explanation") or "").split())
        return line + (f"\n        {why[:300]}" if why else "")
    return json.dumps(item, ensure_ascii=False)[:300]


def describe(report, audits):
    """One line an audit (id, title, score, weight, what Lighthouse says),
    then its first few nodes or items."""
    lines = []
    for audit, weight in audits:
        said = audit.get("errorMessage") or audit.get("explanation") or audit.get("displayValue") or ""
        lines.append(f"  {audit['id']}: {audit['title']} (score {audit['score']}, weight {weight})"
                     + (f": {said}" if said else ""))
        items = (audit.get("details") or {}).get("items") or []
        for item in items[:SHOWN]:
            lines.append(f"      {_item(item)}")
        if len(items) > SHOWN:
            lines.append(f"      … and {len(items) - SHOWN} more")
    for warning in report.get("runWarnings") or []:
        lines.append(f"  Lighthouse warns: {warning}")
    return "\n".join(lines)


def scores(report):
    return {category: report["categories"][category]["score"] for category in CATEGORIES}


def is_window_button(item):
    """Whether a node Lighthouse names is a button inside #window: by its
    selector (ids of the ancestors, then the node's tag) and its path (the
    tags from the root down)."""
    node = item.get("node") or {}
    parts = node.get("selector", "").replace(">", " ").split()
    path = node.get("path", "").split(",")
    return (len(parts) >= 2 and parts[-1].split(".")[0] == "button" and path[-1] == "BUTTON"
            and any(part.split(".")[0].endswith("#window") for part in parts[:-1]))


class Lighthouse(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        require_lighthouse()
        cls.site = Site()

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def audit(self, *options):
        folder = tempfile.mkdtemp(prefix="web-lighthouse-report-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        return run_lighthouse(self.site.url, folder, *options)

    def test_on_a_phone_every_category_scores_100(self):
        report = self.audit()
        self.assertEqual(report["configSettings"]["formFactor"], "mobile")
        got = scores(report)
        if got != dict.fromkeys(CATEGORIES, 1):
            failures = [found for category in CATEGORIES for found in failing(report, category)]
            self.fail(f"on Lighthouse's phone the scores are {got}; failing audits:\n"
                      + describe(report, failures))

    def test_at_a_desk_only_the_skins_own_buttons_are_small_targets(self):
        report = self.audit("--preset=desktop")
        self.assertEqual(report["configSettings"]["formFactor"], "desktop")
        wrong = []
        for category in CATEGORIES:
            for audit, weight in failing(report, category):
                if weight == 0:
                    continue  # does not count towards the score
                if audit["id"] == "target-size" and audit["scoreDisplayMode"] != "error":
                    items = (audit.get("details") or {}).get("items") or []
                    strays = [item for item in items if not is_window_button(item)]
                    if items and not strays:
                        continue
                    audit = dict(audit, details=dict(audit.get("details") or {}, items=strays))
                wrong.append((audit, weight))
        if wrong:
            self.fail(f"at a desk the scores are {scores(report)}; failing audits beyond the"
                      f" window's own buttons as small targets:\n" + describe(report, wrong))


if __name__ == "__main__":
    unittest.main()
