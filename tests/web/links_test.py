"""A build in every link: the address's fragment opens that build, with no
notice even for a class still to come; a broken code opens the start
profile with the message a bad paste gets; the fragment follows the
planning without piling up history entries."""

import re
import unittest

from page import PageTest, reference_replay, wait_for

# Codes of builds the clicks beside them reach, from planning::encode.
LINKS = [
    ("a 魔法师 at level 3", "KAT1-2.2.3.4.0.6.0.0.0.0-C6EEBCCE",
     ["职业 +", "等级 +", "等级 +"] + ["力量 +"] * 4 + ["体力 +"] * 6),
    ("a 龙骑士 shown over 狂战士 numbers", "KAT1-3.1.11.5.10.0.0.0.3.0-ABAD6D87",
     ["等级 +"] * 10 + ["力量 +"] * 5 + ["敏捷 +"] * 10 + ["职业技能一 +"] * 3 + ["职业 -", "职业 -"]),
]
BROKEN = "KAT1-broken"
CODE = re.compile(r"KAT1-[0-9.]+-[0-9A-F]{8}")


class Links(PageTest):
    def test_a_link_with_a_code_shows_its_build_and_no_notice(self):
        for name, code, clicks in LINKS:
            with self.subTest(name):
                self.page.open(code)
                self.page.wait_captions(reference_replay(*clicks)[-1]["captions"],
                                        f"#{code} to show {name}")
                self.assertFalse((self.page.notice() or {}).get("open"),
                                 f"#{code} opened the notice")

    def test_a_broken_link_shows_the_start_and_the_bad_paste_message(self):
        page = self.page
        page.set_clipboard(BROKEN)
        page.key("v", ctrl=True)
        pasted = page.wait_balloon(f"pasting {BROKEN!r} to say why not")["text"]

        # The message goes after a few seconds: the start's captions are
        # worked out before the page opens and read after the balloon.
        start = reference_replay()[0]["captions"]
        page.open(BROKEN)
        wait_for(f"#{BROKEN} to show the bad paste's message {pasted!r} in the balloon",
                 lambda: (lambda b: b and b["shown"] and b["text"] == pasted)(page.balloon()))
        page.wait_captions(start, f"#{BROKEN} to show the start profile")

    def test_the_address_follows_the_build_with_one_history_entry_at_most(self):
        page = self.page
        entries = page.js("return history.length")
        for click in ["等级 +"] * 3 + ["敏捷 +"] * 2:
            page.click(click)
        page.key("c", ctrl=True)
        code = wait_for("Ctrl+C to copy the build code",
                        lambda: CODE.search(page.clipboard())).group(0)
        wait_for(f"the address to end in #{code}",
                 lambda: page.js("return location.hash") == f"#{code}")
        self.assertLessEqual(page.js("return history.length"), entries + 1,
                             "planning added more than one history entry")


if __name__ == "__main__":
    unittest.main()
