"""The window at whole device pixels per picture pixel: the largest whole
number at which 377 × 540 fits the viewport, never a fraction, on whole
device pixels; centred both ways where it fits, and on a phone across the
width at the top."""

import unittest

from page import PageTest, controls

WIDTH, HEIGHT = 377, 540

# (name, viewport CSS size, device pixel ratio, phone, device pixels per
#  picture pixel, where it sits)
SCALES = [
    ("a laptop at 1x", (800, 700), 1, False, 1, "centred"),
    ("the same at 2x", (800, 700), 2, False, 2, "centred"),
    ("a large screen at 1x", (1600, 1200), 1, False, 2, "centred"),
    ("a 390 × 844 phone at 3x", (390, 844), 3, True, 3, "top"),
]


class Scales(PageTest):
    page_options = {"permissions": ()}

    def setUp(self):
        pass  # each row opens its own page

    def test_the_window_is_drawn_at_a_whole_scale_where_it_belongs(self):
        for name, (width, height), ratio, phone, scale, where in SCALES:
            with self.subTest(name):
                page = self.open_page(width=width, height=height, scale=ratio, mobile=phone)
                self.assertEqual(page.js("return devicePixelRatio"), ratio)
                window = page.window_rect()
                viewport = page.js("return [document.documentElement.clientWidth,"
                                   " document.documentElement.clientHeight]")
                device = {key: window[key] * ratio for key in window}
                self.assertEqual((device["width"], device["height"]), (WIDTH * scale, HEIGHT * scale),
                                 f"{name}: the window is {device['width']} × {device['height']}"
                                 " device pixels")
                # Layout places boxes in 64ths of a CSS pixel and paints them
                # snapped to device pixels: a 64th short of a whole device
                # pixel (19/3 CSS pixels cannot be written in 64ths) lands on it.
                if any(min(v % 1, 1 - v % 1) * 64 >= ratio for v in (device["x"], device["y"])):
                    self.fail(f"{name}: the window starts between device pixels, at"
                              f" ({device['x']}, {device['y']}), so its picture is resampled")
                left = (viewport[0] - window["width"]) / 2
                self.assertLessEqual(abs(window["x"] - left), 1 / ratio, f"{name}: not centred across")
                if where == "centred":
                    top = (viewport[1] - window["height"]) / 2
                    self.assertLessEqual(abs(window["y"] - top), 1 / ratio,
                                         f"{name}: not centred down")
                else:
                    self.assertEqual(window["y"], 0, f"{name}: not at the top")
                self.assert_pictures_whole(name, page, ratio, scale)
                self.assert_buttons_on_the_picture(name, page, window, ratio, scale)

    def assert_pictures_whole(self, name, page, ratio, scale):
        """Every picture in the window is of the set its scale asks for (the
        pictures drawn twice as large from 2 on) and drawn at the window's
        scale, without smoothing where that is not whole pixels of its own."""
        pictures = page.js(
            "return Array.from(document.querySelectorAll('#window img, #window canvas')).map(e => {"
            " const r = e.getBoundingClientRect();"
            " return {src: e.currentSrc || e.tagName, w: r.width, h: r.height,"
            "         nw: e.naturalWidth || e.width, nh: e.naturalHeight || e.height,"
            "         rendering: getComputedStyle(e).imageRendering};});")
        self.assertTrue(pictures, f"{name}: the window has no pictures")
        for picture in pictures:
            if not picture["nw"] or not picture["nh"]:
                continue
            what = f"{name}: {picture['src'].rsplit('/', 1)[-1][:60]}"
            twice = "@2x" in picture["src"]
            self.assertEqual(twice, scale >= 2, f"{what} is of the wrong set at {scale}x")
            across = picture["w"] * ratio / picture["nw"]
            down = picture["h"] * ratio / picture["nh"]
            self.assertEqual((across * (2 if twice else 1), down * (2 if twice else 1)),
                             (scale, scale), f"{what} is drawn at {across} × {down} device pixels a pixel")
            if not across.is_integer():
                self.assertEqual(picture["rendering"], "pixelated", f"{what} is smoothed")

    def assert_buttons_on_the_picture(self, name, page, window, ratio, scale):
        """The buttons lie where the control table puts them, scaled."""
        first = controls()["buttons"][0]["name"]
        button = page.js("const e = Array.from(document.querySelectorAll('#window button'))"
                         ".find(e => e.getAttribute('aria-label') === arguments[0]);"
                         "const r = e.getBoundingClientRect(); return [r.left, r.top, r.width];", first)
        self.assertEqual(button[2] * ratio, 16 * scale, f"{name}: {first} is not 16 picture pixels wide")
        self.assertEqual(((button[0] - window["x"]) * ratio, (button[1] - window["y"]) * ratio),
                         (234 * scale, 32 * scale), f"{name}: {first} is not where the skin draws it")


if __name__ == "__main__":
    unittest.main()
