#pragma once

// Input as every front end names it, whatever its toolkit: where (design
// pixels of the window), which modifiers, and when.

#include <chrono>
#include <cstddef>
#include <optional>

#include "planning/batch.h"

namespace planning {

// Milliseconds on the front end's steady clock; only differences count.
using Time = std::chrono::milliseconds;

// A point in the window's design pixels (device pixels divided by the scale).
struct Point {
    int x = 0;
    int y = 0;
};

// The keys held with a click, a wheel turn or while the pointer rests.
struct Modifiers {
    bool shift = false;
    bool ctrl = false;

    bool operator==(const Modifiers&) const = default;
};

// What a click with these keys held makes: Ctrl wins over Shift.
constexpr Modifier batchOf(Modifiers held) {
    return held.ctrl ? Modifier::Ctrl : held.shift ? Modifier::Shift : Modifier::None;
}

// The keys a batch is made with, where no key is held (a touch pad's
// switches): batchOf's inverse.
constexpr Modifiers heldFor(Modifier batch) {
    return {batch == Modifier::Shift, batch == Modifier::Ctrl};
}

// A main-window button, by its place in layout::kButtons.
using ButtonIndex = std::size_t;

// One notch of a mouse wheel, in the eighths of a degree both toolkits
// count (Qt's angleDelta, Windows' WHEEL_DELTA).
inline constexpr int kWheelNotch = 120;

}  // namespace planning
