#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sheet {

// What the rules keep between clicks besides the captions: the four attack
// bounds as decimal texts (absent until a profile sets them) and the
// position of the shown class in the roster.
struct ProgramVariables {
    std::optional<std::string> 物理攻击下限;
    std::optional<std::string> 物理攻击上限;
    std::optional<std::string> 魔法攻击下限;
    std::optional<std::string> 魔法攻击上限;
    std::int32_t 职业序号 = 0;

    bool operator==(const ProgramVariables&) const = default;
};

}  // namespace sheet
