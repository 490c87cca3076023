#pragma once

#include <cstdint>

namespace sheet {

// Everything a click on the sheet's buttons can ask the rules to do.
// (Closing the window is the window's own business, not a rule.)
enum class Operation : std::uint8_t {
    NextClass,
    PreviousClass,
    RaiseLevel,
    LowerLevel,
    RaiseStrength,
    LowerStrength,
    RaiseAgility,
    LowerAgility,
    RaiseStamina,
    LowerStamina,
    RaiseWisdom,
    LowerWisdom,
    RaiseSpirit,
    LowerSpirit,
    RaiseSkillOne,
    LowerSkillOne,
    RaiseSkillTwo,
    LowerSkillTwo,
};

inline constexpr int kOperationCount = 18;

}  // namespace sheet
