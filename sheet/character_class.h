#pragma once

#include <cstdint>
#include <string_view>

namespace sheet {

// The class roster, in the order the class buttons step through it; the
// value is the class's position (`职业序号`).
enum class CharacterClass : std::int32_t {
    狂战士 = 1,
    魔法师 = 2,
    龙骑士 = 3,
    圣射手 = 4,
};

inline constexpr std::int32_t kClassCount = 4;

// The class name as `职业框` shows it, in UTF-8.
constexpr std::string_view className(CharacterClass c) {
    switch (c) {
        case CharacterClass::狂战士: return "狂战士";
        case CharacterClass::魔法师: return "魔法师";
        case CharacterClass::龙骑士: return "龙骑士";
        case CharacterClass::圣射手: return "圣射手";
    }
    return {};
}

}  // namespace sheet
