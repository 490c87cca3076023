"""Seeded random clicks through real pointer events on the page's buttons,
each compared caption by caption with the plain host fed the same clicks."""

import unittest

from page import LAST_PRESS, NOTE_PRESSES, Mistimed, PageTest, StepFailed, reference_clicks

SEED = 20
CLICKS = 2000
# A press the page sees held this long repeats (planning's kFirstDelay): a
# click the browser handed over that late was a hold, not a click.
FIRST_REPEAT_MS = 400
# The clicks are played again from the start after such a hold, up to this
# many times in all.
TRIES = 3


class RandomClicks(PageTest):
    def close_notice(self, when):
        """The notice a class still to come opens, closed by its OK."""
        self.page.wait_notice(True, f"{when}: the notice to open")
        ok = self.page.notice_ok_centre()
        if ok is None:
            self.fail(f"{when}: the notice has no button named 确定")
        self.page.click_at(*ok)
        self.page.wait_notice(False, f"{when}: OK to close the notice")

    def play(self, states):
        page = self.page
        page.js(NOTE_PRESSES)
        page.wait_captions(states[0]["captions"], "the start profile")
        for number, state in enumerate(states[1:], start=1):
            when = f"click {number} of {CLICKS} (seed {SEED}) on {state['button']!r}"
            page.click(state["button"])
            try:
                if state["notice"]:
                    self.close_notice(when)
                elif (page.notice() or {}).get("open"):
                    self.fail(f"{when}: the page opened the notice, which the rules did not")
                page.wait_captions(state["captions"], f"{when}: the captions the rules give")
            except (StepFailed, self.failureException):
                held = page.js(LAST_PRESS)
                if held is not None and held >= FIRST_REPEAT_MS:
                    raise Mistimed(f"{when}: the click reached the page as a hold of {held:.0f} ms")
                raise

    def test_every_click_shows_the_plain_hosts_captions(self):
        states = reference_clicks(SEED, CLICKS)
        for attempt in range(1, TRIES + 1):
            if attempt > 1:
                self.page.open()
            try:
                self.play(states)
                return
            except Mistimed as mistimed:
                if attempt == TRIES:
                    self.fail(f"{mistimed}, {TRIES} times")
                print(f"{mistimed}; played again from the start", flush=True)


if __name__ == "__main__":
    unittest.main()
