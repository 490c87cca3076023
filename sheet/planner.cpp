#include "sheet/planner.h"

#include "sheet/captions.h"
#include "sheet/class_rules.h"
#include "sheet/number.h"
#include "sheet/operation_table.h"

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

bool movePoint(const PointRule& rule, bool up, Host& host, ProgramVariables& variables) {
    return up ? raisePoint(rule, host, variables) : lowerPoint(rule, host, variables);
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
    const OperationSpec& spec = operationSpec(op);
    const bool up = spec.direction == Direction::Raise;
    switch (spec.subject) {
        case Subject::Class: {
            std::int32_t& k = variables_.职业序号;
            if (up) {
                k = k >= kClassCount ? 1 : k + 1;
            } else {
                k = k <= 1 ? kClassCount : k - 1;
            }
            showClass(k, host, variables_);
            return true;
        }
        case Subject::SkillOne: return movePoint(skillOne(), up, host, variables_);
        case Subject::SkillTwo: return movePoint(skillTwo(), up, host, variables_);
        case Subject::Level:
        case Subject::Attribute: break;
    }

    // The level and the attributes follow the class `职业框` shows.
    const ClassRules* rules = chooseRules(host);
    if (rules == nullptr) {
        return false;
    }
    if (spec.subject == Subject::Level) {
        return up ? raiseLevel(*rules, host, variables_) : lowerLevel(*rules, host, variables_);
    }
    return movePoint(rules->attribute(*spec.attribute), up, host, variables_);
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
