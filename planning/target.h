#pragma once

// What a player can ask the target planner for: a minimum on a value the
// main window shows. Each target has the label a front end gives its entry
// box (its accessible name): the name painted beside the field, or for an
// attack range the bound it names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "sheet/effect.h"
#include "sheet/field.h"
#include "sheet/host.h"
#include "sheet/planner.h"

namespace planning {

struct TargetSpec {
    std::string_view label;  // "攻击速度", "物理攻击下限"
    sheet::Field field;      // the field that shows it
    // For an attack range: which of its two bounds. The range's caption
    // shows both; the bound itself is a program-wide variable.
    std::optional<sheet::Bound> bound;
};

// Every target, in the order a front end lists them: the attack bounds, the
// window's values from top to bottom, the attributes, the skills.
inline constexpr std::array<TargetSpec, 22> kTargets = {{
    {"物理攻击下限", sheet::Field::物理攻击框, sheet::Bound::物理攻击下限},
    {"物理攻击上限", sheet::Field::物理攻击框, sheet::Bound::物理攻击上限},
    {"魔法攻击下限", sheet::Field::魔法攻击框, sheet::Bound::魔法攻击下限},
    {"魔法攻击上限", sheet::Field::魔法攻击框, sheet::Bound::魔法攻击上限},
    {"物理防御力", sheet::Field::物理防御框, std::nullopt},
    {"魔法防御力", sheet::Field::魔法防御框, std::nullopt},
    {"攻击成功率", sheet::Field::攻击成功率框, std::nullopt},
    {"爆击率", sheet::Field::爆击率框, std::nullopt},
    {"回避率", sheet::Field::回避率框, std::nullopt},
    {"攻击速度", sheet::Field::攻击速度框, std::nullopt},
    {"移动速度", sheet::Field::移动速度框, std::nullopt},
    {"HP值", sheet::Field::HP框, std::nullopt},
    {"MP值", sheet::Field::MP框, std::nullopt},
    {"HP恢复值", sheet::Field::HP恢复框, std::nullopt},
    {"MP恢复值", sheet::Field::MP恢复框, std::nullopt},
    {"力量", sheet::Field::力量框, std::nullopt},
    {"敏捷", sheet::Field::敏捷框, std::nullopt},
    {"体力", sheet::Field::体力框, std::nullopt},
    {"智慧", sheet::Field::智慧框, std::nullopt},
    {"精神", sheet::Field::精神框, std::nullopt},
    {"职业技能一", sheet::Field::职业技能一框, std::nullopt},
    {"职业技能二", sheet::Field::职业技能二框, std::nullopt},
}};

inline constexpr std::size_t kTargetCount = kTargets.size();

// The position in kTargets of the target with this label, if any.
std::optional<std::size_t> targetNamed(std::string_view label);

// "At least `minimum`" on kTargets[target]; a position past the table is
// refused with std::out_of_range.
struct Target {
    std::size_t target = 0;
    int minimum = 0;

    bool operator==(const Target&) const = default;
};

// Where a plan starts: the build as it stands (the class stays, nothing
// goes down, unspent points are used before any level is raised), or the
// class's starting profile at level 1 (从头配点).
enum class Start : std::uint8_t { AsItStands, FromScratch };

struct TargetRequest {
    std::vector<Target> targets;
    Start start = Start::AsItStands;
};

// The target's value on the sheet; none for an attack range the class
// does not have (its label shows "-").
std::optional<double> targetValue(const TargetSpec& spec, const sheet::Planner& planner,
                                  const sheet::Host& host);

}  // namespace planning
