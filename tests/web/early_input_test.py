"""The start window is in the page itself, laid out before the core has
loaded: a click made in that time, or while the page's script takes the
window over between the tasks its start is cut into, is made once the core
has started, in order, once, not lost; a press held while it starts clicks
on its release; a link's build is not preceded by the start window's
numbers."""

import unittest

from page import PageTest, reference_replay, wait_for

_VISIBLE = "return getComputedStyle(document.getElementById('window')).visibility"

# A click on 等级 + (the keyboard's kind: no pointer, detail 0) each time the
# page's script gives the browser a turn while it starts.
_CLICK_AT_EVERY_TURN = """
window.__clicksMade = 0;
if (window.scheduler && scheduler.yield) {
  const own = scheduler.yield.bind(scheduler);
  scheduler.yield = () => {
    const b = document.querySelector('#window button[aria-label="等级 +"]');
    if (b && document.documentElement.dataset.ready !== '1') {
      b.click();
      window.__clicksMade += 1;
    }
    return own();
  };
}
"""


class EarlyInput(PageTest):
    page_options = {"hold_core": True, "permissions": ()}

    def test_clicks_before_the_core_has_started_are_made_once_it_has(self):
        page = self.page
        start = reference_replay()[0]["captions"]
        page.wait_captions(start, "the page's HTML to show the start window")
        self.assertEqual(page.js(_VISIBLE), "visible", "the start window is hidden")
        placed = page.window_rect()
        clicks = ["职业 +", "等级 +", "等级 +"]
        for name in clicks:
            page.click(name)
        shown = page.captions()
        self.assertEqual({name: shown.get(name) for name in start}, start,
                         "a click changed the window with no core to answer")

        page.release_core()
        page.wait_captions(reference_replay(*clicks)[-1]["captions"],
                           f"the clicks made before the core started ({', '.join(clicks)}) to show")
        self.assertEqual(page.window_rect(), placed, "the core moved the window the HTML placed")

    def test_clicks_between_the_starts_tasks_are_each_made_once(self):
        page = self.page
        page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": _CLICK_AT_EVERY_TURN})
        page.open()
        page.release_core()
        made = page.js("return window.__clicksMade")
        self.assertGreater(made, 0, "the core's start gave the browser no turn")
        page.wait_captions(reference_replay(*["等级 +"] * made)[-1]["captions"],
                           f"{made} clicks on 等级 + made while the core started, each once")

    def test_a_press_held_while_the_core_starts_clicks_on_its_release(self):
        page = self.page
        raises = reference_replay(*["等级 +"] * 30)
        page.wait_captions(raises[0]["captions"], "the page's HTML to show the start window")
        page.move_to_button("等级 +")
        page.press()
        page.release_core()
        page.release()
        wait_for("the press held while the core started to raise the level on its release",
                 lambda: page.captions()["等级框"] != raises[0]["captions"]["等级框"])
        # Held past the first repeat's delay (a loaded machine), it repeats:
        # each raise is the rules' own.
        level = int(page.captions()["等级框"])
        self.assertLess(level, len(raises), "the held press went on repeating after its release")
        page.wait_captions(raises[level - 1]["captions"], f"level {level} to show as the rules give it")

    def test_a_link_shows_no_window_until_its_build_does(self):
        code = "KAT1-2.2.3.4.0.6.0.0.0.0-C6EEBCCE"
        clicks = ["职业 +", "等级 +", "等级 +"] + ["力量 +"] * 4 + ["体力 +"] * 6
        page = self.page
        page.open(code)
        self.assertEqual(page.js(_VISIBLE), "hidden", "the start window shows before the link's build")
        page.release_core()
        page.wait_captions(reference_replay(*clicks)[-1]["captions"], f"#{code} to show its build")
        wait_for("the window to show with the link's build",
                 lambda: page.js(_VISIBLE) == "visible")


if __name__ == "__main__":
    unittest.main()
