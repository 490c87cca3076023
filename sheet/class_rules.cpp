/*
 * Holds the numbers of the classes as compile-time tables: the profile a class starts from, what a
 * level brings and what a point in each attribute changes. makeClass ties these lists into one
 * ClassRules and takes each attribute's lower limit from the profile, so the two cannot disagree.
 * The compiler then checks the result against the operation table. At run time the lookups walk
 * kRoster, by class or by the shown name, and hand out pointers to constants, so callers own
 * nothing.
 */
#include "sheet/class_rules.h"

#include <stdexcept>

#include "sheet/captions.h"
#include "sheet/operation_table.h"

namespace sheet {

namespace {

using enum Field;
using enum Bound;

// The point a raise costs (and a lower gives back).
constexpr Effect 花一点{Always{}, Adjust{剩余属性点框, -1}};

// ---- 狂战士 ----------------------------------------------------------------

constexpr ProfileRow 狂战士档案[] = {
    Write{等级框, "1"},
    SetBound{物理攻击下限, "3"},
    SetBound{物理攻击上限, "8"},
    RewriteRange{Attack::Physical},
    // The magic bounds are left as they are: nothing shows them.
    Write{魔法攻击框, "-"},
    Write{力量框, "26"},
    Write{敏捷框, "13"},
    Write{体力框, "27"},
    Write{智慧框, "4"},
    Write{精神框, "10"},
    Write{职业技能一框, "0"},
    Write{职业技能二框, "0"},
    Write{剩余属性点框, "0"},
    Write{HP框, "200"},
    Write{MP框, "20"},
    Write{物理防御框, "34"},
    Write{魔法防御框, "1"},
    Write{回避率框, "14"},
    Write{移动速度框, "100"},
    Write{攻击成功率框, "73"},
    Write{爆击率框, "6"},
    Write{攻击速度框, "102"},
    Write{HP恢复框, "3"},
    Write{MP恢复框, "3"},
};

// At level 8 both conditional rows apply: 5 divides 8 − 3, and 4 divides 8. At level 9 neither
// does.
constexpr Effect 狂战士升级[] = {
    {Every{5, 3}, Adjust{HP恢复框, 1}},   {Every{4}, Adjust{爆击率框, 1}},
    {Always{}, Adjust{HP框, 22}},         {Always{}, Adjust{MP框, 7}},
    {Always{}, Adjust{剩余属性点框, 5}},  {Always{}, Adjust{回避率框, 1}},
    {Always{}, Adjust{攻击成功率框, 10}},
};

// The rewrite stays last, or the label would show the bounds from before the click. From 26 to 27
// the upper bound goes from 8 to 9, as 3 divides 27; at 28 the lower one goes from 3 to 4.
constexpr Effect 狂战士力量[] = {
    花一点,
    {Every{3}, BoundStep{物理攻击上限}},
    {Every{7}, BoundStep{物理攻击下限}},
    {Always{}, RewriteRange{Attack::Physical}},
};

constexpr Effect 狂战士敏捷[] = {
    {Every{2}, Adjust{爆击率框, 1}},
    {Every{6}, Adjust{攻击速度框, 1}},
    {Always{}, Adjust{攻击成功率框, 1}},
    {Always{}, Adjust{回避率框, 1}},
    花一点,
};

// The Every rows go by the attribute's value, not by the points spent: from the starting 27 they
// first apply at 30.
constexpr Effect 狂战士体力[] = {
    {Every{5}, Adjust{物理防御框, 1}},
    {Every{5}, Adjust{HP恢复框, 1}},
    {Always{}, Adjust{HP框, 7}},
    花一点,
};

// No effect of this class touches the magic bounds, so 魔法攻击框 keeps the dash from the profile.
constexpr Effect 狂战士智慧[] = {
    花一点,
};

// Lowering from 18 to 17 is judged on 18, so it takes back the 魔法防御框 point that the raise to 18
// gave.
constexpr Effect 狂战士精神[] = {
    {Every{9}, Adjust{魔法防御框, 1}},
    {Always{}, Adjust{MP框, 4}},
    {Every{5}, Adjust{MP恢复框, 1}},
    花一点,
};

// ---- 魔法师 ----------------------------------------------------------------

constexpr ProfileRow 魔法师档案[] = {
    Write{等级框, "1"},          SetBound{物理攻击下限, "0"},
    SetBound{物理攻击上限, "2"}, RewriteRange{Attack::Physical},
    SetBound{魔法攻击下限, "8"}, SetBound{魔法攻击上限, "12"},
    RewriteRange{Attack::Magic}, Write{力量框, "8"},
    Write{敏捷框, "12"},         Write{体力框, "13"},
    Write{智慧框, "25"},         Write{精神框, "22"},
    Write{职业技能一框, "0"},    Write{职业技能二框, "0"},
    Write{剩余属性点框, "0"},    Write{HP框, "150"},
    Write{MP框, "232"},          Write{物理防御框, "30"},
    Write{魔法防御框, "3"},      Write{回避率框, "13"},
    Write{移动速度框, "100"},    Write{攻击成功率框, "72"},
    Write{爆击率框, "3"},        Write{攻击速度框, "101"},
    Write{HP恢复框, "2"},        Write{MP恢复框, "5"},
};

constexpr Effect 魔法师升级[] = {
    {Every{5, 4}, Adjust{HP恢复框, 1}},   {Every{4}, Adjust{爆击率框, 1}},
    {Always{}, Adjust{HP框, 18}},         {Always{}, Adjust{MP框, 25}},
    {Always{}, Adjust{剩余属性点框, 5}},  {Always{}, Adjust{回避率框, 1}},
    {Always{}, Adjust{攻击成功率框, 10}},
};

constexpr Effect 魔法师力量[] = {
    花一点,
    {Every{4}, BoundStep{物理攻击上限}},
    {Every{9}, BoundStep{物理攻击下限}},
    {Always{}, RewriteRange{Attack::Physical}},
};

constexpr Effect 魔法师敏捷[] = {
    {Every{4}, Adjust{爆击率框, 1}},
    {Every{7}, Adjust{攻击速度框, 1}},
    {Always{}, Adjust{攻击成功率框, 1}},
    {Always{}, Adjust{回避率框, 1}},
    花一点,
};

constexpr Effect 魔法师体力[] = {
    {Every{10}, Adjust{物理防御框, 1}},
    {Every{3}, Adjust{HP恢复框, 1}},
    {Always{}, Adjust{HP框, 6}},
    花一点,
};

// Five raises from 25 to 30 turn the bounds 8 and 12 into 9 and 14: the upper steps at 27 and 30,
// the lower at 30 alone.
constexpr Effect 魔法师智慧[] = {
    花一点,
    {Every{3}, BoundStep{魔法攻击上限}},
    {Every{5}, BoundStep{魔法攻击下限}},
    {Always{}, RewriteRange{Attack::Magic}},
};

constexpr Effect 魔法师精神[] = {
    {Every{7}, Adjust{魔法防御框, 1}},
    {Always{}, Adjust{MP框, 6}},
    {Every{5}, Adjust{MP恢复框, 1}},
    花一点,
};

// ---- Skills: the same for every class ---------------------------------------

constexpr Effect 技能[] = {
    花一点,
};

// ---- Putting a class together ----------------------------------------------

// The number a profile writes to a field: the class's lower limit for it.
constexpr double profileNumber(std::span<const ProfileRow> profile, Field field) {
    for (const ProfileRow& row : profile) {
        const Write* write = std::get_if<Write>(&row);
        if (write != nullptr && write->field == field) {
            double value = 0;
            // The text must be plain decimal digits: "26" gives 2, then 2 × 10 + 6 = 26.
            for (char digit : write->text) {
                value = value * 10 + (digit - '0');
            }
            return value;
        }
    }
    // Reached while a constexpr table is being built, this stops the build, so no class can lack a
    // limit.
    throw std::logic_error("the profile does not write this field");
}

struct AttributeEffects {
    std::span<const Effect> 力量, 敏捷, 体力, 智慧, 精神;
};

constexpr ClassRules makeClass(CharacterClass character, std::span<const ProfileRow> profile,
                               std::span<const Effect> level, AttributeEffects a) {
    const auto row = [&](Field field, std::span<const Effect> effects) {
        return PointRule{field, profileNumber(profile, field), effects};
    };
    // The rows must follow the order of Attribute, because ClassRules::attribute() indexes the
    // array by the enum's value.
    return ClassRules{character,
                      profile,
                      level,
                      {row(力量框, a.力量), row(敏捷框, a.敏捷), row(体力框, a.体力),
                       row(智慧框, a.智慧), row(精神框, a.精神)}};
}

constexpr ClassRules 狂战士规则 =
    makeClass(CharacterClass::狂战士, 狂战士档案, 狂战士升级,
              {狂战士力量, 狂战士敏捷, 狂战士体力, 狂战士智慧, 狂战士精神});

constexpr ClassRules 魔法师规则 =
    makeClass(CharacterClass::魔法师, 魔法师档案, 魔法师升级,
              {魔法师力量, 魔法师敏捷, 魔法师体力, 魔法师智慧, 魔法师精神});

// The limit is given directly, as no single profile owns this rule; it matches the "0" both
// profiles write.
constexpr PointRule 技能一{职业技能一框, 0, 技能};
constexpr PointRule 技能二{职业技能二框, 0, 技能};

// The planner picks a rule by what the operation table says an operation
// acts on; that rule must move the field the table names for it.
constexpr bool movesTheTablesFields(const ClassRules& rules) {
    for (const OperationSpec& spec : kOperationTable) {
        const PointRule* rule = nullptr;
        switch (spec.subject) {
            case Subject::Attribute: rule = &rules.attribute(*spec.attribute); break;
            case Subject::SkillOne: rule = &技能一; break;
            case Subject::SkillTwo: rule = &技能二; break;
            case Subject::Class:
            case Subject::Level: break;
        }
        // Class and level operations have no point rule, so they arrive here as null and are
        // passed over.
        if (rule != nullptr && rule->field != spec.field) {
            return false;
        }
    }
    return true;
}
// The check covers one class at a time: a new class with rules needs its own line here.
static_assert(movesTheTablesFields(狂战士规则));
static_assert(movesTheTablesFields(魔法师规则));

// The roster in class-button order; null rules: a class still to come.
struct RosterEntry {
    CharacterClass character;
    const ClassRules* rules;
};
constexpr RosterEntry kRoster[] = {
    {CharacterClass::狂战士, &狂战士规则},
    {CharacterClass::魔法师, &魔法师规则},
    {CharacterClass::龙骑士, nullptr},
    {CharacterClass::圣射手, nullptr},
};
// This compares the count alone; the order of the rows is not checked.
static_assert(std::size(kRoster) == kClassCount);

}  // namespace

const ClassRules* rulesOf(CharacterClass character) {
    for (const RosterEntry& entry : kRoster) {
        if (entry.character == character) {
            return entry.rules;
        }
    }
    return nullptr;
}

const ClassRules* chooseRules(const Host& host) {
    // The caption decides, not `职业序号`; it is read afresh for each name.
    for (const RosterEntry& entry : kRoster) {
        // The null check comes first, so a class without rules is not compared, and showing its
        // name ends in null.
        if (entry.rules != nullptr && classTest(host, className(entry.character))) {
            return entry.rules;
        }
    }
    return nullptr;
}

const PointRule& skillOne() {
    return 技能一;
}

const PointRule& skillTwo() {
    return 技能二;
}

}  // namespace sheet
