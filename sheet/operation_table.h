#pragma once

// Which field each operation moves, which way, and what it acts on: written
// once here; the planner dispatches through it and the planning layer
// derives its rows, previews and restores from it.

#include <array>
#include <cstddef>
#include <optional>

#include "sheet/attribute.h"
#include "sheet/field.h"
#include "sheet/operation.h"

namespace sheet {

// What an operation acts on. The level and the attributes follow the rules
// of the class `职业框` shows; the skills and the class steps do not.
enum class Subject : std::uint8_t { Class, Level, Attribute, SkillOne, SkillTwo };

// For the class steps, Raise is the next class and Lower the previous one.
enum class Direction : std::uint8_t { Raise, Lower };

struct OperationSpec {
    Operation op;
    Field field;
    Direction direction;
    Subject subject;
    std::optional<Attribute> attribute;  // exactly when subject is Attribute
};

// In enum order, so that an operation is its own index.
inline constexpr std::array<OperationSpec, kOperationCount> kOperationTable = {{
    {Operation::NextClass, Field::职业框, Direction::Raise, Subject::Class, {}},
    {Operation::PreviousClass, Field::职业框, Direction::Lower, Subject::Class, {}},
    {Operation::RaiseLevel, Field::等级框, Direction::Raise, Subject::Level, {}},
    {Operation::LowerLevel, Field::等级框, Direction::Lower, Subject::Level, {}},
    {Operation::RaiseStrength, Field::力量框, Direction::Raise, Subject::Attribute,
     Attribute::Strength},
    {Operation::LowerStrength, Field::力量框, Direction::Lower, Subject::Attribute,
     Attribute::Strength},
    {Operation::RaiseAgility, Field::敏捷框, Direction::Raise, Subject::Attribute,
     Attribute::Agility},
    {Operation::LowerAgility, Field::敏捷框, Direction::Lower, Subject::Attribute,
     Attribute::Agility},
    {Operation::RaiseStamina, Field::体力框, Direction::Raise, Subject::Attribute,
     Attribute::Stamina},
    {Operation::LowerStamina, Field::体力框, Direction::Lower, Subject::Attribute,
     Attribute::Stamina},
    {Operation::RaiseWisdom, Field::智慧框, Direction::Raise, Subject::Attribute,
     Attribute::Wisdom},
    {Operation::LowerWisdom, Field::智慧框, Direction::Lower, Subject::Attribute,
     Attribute::Wisdom},
    {Operation::RaiseSpirit, Field::精神框, Direction::Raise, Subject::Attribute,
     Attribute::Spirit},
    {Operation::LowerSpirit, Field::精神框, Direction::Lower, Subject::Attribute,
     Attribute::Spirit},
    {Operation::RaiseSkillOne, Field::职业技能一框, Direction::Raise, Subject::SkillOne, {}},
    {Operation::LowerSkillOne, Field::职业技能一框, Direction::Lower, Subject::SkillOne, {}},
    {Operation::RaiseSkillTwo, Field::职业技能二框, Direction::Raise, Subject::SkillTwo, {}},
    {Operation::LowerSkillTwo, Field::职业技能二框, Direction::Lower, Subject::SkillTwo, {}},
}};

constexpr const OperationSpec& operationSpec(Operation op) {
    return kOperationTable[static_cast<std::size_t>(op)];
}

// Whether the operation needs the rules of the class `职业框` shows, and so
// is refused while it shows a class still to come.
constexpr bool followsClass(const OperationSpec& spec) {
    return spec.subject == Subject::Level || spec.subject == Subject::Attribute;
}

// A field that takes one unspent point per raise and gives it back per
// lower: an attribute or a skill.
constexpr bool takesPoints(const OperationSpec& spec) {
    return spec.subject != Subject::Class && spec.subject != Subject::Level;
}

// The operation that moves `field` in `direction`; none for a field no
// button moves.
constexpr std::optional<Operation> operationOf(Field field, Direction direction) {
    for (const OperationSpec& spec : kOperationTable) {
        if (spec.field == field && spec.direction == direction) {
            return spec.op;
        }
    }
    return std::nullopt;
}

constexpr std::optional<Operation> raiseOf(Field field) {
    return operationOf(field, Direction::Raise);
}

constexpr std::optional<Operation> lowerOf(Field field) {
    return operationOf(field, Direction::Lower);
}

// The fields that take points, as a build lists them: the attributes in
// `Attribute` order, then the two skills.
inline constexpr std::array<Field, 7> kPointFields = {
    Field::力量框, Field::敏捷框,       Field::体力框,       Field::智慧框,
    Field::精神框, Field::职业技能一框, Field::职业技能二框,
};

namespace operation_table_checks {

constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kOperationTable.size(); ++i) {
        if (kOperationTable[i].op != static_cast<Operation>(i)) {
            return false;
        }
    }
    return true;
}

constexpr bool attributeExactlyForAttributes() {
    for (const OperationSpec& spec : kOperationTable) {
        if (spec.attribute.has_value() != (spec.subject == Subject::Attribute)) {
            return false;
        }
    }
    return true;
}

// Every field a button moves has exactly one raise and one lower, and the
// two act on the same thing.
constexpr bool pairedByField() {
    for (const OperationSpec& spec : kOperationTable) {
        int raises = 0;
        int lowers = 0;
        for (const OperationSpec& other : kOperationTable) {
            if (other.field != spec.field) {
                continue;
            }
            if (other.subject != spec.subject || other.attribute != spec.attribute) {
                return false;
            }
            (other.direction == Direction::Raise ? raises : lowers) += 1;
        }
        if (raises != 1 || lowers != 1) {
            return false;
        }
    }
    return true;
}

// Attribute i is the i-th point field; the skills come after them.
constexpr bool pointFieldsInOrder() {
    for (std::size_t i = 0; i < kPointFields.size(); ++i) {
        const std::optional<Operation> raise = raiseOf(kPointFields[i]);
        if (!raise || !takesPoints(operationSpec(*raise))) {
            return false;
        }
        const std::optional<Attribute> attribute = operationSpec(*raise).attribute;
        const bool expected = i < static_cast<std::size_t>(kAttributeCount);
        if (attribute.has_value() != expected ||
            (expected && *attribute != static_cast<Attribute>(i))) {
            return false;
        }
    }
    int pointOperations = 0;
    for (const OperationSpec& spec : kOperationTable) {
        pointOperations += takesPoints(spec) ? 1 : 0;
    }
    return pointOperations == 2 * static_cast<int>(kPointFields.size());
}

// kRuleOperations is every operation but the class steps, in enum order.
constexpr bool ruleOperationsMatch() {
    std::size_t next = 0;
    for (const OperationSpec& spec : kOperationTable) {
        if (spec.subject == Subject::Class) {
            continue;
        }
        if (next >= kRuleOperations.size() || kRuleOperations[next] != spec.op) {
            return false;
        }
        ++next;
    }
    return next == kRuleOperations.size();
}

}  // namespace operation_table_checks

static_assert(static_cast<int>(Operation::LowerSkillTwo) + 1 == kOperationCount,
              "kOperationCount must follow the last operation");
static_assert(operation_table_checks::inEnumOrder(),
              "the operation table lists every operation once, in enum order");
static_assert(operation_table_checks::attributeExactlyForAttributes());
static_assert(operation_table_checks::pairedByField());
static_assert(operation_table_checks::pointFieldsInOrder());
static_assert(operation_table_checks::ruleOperationsMatch());

}  // namespace sheet
