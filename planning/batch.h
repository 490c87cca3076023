#pragma once

#include <array>
#include <cstdint>

#include "sheet/field.h"
#include "sheet/host.h"
#include "sheet/operation.h"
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

inline constexpr std::array<Row, 8> kRows = {{
    {sheet::Field::等级框, sheet::Operation::RaiseLevel, sheet::Operation::LowerLevel},
    {sheet::Field::力量框, sheet::Operation::RaiseStrength, sheet::Operation::LowerStrength},
    {sheet::Field::敏捷框, sheet::Operation::RaiseAgility, sheet::Operation::LowerAgility},
    {sheet::Field::体力框, sheet::Operation::RaiseStamina, sheet::Operation::LowerStamina},
    {sheet::Field::智慧框, sheet::Operation::RaiseWisdom, sheet::Operation::LowerWisdom},
    {sheet::Field::精神框, sheet::Operation::RaiseSpirit, sheet::Operation::LowerSpirit},
    {sheet::Field::职业技能一框, sheet::Operation::RaiseSkillOne, sheet::Operation::LowerSkillOne},
    {sheet::Field::职业技能二框, sheet::Operation::RaiseSkillTwo, sheet::Operation::LowerSkillTwo},
}};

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
