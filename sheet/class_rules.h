#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "sheet/attribute.h"
#include "sheet/character_class.h"
#include "sheet/effect.h"
#include "sheet/field.h"
#include "sheet/host.h"

namespace sheet {

// A starting profile is a list of fixed writes, applied in order after the
// class's portrait is shown.
struct Write {  // field := text
    Field field;
    std::string_view text;
};
struct SetBound {  // bound := text
    Bound bound;
    std::string_view text;
};
using ProfileRow = std::variant<Write, SetBound, RewriteRange>;

// A field that takes one unspent point per raise (an attribute or a skill)
// and gives it back per lower, never going below its lower limit. Its
// effects include that point, so the table shows when it is taken.
struct PointRule {
    Field field;
    double lowerLimit;
    std::span<const Effect> effects;
};

// Everything that makes a class with full rules.
struct ClassRules {
    CharacterClass character;
    std::span<const ProfileRow> profile;
    std::span<const Effect> level;  // one raise to level L
    std::array<PointRule, kAttributeCount> attributes;

    constexpr const PointRule& attribute(Attribute a) const {
        return attributes[static_cast<std::size_t>(a)];
    }
};

// The class at a roster position (1 to 4), and its rules; null for a
// class whose rules are still to come.
const ClassRules* rulesOf(CharacterClass character);

// The rules a class-dependent button runs: those of the first full class,
// in roster order, whose name `职业框` shows; null when it shows none.
const ClassRules* chooseRules(const Host& host);

// The skills take points the same way for every class.
const PointRule& skillOne();
const PointRule& skillTwo();

}  // namespace sheet
