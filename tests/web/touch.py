"""The page on a phone: a touch screen whose primary pointer is a finger, so
that the page lays out its touch pad, played with real taps and holds.

Fingers go down and up through the DevTools protocol's touch input, the
path a phone's touch screen takes: the page gets trusted pointer events of
type touch and the clicks the browser makes of a tap. The pad is read
through its DOM (web/CONTRACT.md), never through a hook of its own.
"""

from page import ENGINE, Page, PageTest, StepFailed, wait_for

# The pad's keys, in the core's order (layout::PadKey), by what they do.
CHIPS = ["等级", "职业", "力量", "敏捷", "体力", "智慧", "精神", "技能一", "技能二"]
TENS, ALL, LOWER, RAISE, UNDO, REDO, SHARE, PASTE, TARGETS, PIN, SWAP, DIFFERENCES = range(
    len(CHIPS), len(CHIPS) + 12)
KEY_COUNT = len(CHIPS) + 12

# Each chip's value label in the window.
CHIP_LABELS = ["等级框", "职业框", "力量框", "敏捷框", "体力框", "智慧框", "精神框",
               "职业技能一框", "职业技能二框"]

def _upright_and_on_its_side(width, height, ratio):
    return [(f"{width} × {height} at {ratio}x upright", width, height, ratio),
            (f"{width} × {height} at {ratio}x on its side", height, width, ratio)]


# Every screen the pad is laid out for: (name, viewport CSS size, device
# pixels per CSS pixel); a phone's or a tablet's touch screen and nothing
# else to point with.
TOUCH_SIZES = [
    *_upright_and_on_its_side(360, 640, 3),
    *_upright_and_on_its_side(375, 667, 2),
    *_upright_and_on_its_side(390, 844, 3),
    *_upright_and_on_its_side(412, 915, 2.625),
    *_upright_and_on_its_side(430, 932, 3),
    ("820 × 1180 tablet at 2x upright", 820, 1180, 2),
    ("1180 × 820 tablet at 2x on its side", 1180, 820, 2),
]

# The phones the tests hold: CSS pixels and device pixels per CSS pixel.
UPRIGHT = {"width": 390, "height": 844, "scale": 3}
ON_ITS_SIDE = {"width": 844, "height": 390, "scale": 3}

# The pad as the page shows it, read in one call.
_READ_PAD = """
const pad = document.getElementById('pad');
if (!pad) return null;
const box = (e) => { const r = e.getBoundingClientRect();
                     return [r.left, r.top, r.width, r.height]; };
const text = (selector) => { const e = pad.querySelector(selector);
                             return e ? e.innerText.trim() : null; };
const value = pad.querySelector('.pad-value');
const selected = Array.from(document.querySelectorAll('#window .selected')).map(
    e => e.dataset.name);
return {
  shown: !pad.hidden && pad.getBoundingClientRect().width > 0, box: box(pad),
  keys: Array.from(pad.querySelectorAll('button.pad-key')).map(k => ({
    text: k.textContent, name: k.getAttribute('aria-label') || k.textContent,
    pressed: k.getAttribute('aria-pressed'), disabled: k.disabled, box: box(k)})),
  value: value ? value.textContent : null,
  valueColour: value ? getComputedStyle(value).color : null,
  name: text('.pad-name'), message: text('.pad-message'),
  info: box(pad.querySelector('.pad-info')),
  selected: selected,
};
"""


# Counts the clicks the page has handled: a listener on the window, where a
# click comes last, after the handlers of what was tapped.
_COUNT_CLICKS = """
if (window.__clicks === undefined) {
  window.__clicks = 0;
  addEventListener('click', () => { window.__clicks += 1; });
}
return window.__clicks;
"""


def centre(box):
    x, y, width, height = box
    return x + width / 2, y + height / 2


class TouchPage(Page):
    """A page on a phone: touch emulated from before the first load, so that
    `(pointer: coarse)` holds when the page lays itself out."""

    def __init__(self, width=UPRIGHT["width"], height=UPRIGHT["height"], scale=UPRIGHT["scale"],
                 **options):
        options.setdefault("mobile", True)
        super().__init__(width=width, height=height, scale=scale, **options)
        self._touch = False

    def open(self, fragment=""):
        if not self._touch:
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            self._touch = True
        super().open(fragment)
        wait_for("the page to lay out its touch pad for a finger",
                 lambda: (self.pad() or {}).get("shown"))

    # --- reading ---

    def pad(self):
        return self.js(_READ_PAD)

    def key_box(self, key):
        keys = self.pad()["keys"]
        if len(keys) != KEY_COUNT:
            raise StepFailed(f"step did not happen: the pad shows {len(keys)} keys,"
                             f" not {KEY_COUNT}")
        return keys[key]["box"]

    def selected_row(self):
        """The chip pressed, or None."""
        pressed = [i for i, key in enumerate(self.pad()["keys"][:len(CHIPS)])
                   if key["pressed"] == "true"]
        return pressed[0] if len(pressed) == 1 else None

    def batch(self):
        """None, "shift" (×10) or "ctrl" (全部), as the pad's keys show it."""
        keys = self.pad()["keys"]
        return ("shift" if keys[TENS]["pressed"] == "true"
                else "ctrl" if keys[ALL]["pressed"] == "true" else None)

    # --- fingers ---

    def fingers(self, *points):
        """These fingers down, each at its point (one already down stays
        there), or with none named, every finger lifted."""
        if points:
            self.cdp("Input.dispatchTouchEvent", {
                "type": "touchStart",
                "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)]})
        else:
            self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap(self, x, y):
        self.fingers((x, y))
        self.fingers()

    def tap_handled(self, x, y, when):
        """A tap, and a wait until the page has handled the click the
        browser makes of it, wherever that went."""
        before = self.js(_COUNT_CLICKS)
        self.tap(x, y)
        wait_for(f"{when}: the page to handle the tap's click",
                 lambda: self.js("return window.__clicks") > before)

    def tap_key(self, key):
        self.tap(*centre(self.key_box(key)))

    def tap_label(self, name):
        self.tap(*self.label_centre(name))

    def hold_key(self, key, seconds):
        """A finger on the key for `seconds`, then lifted over it. The
        browser times the gesture itself, so that its length does not
        depend on how soon a second call reaches it."""
        x, y = centre(self.key_box(key))
        self.cdp("Input.synthesizeTapGesture", {"x": x, "y": y, "duration": round(seconds * 1000),
                                                "tapCount": 1, "gestureSourceType": "touch"})

    # --- the pad's own steps ---

    def choose_row(self, row, when):
        if self.selected_row() != row:
            self.tap_key(row)
        wait_for(f"{when}: the {CHIPS[row]} chip to be pressed", lambda: self.selected_row() == row)

    def choose_batch(self, batch, when):
        """Taps ×10 or 全部 so that the pad's batch is `batch`."""
        if self.batch() == batch:
            return
        for key, kind in ((TENS, "shift"), (ALL, "ctrl")):
            if batch == kind or (batch is None and self.batch() == kind):
                if self.pad()["keys"][key]["disabled"]:
                    raise StepFailed(f"step did not happen: {when}: the pad's "
                                     f"{self.pad()['keys'][key]['text']} is greyed")
                self.tap_key(key)
                break
        wait_for(f"{when}: the pad's batch to be {batch or 'one click'}",
                 lambda: self.batch() == batch)


class TouchPageTest(PageTest):
    """A fresh phone and page for each test."""

    def open_phone(self, **options):
        if ENGINE != "chromium":
            self.skipTest(f"{ENGINE}: a touch screen, whose pointer makes the page lay out its pad,"
                          " is emulated through DevTools only; W3C WebDriver has no such emulation")
        page = TouchPage(**options)
        self.addCleanup(page.__exit__, None, None, None)
        return page.__enter__()

    def setUp(self):
        self.page = self.open_phone()
