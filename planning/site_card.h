#pragma once

// How the page introduces itself beyond its window: the name and colours an
// installed page gets on a home screen and its splash, and the sentence a
// search result or a shared link shows under the title.

#include <string_view>

#include "planning/layout.h"
#include "planning/skin.h"

namespace site {

// The window's title without its version: the name under the icon.
inline constexpr std::string_view kName =
    layout::kMainTitle.substr(0, layout::kMainTitle.find(' '));
// Where a home screen has room for a few characters only.
inline constexpr std::string_view kShortName = "KAT配点";
inline constexpr std::string_view kDescription =
    "网络角色扮演游戏的角色配点规划器：选择职业，升级加点，即时算出攻击力、防御力、HP、MP "
    "等数值，并可用链接分享配点。";

// The browser's bars round an installed page, and its splash and the
// maskable icon's ground: the near-black of the window's bars.
inline constexpr layout::Rgb kThemeColour = skin::kBarFill;
inline constexpr layout::Rgb kBackgroundColour = skin::kBarFill;

}  // namespace site
