"""The page in a headless Chromium of its own, driven as a player drives it.

Input is real: pointer, wheel and keys go through the DevTools protocol's
Input domain, so the page gets trusted events with the modifiers held, the
same path a mouse and keyboard take. The page is read through the DOM and the
browser's accessibility tree, never through a hook of its own.

Every wait names what it waits for; a test fails at the first step that did
not happen, with that name and what was seen instead.
"""

import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SITE = pathlib.Path(os.environ.get("WEB_SITE", "build-web/web/site")).resolve()
NODE = os.environ.get("WEB_NODE", "node")
REFERENCE = os.environ.get("WEB_REFERENCE", "")
TABLES = os.environ.get("WEB_TABLES", "")

# Long enough for a loaded machine; a step that passes never waits this long.
TIMEOUT = 10.0

# The browser engine the tests drive: chromium (DevTools), or firefox and
# webkit (tests/web/engines.py), which play what W3C WebDriver can.
ENGINE = os.environ.get("WEB_ENGINE", "chromium")

# DevTools modifier bits.
ALT, CTRL, META, SHIFT = 1, 2, 4, 8

# Keys as the DevTools protocol wants them: key, code, Windows key code.
_KEYS = {
    "Escape": ("Escape", "Escape", 27),
    "Enter": ("Enter", "Enter", 13),
    "Tab": ("Tab", "Tab", 9),
    "Shift": ("Shift", "ShiftLeft", 16),
    "Control": ("Control", "ControlLeft", 17),
    "+": ("+", "Equal", 187),
    "=": ("=", "Equal", 187),
    "-": ("-", "Minus", 189),
}
# Editing commands the browser itself binds to these chords, as it does for
# a real keyboard: without them Ctrl+V fires no paste event.
_COMMANDS = {("c", CTRL): ["copy"], ("v", CTRL): ["paste"]}


def run_node_tool(tool, *args):
    """The JSON lines a node tool prints."""
    if not tool:
        raise unittest.SkipTest("the node tools are built by the web preset")
    out = subprocess.run([NODE, tool, *args], check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def reference_clicks(seed, count):
    return run_node_tool(REFERENCE, str(seed), str(count))


def reference_replay(*buttons):
    """The states after each of these clicks on the plain host, the start first."""
    return run_node_tool(REFERENCE, "--replay", *buttons)


def gesture_scripts():
    return run_node_tool(TABLES, "scripts")


def controls():
    """The main window's buttons in Tab order, its labels and the target
    planner's entries."""
    return run_node_tool(TABLES, "controls")[0]


def model_says(*steps):
    """What the window model says at each of these steps (named as `tables
    speech` names them), and every button's description after it: one
    entry a step, the start first."""
    return run_node_tool(TABLES, "speech", *steps)


# Keeps the page's core from starting until the test calls
# window.__releaseCore(): planner-core.js defines its factory as a global
# var, whose assignment this setter catches. Nothing in the page is changed;
# the core only comes late, as on a slow machine.
_HOLD_CORE = """
let factory = null, release = null;
const held = new Promise((resolve) => { release = resolve; });
Object.defineProperty(window, 'createPlannerCore', {
  configurable: true,
  set(value) { factory = value; },
  get() { window.__coreAsked = true; return (...args) => held.then(() => factory(...args)); },
});
window.__releaseCore = () => release();
"""


# Notes when the page itself sees each press and release, before its own
# handlers run.
NOTE_PRESSES = """
if (!window.__presses) {
    window.__presses = [];
    for (const type of ["pointerdown", "pointerup"]) {
        addEventListener(type, () => window.__presses.push(performance.now()), true);
    }
}
window.__presses.length = 0;
"""


class StepFailed(AssertionError):
    pass


class Mistimed(Exception):
    """The browser handed the page a press of another length than was
    played: on a loaded machine its input can lag by more than the page's
    timing allows (half a repeat for a hold, the first repeat's delay for
    a click)."""


# The length of the last press the page saw (NOTE_PRESSES), or null.
LAST_PRESS = """
const p = window.__presses || [];
return p.length >= 2 ? p[p.length - 1] - p[p.length - 2] : null;
"""


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls `probe` until it returns something true and returns that; fails
    naming `what` and the last thing seen otherwise."""
    deadline = time.monotonic() + timeout
    seen = None
    while True:
        try:
            seen = probe()
        except (StepFailed, unittest.SkipTest):
            raise
        except Exception as error:  # a DOM that is still being built
            seen = f"{type(error).__name__}: {error}"
            ok = False
        else:
            ok = bool(seen)
        if ok:
            return seen
        if time.monotonic() > deadline:
            raise StepFailed(f"step did not happen within {timeout:.0f} s: {what} (last seen: {seen!r})")
        time.sleep(0.01)


# What the page's DOM shows, read in one call.
_READ_LABELS = """
return Array.from(document.querySelectorAll('#window [data-name]:not(button)')).map(e => ({
  name: e.dataset.name, label: e.getAttribute('aria-label'),
  description: e.getAttribute('aria-description'), text: e.textContent,
  colour: getComputedStyle(e).color}));
"""
_READ_BUTTONS = """
return Array.from(document.querySelectorAll('#window button')).map(e => {
  const r = e.getBoundingClientRect();
  return {name: e.getAttribute('aria-label'), designer: e.dataset.name,
          x: r.left + r.width / 2, y: r.top + r.height / 2};
});
"""
_READ_BALLOON = """
const b = document.getElementById('balloon');
if (!b) return null;
const r = b.getBoundingClientRect();
const shown = !b.hidden && getComputedStyle(b).display !== 'none' &&
              getComputedStyle(b).visibility !== 'hidden' && r.width > 0 && r.height > 0;
return {shown: shown, text: b.innerText, role: b.getAttribute('role'), kind: b.dataset.kind || null};
"""
_READ_NOTICE = """
const d = document.getElementById('notice');
if (!d) return null;
return {open: d.open, modal: d.open && d.matches(':modal'), text: d.innerText,
        tag: d.tagName.toLowerCase()};
"""
_READ_MENU = """
const m = document.getElementById('menu');
if (!m) return null;
const r = m.getBoundingClientRect();
const shown = !m.hidden && getComputedStyle(m).display !== 'none' && r.width > 0;
return {shown: shown, role: m.getAttribute('role'),
        items: Array.from(m.querySelectorAll('[role=menuitem]')).map(i => {
          const ir = i.getBoundingClientRect();
          return {text: i.innerText.trim(),
                  disabled: i.getAttribute('aria-disabled') === 'true' || i.disabled === true,
                  x: ir.left + ir.width / 2, y: ir.top + ir.height / 2};
        })};
"""


class Page:
    """One browser, one page. Use as a context manager."""

    def __init__(self, width=800, height=700, scale=1, mobile=False, fragment="",
                 permissions=("clipboardReadWrite", "clipboardSanitizedWrite"), hold_core=False):
        self.size = (width, height)
        self.scale = scale
        self.mobile = mobile
        self.fragment = fragment
        self.permissions = permissions
        self.hold_core = hold_core
        self.profile = None
        self.driver = None
        self._buttons = None
        self.x = self.y = 0.0
        self.modifiers = 0

    # --- life ---

    def __enter__(self):
        index = SITE / "index.html"
        if not index.is_file():
            raise StepFailed(f"step did not happen: the page's folder holds no {index}")
        self.profile = tempfile.mkdtemp(prefix="web-test-profile-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         f"--user-data-dir={self.profile}",
                         f"--window-size={self.size[0]},{self.size[1]}",
                         "--no-first-run", "--no-default-browser-check",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--disable-features=Translate,OptimizationHints,MediaRouter",
                         "--metrics-recording-only", "--lang=zh-CN"):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
        self.driver = webdriver.Chrome(service=service, options=options)
        self.cdp("Network.enable", {})
        if self.permissions:
            self.cdp("Browser.grantPermissions", {"permissions": list(self.permissions)})
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": self.size[0], "height": self.size[1],
            "deviceScaleFactor": self.scale, "mobile": self.mobile})
        if self.hold_core:
            self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": _HOLD_CORE})
        self.open(self.fragment)
        return self

    def __exit__(self, *exc):
        try:
            if self.driver:
                self.driver.quit()
        finally:
            if self.profile:
                shutil.rmtree(self.profile, ignore_errors=True)
        return False

    def url(self, fragment=""):
        url = (SITE / "index.html").as_uri()
        return f"{url}#{fragment}" if fragment else url

    def open(self, fragment=""):
        """Loads the page afresh, as opening a link does: by way of a blank
        page, since going from one fragment to another would not reload."""
        self.driver.get("about:blank")
        self.driver.get(self.url(fragment))
        self._buttons = None
        if self.hold_core:
            wait_for("the page to ask for its core (which the test holds)",
                     lambda: self.js("return window.__coreAsked === true"))
            return
        wait_for("the page to paint its first frame (data-ready=1)",
                 lambda: self.js("return document.documentElement.dataset.ready") == "1")

    def release_core(self):
        """Lets a held core start, and waits for the page to take input."""
        self.js("window.__releaseCore()")
        wait_for("the page to take the window over once its core has started (data-ready=1)",
                 lambda: self.js("return document.documentElement.dataset.ready") == "1")
        self._buttons = None

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    # --- reading ---

    def labels(self):
        return {entry["name"]: entry for entry in self.js(_READ_LABELS)}

    def captions(self):
        """Label name -> its accessible name (the caption)."""
        return {name: entry["label"] for name, entry in self.labels().items()}

    def buttons(self):
        if self._buttons is None:
            self._buttons = self.js(_READ_BUTTONS)
        return self._buttons

    def button(self, name):
        for entry in self.buttons():
            if entry["name"] == name:
                return entry
        raise StepFailed(f"step did not happen: the page has no button named {name!r}")

    def label_centre(self, name):
        rect = self.js("const e = document.querySelector(`#window [data-name="
                       "'${arguments[0]}']`); if (!e) return null;"
                       "const r = e.getBoundingClientRect();"
                       "return [r.left + r.width / 2, r.top + r.height / 2];", name)
        if rect is None:
            raise StepFailed(f"step did not happen: the page has no label named {name!r}")
        return rect

    def balloon(self):
        return self.js(_READ_BALLOON)

    def notice(self):
        return self.js(_READ_NOTICE)

    def notice_ok_centre(self):
        """Where the notice's OK button is, or None where it has none."""
        return self.js(
            "const b = Array.from(document.querySelectorAll('#notice button')).find(b =>"
            " (b.getAttribute('aria-label') || b.innerText).replace(/\\s/g, '') === '确定');"
            "if (!b) return null; const r = b.getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];")

    def menu(self):
        return self.js(_READ_MENU)

    def window_rect(self):
        return self.js("const r = document.getElementById('window').getBoundingClientRect();"
                       "return {x: r.left, y: r.top, width: r.width, height: r.height};")

    # --- waiting ---

    def wait_captions(self, expected, when):
        """Waits until each label named in `expected` shows its caption."""
        def wrong():
            shown = self.captions()
            return {name: (shown.get(name), want) for name, want in expected.items()
                    if shown.get(name) != want}

        try:
            wait_for(when, lambda: not wrong())
        except StepFailed:
            detail = ", ".join(f"{name} shows {got!r}, not {want!r}"
                               for name, (got, want) in wrong().items())
            raise StepFailed(f"step did not happen within {TIMEOUT:.0f} s: {when}: {detail}") from None

    def wait_balloon(self, when, first_line=None):
        def probe():
            balloon = self.balloon()
            if not balloon or not balloon["shown"]:
                return None
            if first_line is not None and balloon["text"].split("\n")[0].strip() != first_line:
                return None
            return balloon
        what = f"{when}: the balloon to show" + (f" {first_line!r} first" if first_line else "")
        try:
            return wait_for(what, probe)
        except StepFailed:
            raise StepFailed(f"step did not happen within {TIMEOUT:.0f} s: {what}"
                             f" (it shows {self.balloon()!r})") from None

    def wait_no_balloon(self, when):
        wait_for(f"{when}: the balloon to go",
                 lambda: self.balloon() is None or not self.balloon()["shown"])

    def wait_for_menu(self, when):
        return wait_for(f"{when} to show", lambda: (lambda m: m if m and m["shown"] else None)(self.menu()))

    def wait_notice(self, open_, when):
        want = "open" if open_ else "closed"
        return wait_for(f"{when}: the notice to be {want}",
                        lambda: (self.notice() or {}).get("open", False) == open_)

    # --- input ---

    def _mouse(self, kind, x, y, button="none", buttons=0, click_count=0, **extra):
        params = {"type": kind, "x": x, "y": y, "modifiers": self.modifiers,
                  "button": button, "buttons": buttons, "clickCount": click_count}
        params.update(extra)
        self.cdp("Input.dispatchMouseEvent", params)

    def move(self, x, y):
        self.x, self.y = x, y
        self._mouse("mouseMoved", x, y)

    def move_to_button(self, name):
        entry = self.button(name)
        self.move(entry["x"], entry["y"])

    def move_away(self):
        """To the page's corner, off the window and its buttons."""
        self.move(1, 1)

    def press(self, button="left"):
        self._mouse("mousePressed", self.x, self.y, button, 1 if button == "left" else 2, 1)

    def release(self, button="left"):
        self._mouse("mouseReleased", self.x, self.y, button, 0, 1)

    def click(self, name, shift=False, ctrl=False):
        self.move_to_button(name)
        with self.held(shift=shift, ctrl=ctrl):
            self.press()
            self.release()

    def click_at(self, x, y, button="left"):
        self.move(x, y)
        self.press(button)
        self.release(button)

    def hold(self, name, seconds):
        """Presses the button, keeps it down `seconds`, lets go over it."""
        self.move_to_button(name)
        self.press()
        time.sleep(seconds)  # the gesture's own length, not a wait for an effect
        self.release()

    def wheel(self, x, y, notches_eighths):
        """The wheel turned by eighths of a degree (120 a notch, up positive),
        as the browser reports a mouse's notch: 100 pixels down per notch down."""
        self.move(x, y)
        self._mouse("mouseWheel", x, y, deltaX=0, deltaY=-notches_eighths * 100 / 120)

    def key(self, key, shift=False, ctrl=False):
        """A key chord: the modifiers down one at a time, the key, then up."""
        with self.held(shift=shift, ctrl=ctrl):
            self._key("keyDown", key)
            self._key("keyUp", key)

    def _key(self, kind, key):
        if key in _KEYS:
            name, code, vk = _KEYS[key]
        else:
            name, code, vk = key, f"Key{key.upper()}", ord(key.upper())
        params = {"type": kind, "key": name if not self.modifiers & SHIFT or len(name) > 1
                  else name.upper(), "code": code,
                  "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk,
                  "modifiers": self.modifiers}
        # The text a real key gives: what activates a focused button on Enter.
        text = {"Enter": "\r"}.get(name, name if len(name) == 1 else "")
        if kind == "keyDown" and text and not self.modifiers & (CTRL | ALT | META):
            params["text"] = text
        if kind == "keyDown":
            commands = _COMMANDS.get((name, self.modifiers))
            if commands:
                params["commands"] = commands
        self.cdp("Input.dispatchKeyEvent", params)

    def set_held(self, shift=False, ctrl=False):
        """Shift and Ctrl go down or up to match, one key at a time."""
        for bit, key, want in ((CTRL, "Control", ctrl), (SHIFT, "Shift", shift)):
            if want and not self.modifiers & bit:
                self.modifiers |= bit
                self._key("keyDown", key)
            elif not want and self.modifiers & bit:
                self.modifiers &= ~bit
                self._key("keyUp", key)

    def held(self, shift=False, ctrl=False):
        page = self

        class Held:
            def __enter__(self):
                self.before = (bool(page.modifiers & SHIFT), bool(page.modifiers & CTRL))
                page.set_held(shift=shift or self.before[0], ctrl=ctrl or self.before[1])

            def __exit__(self, *exc):
                page.set_held(shift=self.before[0], ctrl=self.before[1])
                return False

        return Held()

    def touch(self, *points):
        """Fingers down at these points (x, y), or with none, all lifted."""
        if not getattr(self, "_touch", False):
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            self._touch = True
        self.cdp("Input.dispatchTouchEvent", {
            "type": "touchStart" if points else "touchEnd",
            "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})

    def type_text(self, text):
        self.cdp("Input.insertText", {"text": text})

    # --- the clipboard, as another program would set and read it ---

    def set_clipboard(self, text):
        error = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.writeText(arguments[0]).then(() => done(null), e => done(String(e)));",
            text)
        if error:
            raise StepFailed(f"step did not happen: the clipboard to take {text!r}: {error}")

    def clipboard(self):
        result = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(t => done({text: t}), e => done({error: String(e)}));")
        if "error" in result:
            raise StepFailed(f"step did not happen: reading the clipboard: {result['error']}")
        return result["text"]

    # --- the browser's own records ---

    def ax_nodes(self):
        self.cdp("Accessibility.enable", {})
        return self.cdp("Accessibility.getFullAXTree", {})["nodes"]

    def performance_log(self):
        return [json.loads(entry["message"])["message"] for entry in self.driver.get_log("performance")]


def page_class():
    if ENGINE == "chromium":
        return Page
    from engines import ENGINES
    if ENGINE not in ENGINES:
        raise StepFailed(f"WEB_ENGINE={ENGINE!r} is none of chromium, {', '.join(ENGINES)}")
    return ENGINES[ENGINE]


class PageTest(unittest.TestCase):
    """A fresh browser and page for each test."""

    page_options = {}

    def open_page(self, **options):
        settings = dict(self.page_options)
        settings.update(options)
        page = page_class()(**settings)
        self.addCleanup(page.__exit__, None, None, None)
        return page.__enter__()

    def setUp(self):
        self.page = self.open_page()
