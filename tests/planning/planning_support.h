#pragma once

#include <rapidcheck.h>

#include <vector>

#include "random_clicks.h"
#include "sheet_support.h"

namespace planning_test {

using sheet::Operation;

using sheet_test::anyClick;

// A sheet some random clicks away from the start: any class shown, levels
// raised, points spent and taken back, refusals along the way.
rc::Gen<std::vector<Operation>> anyPlan();

void play(sheet_test::Sheet& sheet, const std::vector<Operation>& plan);

}  // namespace planning_test
