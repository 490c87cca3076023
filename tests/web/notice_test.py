"""The notice a class still to come opens: a modal dialog with the message
and 确定, closed by OK, Enter and Esc, blocking the sheet while it shows."""

import unittest

from page import PageTest, reference_replay

MESSAGE = "此功能开发中..请关注更新.."


def ok_centre(page):
    return page.js(
        "const b = Array.from(document.querySelectorAll('#notice button')).find(b =>"
        " (b.getAttribute('aria-label') || b.innerText).replace(/\\s/g, '') === '确定');"
        "if (!b) return null; const r = b.getBoundingClientRect();"
        "return [r.left + r.width / 2, r.top + r.height / 2];")


class Notice(PageTest):
    def open_notice(self):
        """Steps through the roster to the first class the rules answer with
        the notice; returns the captions they show then."""
        clicks = []
        for _ in range(4):
            clicks.append("职业 +")
            self.page.click("职业 +")
            state = reference_replay(*clicks)[-1]
            if state["notice"]:
                self.page.wait_notice(True, f"{len(clicks)} × 职业 + to open the notice")
                return state["captions"]
        self.fail("the roster has no class that opens the notice")

    def test_it_is_a_modal_dialog_with_the_message_and_ok(self):
        captions = self.open_notice()
        notice = self.page.notice()
        self.assertEqual(notice["tag"], "dialog")
        self.assertTrue(notice["modal"], "the notice is not modal")
        self.assertIn(MESSAGE, notice["text"])
        self.assertIsNotNone(ok_centre(self.page), "the notice has no button named 确定")
        self.page.wait_captions({"职业框": captions["职业框"]}, "the class to show under the notice")

    def test_the_sheet_takes_no_click_while_it_shows(self):
        # 职业 - is a click the rules take whatever the class (a class still
        # to come refuses the level and the points), so only the notice can
        # keep it from the sheet.
        shown = self.open_notice()
        clicks = ["职业 +"] * [state["notice"] for state in reference_replay(
            *["职业 +"] * 4)].index(True)
        self.page.click("职业 -")
        self.assertEqual(self.page.captions()["职业框"], shown["职业框"],
                         "a click reached the sheet behind the notice")
        # The click behind it left the focus on the dialog: Enter still closes it.
        self.page.key("Enter")
        self.page.wait_notice(False, "Enter to close the notice")
        self.page.click("职业 -")
        after = reference_replay(*clicks, "职业 -")[-1]["captions"]
        self.page.wait_captions(after, "a click after the notice")

    def test_ok_enter_and_esc_close_it(self):
        ways = {
            "OK": lambda page: page.click_at(*ok_centre(page)),
            "Enter": lambda page: page.key("Enter"),
            "Esc": lambda page: page.key("Escape"),
        }
        for way, close in ways.items():
            with self.subTest(way=way):
                self.page.open()
                captions = self.open_notice()
                close(self.page)
                self.page.wait_notice(False, f"{way} to close the notice")
                self.page.wait_captions({"职业框": captions["职业框"]},
                                        f"the class to stay after {way}")
                self.page.wait_no_balloon(f"after {way}")


if __name__ == "__main__":
    unittest.main()
