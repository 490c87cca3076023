"""Seeded random clicks through real pointer events on the page's buttons,
each compared caption by caption with the plain host fed the same clicks."""

import unittest

from page import PageTest, reference_clicks

SEED = 20
CLICKS = 2000


class RandomClicks(PageTest):
    def close_notice(self, when):
        """The notice a class still to come opens, closed by its OK."""
        self.page.wait_notice(True, f"{when}: the notice to open")
        ok = self.page.notice_ok_centre()
        if ok is None:
            self.fail(f"{when}: the notice has no button named 确定")
        self.page.click_at(*ok)
        self.page.wait_notice(False, f"{when}: OK to close the notice")

    def test_every_click_shows_the_plain_hosts_captions(self):
        states = reference_clicks(SEED, CLICKS)
        page = self.page
        page.wait_captions(states[0]["captions"], "the start profile")
        for number, state in enumerate(states[1:], start=1):
            when = f"click {number} of {CLICKS} (seed {SEED}) on {state['button']!r}"
            page.click(state["button"])
            if state["notice"]:
                self.close_notice(when)
            elif (page.notice() or {}).get("open"):
                self.fail(f"{when}: the page opened the notice, which the rules did not")
            page.wait_captions(state["captions"], f"{when}: the captions the rules give")


if __name__ == "__main__":
    unittest.main()
