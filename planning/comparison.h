#pragma once

// One caption of the current build against the same caption of a pinned
// baseline: which way it differs, by how much, and how the window says so.
// Plain functions of two texts, so every caption (a number, an attack
// range, a class name, whatever a placeholder shows) is compared the same
// way, and a class change is compared like anything else.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "planning/layout.h"
#include "planning/preview.h"
#include "planning/snapshot.h"

namespace planning {

// How a caption stands against the baseline's. A number or a range is
// higher or lower by its value (a range by the sum of its bounds, i.e. its
// middle); Differs is a caption that differs without a way to rank it: a
// class name, a placeholder, a number against a range, or a range whose
// bounds moved opposite ways by the same amount.
enum class Standing : std::uint8_t { Equal, Higher, Lower, Differs };

Standing standingOf(std::string_view current, std::string_view baseline);

// Current minus baseline, signed: "+4", "-3", "+0"; a range bound by
// bound: "+2 ~ +3". Nothing when the two are not both numbers or both
// ranges.
std::optional<std::string> signedDifference(std::string_view current, std::string_view baseline);

// The accessible description of a label that differs: "对比基准 26，差 +4",
// or "对比基准 魔法师" where no difference can be given.
std::string comparisonDescription(std::string_view current, std::string_view baseline);

// The colour a label is painted in: its designed colour when equal, else
// the skin's colour for the standing.
layout::Rgb standingColour(Standing standing, layout::Rgb designed);

// For a preview while pinned: what the clicks do to each changed field's
// difference to the baseline, one line a field ("力量 差 +3 → +4"); none
// for a field equal to the baseline before and after, or not a number.
std::string differenceLines(const Preview& preview, const Snapshot& baseline);

}  // namespace planning
