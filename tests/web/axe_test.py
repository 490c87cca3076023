"""axe-core's WCAG 2.2 AA and best-practice rules over the page as it opens.

At a desk the one rule the page breaks on purpose is target-size, and only
for the window's own buttons: the skin draws them 16 picture pixels square,
a mouse is precise, and the skin's layout is the program's face (WCAG 2.5.8
excepts a presentation that is essential). With a finger there is no such
excuse, so on a phone or a tablet nothing may be found at all.
"""

import unittest

from axe import describe, require_axe, run_axe
from page import PageTest
from touch import TOUCH_SIZES

# (name, viewport CSS size); a mouse, at device pixel ratio 1.
DESKTOP_SIZES = [
    ("1024 × 768", 1024, 768),
    ("1366 × 768", 1366, 768),
    ("1920 × 1080", 1920, 1080),
]


# Whether each selector axe-core gives finds one of the window's buttons.
_WINDOW_BUTTONS = ("return arguments[0].map(s => { const e = document.querySelector(s);"
                   " return e !== null && e.matches('#window button'); });")


class Axe(PageTest):
    page_options = {"permissions": ()}

    def setUp(self):
        require_axe()  # before any browser starts; each size opens its own page

    def test_at_a_desk_only_the_skins_own_buttons_are_small_targets(self):
        for name, width, height in DESKTOP_SIZES:
            with self.subTest(name):
                page = self.open_page(width=width, height=height, scale=1, mobile=False)
                violations = run_axe(page)
                others = [v for v in violations if v["id"] != "target-size"]
                if others:
                    self.fail(f"{name}: axe-core finds\n{describe(others)}")
                for violation in violations:
                    targets = [node["target"] for node in violation["nodes"]]
                    strays = [node for node, ok in zip(violation["nodes"], page.js(_WINDOW_BUTTONS, targets))
                              if not ok]
                    if strays:
                        self.fail(f"{name}: target-size finds more than the window's buttons\n"
                                  + describe([dict(violation, nodes=strays)], nodes=len(strays)))

    def test_under_a_finger_nothing_is_found(self):
        for name, width, height, ratio in TOUCH_SIZES:
            with self.subTest(name):
                page = self.open_page(width=width, height=height, scale=ratio, mobile=True)
                # A touch screen as the only pointer: (pointer: coarse) and
                # touch events from the page's start, so it loads again.
                page.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
                page.open(page.fragment)
                self.assertTrue(page.js("return matchMedia('(pointer: coarse)').matches"
                                        " && 'ontouchstart' in window"),
                                f"{name}: the browser does not play a touch screen")
                violations = run_axe(page)
                if violations:
                    self.fail(f"{name}: axe-core finds\n{describe(violations)}")


if __name__ == "__main__":
    unittest.main()
