#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sheet {

// The sheet fields: each is a value label of the main window, named as the
// window's designer named it. The caption of the label is the value.
enum class Field : std::uint8_t {
    等级框,
    职业框,
    物理攻击框,
    魔法攻击框,
    物理防御框,
    魔法防御框,
    攻击成功率框,
    爆击率框,
    回避率框,
    攻击速度框,
    移动速度框,
    HP框,
    MP框,
    力量框,
    敏捷框,
    体力框,
    智慧框,
    精神框,
    职业技能一框,
    职业技能二框,
    剩余属性点框,
    HP恢复框,
    MP恢复框,
};

inline constexpr std::size_t kFieldCount = 23;

inline constexpr std::array<std::string_view, kFieldCount> kFieldNames = {
    "等级框",       "职业框",       "物理攻击框",   "魔法攻击框", "物理防御框", "魔法防御框",
    "攻击成功率框", "爆击率框",     "回避率框",     "攻击速度框", "移动速度框", "HP框",
    "MP框",         "力量框",       "敏捷框",       "体力框",     "智慧框",     "精神框",
    "职业技能一框", "职业技能二框", "剩余属性点框", "HP恢复框",   "MP恢复框",
};

// The label name of a field, as UTF-8 ("力量框").
constexpr std::string_view fieldName(Field field) {
    return kFieldNames[static_cast<std::size_t>(field)];
}

constexpr std::size_t index(Field field) {
    return static_cast<std::size_t>(field);
}

}  // namespace sheet
