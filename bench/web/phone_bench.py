#!/usr/bin/python3
"""The page on a mid-range phone: Lighthouse's mobile performance run and
the time until the page takes input with the CPU slowed four times.

    bench/web/phone_bench.py [SITE ...] [LIGHTHOUSE_RUNS] [LOADS]

SITE defaults to build-web/web/site (the web preset's folder);
LIGHTHOUSE_RUNS to 5; LOADS, page loads of each kind, to 10. Prints
Markdown tables, with the machine's load average before and after.

Given two folders or more (a build before a change and after it, say),
each Lighthouse run and each load goes to every folder in turn, so all
see the same load on the machine: on two cores a sitting's figures move
by a third with the load, far more than most changes move them. Each
folder is served from an address of its own (127.0.0.1, 127.0.0.2, ...):
two origins of one site would share the browser's renderer process, and
with it the core compiled for the other folder.

The folder is copied to a temporary directory and served at the root of
127.0.0.1 on a free port, as tests/web/lighthouse_test.py serves it.

Lighthouse: the pinned one in tests/web/node_modules, its default mobile
settings (a Moto G Power sized screen, simulated slow 4G and 4x CPU),
performance only, each run with a fresh profile. For each run: the score,
total blocking time, largest and first contentful paint, time to
interactive, speed index, and the longest main-thread tasks as its
long-tasks audit gives them (simulated durations). Then one more run, not
counted, with WebAssembly's and V8's compile events added to its trace,
whose main-thread tasks that would be long at 4x (12.5 ms or more here)
are broken down by what runs inside them; the trace is observed on this
machine, not simulated, so its times are unthrottled.

Ready for input: the page in headless Chromium through selenium, the CPU
slowed by DevTools' Emulation.setCPUThrottlingRate at 4, a 412x823 screen
at 1.75 device pixels per CSS pixel with touch. Times are from the
navigation's start (the new document's timeOrigin) to the page's data-ready
mark, noted by a script added to every new document, as page_bench.py
does. Over http every load starts cold: the origin's storage (its service
worker among it) and the HTTP cache are cleared first. From file:// the
browser keeps what it keeps between loads of a file.
"""

import functools
import http.server
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SITES = [pathlib.Path(a).resolve() for a in sys.argv[1:] if not a.isdigit()] or [
    pathlib.Path("build-web/web/site").resolve()]
COUNTS = [int(a) for a in sys.argv[1:] if a.isdigit()]
LIGHTHOUSE_RUNS = COUNTS[0] if len(COUNTS) > 0 else 5
LOADS = COUNTS[1] if len(COUNTS) > 1 else 10

ROOT = pathlib.Path(__file__).resolve().parents[2]
LIGHTHOUSE = ROOT / "tests/web/node_modules/lighthouse/cli/index.js"
NODE = os.environ.get("WEB_NODE", "node")
# Debian's Chromium itself: /usr/bin/chromium is a script that adds flags of its own.
CHROME = os.environ.get("CHROME_PATH", "/usr/lib/chromium/chromium")
CHROME_FLAGS = ("--headless=new --no-sandbox --disable-gpu --disable-background-networking"
                " --disable-component-update --no-first-run")

# Lighthouse's metrics, by audit id, as the tables name them.
METRICS = {
    "total-blocking-time": "blocking time",
    "largest-contentful-paint": "largest paint",
    "first-contentful-paint": "first paint",
    "interactive": "interactive",
    "speed-index": "speed index",
}
LONG_TASKS_SHOWN = 5
# A task this long or longer blocks input (Lighthouse's and the browser's
# threshold); the trace is unthrottled, so a task a quarter as long there
# is one at 4x.
LONG_TASK_MS = 50 / 4
# Inside a long task of the trace, events this long are named.
INNER_MS = 1
# What the traced run adds to Lighthouse's own categories.
TRACE_CATEGORIES = "v8.wasm,disabled-by-default-v8.wasm.detailed,disabled-by-default-v8.compile"

# Notes when the page sets its ready mark, relative to the navigation's start.
READY_WATCH = """
const check = () => {
  const root = document.documentElement;
  if (root && root.dataset.ready === '1') {
    window.__benchReadyAt ??= performance.now();
    observer.disconnect();
  }
};
const observer = new MutationObserver(check);
observer.observe(document, {attributes: true, childList: true, subtree: true});
"""


class Site:
    """A copy of the folder served at the root of 127.0.0.1."""

    class _Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    def __init__(self, folder, host="127.0.0.1"):
        self.folder = folder
        self.temp = pathlib.Path(tempfile.mkdtemp(prefix="phone-bench-"))
        self.root = self.temp / "site"
        shutil.copytree(folder, self.root)
        handler = functools.partial(self._Quiet, directory=str(self.root))
        self.server = http.server.ThreadingHTTPServer((host, 0), handler)
        self.origin = f"http://{host}:{self.server.server_port}"
        self.url = self.origin + "/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.temp, ignore_errors=True)


def load_average():
    return " ".join(pathlib.Path("/proc/loadavg").read_text().split()[:3])


def spread(values, digits=0):
    """median (min–max)"""
    f = f"{{:.{digits}f}}"
    return f"{f.format(statistics.median(values))} ({f.format(min(values))}–{f.format(max(values))})"


def lighthouse(url, folder, trace=False):
    report = pathlib.Path(folder) / "report.json"
    command = [NODE, str(LIGHTHOUSE), url, "--only-categories=performance", "--output=json",
               f"--output-path={report}", "--quiet", f"--chrome-flags={CHROME_FLAGS}"]
    if trace:
        command += ["--save-assets", f"--additional-trace-categories={TRACE_CATEGORIES}"]
    done = subprocess.run(command, capture_output=True, text=True, timeout=600,
                          env={**os.environ, "CHROME_PATH": CHROME})
    if done.returncode != 0 or not report.is_file():
        raise RuntimeError(f"Lighthouse failed (exit {done.returncode}): {done.stderr[-2000:]}")
    result = json.loads(report.read_text(encoding="utf-8"))
    if result.get("runtimeError"):
        raise RuntimeError(f"Lighthouse could not load {url}: {result['runtimeError']}")
    traces = sorted(pathlib.Path(folder).glob("*.trace.json"))
    return result, (json.loads(traces[0].read_text(encoding="utf-8")) if traces else None)


def short_url(url, origin):
    return url.replace(origin + "/", "") or url


def long_tasks(report):
    items = (report["audits"].get("long-tasks", {}).get("details") or {}).get("items") or []
    return sorted(items, key=lambda item: -item["duration"])


def event_label(event):
    data = (event.get("args") or {}).get("data") or {}
    where = data.get("url") or data.get("fileName") or (event.get("args") or {}).get("url") or ""
    where = where.rsplit("/", 1)[-1][:40]
    return f"{event['name']}" + (f" [{where}]" if where else "")


def trace_tasks(trace):
    """The page's main-thread tasks of LONG_TASK_MS or more in an observed
    trace: [(start ms from the first, duration ms, [(inner event, ms)])]."""
    events = trace["traceEvents"] if isinstance(trace, dict) else trace
    mains = {(e["pid"], e["tid"]) for e in events
             if e.get("ph") == "M" and e.get("name") == "thread_name"
             and e["args"].get("name") == "CrRendererMain"}
    complete = [e for e in events if e.get("ph") == "X" and "dur" in e]
    tasks = [e for e in complete if (e["pid"], e["tid"]) in mains and e["name"] == "RunTask"
             and e["dur"] >= LONG_TASK_MS * 1000]
    if not tasks:
        return []
    origin = min(e["ts"] for e in complete if (e["pid"], e["tid"]) in mains)
    found = []
    for task in sorted(tasks, key=lambda e: e["ts"]):
        end = task["ts"] + task["dur"]
        inner = [e for e in complete if (e["pid"], e["tid"]) == (task["pid"], task["tid"])
                 and e is not task and task["ts"] <= e["ts"] and e["ts"] + e["dur"] <= end
                 and e["dur"] >= INNER_MS * 1000]
        found.append(((task["ts"] - origin) / 1000, task["dur"] / 1000,
                      [(event_label(e), e["dur"] / 1000) for e in sorted(inner, key=lambda e: e["ts"])]))
    return found


def wasm_events(trace):
    """Every event whose name speaks of WebAssembly, by thread kind: name -> ms."""
    events = trace["traceEvents"] if isinstance(trace, dict) else trace
    names = {(e["pid"], e["tid"]): e["args"].get("name", "") for e in events
             if e.get("ph") == "M" and e.get("name") == "thread_name"}
    total = {}
    for e in events:
        if e.get("ph") == "X" and "wasm" in e.get("name", "").lower():
            key = (e["name"], names.get((e["pid"], e["tid"]), "?"))
            total[key] = total.get(key, 0) + e.get("dur", 0) / 1000
    return total


def run_lighthouse(sites):
    print(f"## Lighthouse {LIGHTHOUSE_RUNS} runs, mobile, performance (load {load_average()})\n")
    runs = {site: ([], []) for site in sites}
    for run in range(LIGHTHOUSE_RUNS):
        for site in sites:  # in turns
            rows, reports = runs[site]
            with tempfile.TemporaryDirectory(prefix="phone-bench-lh-") as folder:
                report, _ = lighthouse(site.url, folder)
            reports.append(report)
            audits = report["audits"]
            row = {"score": report["categories"]["performance"]["score"] * 100}
            row.update({name: audits[audit]["numericValue"] for audit, name in METRICS.items()})
            tasks = long_tasks(report)
            row["longest task"] = tasks[0]["duration"] if tasks else 0
            row["tasks"] = tasks
            rows.append(row)
    for site in sites:
        if len(sites) > 1:
            print(f"### {site.folder}\n")
        report_lighthouse(site, *runs[site])


def report_lighthouse(site, rows, reports):
    version = reports[0].get("lighthouseVersion")
    agent = reports[0].get("environment", {}).get("hostUserAgent", "")
    print(f"Lighthouse {version}; {agent}\n")
    names = ["score", *METRICS.values(), "longest task"]
    print("| run | " + " | ".join(names) + " |")
    print("|---:|" + "---:|" * len(names))
    for run, row in enumerate(rows, 1):
        print(f"| {run} | " + " | ".join(f"{row[n]:.0f}" for n in names) + " |")
    print("| median (min–max) | " + " | ".join(spread([r[n] for r in rows]) for n in names) + " |")
    print("\nTimes in ms, simulated (slow 4G, 4x CPU).\n")

    print("### Longest main-thread tasks, per run (Lighthouse's long-tasks audit, simulated ms)\n")
    print("| run | task: start → duration, attributed to |")
    print("|---:|---|")
    for run, row in enumerate(rows, 1):
        shown = "; ".join(f"{t['startTime']:.0f} → {t['duration']:.0f} {short_url(t['url'], site.origin)}"
                          for t in row["tasks"][:LONG_TASKS_SHOWN])
        print(f"| {run} | {shown or 'none'} |")

    last = reports[-1]["audits"]
    print("\n### Main-thread work by kind, last run (mainthread-work-breakdown, simulated ms)\n")
    print("| kind | ms |\n|---|---:|")
    for item in (last["mainthread-work-breakdown"].get("details") or {}).get("items", []):
        print(f"| {item.get('groupLabel', item['group'])} | {item['duration']:.0f} |")
    print("\n### Script cost, last run (bootup-time, simulated ms)\n")
    print("| script | total | evaluation | parse and compile |\n|---|---:|---:|---:|")
    for item in (last["bootup-time"].get("details") or {}).get("items", []):
        print(f"| {short_url(item['url'], site.origin)} | {item['total']:.0f} | {item['scripting']:.0f}"
              f" | {item['scriptParseCompile']:.0f} |")

    with tempfile.TemporaryDirectory(prefix="phone-bench-lh-") as folder:
        traced, last_trace = lighthouse(site.url, folder, trace=True)
    if last_trace:
        print(f"\n### Inside the main thread's tasks of {LONG_TASK_MS} ms or more, a traced run"
              f" (not counted; score {traced['categories']['performance']['score'] * 100:.0f};"
              f" observed here, unthrottled ms; events of {INNER_MS} ms or more)\n")
        print("| task start | task | inside, in order |\n|---:|---:|---|")
        for start, duration, inner in trace_tasks(last_trace):
            shown = "; ".join(f"{name} {ms:.1f}" for name, ms in inner[:20])
            print(f"| {start:.0f} | {duration:.1f} | {shown} |")
        print("\n| WebAssembly event | thread | total ms |\n|---|---|---:|")
        for (name, thread), ms in sorted(wasm_events(last_trace).items(), key=lambda kv: -kv[1]):
            print(f"| {name} | {thread} | {ms:.1f} |")
    print()


def phone():
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="phone-bench-profile-")
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", f"--user-data-dir={profile}",
                     "--window-size=412,823", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 412, "height": 823, "deviceScaleFactor": 1.75, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": READY_WATCH})
    return driver, profile


def ready_at(driver, url, cold_origin=None):
    driver.get("about:blank")
    if cold_origin:
        driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": cold_origin, "storageTypes": "all"})
        driver.execute_cdp_cmd("Network.clearBrowserCache", {})
    driver.get(url)
    for _ in range(3000):
        at = driver.execute_script("return window.__benchReadyAt ?? null")
        if at is not None:
            return at
        time.sleep(0.01)
    raise RuntimeError(f"{url} never set data-ready")


def run_loads(sites):
    print(f"## Ready for input, 4x CPU slowdown, 412x823 at 1.75 with touch, {LOADS} loads each"
          f" (load {load_average()})\n")
    driver, profile = phone()
    try:
        kinds = {}
        for site in sites:
            named = f"{site.folder}: " if len(sites) > 1 else ""
            kinds[f"{named}http (cold)"] = (site.url, site.origin)
            kinds[f"{named}file://"] = ((site.folder / "index.html").as_uri(), None)
        # A load of each first, not counted: the browser's own start-up.
        for url, origin in kinds.values():
            ready_at(driver, url, origin)
        times = {kind: [] for kind in kinds}
        for _ in range(LOADS):  # in turns, so all see the same load on the machine
            for kind, (url, origin) in kinds.items():
                times[kind].append(ready_at(driver, url, origin))
        touch = driver.execute_script("return [navigator.maxTouchPoints, innerWidth, innerHeight,"
                                      " devicePixelRatio, matchMedia('(pointer: coarse)').matches]")
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    print(f"In the page: maxTouchPoints, innerWidth, innerHeight, devicePixelRatio, pointer: coarse ="
          f" {touch}\n")
    print("| from | ready for input, ms: median (min–max) | each load |\n|---|---:|---|")
    for kind, values in times.items():
        print(f"| {kind} | {spread(values)} | {', '.join(f'{v:.0f}' for v in values)} |")
    print()


def main():
    for folder in SITES:
        if not (folder / "index.html").is_file():
            sys.exit(f"no {folder / 'index.html'}: build the page first (cmake --build --preset web)")
    print(f"# The page on a phone: {', '.join(map(str, SITES))}\n\n{time.strftime('%Y-%m-%d %H:%M %Z')};"
          f" {os.cpu_count()} CPUs; load average at the start {load_average()}\n")
    sites = [Site(folder, f"127.0.0.{n}") for n, folder in enumerate(SITES, 1)]
    try:
        if LIGHTHOUSE_RUNS:
            run_lighthouse(sites)
        if LOADS:
            run_loads(sites)
    finally:
        for site in sites:
            site.close()
    print(f"Load average at the end: {load_average()}")


if __name__ == "__main__":
    main()
