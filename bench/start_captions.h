/*
 * A constexpr table of UTF-8 texts paired by index with layout::kLabels: a painter takes box and
 * colour from entry i there and the text from entry i here, so both must keep the same order.
 */
#pragma once

#include <array>
#include <string_view>

#include "planning/layout.h"

// What the planner's 29 labels show at start, in the layout's order: the
// content floors draw these without running the rules.
inline constexpr std::array<std::string_view, 29> kStartCaptions = {"1",      "kat.example.org",
                                                                    "狂战士", "3 ~ 8",
                                                                    "-",      "34",
                                                                    "1",      "73",
                                                                    "6",      "14",
                                                                    "102",    "100",
                                                                    "200",    "20",
                                                                    "26",     "13",
                                                                    "27",     "4",
                                                                    "10",     "0",
                                                                    "0",      "0",
                                                                    "3",      "3",
                                                                    "MAX",    "MAX",
                                                                    "MAX",    "MAX",
                                                                    "MAX"};
// Drawing loops run to kLabels.size() and index this array, so a label added to the layout must
// stop the build here. Only the sizes are compared: 28 strings would still pass, leaving entry 28
// empty, and the painter reads each text's first character to choose a font.
static_assert(kStartCaptions.size() == layout::kLabels.size());
