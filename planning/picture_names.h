#pragma once

// The names of the pictures the windows show, as the artwork generator
// writes them (assets/<name>.png, <name>@2x.png): every front end finds its
// pictures by these.

#include <string_view>

#include "planning/layout.h"
#include "sheet/character_class.h"

namespace pictures {

inline constexpr std::string_view kMainBackground = "main_background";
inline constexpr std::string_view kNoticeBackground = "notice_background";
inline constexpr std::string_view kOkIdle = "ok_idle";
inline constexpr std::string_view kOkLit = "ok_hot";

// The target planner's window: its background (the cross is the main
// window's close_idle and close_hot), 应用 and 复制配点码, the 从头配点
// switch off and on.
inline constexpr std::string_view kTargetsBackground = "targets_background";
inline constexpr std::string_view kApplyIdle = "apply_idle";
inline constexpr std::string_view kApplyLit = "apply_hot";
inline constexpr std::string_view kCopyPlanIdle = "copy_plan_idle";
inline constexpr std::string_view kCopyPlanLit = "copy_plan_hot";
inline constexpr std::string_view kSwitchOff = "switch_off";
inline constexpr std::string_view kSwitchOn = "switch_on";

constexpr std::string_view portrait(sheet::CharacterClass c) {
    switch (c) {
        case sheet::CharacterClass::狂战士: return "portrait_berserker";
        case sheet::CharacterClass::魔法师: return "portrait_mage";
        case sheet::CharacterClass::龙骑士: return "portrait_dragon_knight";
        case sheet::CharacterClass::圣射手: return "portrait_holy_archer";
    }
    return {};
}

// A button's two faces: idle, and lit while the pointer is on it.
struct Faces {
    std::string_view idle;
    std::string_view lit;
};

constexpr Faces faces(layout::Face face) {
    switch (face) {
        case layout::Face::Plus: return {"plus_idle", "plus_hot"};
        case layout::Face::Minus: return {"minus_idle", "minus_hot"};
        case layout::Face::Cross: return {"close_idle", "close_hot"};
    }
    return {};
}

}  // namespace pictures
