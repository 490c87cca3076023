#pragma once

// What a click would do, found by making it on a scratch copy of the sheet:
// a table of the same captions and a planner with the same variables. The
// rules run as they always do, so a preview can never disagree with the
// click it foretells.

#include <optional>
#include <string>
#include <vector>

#include "sheet/character_class.h"
#include "sheet/field.h"
#include "sheet/host.h"
#include "sheet/operation.h"
#include "sheet/planner.h"

namespace planning {

// Why the rules would refuse the click.
enum class Refusal {
    NoPointsLeft,    // a raise of an attribute or skill with no unspent point
    AtStartValue,    // a lower at the class's start value (a skill at 0)
    LevelOne,        // a lower of the level at level 1
    NeedFivePoints,  // a lower of the level with fewer than five unspent points
    NoClassRules,    // a level or attribute button while a class still to come is shown
};

struct FieldChange {
    sheet::Field field;
    std::string before;
    std::string after;

    bool operator==(const FieldChange&) const = default;
};

struct Preview {
    sheet::Operation op = sheet::Operation::RaiseLevel;
    int asked = 1;     // clicks asked for
    int accepted = 0;  // clicks the rules would take, from the first on
    // Why the first click not taken would be refused.
    std::optional<Refusal> refusal;
    // The same, in the window's language ("没有剩余属性点").
    std::string refusalText;
    // The fields the accepted clicks change, in the window's order.
    std::vector<FieldChange> changes;
    // For the class buttons: the class that comes, and whether the notice
    // opens (a class still to come) instead of its profile replacing the sheet.
    std::optional<sheet::CharacterClass> nextClass;
    bool noticeOpens = false;
};

// Up to `times` clicks of `op`, stopping at the first the rules refuse: a
// Shift or Ctrl batch is clickLimit(op, modifier) clicks (batch.h).
Preview preview(const sheet::Planner& planner, const sheet::Host& host, sheet::Operation op,
                int times = 1);

// Why the rules refuse the click, or the clicks after the first ones taken:
// "无法点击：没有剩余属性点", "之后无法再点：…"; empty when none is refused.
std::string refusalLine(const Preview& preview);

// The tooltip: one line per changed field ("力量 26 → 27"), or why the
// click would be refused, or for a class button which class comes next.
std::string previewText(const Preview& preview);

// The name the artwork paints beside a field ("力量", "物理攻击力").
std::string_view paintedName(sheet::Field field);

}  // namespace planning
