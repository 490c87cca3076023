"""The page installed and offline: served over http from a copy of its
folder by a server on the loopback the test starts itself, its manifest is
read by the browser with no error and nothing missing for installing it;
once its service worker controls it, it opens with the network gone, a
link with a build code included; a rebuilt folder takes over whole at a
later load, never mixed with the files before it; from disk it works as
before, with no worker."""

import functools
import hashlib
import http.server
import json
import pathlib
import re
import shutil
import struct
import tempfile
import threading
import unittest
import urllib.parse
import urllib.request
import urllib.robotparser
import zlib

from links_test import LINKS
from page import SITE, Page, StepFailed, reference_replay, wait_for

# Counts each call the page makes to register a service worker, and whether
# the page was ready then; the page itself is left as it is.
_WATCH_REGISTER = """
window.__registered = [];
window.__controllerChanged = false;
if (window.ServiceWorkerContainer) {
  navigator.serviceWorker.addEventListener('controllerchange', () => { window.__controllerChanged = true; });
  const register = ServiceWorkerContainer.prototype.register;
  ServiceWorkerContainer.prototype.register = function (...args) {
    window.__registered.push({script: String(args[0]), ready: document.documentElement.dataset.ready || null});
    return register.apply(this, args);
  };
}
"""

# The registration's workers, by state.
_WORKERS = """
return navigator.serviceWorker.getRegistration().then((r) => r ? {
  active: r.active && r.active.state, waiting: r.waiting && r.waiting.state,
  installing: r.installing && r.installing.state,
  controlled: navigator.serviceWorker.controller !== null} : null);
"""

# Asks the browser to look for a new worker and notes how its install ends
# (window.__newWorker: 'installed', 'redundant' or why there was none).
_TRY_UPDATE = """
window.__newWorker = null;
const settle = (worker) => {
  const look = () => { if (worker.state !== 'installing') window.__newWorker = worker.state; };
  worker.addEventListener('statechange', look);
  look();
};
navigator.serviceWorker.getRegistration().then((r) => {
  if (r.installing || r.waiting) { settle(r.installing || r.waiting); return; }
  r.addEventListener('updatefound', () => settle(r.installing), {once: true});
  r.update().catch((e) => { window.__newWorker = `update failed: ${e}`; });
});
"""


class Folder:
    """A copy of the page's folder, served on 127.0.0.1 at a port of its own,
    in a folder of the server (as a page is served from a folder of a
    site), so that the server's own index, outside the worker's scope, is
    a page that no worker controls."""

    def __init__(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="web-offline-")) / "kat"
        shutil.copytree(SITE, self.root)
        handler = functools.partial(_QuietHandler, directory=str(self.root.parent))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.origin = f"http://127.0.0.1:{self.server.server_port}/"
        self.base = f"{self.origin}kat/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.thread:
            self.server.shutdown()
            self.server.server_close()
            self.thread = None

    def close(self):
        self.stop()
        shutil.rmtree(self.root.parent, ignore_errors=True)

    def get(self, name):
        with urllib.request.urlopen(self.base + name, timeout=10) as response:
            return response.read()

    def worker(self):
        """The version and the file list the folder's worker carries."""
        text = (self.root / "sw.js").read_text()
        version = re.search(r"const VERSION = '([0-9a-f]+)';", text)
        files = re.search(r"const FILES = (\{.*?\});", text, re.S)
        if not version or not files:
            raise StepFailed("step did not happen: sw.js holds no VERSION and FILES as the build writes them")
        return version.group(1), json.loads(files.group(1))

    def rebuild(self, changes, files=True, worker=True):
        """Changes files as a rebuild would: `changes` maps a file's name to
        a function of its bytes; the worker's list and version follow. With
        files or worker False, only the other half is written, as a server
        caught half way through taking the new folder."""
        _, listed = self.worker()
        for name, change in changes.items():
            data = change((self.root / name).read_bytes())
            listed[name] = hashlib.sha256(data).hexdigest()
            if files:
                (self.root / name).write_bytes(data)
        if worker:
            block = "{\n    " + ",\n    ".join(f'"{n}": "{h}"' for n, h in sorted(listed.items())) + "\n}"
            version = hashlib.sha256(block.encode()).hexdigest()[:16]
            text = (self.root / "sw.js").read_text()
            text = re.sub(r"const VERSION = '[0-9a-f]+';", f"const VERSION = '{version}';", text)
            text = re.sub(r"const FILES = \{.*?\};", lambda _: f"const FILES = {block};", text, flags=re.S)
            (self.root / "sw.js").write_text(text)
        return self.worker()[0]


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class WatchedPage(Page):
    """A page whose calls to register a service worker are noted from its
    first load on (window.__registered)."""

    _watching = False

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def open(self, fragment=""):
        if not self._watching:
            self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": _WATCH_REGISTER})
            self._watching = True
        super().open(fragment)


class ServedPage(WatchedPage):
    """The page opened from the folder's server instead of from disk."""

    def __init__(self, folder, **options):
        super().__init__(**options)
        self.folder = folder

    def url(self, fragment=""):
        return f"{self.folder.base}index.html" + (f"#{fragment}" if fragment else "")

    def open_address(self, address, what):
        self.driver.get("about:blank")
        self.driver.get(address)
        self._buttons = None
        wait_for(f"{what}: the page to be ready (data-ready=1)",
                 lambda: self.js("return document.documentElement.dataset.ready") == "1")

    def workers(self):
        return self.js(_WORKERS)

    def close_every_page(self, what):
        """Leaves for a page of the server outside the worker's scope, and
        waits there until `what` shows in the registration's workers."""
        self.driver.get(self.folder.origin)
        return wait_for(f"with no page of the folder open, {what.__doc__}",
                        lambda: what(self.js(
                            "return navigator.serviceWorker.getRegistration(arguments[0]).then((r) =>"
                            " r && {active: r.active && r.active.state, waiting: r.waiting && r.waiting.state})",
                            self.folder.base)))

    def responses(self):
        """The folder's files the page was answered with since the last
        call: path -> (from the worker, where the worker took it, its cache)."""
        seen = {}
        for event in self.performance_log():
            if event["method"] != "Network.responseReceived":
                continue
            response = event["params"]["response"]
            if response["url"].startswith(self.folder.base):
                path = urllib.parse.urlsplit(response["url"]).path.removeprefix(
                    urllib.parse.urlsplit(self.folder.base).path) or "index.html"
                seen[path] = (response.get("fromServiceWorker", False),
                              response.get("serviceWorkerResponseSource"),
                              response.get("cacheStorageCacheName"))
        return seen


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def png_first_pixel(data):
    """The top-left pixel as #rrggbb: every PNG filter leaves the first
    pixel of the first row as it is."""
    colour_type = data[25]
    chunks, at = b"", 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            chunks += data[at + 8:at + 8 + length]
        at += 12 + length
    row = zlib.decompress(chunks)
    if data[24] != 8 or colour_type not in (2, 6):
        raise StepFailed(f"step did not happen: a PNG of 8-bit RGB(A), not type {colour_type}")
    return "#" + row[1:4].hex()


class Offline(unittest.TestCase):
    def setUp(self):
        self.folder = Folder()
        self.addCleanup(self.folder.close)

    def open_page(self, fragment=""):
        page = ServedPage(self.folder, fragment=fragment)
        self.addCleanup(page.__exit__, None, None, None)
        page.__enter__()
        return page

    def install(self, page):
        """Waits for the worker the page registers to be active, and opens
        the page again so that it is controlled. Returns the version."""
        version, _ = self.folder.worker()
        wait_for("the page's service worker to be installed and active",
                 lambda: (page.workers() or {}).get("active") == "activated")
        self.assertFalse(page.js("return navigator.serviceWorker.controller !== null"),
                         "the worker took over the page that registered it, not only later ones")
        page.open()
        wait_for("the page opened again to be controlled by its worker",
                 lambda: page.js("return navigator.serviceWorker.controller !== null"))
        return version

    def assert_whole(self, page, version, when):
        """Every file the page was answered with since the last look came
        from this version's cache, and the page and its script are there."""
        seen = page.responses()
        for wanted in ("index.html", "planner-core.js", "planner.js"):
            self.assertIn(wanted, seen.keys(), f"{when}: the page was answered with no {wanted}")
        cache = f"kat-planner-{version}"
        others = {path: source for path, source in seen.items()
                  if source != (True, "cache-storage", cache)}
        self.assertEqual(others, {}, f"{when}: files not from the cache {cache}")

    def test_the_manifest_makes_the_page_installable(self):
        page = self.open_page()
        folder = self.folder

        got = page.cdp("Page.getAppManifest", {})
        self.assertEqual(got.get("errors"), [], "the browser's errors reading the manifest")
        self.assertEqual(got.get("url"), folder.base + "manifest.webmanifest")
        manifest = json.loads(got["data"])
        title = page.js("return document.title")
        self.assertTrue(title.startswith(manifest["name"]) and manifest["name"],
                        f"the manifest's name {manifest['name']!r} is not the title {title!r}")
        self.assertTrue(manifest.get("short_name"), "the manifest has no short name")
        absolute = {key: urllib.parse.urljoin(got["url"], manifest[key])
                    for key in ("start_url", "scope", "id")}
        self.assertEqual(absolute, {"start_url": folder.base, "scope": folder.base, "id": folder.base})
        self.assertEqual((manifest["lang"], manifest["display"]), ("zh-CN", "standalone"))

        errors = page.cdp("Page.getInstallabilityErrors", {})["installabilityErrors"]
        self.assertEqual(errors, [], "what keeps the browser from installing the page")

        # Every icon is the size it says; the maskable one's ground is the
        # colour of the splash and the bars, which the page's head names too.
        icons = manifest["icons"]
        for icon in icons:
            size = png_size(folder.get(icon["src"]))
            self.assertEqual(f"{size[0]}x{size[1]}" if size else None, icon["sizes"], icon["src"])
        sizes = {(icon["sizes"], icon.get("purpose", "any")) for icon in icons}
        self.assertLessEqual({("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")}, sizes)
        maskable = next(icon["src"] for icon in icons if icon.get("purpose") == "maskable")
        head = page.js("""
            const meta = (key) => Array.from(document.querySelectorAll(`meta[${key}]`),
                                             (m) => [m.getAttribute(key), m.content]);
            return Object.fromEntries([...meta('name'), ...meta('property')]);""")
        self.assertEqual({manifest["theme_color"], manifest["background_color"], head["theme-color"]},
                         {png_first_pixel(folder.get(maskable))},
                         "the manifest's colours, the page's theme colour and the maskable icon's ground")
        touch = page.js("return document.querySelector('link[rel=apple-touch-icon]').href")
        self.assertEqual(png_size(folder.get(touch.removeprefix(folder.base))), (180, 180), touch)

        # A shared link: the title and a sentence, in Chinese; its address and
        # picture only where the build was told where the page is served.
        self.assertEqual(head["og:title"], manifest["name"])
        self.assertTrue(re.search(r"[\u4e00-\u9fff]", head["description"]), head["description"])
        self.assertEqual(head["og:description"], head["description"])
        self.assertEqual("og:url" in head, "og:image" in head, "og:url and og:image go together")
        for key in ("og:url", "og:image"):
            if key in head:
                self.assertRegex(head[key], r"^https?://", key)

        robots = urllib.robotparser.RobotFileParser()
        robots.parse(folder.get("robots.txt").decode().splitlines())
        self.assertTrue(robots.can_fetch("AnyBot", folder.base + "index.html"), "robots.txt turns crawlers away")
        self.assertEqual(page.console_errors(), [], "errors in the console over http")

    def test_the_worker_lists_every_file_of_the_folder(self):
        _, listed = self.folder.worker()
        files = {path.name: hashlib.sha256(path.read_bytes()).hexdigest()
                 for path in self.folder.root.iterdir() if path.name != "sw.js"}
        self.assertEqual(set(files) - set(listed), set(), "files the worker would not keep")
        self.assertEqual(set(listed) - set(files), set(), "files listed that the folder does not hold")
        stale = [name for name in files if files[name] != listed[name]]
        self.assertEqual(stale, [], "files whose listed hash is not theirs")

    def test_once_installed_the_page_opens_offline_with_its_build(self):
        page = self.open_page()
        # Registered once the page is ready; its first load stays its own.
        wait_for("the page to register its service worker",
                 lambda: page.js("return window.__registered.length"))
        self.assertEqual(page.js("return window.__registered"), [{"script": "sw.js", "ready": "1"}],
                         "the page registered its worker before it was ready, or more than once")
        version = self.install(page)
        page.responses()
        page.open()
        self.assertTrue(page.js("return navigator.serviceWorker.controller !== null"),
                        "a load after the worker was active is not controlled by it")
        self.assertEqual(page.js("return caches.keys()"), [f"kat-planner-{version}"])
        self.assert_whole(page, version, "a load controlled by the worker")

        self.folder.stop()
        page.cdp("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        start = reference_replay()[0]["captions"]
        page.open()
        page.wait_captions(start, "with no network, a reload to show the start profile")
        self.assert_whole(page, version, "a reload with no network")
        name, code, clicks = LINKS[0]
        build = reference_replay(*clicks)[-1]["captions"]
        page.open(code)
        page.wait_captions(build, f"with no network, #{code} to show {name}")
        page.open_address(f"{self.folder.base}?from=share#{code}",
                          "with no network, the folder's address with a query and a code")
        page.wait_captions(build, f"with no network, the folder's address with #{code} to show {name}")
        self.assert_whole(page, version, "links with a build code with no network")

    def test_a_rebuilt_folder_takes_over_whole_at_a_later_load(self):
        page = self.open_page()
        old = self.install(page)
        page.responses()
        # The new version's page, a script it runs and a picture: the icon
        # drawn at another size. The picture is asked for afresh (the query
        # keeps the browser's memory of it out), as a page asks for one it
        # shows late (the notice's, the @2x set on a zoom).
        markers = """
            const picture = new Image();
            picture.src = `icon_32.png?${performance.now()}`;
            return picture.decode().then(() => [document.documentElement.dataset.marker,
                document.documentElement.dataset.padMarker, picture.naturalWidth]);"""
        changes = {
            "index.html": lambda data: data.replace(b"<html ", b'<html data-marker="new" ', 1),
            "pad.js": lambda data: data + b"\ndocument.documentElement.dataset.padMarker = 'new';\n",
            "icon_32.png": lambda data: (self.folder.root / "icon_192.png").read_bytes(),
        }
        before, after = [None, None, 32], ["new", "new", 192]

        # The worker written before the files it lists: its install fails
        # and the old version goes on whole.
        self.folder.rebuild(changes, files=False)
        page.open()
        page.js(_TRY_UPDATE)
        state = wait_for("the new worker, whose files are not yet on the server, to end its install",
                         lambda: page.js("return window.__newWorker"))
        self.assertEqual(state, "redundant", "a worker installed with files its list does not name")
        self.assertEqual(page.js(markers), before)
        self.assert_whole(page, old, "a load while the server held the new worker and the old files")

        # The whole new folder: installed beside the old version, which keeps
        # the page open now.
        new = self.folder.rebuild(changes)
        self.assertNotEqual(new, old)
        page.open()
        page.js(_TRY_UPDATE)
        state = wait_for("the new worker to install", lambda: page.js("return window.__newWorker"))
        self.assertEqual(state, "installed")
        self.assertEqual(page.js(markers), before, "the open page took the new files")
        self.assert_whole(page, old, "the load during which the new version installed")
        self.assertEqual((page.workers()["waiting"], page.js("return window.__controllerChanged")),
                         ("installed", False), "the new worker took over the open page")

        # Once no page of the old version is open, the new one takes over, and
        # the next load is the new version, whole; the old cache is gone.
        def taken_over(workers):
            """the new worker to take over"""
            return workers and workers["active"] == "activated" and not workers["waiting"]

        page.close_every_page(taken_over)
        page.open()
        self.assertEqual(page.js(markers), after, "the load after the new version took over")
        self.assert_whole(page, new, "the load after the new version took over")
        self.assertEqual(page.js("return caches.keys()"), [f"kat-planner-{new}"])


class FromDisk(unittest.TestCase):
    def test_the_page_from_disk_works_and_registers_no_worker(self):
        page = WatchedPage()
        self.addCleanup(page.__exit__, None, None, None)
        page.__enter__()
        page.wait_captions(reference_replay()[0]["captions"], "the page from disk to show the start")
        self.assertEqual(page.js("return window.__registered"), [], "a worker registered from disk")
        self.assertEqual(page.js("return document.querySelectorAll('link[rel=manifest]').length"), 0,
                         "a manifest linked from disk, where the browser may not read it")
        self.assertEqual(page.console_errors(), [], "errors in the console from disk")


if __name__ == "__main__":
    unittest.main()
