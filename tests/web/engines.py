"""The page in the other engines players' browsers are built on: Firefox
(Gecko) over WebDriver BiDi, and WebKitGTK's MiniBrowser over classic
WebDriver on a virtual display.

Both take the same W3C input actions: pointer, wheel and key sources whose
state (a button down, a modifier held) lasts from one action to the next, so
a press, a rest and a release are three calls as they are with DevTools. The
reading and waiting are Page's own; only the transport and the input differ.
What has no W3C action (touch emulation, device metrics, the accessibility
tree) skips the test that needs it, saying so.
"""

import json
import os
import re
import shutil
import socket
import subprocess
import tempfile
import unittest
import urllib.parse
import warnings

from page import TIMEOUT, Page, StepFailed, wait_for

FIREFOX = os.environ.get("WEB_FIREFOX", "/usr/lib/firefox-esr/firefox-esr")
WEBKIT_DRIVER = os.environ.get("WEB_WEBKIT_DRIVER", "WebKitWebDriver")
MINIBROWSER = os.environ.get("WEB_MINIBROWSER", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")

# W3C WebDriver's code points for the keys that are not characters.
_W3C_KEYS = {
    "Escape": "\ue00c", "Enter": "\ue007", "Tab": "\ue004",
    "Shift": "\ue008", "Control": "\ue009",
}
_BUTTONS = {"left": 0, "middle": 1, "right": 2}


class W3CPage(Page):
    """Page's methods over W3C actions; a subclass opens the browser and
    carries `_perform` (a list of input sources) and `js`."""

    engine = "?"

    def __init__(self, *args, hold_core=False, mobile=False, **kwargs):
        if hold_core:
            raise unittest.SkipTest(f"{self.engine}: holding the core back needs a script run before"
                                    " the page's own, which only DevTools adds here")
        if mobile:
            raise unittest.SkipTest(f"{self.engine}: a phone's screen needs DevTools' device emulation")
        super().__init__(*args, **kwargs)

    def cdp(self, command, params=None):
        raise unittest.SkipTest(f"{self.engine} has no DevTools protocol ({command})")

    def ax_nodes(self):
        raise unittest.SkipTest(f"{self.engine}: the accessibility tree is read through DevTools")

    def performance_log(self):
        raise unittest.SkipTest(f"{self.engine}: the network log is read through DevTools")

    def touch(self, *points):
        raise unittest.SkipTest(f"{self.engine}: touch emulation is DevTools' only")

    def type_text(self, text):
        raise unittest.SkipTest(f"{self.engine}: inserting text is DevTools' only")

    def open(self, fragment=""):
        self._navigate("about:blank")
        self._navigate(self.url(fragment))
        self._buttons = None
        wait_for("the page to paint its first frame (data-ready=1)",
                 lambda: self.js("return document.documentElement.dataset.ready") == "1")
        # The driver keeps the pointer where it was on the page before and
        # sends no move to where it already is: start each page with it in
        # the corner, so the first move to a button reaches the page.
        self._mouse("mouseMoved", 0, 0)

    # --- input, as Page's DevTools calls name it ---

    def _mouse(self, kind, x, y, button="none", buttons=0, click_count=0, **extra):
        x, y = round(x), round(y)
        action = {
            "mouseMoved": {"type": "pointerMove", "x": x, "y": y, "origin": "viewport", "duration": 0},
            "mousePressed": {"type": "pointerDown", "button": _BUTTONS.get(button, 0)},
            "mouseReleased": {"type": "pointerUp", "button": _BUTTONS.get(button, 0)},
        }[kind]
        self._perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [action]}])

    def wheel(self, x, y, notches_eighths):
        """The wheel turned by eighths of a degree (120 a notch, up positive).
        Gecko and WebKit make a WebDriver scroll of one pixel 3 of the
        wheel's legacy units, so a notch is 40 pixels down per notch down.
        Each turn is a wheel source of its own: WebKitWebDriver keeps a
        source's scrolls as a running total and sends the page only what
        the total moved since the last, so a second turn the same as the
        first would come to the page as none."""
        self.move(x, y)
        self._wheels = getattr(self, "_wheels", 0) + 1
        self._perform([{"type": "wheel", "id": f"wheel-{self._wheels}", "actions": [
            {"type": "scroll", "x": round(x), "y": round(y), "deltaX": 0,
             "deltaY": round(-notches_eighths / 3), "origin": "viewport"}]}])

    def _press_on(self, name, *between):
        """To the button, down, `between` (a pause), and up, in one action
        sequence, so that the browser times the press itself rather than
        the test across round trips to it."""
        entry = self.button(name)
        self.x, self.y = entry["x"], entry["y"]
        self._perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                        "actions": [{"type": "pointerMove", "x": round(self.x), "y": round(self.y),
                                     "origin": "viewport", "duration": 0},
                                    {"type": "pointerDown", "button": 0}, *between,
                                    {"type": "pointerUp", "button": 0}]}])

    def click(self, name, shift=False, ctrl=False):
        with self.held(shift=shift, ctrl=ctrl):
            self._press_on(name)

    def hold(self, name, seconds):
        """Presses the button, keeps it down `seconds`, lets go over it."""
        self._press_on(name, {"type": "pause", "duration": round(seconds * 1000)})

    def _key(self, kind, key):
        value = _W3C_KEYS.get(key, key)
        self._perform([{"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown" if kind == "keyDown" else "keyUp", "value": value}]}])

    # --- the clipboard, through the page's asynchronous clipboard ---

    def set_clipboard(self, text):
        error = self.js_await("return navigator.clipboard.writeText(arguments[0]).then(() => null,"
                              " e => String(e));", text)
        if error:
            raise unittest.SkipTest(f"{self.engine}: the page may not write the clipboard: {error}")

    def clipboard(self):
        result = self.js_await("return navigator.clipboard.readText().then(t => ({text: t}),"
                               " e => ({error: String(e)}));")
        if "error" in result:
            raise unittest.SkipTest(f"{self.engine}: the page may not read the clipboard: {result['error']}")
        return result["text"]


# --- Firefox over WebDriver BiDi ---

class _WebSocket:
    """A blocking WebSocket client, enough for BiDi's JSON messages."""

    def __init__(self, url):
        from wsproto import ConnectionType, WSConnection
        from wsproto.events import Request

        parts = urllib.parse.urlsplit(url)
        self.socket = socket.create_connection((parts.hostname, parts.port), timeout=TIMEOUT * 6)
        self.ws = WSConnection(ConnectionType.CLIENT)
        self.socket.sendall(self.ws.send(Request(host=parts.netloc, target=parts.path or "/")))
        self.pending = []
        self._read(until_accepted=True)

    def _read(self, until_accepted=False):
        from wsproto.events import AcceptConnection, CloseConnection, Ping, RejectConnection, TextMessage

        parts = []
        while True:
            data = self.socket.recv(1 << 16)
            if not data:
                raise StepFailed("step did not happen: Firefox closed its BiDi connection")
            self.ws.receive_data(data)
            for event in self.ws.events():
                if isinstance(event, AcceptConnection) and until_accepted:
                    return None
                if isinstance(event, (RejectConnection, CloseConnection)):
                    raise StepFailed(f"step did not happen: Firefox's BiDi socket said {event!r}")
                if isinstance(event, Ping):
                    self.socket.sendall(self.ws.send(event.response()))
                elif isinstance(event, TextMessage):
                    parts.append(event.data)
                    if event.message_finished:
                        self.pending.append("".join(parts))
                        parts = []
            if self.pending and not until_accepted:
                return self.pending.pop(0)

    def send(self, text):
        from wsproto.events import TextMessage
        self.socket.sendall(self.ws.send(TextMessage(data=text)))

    def receive(self):
        return self.pending.pop(0) if self.pending else self._read()

    def close(self):
        self.socket.close()


def _to_bidi(value):
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [_to_bidi(v) for v in value]}
    if isinstance(value, dict):
        return {"type": "object", "value": [[k, _to_bidi(v)] for k, v in value.items()]}
    raise TypeError(f"no BiDi value for {value!r}")


def _from_bidi(remote):
    kind = remote["type"]
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        value = remote["value"]
        return {"NaN": float("nan"), "-0": 0, "Infinity": float("inf"),
                "-Infinity": float("-inf")}.get(value, value) if isinstance(value, str) else value
    if kind in ("string", "boolean"):
        return remote["value"]
    if kind == "array":
        return [_from_bidi(v) for v in remote.get("value", [])]
    if kind == "object":
        return {key if isinstance(key, str) else _from_bidi(key): _from_bidi(v)
                for key, v in remote.get("value", [])}
    return remote  # a node, a window: nothing the tests read as a value


class FirefoxPage(W3CPage):
    engine = "Firefox"

    def __enter__(self):
        index = SITE_INDEX()
        if not index.is_file():
            raise StepFailed(f"step did not happen: the page's folder holds no {index}")
        if not os.access(FIREFOX, os.X_OK):
            raise unittest.SkipTest(f"no Firefox at {FIREFOX} (Debian's firefox-esr)")
        self.profile = tempfile.mkdtemp(prefix="web-test-firefox-")
        prefs = {
            "browser.shell.checkDefaultBrowser": False,
            "browser.startup.homepage_override.mstone": "ignore",
            "browser.sessionstore.resume_from_crash": False,
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "app.update.disabledForTesting": True,
            "intl.accept_languages": "zh-CN",
            # The page's Ctrl+C and Ctrl+V, and the test's own reads, use the
            # asynchronous clipboard, which otherwise asks the player first.
            "dom.events.testing.asyncClipboard": True,
            "remote.prefs.recommended": True,
        }
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as out:
            for name, value in prefs.items():
                out.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.log = open(os.path.join(self.profile, "firefox.log"), "w+", encoding="utf-8")
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port=0", f"--window-size={self.size[0]},{self.size[1]}", "about:blank"],
            stdout=self.log, stderr=subprocess.STDOUT, env={**os.environ, "MOZ_CRASHREPORTER_DISABLE": "1"})
        address = wait_for("Firefox to say where WebDriver BiDi listens", self._listening, timeout=TIMEOUT * 3)
        self.socket = _WebSocket(address + "/session")
        self.next_id = 0
        self.command("session.new", {"capabilities": {}})
        self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]
        self.command("browsingContext.setViewport", {
            "context": self.context, "viewport": {"width": self.size[0], "height": self.size[1]},
            "devicePixelRatio": self.scale})
        self.open(self.fragment)
        return self

    def _listening(self):
        if self.process.poll() is not None:
            self.log.seek(0)
            raise StepFailed(f"step did not happen: Firefox stopped ({self.process.returncode}): {self.log.read()}")
        self.log.seek(0)
        found = re.search(r"WebDriver BiDi listening on (ws://[^\s]+)", self.log.read())
        return found and found.group(1)

    def __exit__(self, *exc):
        try:
            if getattr(self, "socket", None):
                try:
                    self.command("browser.close", {})
                except Exception:  # already going
                    pass
                self.socket.close()
            if getattr(self, "process", None):
                try:
                    self.process.wait(timeout=TIMEOUT)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
                self.log.close()
        finally:
            if self.profile:
                shutil.rmtree(self.profile, ignore_errors=True)
        return False

    def command(self, method, params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.receive())
            if message.get("id") != ident:
                continue  # an event, or an answer nobody waits for
            if message.get("type") == "error":
                raise StepFailed(f"step did not happen: Firefox refused {method}: "
                                 f"{message.get('error')}: {message.get('message')}")
            return message["result"]

    def _navigate(self, url):
        self.command("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    def _call(self, script, args, await_promise):
        result = self.command("script.callFunction", {
            "functionDeclaration": f"function() {{ {script} }}",
            "target": {"context": self.context}, "awaitPromise": await_promise,
            "arguments": [_to_bidi(a) for a in args], "resultOwnership": "none"})
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise RuntimeError(f"the page's script threw: {details.get('text')}")
        return _from_bidi(result["result"])

    def js(self, script, *args):
        return self._call(script, args, False)

    def js_await(self, script, *args):
        return self._call(script, args, True)

    def _perform(self, sources):
        self.command("input.performActions", {"context": self.context, "actions": sources})


# --- WebKitGTK over classic WebDriver ---

class WebKitPage(W3CPage):
    engine = "WebKitGTK"

    def __enter__(self):
        index = SITE_INDEX()
        if not index.is_file():
            raise StepFailed(f"step did not happen: the page's folder holds no {index}")
        if not shutil.which(WEBKIT_DRIVER) or not os.access(MINIBROWSER, os.X_OK):
            raise unittest.SkipTest("no WebKitWebDriver and MiniBrowser (Debian's webkit2gtk-driver)")
        if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
            raise unittest.SkipTest("WebKitGTK's MiniBrowser needs a display: run it in a desktop session")
        self._start()
        self.open(self.fragment)
        return self

    def _start(self):
        from selenium import webdriver
        from selenium.webdriver.remote.command import Command

        self._actions_command = Command.W3C_ACTIONS
        self._button_stuck = False
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        with warnings.catch_warnings():
            # Debian's selenium (4.8) builds this driver's session the old way
            # and says so; nothing here can change it.
            warnings.simplefilter("ignore", DeprecationWarning)
            self.driver = webdriver.WebKitGTK(executable_path=shutil.which(WEBKIT_DRIVER), options=options)
        # The size asked for is the viewport's: take off whatever the
        # window's frame keeps.
        self.driver.set_window_size(*self.size)
        inner = self.js("return [innerWidth, innerHeight]")
        if inner != list(self.size):
            width, height = (2 * s - i for s, i in zip(self.size, inner))
            self.driver.set_window_size(width, height)
            wait_for(f"the page to be {self.size[0]} × {self.size[1]}",
                     lambda: self.js("return [innerWidth, innerHeight]") == list(self.size))

    def __exit__(self, *exc):
        if self.driver:
            self.driver.quit()
        return False

    def open(self, fragment=""):
        if self._button_stuck:
            self.driver.quit()
            self._start()
        super().open(fragment)

    def _navigate(self, url):
        self.driver.get(url)

    # WebKitGTK gives WebDriver's pages no clipboard permission; the X
    # display's clipboard is the one the page's Ctrl+C and Ctrl+V use, set
    # and read here as another program would.

    def set_clipboard(self, text):
        if not shutil.which("xclip"):
            raise unittest.SkipTest("WebKitGTK: setting the clipboard needs xclip")
        subprocess.run(["xclip", "-selection", "clipboard", "-in"], input=text.encode(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=TIMEOUT)

    def clipboard(self):
        if not shutil.which("xclip"):
            raise unittest.SkipTest("WebKitGTK: reading the clipboard needs xclip")
        out = subprocess.run(["xclip", "-selection", "clipboard", "-out"], capture_output=True,
                             timeout=TIMEOUT)
        return out.stdout.decode() if out.returncode == 0 else ""

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def js_await(self, script, *args):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f"Promise.resolve((function() {{ {script} }}).apply(null,"
            " Array.prototype.slice.call(arguments, 0, -1))).then(done, e => done({error: String(e)}));",
            *args)

    def _perform(self, sources):
        self.driver.execute(self._actions_command, {"actions": sources})

    def _mouse(self, kind, x, y, button="none", buttons=0, click_count=0, **extra):
        # Seen with webkit2gtk-driver 2.50: a button other than the left one
        # is let go as a left mouseup with the button still in `buttons`,
        # and stays held in every later event of the session, so the page
        # takes the next left press as a chord and fires no pointerdown.
        # The press itself comes through (the menu opens on it): the next
        # page is opened in a browser started afresh.
        if kind == "mousePressed" and button not in ("left", "none"):
            self._button_stuck = True
        super()._mouse(kind, x, y, button, buttons, click_count, **extra)


def SITE_INDEX():
    from page import SITE
    return SITE / "index.html"


ENGINES = {"firefox": FirefoxPage, "webkit": WebKitPage}
