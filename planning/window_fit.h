#pragma once

// Where a skinned window opens and at what whole-number scale: both front
// ends follow the same rule, so the window opens alike on every screen.

#include <algorithm>
#include <optional>

#include "layout.h"

namespace layout {

struct Size {
    int width, height;
};

struct Placement {
    int scale;   // device pixels per design pixel: 1, 2, 3...
    Rect frame;  // in device pixels
};

// More than any screen asks for; the fit below lowers it to what fits.
inline constexpr int kLargestWholeScale = 16;

// The whole-number scale nearest to a display's own (1.5 goes up to 2),
// never below 1: pixel art and cut outlines need whole pixels. The scale
// can come from the environment (QT_SCALE_FACTOR), so a value that is not
// a number or is out of all reason is taken as 1 or the largest, never
// converted to an int it does not fit.
constexpr int nearestWholeScale(double displayScale) {
    if (!(displayScale >= 1.0)) {  // also not a number
        return 1;
    }
    if (displayScale >= kLargestWholeScale) {
        return kLargestWholeScale;
    }
    return static_cast<int>(displayScale + 0.5);
}

// The largest whole scale up to `wanted` at which the window fits the
// screen's work area, never below 1; centred on the work area, and where
// even 1x does not fit, its top left corner (title and close box) stays on
// screen.
constexpr Placement fitOnScreen(int wanted, Size design, Rect workArea) {
    int scale = std::max(1, wanted);
    while (scale > 1 &&
           (design.width * scale > workArea.width || design.height * scale > workArea.height)) {
        --scale;
    }
    const int width = design.width * scale;
    const int height = design.height * scale;
    const int x = std::max(workArea.x, workArea.x + (workArea.width - width) / 2);
    const int y = std::max(workArea.y, workArea.y + (workArea.height - height) / 2);
    return {scale, {x, y, width, height}};
}

// Where the window goes in a web page, all in the viewport's device
// pixels: at the largest whole scale at which it fits, centred both ways;
// on a viewport taller than wide (a phone held upright) at its top, where
// the thumb reaches and the rest of the page follows below. Where not even
// 1x fits, scaled down to the viewport's width (a fraction, never below
// what the width allows: the text stays as large as it can), at the top,
// and the page scrolls for the rest.
struct PagePlacement {
    double scale;  // device pixels per design pixel: whole from 1 up
    int x, y;
};

constexpr PagePlacement fitInPage(Size design, Size viewport) {
    if (design.width > viewport.width || design.height > viewport.height) {
        if (design.width <= viewport.width) {
            // Fits across but not down: 1x, and the page scrolls.
            return {1.0, (viewport.width - design.width) / 2, 0};
        }
        return {static_cast<double>(viewport.width) / design.width, 0, 0};
    }
    const Placement fit =
        fitOnScreen(kLargestWholeScale, design, {0, 0, viewport.width, viewport.height});
    const bool upright = viewport.height > viewport.width;
    return {static_cast<double>(fit.scale), fit.frame.x, upright ? 0 : fit.frame.y};
}

// Where the window goes in a web page that must also hold a pad of at
// least `pad` device pixels (up to `padWidest` across, where there is room):
// at the largest whole scale that leaves the pad its room, below the
// window on a viewport held `upright`, right of it otherwise. Upright, the
// window is at the top, centred across; on its side, the window and the
// pad at the width it takes are centred across together, the window
// centred down. None where not even 1x leaves the pad its room.
struct PadRoom {
    Size least;      // device pixels
    int widest = 0;  // device pixels across, beside the window
};

constexpr std::optional<PagePlacement> fitInPage(Size design, Size viewport, PadRoom pad,
                                                 bool upright) {
    for (int scale = kLargestWholeScale; scale >= 1; --scale) {
        const int width = design.width * scale;
        const int height = design.height * scale;
        if (upright) {
            if (width <= viewport.width && pad.least.width <= viewport.width &&
                height + pad.least.height <= viewport.height) {
                return PagePlacement{static_cast<double>(scale), (viewport.width - width) / 2, 0};
            }
        } else if (height <= viewport.height && pad.least.height <= viewport.height &&
                   width + pad.least.width <= viewport.width) {
            const int padWidth =
                std::min(std::max(pad.least.width, pad.widest), viewport.width - width);
            return PagePlacement{static_cast<double>(scale),
                                 (viewport.width - width - padWidth) / 2,
                                 (viewport.height - height) / 2};
        }
    }
    return std::nullopt;
}

// Where a window that goes with another one opens (the target planner
// beside the main window), both in device pixels: right of `main` where it
// fits on the work area, else left of it, else over it but wholly on the
// work area (its top left corner first, where not even that fits). Its top
// is the main window's, moved down or up as little as keeps it on the work
// area.
constexpr Rect placeBeside(Rect main, Size size, Rect workArea) {
    const int right = workArea.x + workArea.width;
    const int bottom = workArea.y + workArea.height;
    int x = 0;
    if (main.x + main.width + size.width <= right) {
        x = main.x + main.width;
    } else if (main.x - size.width >= workArea.x) {
        x = main.x - size.width;
    } else {
        x = std::max(workArea.x, right - size.width);
    }
    const int y = std::max(workArea.y, std::min(main.y, bottom - size.height));
    return {x, y, size.width, size.height};
}

}  // namespace layout
