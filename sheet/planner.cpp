#include "sheet/planner.h"

#include "sheet/captions.h"
#include "sheet/class_rules.h"
#include "sheet/number.h"

namespace sheet {

namespace {

void applyProfile(const ClassRules& rules, Host& host, ProgramVariables& variables) {
    host.showPortrait(rules.character);
    for (const ProfileRow& row : rules.profile) {
        if (const Write* write = std::get_if<Write>(&row)) {
            host.writeCaption(write->field, write->text);
        } else if (const SetBound* set = std::get_if<SetBound>(&row)) {
            boundOf(variables, set->bound) = std::string(set->text);
        } else {
            rewriteRange(std::get<RewriteRange>(row).attack, host, variables);
        }
    }
}

// Shows the class at roster position k: a full class resets the sheet to its
// profile; a class still to come shows only its name and portrait and the
// notice, and every number keeps what the class before it had.
void showClass(std::int32_t k, Host& host, ProgramVariables& variables) {
    const auto character = static_cast<CharacterClass>(k);
    host.writeCaption(Field::职业框, className(character));
    if (const ClassRules* rules = rulesOf(character)) {
        applyProfile(*rules, host, variables);
    } else {
        host.showPortrait(character);
        host.openNotice();
    }
}

// One click moves the field by one; its effects are judged on the value a
// raise reaches, which for a lower is the value before the click.
void raise(Field field, std::span<const Effect> effects, Host& host, ProgramVariables& variables) {
    const double v = adjust(host, field, +1);
    applyEffects(effects, v, +1, host, variables);
}

void lower(Field field, std::span<const Effect> effects, Host& host, ProgramVariables& variables) {
    const double v = adjust(host, field, -1) + 1;
    applyEffects(effects, v, -1, host, variables);
}

bool raiseLevel(const ClassRules& rules, Host& host, ProgramVariables& variables) {
    raise(Field::等级框, rules.level, host, variables);  // no upper limit
    return true;
}

bool lowerLevel(const ClassRules& rules, Host& host, ProgramVariables& variables) {
    // The level a raise granted can only be taken back with its five points.
    if (!differs(readNumber(host, Field::等级框), 1) ||
        !atLeast(readNumber(host, Field::剩余属性点框), 5)) {
        return false;
    }
    lower(Field::等级框, rules.level, host, variables);
    return true;
}

bool raisePoint(const PointRule& rule, Host& host, ProgramVariables& variables) {
    if (!greater(readNumber(host, Field::剩余属性点框), 0)) {
        return false;
    }
    raise(rule.field, rule.effects, host, variables);
    return true;
}

bool lowerPoint(const PointRule& rule, Host& host, ProgramVariables& variables) {
    if (!greater(readNumber(host, rule.field), rule.lowerLimit)) {
        return false;
    }
    lower(rule.field, rule.effects, host, variables);
    return true;
}

}  // namespace

Planner::~Planner() {
    releaseBounds();
}

void Planner::startClass(Host& host) {
    // `职业框` already shows "狂战士" from the window's design.
    variables_.职业序号 = 1;
    applyProfile(*rulesOf(CharacterClass::狂战士), host, variables_);
}

bool Planner::run(Operation op, Host& host) {
    std::int32_t& k = variables_.职业序号;
    switch (op) {
        case Operation::NextClass:
            k = k >= kClassCount ? 1 : k + 1;
            showClass(k, host, variables_);
            return true;
        case Operation::PreviousClass:
            k = k <= 1 ? kClassCount : k - 1;
            showClass(k, host, variables_);
            return true;
        case Operation::RaiseSkillOne: return raisePoint(skillOne(), host, variables_);
        case Operation::LowerSkillOne: return lowerPoint(skillOne(), host, variables_);
        case Operation::RaiseSkillTwo: return raisePoint(skillTwo(), host, variables_);
        case Operation::LowerSkillTwo: return lowerPoint(skillTwo(), host, variables_);
        default: break;
    }

    // Everything else follows the class `职业框` shows.
    const ClassRules* rules = chooseRules(host);
    if (rules == nullptr) {
        return false;
    }
    const auto attribute = [&](Attribute a) -> const PointRule& { return rules->attribute(a); };
    switch (op) {
        case Operation::RaiseLevel: return raiseLevel(*rules, host, variables_);
        case Operation::LowerLevel: return lowerLevel(*rules, host, variables_);
        case Operation::RaiseStrength:
            return raisePoint(attribute(Attribute::Strength), host, variables_);
        case Operation::LowerStrength:
            return lowerPoint(attribute(Attribute::Strength), host, variables_);
        case Operation::RaiseAgility:
            return raisePoint(attribute(Attribute::Agility), host, variables_);
        case Operation::LowerAgility:
            return lowerPoint(attribute(Attribute::Agility), host, variables_);
        case Operation::RaiseStamina:
            return raisePoint(attribute(Attribute::Stamina), host, variables_);
        case Operation::LowerStamina:
            return lowerPoint(attribute(Attribute::Stamina), host, variables_);
        case Operation::RaiseWisdom:
            return raisePoint(attribute(Attribute::Wisdom), host, variables_);
        case Operation::LowerWisdom:
            return lowerPoint(attribute(Attribute::Wisdom), host, variables_);
        case Operation::RaiseSpirit:
            return raisePoint(attribute(Attribute::Spirit), host, variables_);
        case Operation::LowerSpirit:
            return lowerPoint(attribute(Attribute::Spirit), host, variables_);
        default: return false;  // handled above
    }
}

bool Planner::restoreVariables(const ProgramVariables& variables) {
    if (variables.职业序号 < 1 || variables.职业序号 > kClassCount) {
        return false;
    }
    variables_ = variables;
    return true;
}

void Planner::releaseBounds() {
    variables_.物理攻击下限.reset();
    variables_.物理攻击上限.reset();
    variables_.魔法攻击下限.reset();
    variables_.魔法攻击上限.reset();
}

}  // namespace sheet
