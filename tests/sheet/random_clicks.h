#pragma once

// Random clicks for the properties of the rules and of the planning layer.
// RapidCheck only, so the example tests build where it is missing.

#include <rapidcheck.h>

#include "sheet/operation.h"

namespace sheet_test {

// Any click of the sheet's buttons. Class steps reset the sheet, so they come
// less often than the rest; raising the level comes most, as it gives the
// points the other clicks spend.
inline rc::Gen<sheet::Operation> anyClick() {
    using enum sheet::Operation;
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

}  // namespace sheet_test
