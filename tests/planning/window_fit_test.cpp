#include "planning/window_fit.h"

#include "planning/target_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

constexpr layout::Size kMain{layout::kMainWidth, layout::kMainHeight};

TEST(WindowFit, NearestWholeScaleRoundsHalfUpAndNeverGoesBelowOne) {
    const struct {
        double display;
        int whole;
    } cases[] = {{1.0, 1},
                 {1.25, 1},
                 {1.5, 2},
                 {1.75, 2},
                 {2.0, 2},
                 {2.5, 3},
                 {3.0, 3},
                 {0.5, 1},
                 {0.0, 1},
                 // What a bad QT_SCALE_FACTOR can be: no overflow into int.
                 {-3.0, 1},
                 {std::numeric_limits<double>::quiet_NaN(), 1},
                 {std::numeric_limits<double>::infinity(), layout::kLargestWholeScale},
                 {-std::numeric_limits<double>::infinity(), 1},
                 {1e300, layout::kLargestWholeScale},
                 {15.4, 15}};
    for (const auto& c : cases) {
        EXPECT_EQ(layout::nearestWholeScale(c.display), c.whole) << c.display;
    }
}

// Common screens, each with a 40-pixel task bar along the bottom; the
// work area and the frame are in device pixels.
TEST(WindowFit, TheLargestWholeScaleThatFitsCentredInTheWorkArea) {
    const struct {
        const char* screen;
        double display;
        layout::Rect workArea;
        int scale;
        layout::Rect frame;
    } cases[] = {
        {"1366x768 at 100%", 1.0, {0, 0, 1366, 728}, 1, {494, 94, 377, 540}},
        {"1920x1080 at 100%", 1.0, {0, 0, 1920, 1040}, 1, {771, 250, 377, 540}},
        {"1920x1080 at 125%", 1.25, {0, 0, 1920, 1040}, 1, {771, 250, 377, 540}},
        // 2x would be 1080 pixels tall, more than the work area.
        {"1920x1080 at 150%", 1.5, {0, 0, 1920, 1040}, 1, {771, 250, 377, 540}},
        {"1920x1080 at 175%", 1.75, {0, 0, 1920, 1040}, 1, {771, 250, 377, 540}},
        {"2560x1440 at 125%", 1.25, {0, 0, 2560, 1400}, 1, {1091, 430, 377, 540}},
        {"2560x1440 at 150%", 1.5, {0, 0, 2560, 1400}, 2, {903, 160, 754, 1080}},
        {"3840x2160 at 150%", 1.5, {0, 0, 3840, 2120}, 2, {1543, 520, 754, 1080}},
        {"3840x2160 at 200%", 2.0, {0, 0, 3840, 2120}, 2, {1543, 520, 754, 1080}},
        {"3840x2160 at 300%", 3.0, {0, 0, 3840, 2120}, 3, {1354, 250, 1131, 1620}},
        {"1280x800 at 200%", 2.0, {0, 0, 1280, 760}, 1, {451, 110, 377, 540}},
        // A second screen left of and above the primary one.
        {"2560x1440 at 200%, left", 2.0, {-2560, -200, 2560, 1400}, 2, {-1657, -40, 754, 1080}},
        // Not even 1x fits: the title and the close box stay on screen.
        {"800x500 at 100%", 1.0, {0, 0, 800, 460}, 1, {211, 0, 377, 540}},
        {"800x500 at 100%, task bar on top", 1.0, {0, 40, 800, 460}, 1, {211, 40, 377, 540}},
        {"320x480 at 100%", 1.0, {0, 0, 320, 480}, 1, {0, 0, 377, 540}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const layout::Placement placement =
            layout::fitOnScreen(layout::nearestWholeScale(c.display), kMain, c.workArea);
        EXPECT_EQ(placement.scale, c.scale);
        EXPECT_EQ(placement.frame.x, c.frame.x);
        EXPECT_EQ(placement.frame.y, c.frame.y);
        EXPECT_EQ(placement.frame.width, c.frame.width);
        EXPECT_EQ(placement.frame.height, c.frame.height);
    }
}

}  // namespace

// The planner opens beside the main window: right, else left, else over it
// but wholly on the work area. Device pixels; the 1366 x 768 rows place the
// main window where fitOnScreen centres it.
TEST(WindowFit, ThePlannerOpensBesideTheMainWindowWhereThereIsRoom) {
    constexpr layout::Size kPlanner{layout::kTargetsWidth, layout::kTargetsHeight};
    const struct {
        const char* where;
        layout::Rect main;
        layout::Size size;
        layout::Rect workArea;
        layout::Rect planner;
    } cases[] = {
        {"1366x768, centred",
         {494, 94, 377, 540},
         kPlanner,
         {0, 0, 1366, 728},
         {871, 94, 360, 540}},
        {"1366x768, moved right",
         {900, 94, 377, 540},
         kPlanner,
         {0, 0, 1366, 728},
         {540, 94, 360, 540}},
        {"1366x768, touching the right edge on its left",
         {989, 50, 377, 540},
         kPlanner,
         {0, 0, 1366, 728},
         {629, 50, 360, 540}},
        // 1024 wide: no room on either side; over it, on the right edge.
        {"1024x768", {323, 94, 377, 540}, kPlanner, {0, 0, 1024, 728}, {664, 94, 360, 540}},
        // Low on the screen: moved up to stay on it; above the top: down.
        {"1366x768, dragged low",
         {100, 400, 377, 540},
         kPlanner,
         {0, 0, 1366, 728},
         {477, 188, 360, 540}},
        {"1366x768, dragged up",
         {100, -30, 377, 540},
         kPlanner,
         {0, 0, 1366, 728},
         {477, 0, 360, 540}},
        // At 2x, on a second screen left of the primary one.
        {"2560x1440 at 200%, left",
         {-1657, -40, 754, 1080},
         {720, 1080},
         {-2560, -200, 2560, 1400},
         {-903, -40, 720, 1080}},
        // Smaller than the planner: its top left corner stays on screen.
        {"320x480", {0, 0, 377, 540}, kPlanner, {0, 0, 320, 440}, {0, 0, 360, 540}},
    };
    for (const auto& c : cases) {
        const layout::Rect r = layout::placeBeside(c.main, c.size, c.workArea);
        EXPECT_EQ((std::array{r.x, r.y, r.width, r.height}),
                  (std::array{c.planner.x, c.planner.y, c.planner.width, c.planner.height}))
            << c.where;
    }
}

namespace {

// A page's viewport in device pixels: CSS pixels times the pixel ratio.
TEST(PageFit, WholeScalesCentredOrAtTheTopOfAnUprightScreen) {
    const struct {
        const char* what;
        layout::Size viewport;
        layout::PagePlacement expected;
    } cases[] = {
        {"laptop at 1x", {1366, 657}, {1.0, 494, 58}},
        {"full HD at 1x: not yet twice as tall", {1920, 961}, {1.0, 771, 210}},
        {"a 2x screen", {2560, 1400}, {2.0, 903, 160}},
        {"exactly 2x", {754, 1080}, {2.0, 0, 0}},
        {"a phone at ratio 3 (390 x 844)", {1170, 2532}, {3.0, 19, 0}},
        {"a phone lying down", {2532, 1170}, {2.0, 889, 45}},
        {"narrower than 1x: the width, at the top", {320, 640}, {320.0 / 377, 0, 0}},
        {"fits across, too low: 1x at the top", {400, 300}, {1.0, 11, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const layout::PagePlacement p = layout::fitInPage(kMain, c.viewport);
        EXPECT_DOUBLE_EQ(p.scale, c.expected.scale);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

}  // namespace
