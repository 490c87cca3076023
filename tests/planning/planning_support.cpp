#include "planning_support.h"

namespace planning_test {

using enum Operation;

rc::Gen<Operation> anyClick() {
    return rc::gen::weightedElement<Operation>({
        {1, NextClass},
        {1, PreviousClass},
        {8, RaiseLevel},
        {2, LowerLevel},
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

rc::Gen<std::vector<Operation>> anyPlan() {
    return rc::gen::scale(3, rc::gen::container<std::vector<Operation>>(anyClick()));
}

void play(sheet_test::Sheet& sheet, const std::vector<Operation>& plan) {
    for (const Operation op : plan) {
        sheet.click(op);
    }
}

}  // namespace planning_test
