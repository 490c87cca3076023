// The page's layout over phone, tablet and desktop viewports: where the
// window goes and at what whole scale, and on a touch screen whether the
// pad's keys are a finger's size, apart, and clear of the window.

#include "planning/pad_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace {

using layout::PadKey;
using layout::Rect;

constexpr layout::Size kMain{layout::kMainWidth, layout::kMainHeight};

// CSS pixels, as phones' guides give them: a finger's target, the steps a
// thumb works most, and the room between two targets.
constexpr int kFinger = 44;
constexpr int kThumb = 48;
constexpr int kApart = 8;

constexpr const char* kKeyNames[layout::kPadKeyCount] = {
    "level",     "class",      "strength", "agility", "stamina", "wisdom", "spirit",
    "skill one", "skill two",  "x10",      "all",     "-",       "+",      "undo",
    "redo",      "share link", "paste",    "targets", "pin",     "swap",   "differences"};

// A rect in CSS pixels that need not be whole: the window's, which is
// placed in device pixels.
struct Box {
    double x, y, width, height;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
};

Box boxOf(const Rect& r) {
    return {static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.width),
            static_cast<double>(r.height)};
}

bool inside(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

bool overlaps(const Box& a, const Box& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// How far apart two rects are: the wider of the gaps across and down (one
// of them is enough to keep two fingers' targets apart).
double apart(const Rect& a, const Rect& b) {
    const Box p = boxOf(a);
    const Box q = boxOf(b);
    return std::max(std::max(q.x - p.right(), p.x - q.right()),
                    std::max(q.y - p.bottom(), p.y - q.bottom()));
}

std::string text(const Rect& r) {
    return "[" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) +
           "," + std::to_string(r.height) + "]";
}

int devicePixels(int css, double ratio) {
    return static_cast<int>(std::lround(css * ratio));
}

// What every pad must be, whatever the screen: keys a finger can hit, none
// under another or the window, all in the pad's room on the screen.
void expectFingerSized(const layout::PageLayout& page, layout::Size viewport, double ratio,
                       bool upright) {
    ASSERT_TRUE(page.pad.has_value());
    const layout::PadLayout& pad = *page.pad;

    const double scale = page.window.scale;
    const Box window{page.window.x / ratio, page.window.y / ratio, kMain.width * scale / ratio,
                     kMain.height * scale / ratio};
    const Box screen{0, 0, static_cast<double>(viewport.width),
                     static_cast<double>(viewport.height)};
    const Box box = boxOf(pad.box);
    EXPECT_TRUE(inside(box, screen)) << text(pad.box);
    EXPECT_FALSE(overlaps(box, window)) << text(pad.box);
    if (upright) {
        EXPECT_GE(box.y, window.bottom()) << "below the window: " << text(pad.box);
    } else {
        EXPECT_GE(box.x, window.right()) << "right of the window: " << text(pad.box);
    }

    EXPECT_TRUE(inside(boxOf(pad.info), box)) << "info " << text(pad.info);
    for (const auto& [what, part] :
         {std::pair{"name", pad.name}, std::pair{"- preview", pad.lowerPreview},
          std::pair{"+ preview", pad.raisePreview}}) {
        EXPECT_TRUE(inside(boxOf(part), boxOf(pad.info))) << what << " " << text(part);
    }

    for (std::size_t i = 0; i < layout::kPadKeyCount; ++i) {
        SCOPED_TRACE(kKeyNames[i]);
        const Rect& key = pad.keys[i];
        EXPECT_TRUE(inside(boxOf(key), box)) << text(key);
        const bool step = i == static_cast<std::size_t>(PadKey::Lower) ||
                          i == static_cast<std::size_t>(PadKey::Raise);
        const int least = step ? kThumb : kFinger;
        EXPECT_GE(key.width, least) << text(key);
        EXPECT_GE(key.height, least) << text(key);
        EXPECT_FALSE(overlaps(boxOf(key), boxOf(pad.info))) << text(key) << " " << text(pad.info);
        EXPECT_GE(apart(key, pad.info), kApart) << text(key) << " " << text(pad.info);
        for (std::size_t j = i + 1; j < layout::kPadKeyCount; ++j) {
            EXPECT_GE(apart(key, pad.keys[j]), kApart)
                << text(key) << " and " << kKeyNames[j] << " " << text(pad.keys[j]);
        }
    }
}

// Touch screens, CSS pixels at their pixel ratio, upright and on their
// side. The window's place is in device pixels, the pad's room in CSS
// pixels. Worked out by hand: the least pad is 320 x 268 CSS pixels, up to
// 632 across; the largest whole scale leaves it that (rounded up to device
// pixels) below the window upright, beside it on its side, where the
// window and the pad share what is left across.
TEST(PadLayout, AFingerGetsTheWindowWholeAndAPadBelowOrBesideIt) {
    const struct {
        const char* what;
        layout::Size viewport;
        double ratio;
        int scale, x, y;
        Rect box;
    } cases[] = {
        // 1080 x 1920: 3x is too wide; 2x leaves 1920 - 1080 = 840 >= 804.
        {"360x640 at 3", {360, 640}, 3.0, 2, 163, 0, {0, 360, 360, 280}},
        // 750 wide: 2x (754) is too wide by four device pixels.
        {"375x667 at 2", {375, 667}, 2.0, 1, 186, 0, {0, 270, 375, 397}},
        // 2532 - 1620 = 912 >= 804 below 3x.
        {"390x844 at 3", {390, 844}, 3.0, 3, 19, 0, {0, 540, 390, 304}},
        // 1082 x 2402 device pixels; the window's 1080 end at 411.4 CSS.
        {"412x915 at 2.625", {412, 915}, 2.625, 2, 164, 0, {0, 412, 412, 503}},
        {"430x932 at 3", {430, 932}, 3.0, 3, 79, 0, {0, 540, 430, 392}},
        // 4x leaves 2360 - 2160 = 200 < 536; the pad no wider than 632.
        {"820x1180 at 2", {820, 1180}, 2.0, 3, 254, 0, {94, 810, 632, 370}},

        // On its side the window is as tall as fits, the pad takes the
        // rest across (no more than 632 CSS pixels) and the two are
        // centred together.
        {"640x360 at 3", {640, 360}, 3.0, 2, 0, 0, {252, 0, 388, 360}},
        {"667x375 at 2", {667, 375}, 2.0, 1, 0, 105, {189, 0, 478, 375}},
        {"844x390 at 3", {844, 390}, 3.0, 2, 0, 45, {252, 0, 592, 390}},
        // 2402 x 1082: the pad's 1648 device pixels are less than its
        // widest (1659).
        {"915x412 at 2.625", {915, 412}, 2.625, 2, 0, 1, {288, 0, 627, 412}},
        // 2796 - 754 - 1896 = 146 to share: 73 each side.
        {"932x430 at 3", {932, 430}, 3.0, 2, 73, 105, {276, 0, 632, 430}},
        {"1180x820 at 2", {1180, 820}, 2.0, 3, 0, 10, {566, 0, 614, 820}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const layout::PageLayout page = layout::layOutPage(kMain, c.viewport, c.ratio, true);
        EXPECT_EQ(page.window.scale, c.scale);
        EXPECT_EQ(page.window.x, c.x);
        EXPECT_EQ(page.window.y, c.y);

        // Whole, and wholly on the screen.
        const int deviceWidth = devicePixels(c.viewport.width, c.ratio);
        const int deviceHeight = devicePixels(c.viewport.height, c.ratio);
        const double scale = page.window.scale;
        EXPECT_GE(scale, 1.0);
        EXPECT_EQ(scale, std::floor(scale));
        EXPECT_GE(page.window.x, 0);
        EXPECT_GE(page.window.y, 0);
        EXPECT_LE(page.window.x + kMain.width * scale, deviceWidth);
        EXPECT_LE(page.window.y + kMain.height * scale, deviceHeight);

        ASSERT_TRUE(page.pad.has_value());
        EXPECT_EQ(text(page.pad->box), text(c.box));
        expectFingerSized(page, c.viewport, c.ratio, c.viewport.height > c.viewport.width);
    }
}

// Without a finger, and where not even 1x leaves a pad its room: the
// window alone, where fitInPage puts it.
TEST(PadLayout, NoPadWithoutAFingerOrWithoutRoom) {
    const struct {
        const char* what;
        layout::Size viewport;
        double ratio;
        bool coarse;
        layout::PagePlacement window;
    } cases[] = {
        {"1024x768", {1024, 768}, 1.0, false, {1.0, 323, 114}},
        {"1366x768", {1366, 768}, 1.0, false, {1.0, 494, 114}},
        // Exactly twice as tall: 2x, at the top.
        {"1920x1080", {1920, 1080}, 1.0, false, {2.0, 583, 0}},
        // A finger, but not even the window fits: scaled to the width.
        {"300x300, touch", {300, 300}, 1.0, true, {300.0 / 377, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const layout::PageLayout page = layout::layOutPage(kMain, c.viewport, c.ratio, c.coarse);
        EXPECT_FALSE(page.pad.has_value());
        EXPECT_DOUBLE_EQ(page.window.scale, c.window.scale);
        EXPECT_EQ(page.window.x, c.window.x);
        EXPECT_EQ(page.window.y, c.window.y);
        const layout::PagePlacement alone = layout::fitInPage(
            kMain,
            {devicePixels(c.viewport.width, c.ratio), devicePixels(c.viewport.height, c.ratio)});
        EXPECT_DOUBLE_EQ(page.window.scale, alone.scale);
        EXPECT_EQ(page.window.x, alone.x);
        EXPECT_EQ(page.window.y, alone.y);
    }
}

}  // namespace
