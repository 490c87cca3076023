"""The page on touch screens, measured in the browser as it lays itself out:
the window whole and sharp, the pad whole beside or under it, nothing over
anything else, nothing to scroll, keys a finger can hit and text a phone
can be read at; and the target planner as a form a finger fills in.

The core's layout is table-tested on its own; these check what the page
makes of it: its styles, the fonts' real widths, the browser's own
rounding at fractional pixel ratios.
"""

import re
import unittest

from page import Page, PageTest, StepFailed, wait_for
from touch import TOUCH_SIZES

# The window's picture, in picture pixels.
WIDTH, HEIGHT = 377, 540
# Layout places boxes in 64ths of a CSS pixel (scales_test.py): a figure
# within one of those is the figure.
SLACK = 1 / 64

# What a finger needs, in CSS pixels: every key, − and + (held and tapped
# most), the room between two keys; and text a phone shows.
KEY = 44
STEP = 48
KEY_GAP = 8
NAME_FONT = 16
PREVIEW_FONT = 12
ANSWER_FONT = 14

KEY_COUNT = 21
TARGET_COUNT = 22
TARGETS_KEY = "配点目标"
STEP_KEYS = ("−", "+")


# Everything the layout checks read, in one call; the page is tried for a
# scroll last, once its boxes are read.
_MEASURE = """
const box = (e) => { const r = e.getBoundingClientRect();
                     return {x: r.left, y: r.top, w: r.width, h: r.height}; };
const font = (e) => parseFloat(getComputedStyle(e).fontSize);
const shown = (e) => !e.hidden && getComputedStyle(e).display !== 'none' &&
                     getComputedStyle(e).visibility !== 'hidden' &&
                     e.getBoundingClientRect().width > 0;
const win = document.getElementById('window');
const pad = document.getElementById('pad');
const page = document.scrollingElement;
const seen = {
  ratio: devicePixelRatio, viewport: [innerWidth, innerHeight],
  scrollSize: [page.scrollWidth, page.scrollHeight],
  window: box(win),
  pictures: Array.from(win.querySelectorAll('img')).filter(e => e.naturalWidth > 0).map(e => ({
    src: e.currentSrc.split('/').pop(), box: box(e), natural: [e.naturalWidth, e.naturalHeight]})),
  pad: pad && shown(pad) ? box(pad) : null,
  info: pad ? box(pad.querySelector('.pad-info')) : null,
  keys: pad ? Array.from(pad.querySelectorAll('button.pad-key')).filter(shown).map(k => ({
    text: k.textContent, box: box(k), scroll: [k.scrollWidth, k.scrollHeight],
    client: [k.clientWidth, k.clientHeight]})) : [],
  names: pad ? Array.from(pad.querySelectorAll('.pad-name > *')).map(
      e => [e.textContent, font(e)]) : [],
  previews: pad ? Array.from(pad.querySelectorAll('.pad-preview')).map(
      e => [e.innerText.replace(/\\n/g, ' / '), font(e)]) : [],
};
window.scrollBy(0, 100);
seen.scrolled = [scrollX, scrollY];
return seen;
"""


def gap(a, b):
    """Edge to edge, the larger of across and down; under 0 where they overlap."""
    return max(b["x"] - (a["x"] + a["w"]), a["x"] - (b["x"] + b["w"]),
               b["y"] - (a["y"] + a["h"]), a["y"] - (b["y"] + b["h"]))


def inside(inner, outer):
    return (inner["x"] >= outer["x"] - SLACK and inner["y"] >= outer["y"] - SLACK and
            inner["x"] + inner["w"] <= outer["x"] + outer["w"] + SLACK and
            inner["y"] + inner["h"] <= outer["y"] + outer["h"] + SLACK)


def figure(b):
    return f"{b['w']:g} × {b['h']:g} at ({b['x']:g}, {b['y']:g})"


def centre(b):
    return b["x"] + b["w"] / 2, b["y"] + b["h"] / 2


def on_a_touch_screen(page):
    """A finger as the page's only pointer from its start: (pointer: coarse)
    holds when it first lays itself out, so it loads again."""
    page.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    page.open(page.fragment)
    wait_for(f"{page.size[0]} × {page.size[1]}: the page to lay out its touch pad",
             lambda: page.js("const p = document.getElementById('pad'); return p !== null"
                             " && !p.hidden && p.getBoundingClientRect().width > 0"))
    return page


class PadLayout(PageTest):
    page_options = {"permissions": ()}

    def setUp(self):
        pass  # each size opens its own page

    def test_at_every_size_the_window_and_pad_are_whole_apart_and_within_a_fingers_reach(self):
        for name, width, height, ratio in TOUCH_SIZES:
            # One browser at a time, closed before the next size's.
            with self.subTest(name), Page(width=width, height=height, scale=ratio, mobile=True,
                                          permissions=()) as page:
                seen = on_a_touch_screen(page).js(_MEASURE)
                faults = (self.window_faults(seen) + self.pad_faults(seen) +
                          self.scroll_faults(seen, width, height))
                if faults:
                    self.fail(f"{name}:\n  " + "\n  ".join(faults))

    def window_faults(self, seen):
        """Whole device pixels per picture pixel, on whole device pixels,
        every picture at that scale, and all of it on the screen."""
        ratio, window = seen["ratio"], seen["window"]
        scale = round(window["w"] * ratio / WIDTH)
        faults = []
        if scale < 1:
            return [f"the window is {figure(window)}, under its picture's size"]
        for what, css, picture in (("wide", window["w"], WIDTH), ("tall", window["h"], HEIGHT)):
            if abs(css * ratio - picture * scale) >= ratio * SLACK:
                faults.append(f"the window is {css * ratio:g} device pixels {what}, not"
                              f" {picture} × {scale}")
        for what, css in (("left", window["x"]), ("top", window["y"])):
            device = css * ratio
            if min(device % 1, 1 - device % 1) >= ratio * SLACK:
                faults.append(f"the window's {what} edge is at {device:g} device pixels, between"
                              " two, so its pictures are resampled")
        viewport = {"x": 0, "y": 0, "w": seen["viewport"][0], "h": seen["viewport"][1]}
        if not inside(window, viewport):
            faults.append(f"the window ({figure(window)}) is not all on the screen")
        if not seen["pictures"]:
            faults.append("the window shows no pictures")
        for picture in seen["pictures"]:
            # The @2x set holds two of its pixels to a picture pixel.
            per = 2 if "@2x" in picture["src"] else 1
            for what, css, natural in (("across", picture["box"]["w"], picture["natural"][0]),
                                       ("down", picture["box"]["h"], picture["natural"][1])):
                if abs(css * ratio - natural / per * scale) >= ratio * SLACK:
                    faults.append(f"{picture['src']} is drawn {css * ratio:g} device pixels"
                                  f" {what}, not {natural / per:g} × {scale}")
        return faults

    def pad_faults(self, seen):
        pad, window = seen["pad"], seen["window"]
        if pad is None:
            return ["the pad is not shown"]
        faults = []
        viewport = {"x": 0, "y": 0, "w": seen["viewport"][0], "h": seen["viewport"][1]}
        if not inside(pad, viewport):
            faults.append(f"the pad ({figure(pad)}) is not all on the screen")
        if gap(pad, window) < -SLACK:
            faults.append(f"the pad ({figure(pad)}) overlaps the window ({figure(window)})")
        keys = seen["keys"]
        if len(keys) != KEY_COUNT:
            faults.append(f"the pad shows {len(keys)} keys, not {KEY_COUNT}:"
                          f" {[key['text'] for key in keys]}")
        for key in keys:
            text, b = key["text"], key["box"]
            least = STEP if text in STEP_KEYS else KEY
            if b["w"] < least - SLACK or b["h"] < least - SLACK:
                faults.append(f"key {text!r} is {b['w']:g} × {b['h']:g}, under {least} × {least}")
            if not inside(b, pad):
                faults.append(f"key {text!r} ({figure(b)}) is cut off by the pad ({figure(pad)})")
            if gap(b, seen["info"]) < -SLACK:
                faults.append(f"key {text!r} ({figure(b)}) is under the pad's text"
                              f" ({figure(seen['info'])})")
            (scroll_w, scroll_h), (client_w, client_h) = key["scroll"], key["client"]
            if scroll_w > client_w + 1 or scroll_h > client_h + 1:
                faults.append(f"key {text!r} is clipped: its text takes {scroll_w} × {scroll_h},"
                              f" the key has {client_w} × {client_h}")
        for i, a in enumerate(keys):
            for b in keys[i + 1:]:
                apart = gap(a["box"], b["box"])
                if apart < KEY_GAP - SLACK:
                    faults.append(f"keys {a['text']!r} ({figure(a['box'])}) and {b['text']!r}"
                                  f" ({figure(b['box'])}) are {apart:g} apart, under {KEY_GAP}")
        for what, texts, least in (("row's name and value", seen["names"], NAME_FONT),
                                   ("preview", seen["previews"], PREVIEW_FONT)):
            if not texts:
                faults.append(f"the pad shows no {what}")
            for text, size in texts:
                if size < least:
                    faults.append(f"the pad's {what} {text!r} is {size:g} px, under {least}")
        return faults

    def scroll_faults(self, seen, width, height):
        """The viewport is the screen (a page wider than it would be zoomed
        out), and neither the page nor a finger on it moves anything."""
        faults = []
        if seen["viewport"] != [width, height]:
            faults.append(f"the viewport is {seen['viewport']}, not the screen's"
                          f" {width} × {height}")
        scroll_w, scroll_h = seen["scrollSize"]
        if scroll_w > seen["viewport"][0] or scroll_h > seen["viewport"][1]:
            faults.append(f"the page is {scroll_w} × {scroll_h}, larger than the viewport"
                          f" {seen['viewport']}")
        if seen["scrolled"] != [0, 0]:
            faults.append(f"scrolled by 100, the page moved to {seen['scrolled']}")
        return faults


# --- the target planner, with a finger ---

_BOX = ("const e = document.querySelector(arguments[0]);"
        " if (!e) return null; const r = e.getBoundingClientRect();"
        " return {x: r.left, y: r.top, w: r.width, h: r.height};")
_KEY_BOX = ("const e = Array.from(document.querySelectorAll('#pad button.pad-key'))"
            ".find(k => k.textContent === arguments[0]);"
            " if (!e) return null; const r = e.getBoundingClientRect();"
            " return {x: r.left, y: r.top, w: r.width, h: r.height};")
_FORM = """
const t = document.getElementById('targets');
const box = (e) => { const r = e.getBoundingClientRect();
                     return {x: r.left, y: r.top, w: r.width, h: r.height}; };
const top = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
return {
  open: !t.hidden, box: box(t), viewport: [innerWidth, innerHeight], over: t.contains(top),
  entries: Array.from(t.querySelectorAll('input')).map(e => ({
    name: e.getAttribute('aria-label'), mode: e.getAttribute('inputmode'), value: e.value,
    box: box(e)})),
  buttons: Array.from(t.querySelectorAll('button')).map(e => ({
    name: e.getAttribute('aria-label'), box: box(e)})),
  answer: t.querySelector('.result').textContent,
  answerFont: parseFloat(getComputedStyle(t.querySelector('.result')).fontSize),
};
"""
# Whether the planner has come to rest: its scroll offset over a few frames.
_AT_REST = """
const done = arguments[arguments.length - 1];
const t = document.getElementById('targets');
const before = t.scrollTop;
const frames = (n) => n ? requestAnimationFrame(() => frames(n - 1))
                        : done(t.scrollTop === before);
frames(3);
"""

UPRIGHT = (390, 844, 3)
ON_ITS_SIDE = (844, 390, 3)
TYPED = "110"
SPEED = "攻击速度"


class TargetsOnAPhone(PageTest):
    page_options = {"permissions": ()}

    def setUp(self):
        pass  # the test opens its phone

    def tap(self, page, b):
        page.touch(centre(b))
        page.touch()

    def drag(self, page, x, y, dy, steps=12):
        """A finger put down at (x, y) and drawn dy down, then lifted."""
        page.touch((x, y))
        for i in range(1, steps + 1):
            point = {"x": x, "y": y + dy * i / steps}
            page.cdp("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": [point]})
        page.touch()

    def box(self, page, selector, step):
        b = page.js(_BOX, selector)
        if b is None:
            raise StepFailed(f"step did not happen: {step}: the page has no {selector}")
        return b

    def key_box(self, page, text, step):
        b = page.js(_KEY_BOX, text)
        if b is None:
            raise StepFailed(f"step did not happen: {step}: the pad has no key {text!r}")
        return b

    def into_view(self, page, selector, step):
        """Draws the planner up or down with a finger until the element is
        on the screen whole; returns its box."""
        for _ in range(8):
            wait_for(f"{step}: the planner to come to rest",
                     lambda: page.driver.execute_async_script(_AT_REST))
            b = self.box(page, selector, step)
            _, height = page.js("return [innerWidth, innerHeight]")
            if b["y"] >= 0 and b["y"] + b["h"] <= height:
                return b
            # From the middle of the screen, half a screen at most: up to
            # bring it up from below, down to bring it down from above.
            off = b["y"] + b["h"] - height + 16 if b["y"] >= 0 else b["y"] - 16
            dy = -max(-height / 2, min(height / 2, off))
            self.drag(page, page.js("return innerWidth") / 4, height / 2, dy)
        raise StepFailed(f"step did not happen: {step}: {selector} onto the screen by drawing"
                         f" the planner with a finger (last at {figure(b)})")

    def form(self, page):
        return page.js(_FORM)

    def assert_full_width(self, form, step):
        b, width = form["box"], form["viewport"][0]
        self.assertTrue(b["x"] <= SLACK and b["x"] + b["w"] >= width - SLACK,
                        f"{step}: the planner is {figure(b)}, not across the screen's {width}")
        self.assertTrue(form["over"], f"{step}: the planner is not over the page at the"
                                      " screen's middle")

    def speed_entry(self, form):
        return next(e for e in form["entries"] if e["name"] == SPEED)

    def turn(self, page, size, orientation, angle):
        width, height, ratio = size
        page.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True,
            "screenOrientation": {"type": orientation, "angle": angle}})
        wait_for(f"the page to be {width} × {height}",
                 lambda: page.js("return [innerWidth, innerHeight]") == [width, height])

    def test_on_a_phone_the_target_planner_is_a_form_a_finger_fills_in(self):
        width, height, ratio = UPRIGHT
        page = on_a_touch_screen(
            self.open_page(width=width, height=height, scale=ratio, mobile=True))
        step = f"the pad's {TARGETS_KEY} tapped"
        self.tap(page, self.key_box(page, TARGETS_KEY, step))
        wait_for(f"{step}: the planner to open", lambda: self.form(page)["open"])
        form = self.form(page)
        self.assert_full_width(form, step)
        self.assertEqual(len(form["entries"]), TARGET_COUNT, f"{step}: the planner's entries")
        for entry in form["entries"]:
            self.assertGreaterEqual(entry["box"]["h"], KEY - SLACK,
                                    f"{step}: entry {entry['name']} is {figure(entry['box'])}")
            self.assertEqual(entry["mode"], "numeric",
                             f"{step}: entry {entry['name']} asks for no number pad")
        for button in form["buttons"]:
            b = button["box"]
            self.assertTrue(b["w"] >= KEY - SLACK and b["h"] >= KEY - SLACK,
                            f"{step}: button {button['name']} is {b['w']:g} × {b['h']:g},"
                            f" under {KEY} × {KEY}")
        prompt = form["answer"]

        step = f"{TYPED} typed into {SPEED}"
        entry = f'#targets input[aria-label="{SPEED}"]'
        self.tap(page, self.into_view(page, entry, step))
        wait_for(f"{step}: the tapped entry to take the typing",
                 lambda: page.js("return document.activeElement.getAttribute('aria-label')")
                 == SPEED)
        page.type_text(TYPED)
        wait_for(f"{step}: the planner's answer",
                 lambda: (self.form(page)["answer"] or "") not in ("", prompt))
        form = self.form(page)
        self.assertEqual(self.speed_entry(form)["value"], TYPED, f"{step}: the entry")
        self.assertGreaterEqual(form["answerFont"], ANSWER_FONT, f"{step}: the answer's text size")
        answer = form["answer"]

        for size, orientation, angle in ((ON_ITS_SIDE, "landscapePrimary", 90),
                                         (UPRIGHT, "portraitPrimary", 0)):
            step = f"the phone turned to {size[0]} × {size[1]} with the planner open"
            self.turn(page, size, orientation, angle)
            form = self.form(page)
            self.assertTrue(form["open"], f"{step}: the planner closed")
            self.assert_full_width(form, step)
            self.assertEqual(self.speed_entry(form)["value"], TYPED, f"{step}: the typed {SPEED}")
            self.assertEqual(form["answer"], answer, f"{step}: the answer")

        step = "应用 tapped"
        self.tap(page, self.into_view(page, '#targets button[aria-label="应用"]', step))
        label = f'#window [data-name="{SPEED}框"]'

        def speed():
            shown = page.js("const e = document.querySelector(arguments[0]);"
                            " return e && e.getAttribute('aria-label');", label)
            number = re.match(r"\d+", shown or "")
            return number and int(number.group()) >= int(TYPED)

        wait_for(f"{step}: the window's {SPEED} to reach {TYPED}", speed)

        step = "关闭 tapped"
        self.tap(page, self.into_view(page, '#targets button[aria-label="关闭"]', step))
        wait_for(f"{step}: the planner to close", lambda: not self.form(page)["open"])
        self.assertTrue(page.js("const p = document.getElementById('pad');"
                                " return !p.hidden && p.getBoundingClientRect().width > 0"),
                        f"{step}: the pad is not shown")
        focused = page.js("const e = document.activeElement;"
                          " return e && e.matches('#pad button.pad-key') ? e.textContent"
                          " : e && e.outerHTML.slice(0, 80);")
        self.assertEqual(focused, TARGETS_KEY, f"{step}: the focus is not back on the pad's key")


if __name__ == "__main__":
    unittest.main()
