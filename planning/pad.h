#pragma once

// What the touch pad works on: the rows it can pick, each with its two
// steps, and what it tells of a step. Its keys' places: pad_layout.h.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "planning/batch.h"
#include "planning/commands.h"
#include "planning/input.h"
#include "planning/pad_layout.h"
#include "planning/preview.h"
#include "sheet/field.h"
#include "sheet/operation.h"

namespace planning {

// The rows the pad can pick: the level, the class, the five attributes and
// the two skills, in the window's Tab order. The class has no row of the
// sheet's own (no batch, no hold, no wheel): its steps are the class steps.
inline constexpr std::array<Row, layout::kPadRowCount> kPadRows = [] {
    static_assert(kRows.size() + 1 == layout::kPadRowCount);
    std::array<Row, layout::kPadRowCount> rows{};
    rows[0] = kRows[0];
    rows[1] = {sheet::Field::职业框, sheet::Operation::NextClass, sheet::Operation::PreviousClass};
    for (std::size_t i = 1; i < kRows.size(); ++i) {
        rows[i + 1] = kRows[i];
    }
    return rows;
}();

// The row whose value or buttons lie at `at` (design pixels of the
// window); none between rows and elsewhere.
std::optional<std::size_t> padRowAt(Point at);

// The command a pad key runs; none for the chips, the batches, the steps
// and 复制链接 (which the page shares or copies itself).
std::optional<Command> padCommand(layout::PadKey key);

// The window's button that makes `op`.
std::optional<ButtonIndex> buttonOf(sheet::Operation op);

// The label that shows a row's value.
std::size_t labelOf(const Row& row);

// What a step gives, in the preview's words, in at most `lines` lines:
// the row's own value without its name (the pad names the row), then the
// other lines as the preview has them.
std::string padPreviewText(const Preview& preview, sheet::Field rowField, std::size_t lines);

}  // namespace planning
