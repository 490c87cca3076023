#pragma once

// A main-window button by the name a screen reader gives it ("力量 +").

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "planning/input.h"
#include "planning/layout.h"

namespace planning_test {

inline planning::ButtonIndex buttonNamed(std::string_view name) {
    const auto& buttons = layout::kButtons;
    const auto it = std::find_if(buttons.begin(), buttons.end(),
                                 [&](const auto& b) { return b.accessibleName == name; });
    EXPECT_NE(it, buttons.end()) << name;
    return static_cast<planning::ButtonIndex>(it - buttons.begin());
}

}  // namespace planning_test
