#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "sheet/field.h"
#include "sheet/host.h"
#include "sheet/program_variables.h"

namespace sheet {

// The vocabulary the class tables are written in. One click moves a field
// (the level, an attribute, a skill) by one; a list of effects then follows,
// each judged on the value v that field reaches by a raise (for a lower: the
// value it had before the click).

// The four attack bounds the program keeps as text.
enum class Bound : std::uint8_t { 物理攻击下限, 物理攻击上限, 魔法攻击下限, 魔法攻击上限 };
std::optional<std::string>& boundOf(ProgramVariables& variables, Bound bound);

enum class Attack : std::uint8_t { Physical, Magic };

// When an effect applies.
struct Always {};
struct Every {  // n divides (v − from)
    int n;
    int from;
    constexpr explicit Every(int n, int from = 0) : n(n), from(from) {}
};
using When = std::variant<Always, Every>;

// What it does. A lower applies the same effects negated; a rewrite of a
// range stays a rewrite.
struct Adjust {  // field + amount
    Field field;
    int amount;
};
struct BoundStep {  // bound + 1
    Bound bound;
};
struct RewriteRange {  // the attack's range label := range text of its two bounds
    Attack attack;
};
using Change = std::variant<Adjust, BoundStep, RewriteRange>;

struct Effect {
    When when;
    Change change;
};

// Writes the attack's range label from its bounds.
void rewriteRange(Attack attack, Host& host, const ProgramVariables& variables);

// Applies the effects for v in order: as listed for sign +1 (a raise), with
// every amount negated for sign -1 (a lower).
void applyEffects(std::span<const Effect> effects, double v, int sign, Host& host,
                  ProgramVariables& variables);

}  // namespace sheet
