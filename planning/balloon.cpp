/*
 * Computes a balloon's outer size and its place, from rectangles alone. placeBalloon sends a
 * preview with a valid button to placePreview, which tries eight starts: four sides of the button,
 * two alignments each. slideFrom pushes each start outwards past the obstacles, and the nearest
 * result that is clear and inside the room wins. Messages, and previews without a valid button,
 * are centred on kMessageCentre instead. That centred place and the preview's fallback both go
 * through clampInto. Nothing is remembered between calls.
 */
#include "planning/balloon.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "planning/skin.h"

namespace planning {

namespace {

using layout::Rect;

int right(const Rect& r) {
    return r.x + r.width;
}

int bottom(const Rect& r) {
    return r.y + r.height;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: x 0 with width
// 10 and x 10 are clear of each other.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < right(b) && b.x < right(a) && a.y < bottom(b) && b.y < bottom(a);
}

bool inside(const Rect& r, const Rect& room) {
    return r.x >= room.x && r.y >= room.y && right(r) <= right(room) && bottom(r) <= bottom(room);
}

// How far apart two rectangles are, along both axes together.
int distance(const Rect& a, const Rect& b) {
    // An axis on which the two overlap counts 0. The gaps are added, not taken diagonally: 6
    // across and 8 down make 14.
    const int dx = std::max({0, a.x - right(b), b.x - right(a)});
    const int dy = std::max({0, a.y - bottom(b), b.y - bottom(a)});
    return dx + dy;
}

Rect clampInto(Rect r, const Rect& room) {
    // std::clamp needs its upper bound no lower than its lower one, hence the inner max. A width
    // of 400 in a room 300 wide at x 0 gives x 0 and runs over the right edge.
    r.x = std::clamp(r.x, room.x, std::max(room.x, right(room) - r.width));
    r.y = std::clamp(r.y, room.y, std::max(room.y, bottom(room) - r.height));
    return r;
}

// What a preview must leave visible: every other button and the portrait.
std::vector<Rect> obstaclesBeside(ButtonIndex anchor) {
    std::vector<Rect> obstacles{layout::kPortraitBox};
    for (ButtonIndex i = 0; i < layout::kButtons.size(); ++i) {
        if (i != anchor) {
            obstacles.push_back(layout::kButtons[i].rect);
        }
    }
    return obstacles;
}

enum class Side : std::uint8_t { Below, Above, Right, Left };

// The balloon put against one side of the anchor, then pushed on away from
// it past whatever it would cover.
Rect slideFrom(const Rect& anchor, Side side, bool alignFar, layout::Size size,
               const std::vector<Rect>& obstacles) {
    const int gap = skin::kBalloon.gap;
    Rect r{0, 0, size.width, size.height};
    const bool vertical = side == Side::Below || side == Side::Above;
    if (vertical) {
        r.x = alignFar ? right(anchor) - size.width : anchor.x;
        r.y = side == Side::Below ? bottom(anchor) + gap : anchor.y - gap - size.height;
    } else {
        r.y = alignFar ? bottom(anchor) - size.height : anchor.y;
        r.x = side == Side::Right ? right(anchor) + gap : anchor.x - gap - size.width;
    }
    // With a gap of zero or more, a push leaves the obstacle behind for good, so each is hit at
    // most once. The extra round lets the last push be checked, and the count bounds the loop in
    // any case.
    for (std::size_t pushes = 0; pushes <= obstacles.size(); ++pushes) {
        const auto hit = std::find_if(obstacles.begin(), obstacles.end(),
                                      [&](const Rect& o) { return overlaps(r, o); });
        if (hit == obstacles.end()) {
            break;
        }
        switch (side) {
            case Side::Below: r.y = bottom(*hit) + gap; break;
            case Side::Above: r.y = hit->y - gap - size.height; break;
            case Side::Right: r.x = right(*hit) + gap; break;
            case Side::Left: r.x = hit->x - gap - size.width; break;
        }
    }
    return r;
}

Rect placePreview(ButtonIndex button, layout::Size size, const Rect& room) {
    const Rect anchor = layout::kButtons[button].rect;
    const std::vector<Rect> obstacles = obstaclesBeside(button);
    std::optional<Rect> best;
    // Below first, as tooltips go; then above, then beside.
    for (const Side side : {Side::Below, Side::Above, Side::Right, Side::Left}) {
        for (const bool alignFar : {false, true}) {
            const Rect r = slideFrom(anchor, side, alignFar, size, obstacles);
            const bool clear = std::none_of(obstacles.begin(), obstacles.end(),
                                            [&](const Rect& o) { return overlaps(r, o); });
            // The slide takes no notice of the room, so a clear place may still lie outside it.
            // The strict comparison leaves a tie to the earlier candidate, which keeps the order
            // of sides meaningful.
            if (clear && inside(r, room) &&
                (!best || distance(r, anchor) < distance(*best, anchor))) {
                best = r;
            }
        }
    }
    if (best) {
        return *best;
    }
    // Nowhere clear: below the button, on screen.
    return clampInto(slideFrom(anchor, Side::Below, false, size, {}), room);
}

}  // namespace

layout::Size balloonSize(layout::Size text) {
    const int margin = 2 * (skin::kBalloon.edge + skin::kBalloon.padding);
    return {text.width + margin, text.height + margin};
}

layout::Rect placeBalloon(const Balloon& balloon, layout::Size size, layout::Rect room) {
    // placePreview indexes kButtons unchecked, so the range is tested here.
    if (balloon.kind == Balloon::Kind::Preview && balloon.button &&
        *balloon.button < layout::kButtons.size()) {
        return placePreview(*balloon.button, size, room);
    }
    // A height of 40 around the centre's y of 110 gives a top of 90.
    const Rect centred{kMessageCentre.x - size.width / 2, kMessageCentre.y - size.height / 2,
                       size.width, size.height};
    return clampInto(centred, room);
}

}  // namespace planning
