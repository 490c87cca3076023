"""The desktop programs' gestures in the page, beyond the shared scripts:
holding, batches on every kind of row, the wheel over a row's buttons, undo
and redo, the right-click menu, previews as the pointer moves, copy and
paste of the build code, the target planner and the comparison."""

import re
import time
import unittest

from page import PageTest, StepFailed, reference_replay, wait_for

CODE = re.compile(r"KAT1-[0-9.]+-[0-9A-F]{8}")
MENU_SPOT = "标签2"  # a label with no row: right-clicking it only opens the menu


def after(*clicks):
    """The captions the plain host shows after these clicks."""
    return reference_replay(*clicks)[-1]["captions"]


def repeated(button, times):
    return [button] * times


def covered_buttons(page):
    """The buttons the balloon lies over."""
    return page.js(
        "const b = document.getElementById('balloon').getBoundingClientRect();"
        "return Array.from(document.querySelectorAll('#window button')).filter(e => {"
        " const r = e.getBoundingClientRect();"
        " return r.left < b.right && b.left < r.right && r.top < b.bottom && b.top < r.bottom;"
        "}).map(e => e.getAttribute('aria-label'));")


class Gestures(PageTest):
    def test_holding_a_button_repeats_until_let_go(self):
        # (how it is held, put down, let go)
        ways = [
            ("the mouse", lambda page, b: (page.move(b["x"], b["y"]), page.press()),
             lambda page, b: page.release()),
            ("a long touch", lambda page, b: page.touch((b["x"], b["y"])),
             lambda page, b: page.touch()),
        ]
        for name, down, up in ways:
            with self.subTest(name):
                page = self.page
                page.open()
                button = page.button("等级 +")
                down(page, button)
                levels = set()

                def raised_several_times():
                    levels.add(page.captions()["等级框"])
                    return len(levels) >= 4

                try:
                    wait_for(f"等级 + held by {name} to raise the level again and again",
                             raised_several_times)
                finally:
                    up(page, button)
                level = page.captions()["等级框"]
                time.sleep(0.3)  # six repeat intervals: room for a repeat that must not come
                self.assertEqual(page.captions()["等级框"], level,
                                 f"the level went on rising after {name} let go")

    def test_shift_and_ctrl_clicks_make_their_batches(self):
        # (what is done first, the batch click, the same as single clicks)
        ten_levels = repeated("等级 +", 10)
        rows = [
            ("Shift on 力量 + spends ten points", [("等级 +", "shift")], ("力量 +", "shift"),
             ten_levels + repeated("力量 +", 10)),
            ("Ctrl on 敏捷 + spends every unspent point", [("等级 +", "shift")], ("敏捷 +", "ctrl"),
             ten_levels + repeated("敏捷 +", 50)),
            ("Ctrl on 体力 - takes back to the start value",
             [("等级 +", "shift"), ("体力 +", "shift"), ("体力 +", None)], ("体力 -", "ctrl"),
             ten_levels + repeated("体力 +", 11) + repeated("体力 -", 11)),
            ("Ctrl on 等级 - goes down to level 1", [("等级 +", "shift")], ("等级 -", "ctrl"),
             ten_levels + repeated("等级 -", 10)),
            ("Shift on 职业技能二 + stops where the points end", [("等级 +", None)],
             ("职业技能二 +", "shift"), ["等级 +"] + repeated("职业技能二 +", 10)),
            ("Ctrl on 职业 + takes one class step", [], ("职业 +", "ctrl"), ["职业 +"]),
            ("Shift on 职业 - takes one class step", [("职业 +", None)], ("职业 -", "shift"),
             ["职业 +", "职业 -"]),
        ]
        for name, setup, (button, held), same_as in rows:
            with self.subTest(name):
                self.page.open()
                for setup_button, setup_held in setup + [(button, held)]:
                    self.page.click(setup_button, shift=setup_held == "shift",
                                    ctrl=setup_held == "ctrl")
                self.page.wait_captions(after(*same_as), name)

    def test_the_wheel_over_a_rows_buttons_clicks_them(self):
        setup = ["等级 +", "力量 +", "力量 +"]
        # (button under the wheel, notches up, held, the same as these clicks after the setup)
        rows = [
            ("up over 力量 - raises", "力量 -", 1, None, ["力量 +"]),
            ("down over 力量 + lowers", "力量 +", -1, None, ["力量 -"]),
            ("up with Shift over 等级 + raises ten", "等级 +", 1, "shift", repeated("等级 +", 10)),
            ("up over 职业 + does nothing", "职业 +", 1, None, []),
        ]
        for name, button, notches, held, clicks in rows:
            with self.subTest(name):
                page = self.page
                page.open()
                for click in setup:
                    page.click(click)
                spot = page.button(button)
                with page.held(shift=held == "shift", ctrl=held == "ctrl"):
                    page.wheel(spot["x"], spot["y"], notches * 120)
                page.wait_captions(after(*setup, *clicks), name)

    def test_undo_and_both_redo_chords(self):
        page = self.page
        page.click("等级 +", shift=True)
        page.click("力量 +", shift=True)
        steps = [
            ("Ctrl+Z takes the Shift+click back", ("z", False), ["等级 +"] * 10),
            ("Ctrl+Z again takes the first back", ("z", False), []),
            ("Ctrl+Y brings the first back", ("y", False), ["等级 +"] * 10),
            ("Ctrl+Shift+Z brings the second back", ("z", True), ["等级 +"] * 10 + ["力量 +"] * 10),
        ]
        for name, (key, shift), same_as in steps:
            page.key(key, ctrl=True, shift=shift)
            page.wait_captions(after(*same_as), name)

    def open_menu(self):
        return self.open_menu_of(self.page)

    @staticmethod
    def open_menu_of(page):
        page.move(*page.label_centre(MENU_SPOT))
        page.press("right")
        page.release("right")
        return page.wait_for_menu("right click to open the menu")

    def test_the_right_click_menu_lists_commands_and_runs_them(self):
        page = self.page
        menu = self.open_menu()
        self.assertEqual(menu["role"], "menu")
        texts = [item["text"] for item in menu["items"]]
        undo = next((item for item in menu["items"] if item["text"].startswith("撤销")), None)
        self.assertIsNotNone(undo, f"the menu has no 撤销 among {texts}")
        self.assertTrue(undo["disabled"], "撤销 is not greyed with nothing done")
        page.key("Escape")
        wait_for("Esc to close the menu", lambda: not (page.menu() or {}).get("shown"))

        page.click("等级 +")
        page.wait_captions({"等级框": "2"}, "a click before the menu")
        undo = next(item for item in self.open_menu()["items"] if item["text"].startswith("撤销"))
        self.assertFalse(undo["disabled"], "撤销 is greyed after a click")
        page.click_at(undo["x"], undo["y"])
        page.wait_captions({"等级框": "1"}, "撤销 from the menu to undo the click")
        wait_for("the menu to close after 撤销", lambda: not (page.menu() or {}).get("shown"))

    def test_two_fingers_on_the_window_open_the_menu(self):
        page = self.page
        x, y = page.label_centre(MENU_SPOT)
        page.touch((x, y), (x + 20, y + 20))
        try:
            menu = page.wait_for_menu("two fingers on the window to open the menu")
        finally:
            page.touch()
        self.assertTrue(any(item["text"].startswith("撤销") for item in menu["items"]),
                        "the menu opened by touch has no 撤销")

    def test_the_preview_follows_the_pointer_and_covers_no_button(self):
        page = self.page
        seen = []
        for button, first_line in (("等级 +", "等级 1 → 2"), ("力量 +", None), ("职业 +", None)):
            page.move_to_button(button)
            balloon = page.wait_balloon(f"resting on {button}", first_line)
            self.assertEqual(balloon["role"], "tooltip")
            wait_for(f"the preview of {button} to differ from the last",
                     lambda: page.balloon()["text"] not in seen[-1:])
            seen.append(page.balloon()["text"])
            self.assertEqual(covered_buttons(page), [], f"the preview of {button} covers buttons")
        page.move_away()
        page.wait_no_balloon("the pointer leaving the buttons")

    def test_a_finger_resting_on_a_button_shows_its_preview(self):
        page = self.open_page(width=390, height=844, scale=3, mobile=True)
        button = page.button("职业 +")
        page.touch((button["x"], button["y"]))
        try:
            page.wait_balloon("a finger resting on 职业 + to show its preview")
            self.assertEqual(covered_buttons(page), [], "the preview covers buttons")
        finally:
            page.touch()

    def test_a_copied_build_code_pastes_back_into_a_fresh_page(self):
        clicks = ["职业 +"] + ["等级 +"] * 3 + ["智慧 +"] * 4 + ["精神 +"]
        # With the clipboard permission granted, and with a browser's defaults,
        # where the page has only the copy and paste events.
        for name, permissions in (("granted", None), ("by default", ())):
            with self.subTest(name):
                options = {} if permissions is None else {"permissions": permissions}
                page = self.open_page(**options)
                for click in clicks:
                    page.click(click)
                page.key("c", ctrl=True)
                if permissions is None:
                    wait_for("Ctrl+C to put a build code on the clipboard",
                             lambda: CODE.search(page.clipboard()))
                page.open()
                page.wait_captions(after(), "a fresh page to show the start profile")
                page.key("v", ctrl=True)
                page.wait_captions(after(*clicks), "Ctrl+V to restore the copied build")

    def test_pasting_from_the_menu_without_the_clipboard_asks_for_the_text(self):
        code = "KAT1-2.2.3.4.0.6.0.0.0.0-C6EEBCCE"
        clicks = ["职业 +", "等级 +", "等级 +"] + ["力量 +"] * 4 + ["体力 +"] * 6
        page = self.open_page(permissions=())
        paste = next((item for item in self.open_menu_of(page)["items"]
                      if item["text"].startswith("粘贴")), None)
        self.assertIsNotNone(paste, "the menu has no 粘贴")
        page.click_at(paste["x"], paste["y"])
        wait_for("粘贴, with the clipboard kept from the page, to open a field to paste into",
                 lambda: page.js("const d = document.getElementById('clip');"
                                 "return !!d && d.open && d.contains(document.activeElement)"
                                 " && document.activeElement.tagName === 'TEXTAREA';"))
        page.type_text(code)
        ok = page.js("const b = Array.from(document.querySelectorAll('#clip button')).find(b =>"
                     " (b.getAttribute('aria-label') || b.innerText).replace(/\\s/g, '') === '确定');"
                     "if (!b) return null; const r = b.getBoundingClientRect();"
                     "return [r.left + r.width / 2, r.top + r.height / 2];")
        self.assertIsNotNone(ok, "the paste field has no 确定")
        page.click_at(*ok)
        page.wait_captions(after(*clicks), f"确定 to restore {code} from the field")

    def test_the_target_planner_opens_takes_a_target_and_applies_it(self):
        page = self.page
        page.key("t", ctrl=True)
        wait_for("Ctrl+T to open the target planner",
                 lambda: page.js("const t = document.getElementById('targets');"
                                 "return !!t && !t.hidden && t.getBoundingClientRect().width > 0;"))
        entry = page.js("const e = document.querySelector('#targets input[aria-label=\"力量\"]');"
                        "if (!e) return null; const r = e.getBoundingClientRect();"
                        "return [r.left + r.width / 2, r.top + r.height / 2];")
        if entry is None:
            raise StepFailed("step did not happen: the target planner has no entry named 力量")
        page.click_at(*entry)
        for digit in "40":
            page.key(digit)
        apply = page.js("const b = Array.from(document.querySelectorAll('#targets button')).find(b =>"
                        " (b.getAttribute('aria-label') || b.innerText).replace(/\\s/g, '') === '应用');"
                        "if (!b) return null; const r = b.getBoundingClientRect();"
                        "return [r.left + r.width / 2, r.top + r.height / 2];")
        if apply is None:
            raise StepFailed("step did not happen: the target planner has no button named 应用")
        page.click_at(*apply)
        page.wait_captions({"力量框": "40"}, "应用 to reach 力量 40")

    def test_a_pinned_build_colours_what_differs(self):
        page = self.page
        before = page.labels()
        page.key("b", ctrl=True)
        page.wait_balloon("Ctrl+B to pin the build")
        page.click("等级 +", shift=True)
        page.wait_captions({"等级框": "11"}, "Shift+click after pinning")

        def colours():
            return {name: entry["colour"] for name, entry in page.labels().items()}

        changed = wait_for("等级框 to take a comparison colour",
                           lambda: (lambda c: c if c["等级框"] != before["等级框"]["colour"] else None)(
                               colours()))
        self.assertEqual(changed["职业框"], before["职业框"]["colour"],
                         "职业框 changed colour though the class is the pinned one's")
        self.assertNotEqual(page.labels()["等级框"]["description"], before["等级框"]["description"],
                            "等级框's description does not tell the pinned value")
        page.key("b", ctrl=True)
        wait_for("Ctrl+B again to unpin and give 等级框 its own colour back",
                 lambda: colours()["等级框"] == before["等级框"]["colour"])


if __name__ == "__main__":
    unittest.main()
