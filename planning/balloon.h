#pragma once

// The window's one balloon: a click's preview beside its button, or a short
// message after a copy or a paste; and where it goes.

#include <cstdint>
#include <optional>
#include <string>

#include "planning/input.h"
#include "planning/layout.h"
#include "planning/window_fit.h"

namespace planning {

struct Balloon {
    enum class Kind : std::uint8_t { None, Preview, Message };

    Kind kind = Kind::None;
    // Lines parted by '\n'.
    std::string text;
    // The button a preview tells of.
    std::optional<ButtonIndex> button;

    bool shown() const { return kind != Kind::None; }
    bool operator==(const Balloon&) const = default;
};

// Where the message balloon is centred: over the attack panel, below the
// level and the class.
inline constexpr Point kMessageCentre{layout::kMainWidth / 2, 110};

// The whole balloon around a text block of `text` (measured by the front
// end in its font): the skin's edge and padding on every side.
layout::Size balloonSize(layout::Size text);

// Where a balloon of `size` goes, in the main window's design pixels (it
// may reach beyond the window: it is a window of its own). A preview lies
// beside its button, never over another button or the portrait where
// `room` (the screen's work area, in the same pixels) leaves space for it,
// and as near its button as that allows; a message is centred on
// kMessageCentre. Either way it stays inside `room` where it fits.
layout::Rect placeBalloon(const Balloon& balloon, layout::Size size, layout::Rect room);

}  // namespace planning
