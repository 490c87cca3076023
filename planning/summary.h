#pragma once

// The build as text for a forum post or a chat: the title, the class and the
// level, every value as the window shows it, grouped as the window groups
// them, and as the last line the build code (or why there is none).

#include <string>

#include "planning/snapshot.h"
#include "sheet/host.h"
#include "sheet/planner.h"

namespace planning {

std::string summaryText(const sheet::Planner& planner, const sheet::Host& host);

// The same for a build beside a pinned baseline: each value in three
// columns, 当前, 基准 and 差 (the signed difference, empty where equal),
// then both build codes as summaryText gives each.
std::string comparisonSummaryText(const sheet::Planner& planner, const sheet::Host& host,
                                  const Snapshot& baseline);

// Columns a text takes in a monospaced font: two for each East Asian wide
// character, one for the rest.
std::size_t displayWidth(std::string_view utf8);

}  // namespace planning
