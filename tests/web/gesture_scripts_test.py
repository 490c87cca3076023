"""The shared gesture scripts (tests/gestures), each row played through the
page with real input on a freshly loaded page, as the window model, the Qt
window and the Windows program play them: a page that decides anything
differently from the model fails a row.

Time runs here, so the checks are made as soon as the captions are final:
a preview that the pointer resting on a clicked button would bring half a
second later is not yet there. A page has no window to close: where a row
ends with the window closed, the page must still show it, unchanged.
"""

import time
import unittest

from page import (ENGINE, LAST_PRESS, NOTE_PRESSES, Mistimed, PageTest, gesture_scripts,
                  wait_for)

# Held buttons are let go half a repeat interval after the row's time, between
# the repeat due then and the next: timers and input are a few ms late.
HALF_INTERVAL = 0.025
MENU_SPOT = "标签2"  # a label with no row: right-clicking it only opens the menu
# How long the pointer rests on a button before its preview shows
# (planning::WindowModel::kPreviewDelay).
PREVIEW_DELAY = 0.5
# A row whose hold the page saw last other than the row says is played
# again, up to this many times in all.
TRIES = 3


class GestureScripts(PageTest):
    def play(self, step):
        page = self.page
        kind = step["step"]
        if kind in ("hover", "wheel"):
            self.resting_since = None  # a rest on a hovered button is timed by the row's waits
        if kind == "hover":
            if step["button"]:
                page.move_to_button(step["button"])
            else:
                page.move_away()
        elif kind == "keys":
            page.set_held(shift=step["shift"], ctrl=step["ctrl"])
        elif kind == "click":
            page.click(step["button"], shift=step["shift"], ctrl=step["ctrl"])
            self.resting_since = time.monotonic()
        elif kind == "hold":
            page.js(NOTE_PRESSES)
            page.hold(step["button"], step["ms"] / 1000 + HALF_INTERVAL)
            seen = page.js(LAST_PRESS)
            interval = HALF_INTERVAL * 2000
            if not step["ms"] <= seen < step["ms"] + interval:
                raise Mistimed(f"a hold of {step['ms']} ms reached the page as one of {seen:.0f} ms")
            self.resting_since = time.monotonic()
        elif kind == "wheel":
            with page.held(shift=step["shift"], ctrl=step["ctrl"]):
                page.wheel(*page.label_centre(step["over"]), step["delta"])
        elif kind == "press":
            page.key(step["key"], shift=step["shift"], ctrl=step["ctrl"])
        elif kind == "clipboard":
            page.set_clipboard(step["text"])
        elif kind == "wait":
            time.sleep(step["ms"] / 1000)  # the row's own pause, not a wait for an effect
        else:
            self.fail(f"a step the browser cannot play: {kind}")

    def check(self, script):
        page, expect = self.page, script["expect"]
        name = script["name"]
        if expect["closed"]:
            self.assertTrue(page.js("return !!document.getElementById('window')"
                                    " && document.getElementById('window').isConnected"),
                            f"{name}: the window went from the page")
            page.wait_no_balloon(name)
            return
        page.wait_captions(expect["captions"], f"{name}: the captions")
        if expect["balloon"] == "none":
            wait_for(f"{name}: the balloon to go",
                     lambda: self.preview_due() or page.balloon() is None
                     or not page.balloon()["shown"])
        else:
            page.wait_balloon(name, expect["line"] or None)
        if expect["enabled"] is not None:
            self.check_menu(name, expect["enabled"])

    def preview_due(self):
        """Whether the pointer, left on the button it clicked, has rested
        there as long as a preview waits: the rows are written for a runner
        in which no time passes between steps, and on a loaded machine the
        steps after a click (keys, the clipboard) can take longer than that,
        when the preview the rest brings is the rows' answer for that time."""
        return (self.resting_since is not None
                and time.monotonic() - self.resting_since >= PREVIEW_DELAY)

    def check_menu(self, name, enabled):
        page = self.page
        page.set_held()
        x, y = page.label_centre(MENU_SPOT)
        page.move(x, y)
        page.press("right")
        page.release("right")
        menu = page.wait_for_menu(f"{name}: the right-click menu")
        for text, want in enabled.items():
            items = [item for item in menu["items"] if item["text"].startswith(text)]
            self.assertTrue(items, f"{name}: the menu has no {text}")
            self.assertEqual(not items[0]["disabled"], want,
                             f"{name}: {text} is {'greyed' if want else 'not greyed'}")
        page.key("Escape")

    def test_every_row_leaves_the_page_as_the_model_says(self):
        for script in gesture_scripts():
            with self.subTest(script["name"]):
                wheels = [step for step in script["steps"] if step["step"] == "wheel"]
                if ENGINE == "chromium" and any(step["delta"] % 120 for step in wheels):
                    # Chromium hands the page every wheel event the DevTools
                    # protocol sends as a whole notch (wheelDeltaY ±120,
                    # whatever the pixels), so part of a notch cannot be sent.
                    self.skipTest("the browser's input protocol sends only whole wheel notches")
                for attempt in range(1, TRIES + 1):
                    self.page.open()
                    self.resting_since = None
                    try:
                        for step in script["steps"]:
                            self.play(step)
                    except Mistimed as mistimed:
                        self.page.set_held()
                        if attempt == TRIES:
                            self.fail(f"{script['name']}: {mistimed}, {TRIES} times")
                        print(f"{script['name']}: {mistimed}; played again")
                        continue
                    self.check(script)
                    self.page.set_held()
                    break


if __name__ == "__main__":
    unittest.main()
