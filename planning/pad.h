#pragma once

// What the touch pad works on: the rows it can pick, each with its two
// steps, and what it tells of a step. Its keys' places: pad_layout.h.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "planning/input.h"
#include "planning/pad_layout.h"
#include "planning/preview.h"
#include "sheet/field.h"
#include "sheet/operation.h"

namespace planning {

// A row of the window with a - and a +: the level, the class, the five
// attributes and the two skills, in the window's Tab order.
struct PadRow {
    sheet::Field field;
    sheet::Operation raise;
    sheet::Operation lower;
};

inline constexpr std::array<PadRow, layout::kPadRowCount> kPadRows{{
    {sheet::Field::等级框, sheet::Operation::RaiseLevel, sheet::Operation::LowerLevel},
    {sheet::Field::职业框, sheet::Operation::NextClass, sheet::Operation::PreviousClass},
    {sheet::Field::力量框, sheet::Operation::RaiseStrength, sheet::Operation::LowerStrength},
    {sheet::Field::敏捷框, sheet::Operation::RaiseAgility, sheet::Operation::LowerAgility},
    {sheet::Field::体力框, sheet::Operation::RaiseStamina, sheet::Operation::LowerStamina},
    {sheet::Field::智慧框, sheet::Operation::RaiseWisdom, sheet::Operation::LowerWisdom},
    {sheet::Field::精神框, sheet::Operation::RaiseSpirit, sheet::Operation::LowerSpirit},
    {sheet::Field::职业技能一框, sheet::Operation::RaiseSkillOne, sheet::Operation::LowerSkillOne},
    {sheet::Field::职业技能二框, sheet::Operation::RaiseSkillTwo, sheet::Operation::LowerSkillTwo},
}};

// The row whose value or buttons lie at `at` (design pixels of the
// window); none between rows and elsewhere.
std::optional<std::size_t> padRowAt(Point at);

// The window's button that makes `op`.
std::optional<ButtonIndex> buttonOf(sheet::Operation op);

// The label that shows a row's value.
std::size_t labelOf(const PadRow& row);

// What a step gives, in the preview's words, in at most `lines` lines:
// the row's own value without its name (the pad names the row), then the
// other lines as the preview has them.
std::string padPreviewText(const Preview& preview, sheet::Field rowField, std::size_t lines);

}  // namespace planning
