#pragma once

// Random gestures for the properties: clicks of every button, some with
// Shift or Ctrl held.

#include <rapidcheck.h>

#include <ostream>

#include "planning/batch.h"
#include "sheet/operation.h"
#include "sheet_support.h"

namespace planning_test {

struct Gesture {
    sheet::Operation op;
    planning::Modifier modifier;
};

inline std::ostream& operator<<(std::ostream& os, const Gesture& g) {
    static constexpr const char* kModifiers[] = {"", "Shift+", "Ctrl+"};
    return os << kModifiers[static_cast<int>(g.modifier)] << sheet::operationName(g.op);
}

inline rc::Gen<sheet::Operation> operations() {
    using enum sheet::Operation;
    // Class steps reset the sheet, so they come less often than the rest.
    return rc::gen::weightedElement<sheet::Operation>({
        {1, NextClass},
        {1, PreviousClass},
        {6, RaiseLevel},
        {3, LowerLevel},
        {3, RaiseStrength},
        {2, LowerStrength},
        {3, RaiseAgility},
        {2, LowerAgility},
        {3, RaiseStamina},
        {2, LowerStamina},
        {3, RaiseWisdom},
        {2, LowerWisdom},
        {3, RaiseSpirit},
        {2, LowerSpirit},
        {3, RaiseSkillOne},
        {2, LowerSkillOne},
        {3, RaiseSkillTwo},
        {2, LowerSkillTwo},
    });
}

inline rc::Gen<Gesture> gestures() {
    using planning::Modifier;
    return rc::gen::construct<Gesture>(
        operations(), rc::gen::weightedElement<Modifier>(
                          {{8, Modifier::None}, {2, Modifier::Shift}, {1, Modifier::Ctrl}}));
}

}  // namespace planning_test
