/*
 * Finds a target by its label and reads its present value: a plain field from its caption, an
 * attack bound from the planner's variables.
 */
#include "planning/target.h"

#include <string>

#include "sheet/captions.h"
#include "sheet/number.h"

namespace planning {

namespace {

// The reference points into `variables`, so it must not outlive them.
const std::optional<std::string>& boundText(const sheet::ProgramVariables& variables,
                                            sheet::Bound bound) {
    switch (bound) {
        case sheet::Bound::物理攻击下限: return variables.物理攻击下限;
        case sheet::Bound::物理攻击上限: return variables.物理攻击上限;
        case sheet::Bound::魔法攻击下限: return variables.魔法攻击下限;
        // Leaves the switch for the return below, so every path returns a reference.
        case sheet::Bound::魔法攻击上限: break;
    }
    return variables.魔法攻击上限;
}

}  // namespace

// The label must match exactly; the result is the position that Target::target holds.
std::optional<std::size_t> targetNamed(std::string_view label) {
    for (std::size_t i = 0; i < kTargets.size(); ++i) {
        if (kTargets[i].label == label) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<double> targetValue(const TargetSpec& spec, const sheet::Planner& planner,
                                  const sheet::Host& host) {
    if (!spec.bound) {
        return sheet::readNumber(host, spec.field);
    }
    // A 狂战士 keeps the magic bounds of the last 魔法师 shown, but has no
    // magic attack: the label says so.
    if (host.captionIs(spec.field, "-")) {
        return std::nullopt;
    }
    // Reached only for a bound whose range is shown.
    return sheet::toNumber(sheet::textOf(boundText(planner.variables(), *spec.bound)));
}

}  // namespace planning
