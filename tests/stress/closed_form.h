#pragma once

// A full class's sheet as a closed form of its level, attributes and skills.
// Every derived value is its profile value plus, for each effect of the class
// tables, the effect's amount times the number of values its source passed
// through on the way up from the profile that meet the effect's test. That
// number does not depend on the order of the clicks, so a raise and a lower
// that do not mirror each other, or a lost or doubled write anywhere in a long
// run, shows as a difference from this form.

#include <array>
#include <string>

#include "sheet/character_class.h"
#include "sheet/field.h"

namespace stress {

// The four attack bounds, which no label shows on its own.
enum class Bound { 物理攻击下限, 物理攻击上限, 魔法攻击下限, 魔法攻击上限 };
inline constexpr std::size_t kBoundCount = 4;

struct Numbers {
    std::array<long long, sheet::kFieldCount> fields{};  // number fields only
    std::array<long long, kBoundCount> bounds{};

    long long& operator[](sheet::Field f) { return fields[sheet::index(f)]; }
    long long operator[](sheet::Field f) const { return fields[sheet::index(f)]; }
    long long& operator[](Bound b) { return bounds[static_cast<std::size_t>(b)]; }
    long long operator[](Bound b) const { return bounds[static_cast<std::size_t>(b)]; }
};

// True for the fields that hold numbers (all but the class name and the two
// attack ranges).
bool isNumberField(sheet::Field field);

// The level, the five attributes and the two skills: the fields the buttons
// move directly. Everything else follows from them.
bool isSource(sheet::Field field);

// The fields and bounds a full class must show for the sources in `shown`.
Numbers expectedFrom(sheet::CharacterClass c, const Numbers& shown);

// The profile's numbers: the floors nothing may fall below.
Numbers profileNumbers(sheet::CharacterClass c);

// Compares the shown numbers, given the class whose profile they came from,
// with the closed form and the floors; empty when they agree, else what
// differs.
std::string differences(sheet::CharacterClass c, const Numbers& shown);

}  // namespace stress
