#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sheet/field.h"
#include "sheet/host.h"
#include "sheet/operation.h"
#include "sheet/operation_table.h"
#include "sheet/planner.h"

namespace planning {

// What is held with a click (or a wheel notch). Ctrl wins over Shift.
enum class Modifier : std::uint8_t { None, Shift, Ctrl };

// Shift+click: ten clicks of the button.
inline constexpr int kShiftClicks = 10;
// Ctrl+click on 等级 +, which the rules never refuse: 100 levels (500
// points) a click, so a level-60 build is one Ctrl+click and nothing runs
// away.
inline constexpr int kCtrlLevelClicks = 100;
// Any other Ctrl+click makes as many clicks as the rules accept (every
// unspent point, back to the start value, down to level 1), but never more
// than this many, so that the window answers within milliseconds even on a
// sheet of millions of points; another Ctrl+click goes on from there.
inline constexpr int kCtrlClicks = 10000;

// A row of the sheet that has a value and a `+`/`-` pair: the level, the
// five attributes and the two skills. Their buttons repeat when held, take
// Shift and Ctrl, and the wheel over the row clicks them. The class row and
// the close button do none of this.
struct Row {
    sheet::Field field;
    sheet::Operation raise;
    sheet::Operation lower;
};

namespace detail {

// A row per field with a raise and a lower, but the class.
constexpr bool startsRow(const sheet::OperationSpec& spec) {
    return spec.subject != sheet::Subject::Class && spec.direction == sheet::Direction::Raise;
}

constexpr std::size_t rowCount() {
    std::size_t count = 0;
    for (const sheet::OperationSpec& spec : sheet::kOperationTable) {
        if (startsRow(spec)) {
            ++count;
        }
    }
    return count;
}

constexpr std::array<Row, rowCount()> makeRows() {
    std::array<Row, rowCount()> rows{};
    std::size_t next = 0;
    for (const sheet::OperationSpec& spec : sheet::kOperationTable) {
        if (startsRow(spec)) {
            rows[next++] = Row{spec.field, spec.op, *sheet::lowerOf(spec.field)};
        }
    }
    return rows;
}

}  // namespace detail

// In the operation table's order: the level, the five attributes, the two
// skills.
inline constexpr std::array<Row, 8> kRows = detail::makeRows();

// The row whose value or button this is; null for anything else.
const Row* rowOf(sheet::Field field);
const Row* rowOf(sheet::Operation op);

// How many clicks a click of `op`'s button with `modifier` held makes at
// most: 1, kShiftClicks, or for Ctrl kCtrlLevelClicks or kCtrlClicks. The
// class buttons make one click whatever is held.
int clickLimit(sheet::Operation op, Modifier modifier);

// Clicks `op` up to `limit` times through the rules, one click at a time,
// stopping at the first click they refuse. Returns the clicks accepted.
int runClicks(sheet::Planner& planner, sheet::Host& host, sheet::Operation op, int limit);

}  // namespace planning
