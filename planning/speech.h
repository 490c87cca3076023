#pragma once

// What the window says to a screen reader, in its own words: one sentence
// when a gesture ends (what it did, or why the rules refused it), each
// message, the target planner's answer once typing settles; and what a
// button's row holds, said when the keyboard reaches the button. Every
// front end hands these to its platform's accessibility layer as they
// come and words none of its own.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "sheet/field.h"
#include "sheet/operation.h"

namespace planning {

struct Announcement {
    // Polite waits for the reader to finish what it says; assertive (a
    // copy or a paste that failed, a broken link) says it at once.
    enum class Urgency : std::uint8_t { Polite, Assertive };

    std::string text;
    Urgency urgency = Urgency::Polite;
    // Counts the announcements made: the same words said again are a new
    // announcement, which a front end must hand on again.
    std::uint64_t serial = 0;
};

using Captions = std::array<std::string, sheet::kFieldCount>;

// The field whose row a step acts on (职业框 for the class steps).
sheet::Field fieldOf(sheet::Operation op);

// What the sheet's change from `before` to `after` was: `first`'s new value
// first ("等级 2"), then the points left, then every other field that
// changed, in the window's order, parted by "，"; with no `first`, all in
// the window's order. Another class is told by its name: after a class
// step, with its start values; otherwise with the level. Empty when
// nothing changed.
std::string outcomeSentence(const Captions& before, const Captions& after,
                            std::optional<sheet::Field> first);

}  // namespace planning
