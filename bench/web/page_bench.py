#!/usr/bin/python3
"""The page in headless Chromium: the folder's size, the time to its first
frame and until it takes input from a file:// URL against an empty page's,
and one click's cost against a button that does nothing, in the same page,
and a tap on the touch pad's + against a click on the window's own.

    bench/web/page_bench.py [SITE] [RUNS] [EARLIER_SITE]

SITE defaults to build-web/web/site (the web preset's folder); RUNS, page
loads of each kind, to 40; EARLIER_SITE, another build of the page (an
earlier commit's folder) loaded in the same turns, so a change is measured
under the same load as what it changes. Prints Markdown tables.

First frame: the two pages are loaded in turns in one browser, through a
blank page each time, so both see the same warm caches and the same load
on the machine. Times are from the navigation's start (the timeOrigin of
the new document), noted by a script the benchmark adds to every new
document:
- the first frame: the first animation frame once the document is parsed
  with its stylesheets, the start window laid out with its captions, the
  fonts they use loaded and the window's pictures that show decoded (the
  empty page, having no window, its data-ready mark);
- ready for input: the page's data-ready mark, which it sets once its
  script has taken the window over and its first frame is painted.
The empty page sets the same mark from its first animation frame; both of
its times are that.

The content floor: the least any page that shows this window must do. The
benchmark writes it from the page as it shows at its start: index.html with
no script at all, the window placed by the custom properties the page set
and each of its pictures given the file the page gave it, in a copy of the
folder. Beside it, the same with its skin its one picture, and with no
picture: what the pictures cost. They are loaded in the same turns; their
first frames are measured as the page's, and they have no ready mark.

A click: pointerdown and pointerup dispatched on 等级 + (and on 等级 -, in
turns, so the sheet stays between levels 1 and 2), then a forced layout, so
the time covers the rules, the DOM the page rewrites and the style and
layout that follow; against the same events on a button the benchmark adds
that does nothing. Painting is not included: a real click paints once, after
the handlers, whatever they did.
"""

import pathlib
import re
import shutil
import statistics
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SITE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-web/web/site").resolve()
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 40
EARLIER = pathlib.Path(sys.argv[3]).resolve() if len(sys.argv) > 3 else None
CLICKS = 2000  # a batch: long enough that the timer's coarseness does not show
BATCHES = 15

EMPTY_PAGE = """<!doctype html><html><head><meta charset="utf-8"><title>empty</title></head>
<body><script>requestAnimationFrame(() => document.documentElement.dataset.ready = '1');</script>
</body></html>"""

# Notes when the ready mark is set and when the start window is first
# painted whole, relative to the navigation's start (it runs before the
# document has its root element, so it watches the document). The window is
# whole once the document is parsed and its stylesheets loaded, the window
# laid out (--unit set) with its labels' captions, the fonts they use loaded
# and its pictures that show decoded; the mark is the next animation
# frame's. A page that shows nothing before its script has run gets there
# when its script has.
READY_WATCH = """
let watching = true;
const loaded = (link) => link.sheet ? null : new Promise((done) => {
  link.addEventListener('load', done, {once: true});
  link.addEventListener('error', done, {once: true});
});
const whole = async (win) => {
  await Promise.all(Array.from(document.querySelectorAll('link[rel="stylesheet"]'), loaded));
  win.getBoundingClientRect();  // lays out the text: its fonts start loading
  await document.fonts.ready;
  const shown = Array.from(win.querySelectorAll('img[src]'))
                    .filter((img) => img.checkVisibility({visibilityProperty: true}));
  await Promise.all(shown.map((img) => img.decode().catch(() => {})));
  requestAnimationFrame(() => { window.__benchFirstFrameAt ??= performance.now(); });
};
const check = () => {
  const root = document.documentElement;
  const win = document.getElementById('window');
  if (watching && document.readyState !== 'loading' && win &&
      root.style.getPropertyValue('--unit') && win.querySelector('[data-name]')?.textContent) {
    watching = false;
    whole(win);
  }
  if (root && root.dataset.ready === '1') {
    window.__benchReadyAt = performance.now();
    window.__benchFirstFrameAt ??= window.__benchReadyAt;
    observer.disconnect();
  }
};
const observer = new MutationObserver(check);
observer.observe(document, {attributes: true, childList: true, subtree: true});
document.addEventListener('readystatechange', check);
"""

CLICK_BATCH = """
const [count] = arguments;
let noop = document.getElementById('bench-noop');
if (!noop) {
  noop = document.createElement('button');
  noop.id = 'bench-noop';
  noop.addEventListener('pointerdown', () => {});
  noop.addEventListener('pointerup', () => {});
  document.body.appendChild(noop);
}
const [, selector, pointerType] = arguments;
const named = (name) => Array.from(document.querySelectorAll(selector))
  .find(b => b.getAttribute('aria-label') === name);
const raise = named('等级 +'), lower = named('等级 -');
// At the button's centre, as a finger or the mouse would be.
const centre = new Map();
for (const b of [raise, lower, noop]) {
  const r = b.getBoundingClientRect();
  centre.set(b, {clientX: r.left + r.width / 2, clientY: r.top + r.height / 2});
}
const press = (target) => {
  const at = {bubbles: true, cancelable: true, button: 0, buttons: 1, pointerType,
              isPrimary: true, pointerId: 1, ...centre.get(target)};
  target.dispatchEvent(new PointerEvent('pointerdown', at));
  target.dispatchEvent(new PointerEvent('pointerup', {...at, buttons: 0}));
  document.body.getBoundingClientRect();
};
const time = (targets) => {
  const start = performance.now();
  for (let i = 0; i < count; ++i) press(targets[i % 2]);
  return (performance.now() - start) / count;
};
const level = () => document.querySelector('#window [data-name="等级框"]').getAttribute('aria-label');
const planner = time([raise, lower]);
// One more raise, to see the presses did raise the level, and back.
press(raise);
const raised = level();
press(lower);
return {planner, noop: time([noop, noop]), level: `${raised}/${level()}`};
"""


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", f"--user-data-dir={profile}",
                     "--window-size=800,700", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update"):
        options.add_argument(argument)
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
    return webdriver.Chrome(service=service, options=options)


def ready_after(driver, url, mark="__benchReadyAt"):
    """The first frame's and the ready mark's times, once `mark` is set."""
    driver.get("about:blank")
    driver.get(url)
    for _ in range(1000):
        at = driver.execute_script(
            f"return window.{mark} ? [window.__benchFirstFrameAt, window.__benchReadyAt] : null")
        if at is not None:
            return at
        time.sleep(0.01)
    raise RuntimeError(f"{url} never set data-ready")


FLOOR = "the content floor"
# The content floor, and the same with fewer of its pictures: which of the
# window's <img>s are given their files.
FLOORS = {
    FLOOR: lambda img: True,
    "the content floor with its skin alone": lambda img: 'class="skin"' in img,
    "the content floor without pictures": lambda img: False,
}


def content_floors(driver, folder):
    """Writes the content floors into `folder` (a copy of the site) and
    answers their URLs by name."""
    ready_after(driver, (SITE / "index.html").as_uri())
    placed = driver.execute_script("return document.documentElement.style.cssText")
    files = driver.execute_script(
        "return Array.from(document.querySelectorAll('#window img[data-picture]'),"
        " (img) => img.getAttribute('src'))")
    shutil.copytree(SITE, folder)
    page = (SITE / "index.html").read_text(encoding="utf-8")
    page = re.sub(r"<script[^>]*>.*?</script>\n?", "", page, flags=re.S)
    page = re.sub(r"<meta http-equiv=\"Content-Security-Policy\"[^>]*>\n?", "", page)
    page, roots = re.subn(r"(<html[^>]*?) style=\"[^\"]*\"", rf'\1 style="{placed}"', page, count=1)
    start, end = page.index('<main id="window"'), page.index("</main>")
    urls = {}
    for number, (name, given) in enumerate(FLOORS.items()):
        pictures = iter(files)

        def give(img):
            file = next(pictures)
            return img.group(0).replace("<img ", f'<img src="{file}" ', 1) if given(img.group(0)) else img.group(0)

        window, imgs = re.subn(r"<img [^>]*data-picture=[^>]*>", give, page[start:end])
        if roots != 1 or imgs != len(files) or not all(files):
            raise RuntimeError("page_bench: the page's start does not match the window it shows")
        written = folder / f"floor-{number}.html"
        written.write_text(page[:start] + window + page[end:], encoding="utf-8")
        urls[name] = written.as_uri()
    return urls


def folder_size():
    files = sorted(p for p in SITE.rglob("*") if p.is_file())
    rows = [(p.relative_to(SITE).as_posix(), p.stat().st_size) for p in files]
    total = sum(size for _, size in rows)
    print("| File | Bytes |\n|---|---:|")
    for name, size in rows:
        print(f"| `{name}` | {size:,} |")
    print(f"| **total** ({len(rows)} files) | **{total:,}** ({total / 1e6:.2f} MB) |\n")


def main():
    if not (SITE / "index.html").is_file():
        sys.exit(f"page_bench: no {SITE}/index.html; build the web preset first")
    folder_size()
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="page-bench-"))
    try:
        empty = scratch / "empty.html"
        empty.write_text(EMPTY_PAGE, encoding="utf-8")
        driver = browser(scratch / "profile")
        try:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": READY_WATCH})
            page_url, empty_url = (SITE / "index.html").as_uri(), empty.as_uri()
            floors = content_floors(driver, scratch / "floor")
            pages = {"the page": page_url, "an empty page": empty_url, **floors}
            if EARLIER:
                pages["the earlier page"] = (EARLIER / "index.html").as_uri()
            times = {name: [] for name in pages}
            for turn in range(RUNS + 1):  # the first turn fills the caches
                for name, url in pages.items():
                    at = ready_after(driver, url, "__benchFirstFrameAt" if name in floors else "__benchReadyAt")
                    if turn:
                        times[name].append(at)
            print(f"| {RUNS} loads each, in turns | median ms | min | max |\n"
                  "|---|---:|---:|---:|")
            empty_first = statistics.median(f for f, _ in times["an empty page"])
            ratios = []
            floor_first = statistics.median(f for f, _ in times[FLOOR])
            for name, kept in times.items():
                rows = [(f"first frame, {name}", [f for f, _ in kept])]
                if name != "an empty page" and name not in floors:
                    rows.append((f"ready for input, {name}", [r for _, r in kept]))
                for row, values in rows:
                    median = statistics.median(values)
                    print(f"| {row} | {median:.1f} | {min(values):.1f} | {max(values):.1f} |")
                    if name != "an empty page":
                        ratios.append((row, median / empty_first, median / floor_first))
            for row, to_empty, to_floor in ratios:
                print(f"| ratio to an empty page's first frame, {row} | {to_empty:.2f}× | | |")
            for row, to_empty, to_floor in ratios:
                if not any(row.endswith(floor) for floor in floors):
                    print(f"| ratio to the content floor's first frame, {row} | {to_floor:.2f}× | | |")
            print()

            ready_after(driver, page_url)
            phone = browser(scratch / "phone")
            try:
                # A 390 x 844 phone: the pad's 等级 - and + (the level is the
                # row it starts on), tapped in turns with the window's own
                # buttons clicked on the desk, batch by batch.
                phone.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
                phone.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                      {"enabled": True, "maxTouchPoints": 5})
                phone.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                      {"source": READY_WATCH})
                ready_after(phone, page_url)
                # On the phone the window's buttons are inert to a finger;
                # events sent to them still run their handlers, so the pad's
                # tap is measured against them in the same page, with the
                # same elements to lay out and the same frame to paint.
                kinds = {"a click on the window's 等级 + / 等级 -, on a desk": (driver, "#window button", "mouse"),
                         "the same on the phone": (phone, "#window button", "mouse"),
                         "a tap on the pad's 等级 + / 等级 -, on the phone": (phone, "#pad button", "touch")}
                planner = {name: [] for name in kinds}
                noop = []
                for _ in range(BATCHES):
                    for name, (where, selector, pointer) in kinds.items():
                        result = where.execute_script(CLICK_BATCH, CLICKS, selector, pointer)
                        if result["level"] != "2/1":
                            raise RuntimeError(f"{name}: a raise and a lower gave {result['level']}, not 2/1")
                        planner[name].append(result["planner"] * 1000)
                        if where is driver:
                            noop.append(result["noop"] * 1000)
            finally:
                phone.quit()
            print(f"| A click, {BATCHES} batches of {CLICKS} | median µs | min | max |\n"
                  "|---|---:|---:|---:|")
            for name, times in (*planner.items(), ("a button that does nothing", noop)):
                print(f"| {name} | {statistics.median(times):.1f} | {min(times):.1f} | {max(times):.1f} |")
            desk, window, tap = (statistics.median(t) for t in planner.values())
            print(f"| difference of medians, the window's click on a desk | {desk - statistics.median(noop):.1f} | | |")
            print(f"| the pad's tap against the window's click on the phone (aim ≤ 1.2×) | {tap / window:.2f}× | | |")
        finally:
            driver.quit()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
