#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

// Every operation but the two class steps: those that move the sheet's numbers.
inline constexpr std::array<Operation, 16> kRuleOperations = {
    Operation::RaiseLevel,    Operation::LowerLevel,    Operation::RaiseStrength,
    Operation::LowerStrength, Operation::RaiseAgility,  Operation::LowerAgility,
    Operation::RaiseStamina,  Operation::LowerStamina,  Operation::RaiseWisdom,
    Operation::LowerWisdom,   Operation::RaiseSpirit,   Operation::LowerSpirit,
    Operation::RaiseSkillOne, Operation::LowerSkillOne, Operation::RaiseSkillTwo,
    Operation::LowerSkillTwo,
};

// The operation's name as written here ("RaiseLevel"), for test and
// benchmark names.
constexpr std::string_view operationName(Operation op) {
    switch (op) {
        case Operation::NextClass: return "NextClass";
        case Operation::PreviousClass: return "PreviousClass";
        case Operation::RaiseLevel: return "RaiseLevel";
        case Operation::LowerLevel: return "LowerLevel";
        case Operation::RaiseStrength: return "RaiseStrength";
        case Operation::LowerStrength: return "LowerStrength";
        case Operation::RaiseAgility: return "RaiseAgility";
        case Operation::LowerAgility: return "LowerAgility";
        case Operation::RaiseStamina: return "RaiseStamina";
        case Operation::LowerStamina: return "LowerStamina";
        case Operation::RaiseWisdom: return "RaiseWisdom";
        case Operation::LowerWisdom: return "LowerWisdom";
        case Operation::RaiseSpirit: return "RaiseSpirit";
        case Operation::LowerSpirit: return "LowerSpirit";
        case Operation::RaiseSkillOne: return "RaiseSkillOne";
        case Operation::LowerSkillOne: return "LowerSkillOne";
        case Operation::RaiseSkillTwo: return "RaiseSkillTwo";
        case Operation::LowerSkillTwo: return "LowerSkillTwo";
    }
    return {};
}

}  // namespace sheet
