"""The touch pad on a phone, played with real taps and holds: rows picked by
their chips and by a tap on the window, the steps and their batches,
undo and redo, the comparison, the shared gesture scripts as far as a
finger can play them, seeded random taps against the plain host, and what a
phone does that a desk does not (a finger between keys, a second finger,
the phone turned, a link).

The answers come from the plain host (reference_replay): a step on the pad
must do what the same window button clicked with the same key held does.
"""

import random
import re
import time
import unittest

from page import (LAST_PRESS, NOTE_PRESSES, Mistimed, StepFailed, gesture_scripts, reference_replay,
                  wait_for)
from touch import (ALL, CHIP_LABELS, CHIPS, DIFFERENCES, LOWER, ON_ITS_SIDE, PASTE, PIN, RAISE,
                   REDO, SWAP, TENS, UNDO, UPRIGHT, TouchPageTest, centre)

CODE = re.compile(r"KAT1-[0-9.]+-[0-9A-F]{8}")
# Each row's window buttons are named after it: "力量 +", "职业技能一 -".
ROW_BUTTONS = ["等级", "职业", "力量", "敏捷", "体力", "智慧", "精神", "职业技能一", "职业技能二"]
LEVEL, CLASS, STRENGTH, AGILITY, STAMINA, WISDOM, SPIRIT, SKILL_ONE, SKILL_TWO = range(9)
# How long a hold may go on after it should have stopped, and be seen: well
# past several repeat intervals (50 ms, planning/repeat_schedule.h).
STILL = 0.5
# Held keys are let go half a repeat interval after the row's time, between
# the repeat due then and the next, as the mouse's rows are.
HALF_INTERVAL = 0.025
TRIES = 3


def after(*steps):
    """The captions the plain host shows after these steps."""
    return reference_replay(*steps)[-1]["captions"]


def button_of(row, raise_):
    return f"{ROW_BUTTONS[row]} {'+' if raise_ else '-'}"


def row_of(button):
    """The pad's row and step for a window button's name ("力量 +")."""
    name, sign = button.rsplit(" ", 1)
    return ROW_BUTTONS.index(name), sign == "+"


def stays(what, probe, seconds=STILL):
    """Polls `probe` for `seconds` and fails naming `what` the first time
    it answers other than it did at first; returns that answer."""
    first = probe()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        seen = probe()
        if seen != first:
            raise StepFailed(f"step did not hold: {what}: {first!r} became {seen!r}")
        time.sleep(0.01)
    return first


class PadTest(TouchPageTest):
    def step(self, row, batch, raise_, when, page=None):
        """The pad's − or + on `row` with `batch` (None, "shift" for ×10,
        "ctrl" for 全部). A class step is one step whatever is held, and the
        pad greys its batches there, so they are left as they are."""
        page = page or self.page
        page.choose_row(row, when)
        if row != CLASS:
            page.choose_batch(batch, when)
        page.tap_key(RAISE if raise_ else LOWER)

    def settle(self, when):
        """Every touch sent before has been handled: a chip tapped away and
        back, each seen, comes after them."""
        page = self.page
        row = page.selected_row()
        page.choose_row(CLASS if row != CLASS else LEVEL, f"{when} (then)")
        page.choose_row(row, f"{when} (then)")

    def check_pad_shows(self, when, page=None):
        """The pad's value is the selected row's label: its text and colour."""
        page = page or self.page
        row = page.selected_row()
        label = page.labels()[CHIP_LABELS[row]]
        pad = page.pad()
        self.assertEqual(pad["value"], label["text"], f"{when}: the pad's value")
        self.assertEqual(pad["valueColour"], label["colour"],
                         f"{when}: the pad's value is not in {CHIP_LABELS[row]}'s colour")
        self.assertEqual(pad["selected"], [CHIP_LABELS[row]], f"{when}: the labels framed")

    def message(self, page=None):
        """The pad's message and the balloon's text, read together."""
        return (page or self.page).js(
            "const m = document.querySelector('#pad .pad-message');"
            "const b = document.getElementById('balloon');"
            "return {pad: m.textContent, telling: m.parentElement.classList.contains('telling'),"
            " balloon: b.hidden ? null : b.innerText};")


class Taps(PadTest):
    def test_a_row_is_picked_by_its_chip_or_a_tap_on_the_window(self):
        # (how, the tap, the row picked; None: the row picked before stays)
        rows = [
            ("the 力量 chip", lambda page: page.tap_key(STRENGTH), STRENGTH),
            ("the 职业技能二 chip", lambda page: page.tap_key(SKILL_TWO), SKILL_TWO),
            ("the 职业 chip", lambda page: page.tap_key(CLASS), CLASS),
            ("体力's value in the window", lambda page: page.tap_label("体力框"), STAMINA),
            ("职业技能一's value in the window", lambda page: page.tap_label("职业技能一框"),
             SKILL_ONE),
            ("the window's 智慧 + (inert: it picks, not clicks)",
             lambda page: page.tap(page.button("智慧 +")["x"], page.button("智慧 +")["y"]), WISDOM),
            ("HP, a value with no row",
             lambda page: page.tap_handled(*page.label_centre("HP框"), "a tap on HP框"), None),
        ]
        page = self.page
        start = after()
        for name, tap, row in rows:
            with self.subTest(name):
                page.choose_row(AGILITY, f"{name}: first 敏捷")
                tap(page)
                want = AGILITY if row is None else row
                wait_for(f"a tap on {name} to pick {CHIPS[want]}, chip and label",
                         lambda: page.selected_row() == want
                         and page.pad()["selected"] == [CHIP_LABELS[want]])
                pad = page.pad()
                self.assertEqual(pad["name"].split("\n")[0], ROW_BUTTONS[want],
                                 f"{name}: the pad names another row")
                for key in (TENS, ALL):
                    self.assertEqual(pad["keys"][key]["disabled"], want == CLASS,
                                     f"{name}: {pad['keys'][key]['text']} greyed or not")
                self.assertEqual([pad["keys"][key]["name"] for key in (LOWER, RAISE)],
                                 [button_of(want, False), button_of(want, True)],
                                 f"{name}: − and + are not named as the row's buttons")
                self.check_pad_shows(name)
                page.wait_captions(start, f"{name}: the tap to click nothing")

    def test_steps_and_batches_make_the_window_buttons_clicks(self):
        ten_levels = ["等级 +"] * 10
        # (name, the pad's steps: row, batch, raise; the same as these clicks)
        rows = [
            ("+ on 等级 clicks 等级 +", [(LEVEL, None, True)], ["等级 +"]),
            ("− on 力量 clicks 力量 -",
             [(LEVEL, None, True), (STRENGTH, None, True), (STRENGTH, None, True),
              (STRENGTH, None, False)],
             ["等级 +", "力量 +", "力量 +", "力量 -"]),
            ("+ on 职业 takes a class step", [(CLASS, None, True)], ["职业 +"]),
            ("+ on 技能一 after a level", [(LEVEL, None, True), (SKILL_ONE, None, True)],
             ["等级 +", "职业技能一 +"]),
            ("×10 then + raises ten levels", [(LEVEL, "shift", True)], ten_levels),
            ("×10 stays on for the next step", [(LEVEL, "shift", True), (LEVEL, "shift", True)],
             ten_levels * 2),
            ("×10 on 技能二 + stops where the points end",
             [(LEVEL, None, True), (SKILL_TWO, "shift", True)],
             ["等级 +"] + ["职业技能二 +"] * 10),
            ("全部 on 敏捷 + spends every point", [(LEVEL, "shift", True), (AGILITY, "ctrl", True)],
             ten_levels + ["敏捷 +"] * 50),
            ("全部 on 体力 − takes back to the start value",
             [(LEVEL, "shift", True), (STAMINA, "shift", True), (STAMINA, None, True),
              (STAMINA, "ctrl", False)],
             ten_levels + ["体力 +"] * 11 + ["体力 -"] * 11),
            ("全部 on 等级 − goes down to level 1", [(LEVEL, "shift", True), (LEVEL, "ctrl", False)],
             ten_levels + ["等级 -"] * 10),
            ("全部 on 等级 + raises a hundred levels", [(LEVEL, "ctrl", True)], ["等级 +"] * 100),
            ("全部 held on for 职业 + still takes one class step",
             [(LEVEL, "ctrl", True), (CLASS, "ctrl", True)], ["等级 +"] * 100 + ["职业 +"]),
        ]
        page = self.page
        for name, steps, same_as in rows:
            with self.subTest(name):
                page.open()
                for number, (row, batch, raise_) in enumerate(steps, start=1):
                    self.step(row, batch, raise_, f"{name}, step {number}")
                page.wait_captions(after(*same_as), name)
                self.check_pad_shows(name)

    def test_undo_and_redo(self):
        page = self.page
        self.step(LEVEL, "shift", True, "×10 + on 等级")
        self.step(STRENGTH, "shift", True, "×10 + on 力量")
        page.wait_captions(after(*["等级 +"] * 10, *["力量 +"] * 10), "two batches")
        # (key, what it does, the same as these clicks, 撤销 and 重做 greyed)
        steps = [
            (UNDO, "撤销 takes the second batch back", ["等级 +"] * 10, (False, False)),
            (UNDO, "撤销 again takes the first back", [], (True, False)),
            (REDO, "重做 brings the first back", ["等级 +"] * 10, (False, False)),
            (REDO, "重做 again brings the second back", ["等级 +"] * 10 + ["力量 +"] * 10,
             (False, True)),
        ]
        for key, name, same_as, greyed in steps:
            page.tap_key(key)
            page.wait_captions(after(*same_as), name)
            wait_for(f"{name}: 撤销 and 重做 greyed {greyed}",
                     lambda: tuple(page.pad()["keys"][k]["disabled"] for k in (UNDO, REDO))
                     == greyed)

    def test_the_comparison_swaps_and_colours_the_pads_value_as_the_label(self):
        page = self.page
        ten = ["等级 +"] * 10
        self.step(LEVEL, "shift", True, "×10 + on 等级 before pinning")
        page.wait_captions(after(*ten), "×10 + on 等级 before pinning")
        own = page.labels()["力量框"]["colour"]
        page.tap_key(PIN)
        wait_for("设为对比基准 to say the build is pinned",
                 lambda: self.message()["pad"].startswith("已设为对比基准"))
        wait_for("设为对比基准 to become 取消对比 and let 交换 and 显示差值 be tapped",
                 lambda: (lambda keys: keys[PIN]["text"] == "取消对比"
                          and not keys[SWAP]["disabled"]
                          and not keys[DIFFERENCES]["disabled"])(page.pad()["keys"]))
        self.step(STRENGTH, "shift", True, "×10 + on 力量 after pinning")
        page.wait_captions(after(*ten, *["力量 +"] * 10), "×10 + on 力量 after pinning")
        wait_for("力量框 to take a comparison colour",
                 lambda: page.labels()["力量框"]["colour"] != own)
        self.check_pad_shows("力量, raised since the pin")

        page.tap_key(DIFFERENCES)
        wait_for("显示差值 to be pressed and 力量框 to show the difference",
                 lambda: page.pad()["keys"][DIFFERENCES]["pressed"] == "true"
                 and page.captions()["力量框"] != after(*ten, *["力量 +"] * 10)["力量框"])
        self.check_pad_shows("力量's difference")
        page.choose_row(LEVEL, "等级, the same as pinned")
        self.check_pad_shows("等级's difference, none")
        page.tap_key(DIFFERENCES)
        wait_for("显示差值 again to let go", lambda: page.pad()["keys"][DIFFERENCES]["pressed"]
                 == "false")

        page.tap_key(SWAP)
        page.wait_captions(after(*ten), "交换 to show the pinned build")
        wait_for("交换 to say so", lambda: self.message()["pad"].startswith("已交换"))
        page.choose_row(STRENGTH, "力量 after the swap")
        wait_for("力量框, now lower than the pinned, in a comparison colour",
                 lambda: page.labels()["力量框"]["colour"] != own)
        self.check_pad_shows("力量 after the swap")
        page.tap_key(SWAP)
        page.wait_captions(after(*ten, *["力量 +"] * 10), "交换 again to swap back")

        page.tap_key(PIN)
        wait_for("取消对比 to unpin: 力量框 in its own colour and 交换 greyed",
                 lambda: page.labels()["力量框"]["colour"] == own
                 and page.pad()["keys"][SWAP]["disabled"])
        self.check_pad_shows("力量 unpinned")

    def test_on_its_side_the_pad_beside_the_window_plays_the_same(self):
        page = self.open_phone(**ON_ITS_SIDE)
        window, pad = page.window_rect(), page.pad()
        self.assertGreaterEqual(pad["box"][0], window["x"] + window["width"] - 1,
                                f"the pad {pad['box']} is not beside the window {window}")
        page.tap_label("敏捷框")
        wait_for("a tap on 敏捷框 to pick 敏捷", lambda: page.selected_row() == AGILITY)
        self.step(LEVEL, "shift", True, "×10 + on 等级", page=page)
        self.step(AGILITY, "shift", True, "×10 + on 敏捷", page=page)
        self.step(AGILITY, None, False, "− on 敏捷", page=page)
        page.wait_captions(after(*["等级 +"] * 10, *["敏捷 +"] * 10, "敏捷 -"),
                           "the steps on a phone on its side")
        self.check_pad_shows("敏捷 on its side", page=page)


class GestureScripts(PadTest):
    """The shared gesture scripts through the pad: clicks (Shift as ×10, Ctrl
    as 全部), holds, undo and redo, paste, pin and swap. A row that needs
    what a phone has not is skipped, saying why."""

    KEYS = {("z", True, False): UNDO, ("y", True, False): REDO, ("z", True, True): REDO,
            ("b", True, False): PIN, ("b", True, True): SWAP, ("v", True, False): PASTE}
    MENU_KEYS = {"撤销": UNDO, "重做": REDO}

    def why_not(self, script):
        """Why a phone cannot play this row, or None."""
        for step in script["steps"]:
            kind = step["step"]
            if kind == "hover":
                return "a finger does not hover over a button"
            if kind == "wheel":
                return "a phone has no wheel"
            if kind == "keys":
                return "a phone holds no Shift or Ctrl while resting on a button"
            if kind == "press" and (step["key"], step["ctrl"], step["shift"]) not in self.KEYS:
                return f"no key of the pad does what the keyboard's {step['key']} does here"
        if script["expect"]["closed"]:
            return "a page has no window to close"
        return None

    def play(self, step, when):
        page = self.page
        kind = step["step"]
        if kind == "click":
            row, raise_ = row_of(step["button"])
            self.step(row, "ctrl" if step["ctrl"] else "shift" if step["shift"] else None, raise_,
                      when)
        elif kind == "hold":
            row, raise_ = row_of(step["button"])
            page.choose_row(row, when)
            page.choose_batch(None, when)
            page.js(NOTE_PRESSES)
            page.hold_key(RAISE if raise_ else LOWER, step["ms"] / 1000 + HALF_INTERVAL)
            seen = wait_for(f"{when}: the page to see the hold's press and release",
                            lambda: page.js(LAST_PRESS))
            if not step["ms"] <= seen < step["ms"] + HALF_INTERVAL * 2000:
                raise Mistimed(f"a hold of {step['ms']} ms reached the page"
                               f" as one of {seen:.0f} ms")
        elif kind == "press":
            page.tap_key(self.KEYS[(step["key"], step["ctrl"], step["shift"])])
        elif kind == "clipboard":
            page.set_clipboard(step["text"])
        elif kind == "wait":
            time.sleep(step["ms"] / 1000)  # the row's own pause, not a wait for an effect
        else:
            self.fail(f"{when}: a step the pad cannot play: {kind}")

    def check(self, script):
        page, expect, name = self.page, script["expect"], script["name"]
        page.wait_captions(expect["captions"], f"{name}: the captions")
        if expect["balloon"] == "none":
            wait_for(f"{name}: no message on the pad nor balloon",
                     lambda: (lambda m: m["pad"] == "" and m["balloon"] is None)(self.message()))
        elif expect["balloon"] == "message":
            def told():
                m = self.message()
                lines = [m["pad"].split("\n")[0], (m["balloon"] or "").split("\n")[0]]
                return m["telling"] and all(line.strip() == expect["line"] for line in lines)
            try:
                wait_for(f"{name}: the pad and the balloon to say {expect['line']!r}", told)
            except StepFailed:
                raise StepFailed(f"{name}: the pad and the balloon do not say {expect['line']!r}:"
                                 f" {self.message()!r}") from None
        else:
            self.fail(f"{name}: a row the pad plays expects a {expect['balloon']}")
        for text, want in (expect["enabled"] or {}).items():
            key = self.MENU_KEYS.get(text)
            self.assertIsNotNone(key, f"{name}: the pad has no key for the menu's {text}")
            wait_for(f"{name}: the pad's {text} {'enabled' if want else 'greyed'}",
                     lambda: page.pad()["keys"][key]["disabled"] != want)

    def test_every_row_a_phone_can_play_leaves_the_page_as_the_model_says(self):
        played, scripts = 0, gesture_scripts()
        for script in scripts:
            name = script["name"]
            with self.subTest(name):
                why = self.why_not(script)
                if why:
                    print(f"\n  not played on a phone: {name!r}: {why}", flush=True)
                    self.skipTest(why)
                for attempt in range(1, TRIES + 1):
                    self.page.open()
                    try:
                        for number, step in enumerate(script["steps"], start=1):
                            self.play(step, f"{name}, step {number} ({step['step']})")
                    except Mistimed as mistimed:
                        if attempt == TRIES:
                            self.fail(f"{name}: {mistimed}, {TRIES} times")
                        print(f"\n  {name}: {mistimed}; played again", flush=True)
                        continue
                    self.check(script)
                    played += 1
                    break
        print(f"\n  played {played} of the {len(scripts)} rows on a phone", flush=True)
        self.assertGreater(played, 0, "no row of the gesture scripts could be played on a phone")


class RandomTaps(PadTest):
    """Seeded random taps on the chips, − and +, ×10, 全部, 撤销 and 重做,
    each followed by the captions the plain host shows after the same
    clicks, batches, undos and redos."""

    SEED = 7
    TAPS = 400
    # Keys and their weights: raising, which gives the points the others
    # spend, most; a chip a row; the class chip no more than any other, as
    # class steps reset the sheet.
    WEIGHTS = [(chip, 1) for chip in range(len(CHIPS))] + [
        (RAISE, 9), (LOWER, 5), (TENS, 2), (ALL, 1), (UNDO, 2), (REDO, 1)]

    def close_notice(self, when):
        page = self.page
        page.wait_notice(True, f"{when}: the notice to open")
        ok = page.notice_ok_centre()
        if ok is None:
            self.fail(f"{when}: the notice has no button named 确定")
        page.tap(*ok)
        page.wait_notice(False, f"{when}: a tap on 确定 to close the notice")

    @classmethod
    def taps(cls):
        """The taps, and for each the pad's row and batch after it and the
        step it makes on the plain host (None for none)."""
        rng = random.Random(cls.SEED)
        keys, weights = zip(*cls.WEIGHTS)
        row, batch = LEVEL, None
        plan = []
        for key in rng.choices(keys, weights, k=cls.TAPS):
            step = None
            if key < len(CHIPS):
                row = key
            elif key in (TENS, ALL) and row != CLASS:  # greyed on the class row
                kind = "shift" if key == TENS else "ctrl"
                batch = None if batch == kind else kind
            elif key in (LOWER, RAISE):
                held = {"shift": "Shift+", "ctrl": "Ctrl+", None: ""}[batch]
                step = held + button_of(row, key == RAISE)
            elif key == UNDO:
                step = "撤销"
            elif key == REDO:
                step = "重做"
            plan.append((key, row, batch, step))
        return plan

    def test_random_taps_show_the_plain_hosts_captions(self):
        plan = self.taps()
        steps = [step for *_, step in plan if step]
        states = reference_replay(*steps)
        self.assertEqual(len(states), len(steps) + 1, "the plain host answered for fewer steps")
        page = self.page
        state = states[0]
        page.wait_captions(state["captions"], "the start profile")
        made = 0
        for number, (key, row, batch, step) in enumerate(plan, start=1):
            name = page.pad()["keys"][key]["name"]
            when = f"tap {number} of {self.TAPS} (seed {self.SEED}) on {name!r}"
            page.tap_key(key)
            if step:
                made += 1
                state = states[made]
                when += f", as {step!r} on the plain host"
                if state["notice"]:
                    self.close_notice(when)
            if (page.notice() or {}).get("open"):
                self.fail(f"{when}: the page opened the notice, which the rules did not")
            try:
                wait_for(f"{when}: the pad's row {CHIPS[row]} and batch {batch}",
                         lambda: page.selected_row() == row and page.batch() == batch)
            except StepFailed:
                raise StepFailed(f"{when}: the pad shows row {page.selected_row()} and batch "
                                 f"{page.batch()}, not {row} and {batch}") from None
            page.wait_captions(state["captions"], f"{when}: the captions the rules give")


class Mishaps(PadTest):
    def test_a_finger_between_two_keys_does_nothing(self):
        page = self.page

        def between(first, second):
            """The middle of the gap between two keys, and its width."""
            (x1, y1, w1, h1), (x2, y2, _, _) = page.key_box(first), page.key_box(second)
            if abs(y1 - y2) < 1:  # side by side
                return (x1 + w1 + x2) / 2, y1 + h1 / 2, x2 - x1 - w1
            return x1 + w1 / 2, (y1 + h1 + y2) / 2, y2 - y1 - h1

        def both_undo_and_redo():
            self.step(LEVEL, None, True, "a step to undo")
            self.step(LEVEL, None, True, "a step to redo")
            page.tap_key(UNDO)
            wait_for("撤销 and 重做 both to be enabled",
                     lambda: not any(page.pad()["keys"][k]["disabled"] for k in (UNDO, REDO)))

        def shown():
            """What a tap could change, each thing by its name."""
            pad = page.pad()
            things = {f"the caption of {name}": caption
                      for name, caption in page.captions().items()}
            for key in pad["keys"]:
                things[f"the key {key['text']}"] = (f"named {key['name']},"
                                                   f" pressed {key['pressed']},"
                                                   f" greyed {key['disabled']}")
            things["the pad's message"] = pad["message"]
            things["the label framed"] = pad["selected"]
            return things

        # (where, between which keys, the row picked first, what is done
        # first, how long the finger stays: None for a tap)
        rows = [
            ("a tap between − and +", (LOWER, RAISE), LEVEL, None, None),
            ("a finger resting between − and + as long as a hold", (LOWER, RAISE), LEVEL, None,
             1.0),
            ("a tap between 撤销 and 重做", (UNDO, REDO), LEVEL, both_undo_and_redo, None),
            ("a tap between ×10 and 全部", (TENS, ALL), STRENGTH, None, None),
            ("a tap between the 等级 and 职业 chips", (LEVEL, CLASS), STRENGTH, None, None),
            ("a tap between the 等级 and 精神 chips, one over the other", (LEVEL, SPIRIT), STRENGTH,
             None, None),
        ]
        for name, (first, second), row, setup, seconds in rows:
            with self.subTest(name):
                page.open()
                if setup:
                    setup()
                page.choose_row(row, f"{name}: first {CHIPS[row]}")
                x, y, gap = between(first, second)
                self.assertGreaterEqual(gap, 8, f"{name}: the gap is {gap} px")
                before = shown()
                if seconds is None:
                    page.tap_handled(x, y, name)
                else:
                    page.fingers((x, y))
                    time.sleep(seconds)  # the gesture's own length
                    page.fingers()
                now = shown()
                changed = [f"{thing}: {before[thing]!r} became {now[thing]!r}"
                           for thing in before if now.get(thing) != before[thing]]
                self.assertEqual(changed, [], f"{name} did something")

    def hold_raise(self, when):
        """A finger down on + until the selected row's value has risen twice;
        returns the label and where the finger is."""
        page = self.page
        label = CHIP_LABELS[page.selected_row()]
        finger = centre(page.key_box(RAISE))
        start = page.captions()[label]
        page.fingers(finger)
        seen = {start}

        def risen():
            seen.add(page.captions()[label])
            return len(seen) >= 3

        try:
            wait_for(f"{when}: + held to raise {label} again and again", risen)
        except StepFailed:
            page.fingers()
            raise
        return label, finger

    def test_a_second_finger_stops_a_hold(self):
        page = self.page
        page.js("window.__downs = 0;"
                "addEventListener('pointerdown', () => { window.__downs += 1; }, true);")
        label, finger = self.hold_raise("before a second finger")
        info = page.pad()["info"]
        page.fingers(finger, (info[0] + 10, info[1] + info[3] / 2))
        try:
            wait_for("the page to see a second finger go down on the pad's band",
                     lambda: page.js("return window.__downs") >= 2)
            held = stays(f"{label} after a second finger went down during the hold",
                         lambda: page.captions()[label])
        finally:
            page.fingers()
        self.settle("both fingers lifted")
        self.assertEqual(page.captions()[label], held,
                         f"{label} changed when the fingers came up after the hold was stopped")

    def test_turning_the_phone_stops_a_hold_and_keeps_the_build_and_row(self):
        page = self.page
        self.step(LEVEL, "ctrl", True, "全部 + on 等级 for points")
        page.choose_row(STRENGTH, "力量, held next")
        page.choose_batch(None, "力量, held next")
        label, _ = self.hold_raise("before turning the phone")

        def turn(size, when, beside):
            page.cdp("Emulation.setDeviceMetricsOverride", {
                "width": size["width"], "height": size["height"],
                "deviceScaleFactor": size["scale"], "mobile": True})
            wait_for(f"{when}: the pad laid out {'beside' if beside else 'below'} the window",
                     lambda: (lambda pad, window: pad["shown"] and (
                         pad["box"][0] >= window["x"] + window["width"] - 1 if beside
                         else pad["box"][1] >= window["y"] + window["height"] - 1))(
                         page.pad(), page.window_rect()))

        try:
            turn(ON_ITS_SIDE, "the phone turned on its side during the hold", True)
            captions = stays("the captions after the phone was turned during the hold",
                             page.captions)
            turn(UPRIGHT, "the phone turned back upright", False)
            self.assertEqual(stays("the captions after the phone was turned back",
                                   page.captions), captions,
                             "turning back changed the build")
            self.assertEqual(page.selected_row(), STRENGTH, "turning the phone lost the row")
            self.check_pad_shows("力量 after turning the phone")
        finally:
            page.fingers()
        self.settle("the finger lifted after turning")
        self.assertEqual(page.captions(), captions, "lifting the finger after turning clicked")

    def test_a_broken_link_opens_the_start_and_the_pad_says_why(self):
        page = self.page
        broken = "KAT1-broken"

        def told(when):
            return wait_for(f"{when}: the pad and the balloon to say why",
                            lambda: (lambda m: m if m["telling"] and m["pad"] and m["balloon"]
                                     else None)(self.message()))

        page.set_clipboard(broken)
        page.tap_key(PASTE)
        pasted = told(f"粘贴 of {broken!r}")
        self.assertEqual(pasted["pad"], pasted["balloon"], "a bad paste: the pad and the balloon"
                         " say different things")
        page.open(broken)
        page.wait_captions(after(), f"#{broken} to show the start profile")
        linked = told(f"#{broken}")
        self.assertEqual(linked["pad"], linked["balloon"],
                         f"#{broken}: the pad and the balloon say different things")
        self.assertEqual(linked["pad"], pasted["pad"],
                         f"#{broken} does not say what pasting it says")


class Links(PadTest):
    def test_a_link_made_by_taps_opens_its_build_on_a_fresh_phone(self):
        page = self.page
        steps = [(CLASS, None, True), (LEVEL, "shift", True), (WISDOM, None, True),
                 (WISDOM, None, True), (SKILL_ONE, "shift", True), (SPIRIT, None, True)]
        for number, (row, batch, raise_) in enumerate(steps, start=1):
            self.step(row, batch, raise_, f"step {number} before the link")
        want = after("职业 +", *["等级 +"] * 10, "智慧 +", "智慧 +", *["职业技能一 +"] * 10,
                     "精神 +")
        page.wait_captions(want, "the steps before the link")
        code = wait_for("the address to carry the build's code",
                        lambda: CODE.fullmatch(page.js("return location.hash.slice(1)")))
        fresh = self.open_phone(fragment=code.group(0))
        fresh.wait_captions(want, f"#{code.group(0)} on a fresh phone to show the build")
        self.assertFalse((fresh.notice() or {}).get("open"), "the link opened the notice")
        self.check_pad_shows("the linked build", page=fresh)


if __name__ == "__main__":
    unittest.main()
