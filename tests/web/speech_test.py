"""What a screen reader is told, in headless Chromium: each gesture's
outcome, each message and the target planner's settled answer, said once
in the window model's words, in the polite live region for outcomes and
the assertive one for failures; each button described by its row's value,
as the accessibility tree gives it; the planner's entries reached by Tab in
order, each named.

The words come from the window model itself (`tables speech`), played the
same steps: the page must hand on what the model says, once, and word
nothing of its own.
"""

import unittest

from page import PageTest, StepFailed, controls, model_says, wait_for
from touch import CHIPS, RAISE, TouchPageTest

LEVEL = CHIPS.index("等级")

# Every change to what a live region holds, in order, as a reader hears of
# it: a node added to a region, or a region's text set anew. Installed by
# the test, not the page: it watches every live region the page has.
_LISTEN = """
if (!window.__heard) {
  window.__heard = [];
  const live = '[aria-live], [role=status], [role=alert], [role=log]';
  new MutationObserver((records) => {
    for (const r of records) {
      const at = r.target.nodeType === Node.ELEMENT_NODE ? r.target : r.target.parentElement;
      const region = at && at.closest(live);
      const added = r.type === 'characterData' ? [r.target] : Array.from(r.addedNodes);
      const text = added.map((n) => n.textContent).join('');
      if (region && text) {
        window.__heard.push({region: region.id || region.className, text});
      }
    }
  }).observe(document.body, {childList: true, subtree: true, characterData: true});
}
return window.__heard.length;
"""

_REGIONS = """
const text = (id) => { const e = document.getElementById(id); return e ? e.textContent : null; };
return {said: text('said'), alert: text('alert')};
"""


def description(node):
    return ((node or {}).get("description") or {}).get("value")


class Listening:
    """What the page's live regions said since the last step."""

    def __init__(self, page):
        self.page = page
        self.seen = page.js(_LISTEN)

    def heard(self):
        return self.page.js("return window.__heard")[self.seen:]

    def step(self, test, name, said):
        """Waits for the sentences the model said at this step, then checks
        that they, and nothing else, were said, each in its region."""
        want = [{"region": "alert" if s["assertive"] else "said", "text": s["text"]} for s in said]
        if want:
            wait_for(f"{name}: the page to say {want[-1]['text']!r}",
                     lambda: len(self.heard()) >= len(want))
        heard = self.heard()
        test.assertEqual(heard, want, f"{name}: what the live regions said")
        self.seen += len(heard)
        if want:
            regions = self.page.js(_REGIONS)
            test.assertEqual(regions[want[-1]["region"]], want[-1]["text"],
                             f"{name}: the {want[-1]['region']} region's text")
            other = "said" if want[-1]["region"] == "alert" else "alert"
            test.assertEqual(regions[other], "", f"{name}: the {other} region keeps nothing")


class Speech(PageTest):
    def setUp(self):
        super().setUp()
        self.names = [b["name"] for b in controls()["buttons"]]

    def button_descriptions(self):
        """Each window button's description in the accessibility tree, by
        its name."""
        return {node["name"]["value"]: description(node) for node in self.page.ax_nodes()
                if (node.get("role") or {}).get("value") == "button" and not node.get("ignored")
                and node.get("name", {}).get("value") in self.names}

    def wait_descriptions(self, name, want):
        try:
            wait_for(f"{name}: the buttons' descriptions", lambda: self.button_descriptions() == want)
        except StepFailed:
            seen = self.button_descriptions()
            wrong = {b: (seen.get(b), d) for b, d in want.items() if seen.get(b) != d}
            raise StepFailed(f"{name}: buttons described (seen, model): {wrong}") from None

    def test_each_gesture_is_said_once_in_the_models_words(self):
        page = self.page

        def paste(text):
            def give(p):
                p.set_clipboard(text)
                p.key("v", ctrl=True)
            return give

        def type_in_first_entry(p):
            wait_for("the planner's first entry to have the focus",
                     lambda: p.js("return document.activeElement.matches('#targets input')"))
            for digit in "50":
                p.key(digit)

        # (what the player does, the same step for the model, the input)
        rows = [
            ("Ctrl+Z with nothing to undo", "key:Ctrl+z", lambda p: p.key("z", ctrl=True)),
            ("Ctrl+Z with nothing to undo, again: the same words said again", "key:Ctrl+z",
             lambda p: p.key("z", ctrl=True)),
            ("a click on 力量 + with no points left (refused)", "力量 +",
             lambda p: p.click("力量 +")),
            ("a click on 等级 +", "等级 +", lambda p: p.click("等级 +")),
            ("Ctrl+click on 等级 + (a hundred levels, one sentence)", "Ctrl+等级 +",
             lambda p: p.click("等级 +", ctrl=True)),
            ("Ctrl+C", "key:Ctrl+c", lambda p: p.key("c", ctrl=True)),
            ("Ctrl+Z", "key:Ctrl+z", lambda p: p.key("z", ctrl=True)),
            ("Ctrl+V with the build copied", "key:Ctrl+v", lambda p: p.key("v", ctrl=True)),
            ("Ctrl+V with text that holds no code", "paste:no code here", paste("no code here")),
            ("Ctrl+B", "key:Ctrl+b", lambda p: p.key("b", ctrl=True)),
            ("Ctrl+D", "key:Ctrl+d", lambda p: p.key("d", ctrl=True)),
            ("Ctrl+Z with a baseline pinned", "key:Ctrl+z", lambda p: p.key("z", ctrl=True)),
            ("Ctrl+T", "key:Ctrl+t", lambda p: p.key("t", ctrl=True)),
            ("50 typed into the planner's first entry, said once it settles", "target:0:50",
             type_in_first_entry),
            ("Enter in the planner (应用)", "targets:Enter", lambda p: p.key("Enter")),
            ("Esc, closing the planner", "targets:Escape", lambda p: p.key("Escape")),
        ]
        model = model_says(*(step for _, step, _ in rows))
        self.wait_descriptions("at the start", model[0]["descriptions"])
        listening = Listening(page)
        for (name, _, give), outcome in zip(rows, model[1:]):
            give(page)
            listening.step(self, name, outcome["said"])
            self.wait_descriptions(name, outcome["descriptions"])

    def test_tab_reaches_the_planners_entries_in_order_each_named(self):
        page = self.page
        page.key("t", ctrl=True)
        want = controls()["targets"]
        named = []
        for _ in want:
            named.append(wait_for(
                "an entry of the planner to have the focus",
                lambda: page.js("const e = document.activeElement;"
                                "return e.matches('#targets input') && e.getAttribute('aria-label')")))
            page.key("Tab")
        self.assertEqual(named, want)
        entries = [node for node in page.ax_nodes() if not node.get("ignored")
                   and (node.get("role") or {}).get("value") == "textbox"]
        self.assertEqual([node["name"]["value"] for node in entries], want)
        # The answer is said once it settles: the answer's own box must not
        # speak every keystroke.
        self.assertEqual(page.js(
            "return Array.from(document.querySelectorAll('#targets, #targets *')).filter(e =>"
            " e.matches('[aria-live], [role=status], [role=alert], [role=log]')).length"), 0)


class PadSpeech(TouchPageTest):
    def test_a_tap_and_a_hold_on_plus_are_each_said_once(self):
        page = self.page
        page.choose_row(LEVEL, "the 等级 row")
        listening = Listening(page)
        model = model_says("等级 +")
        page.tap_key(RAISE)
        listening.step(self, "a tap on the pad's +", model[1]["said"])
        chip = [node for node in page.ax_nodes()
                if (node.get("role") or {}).get("value") == "button"
                and (node.get("name") or {}).get("value") == CHIPS[LEVEL]]
        self.assertEqual([description(node) for node in chip],
                         [model[1]["descriptions"]["等级 +"]], "the 等级 chip's description")

        # A hold repeats: one sentence when it ends, naming the level reached.
        page.hold_key(RAISE, 1.0)
        heard = wait_for("a hold on + to be said", listening.heard)
        value = page.pad()["value"]
        self.assertEqual(len(heard), 1, f"a hold on + said {heard}")
        self.assertTrue(heard[0]["text"].startswith(f"等级 {value}，"), heard[0])
        self.assertEqual(heard[0]["region"], "said")


if __name__ == "__main__":
    unittest.main()
