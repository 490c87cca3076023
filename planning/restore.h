#pragma once

// Between the sheet and a build code: which build a sheet shows, and putting
// a build on a sheet by the very clicks a player would make.

#include <variant>

#include "planning/build_code.h"
#include "planning/snapshot.h"
#include "sheet/host.h"
#include "sheet/planner.h"

namespace planning {

class Session;

// The build the sheet shows, found by replaying it on a scratch table and
// comparing every caption; an error when no code can carry it (a level past
// kMaxLevel).
std::variant<Build, CodeError> buildOf(const sheet::Planner& planner, const sheet::Host& host);

// The same for a sheet kept aside (a pinned baseline): replayed on a
// scratch table.
std::variant<Build, CodeError> buildOf(const Snapshot& snapshot);

// Shows the build's full class (its profile replaces the sheet), raises the
// level, spends the points, then steps on to the class shown, all through
// Planner::run, so the sheet ends as those clicks by hand leave it. No
// notice opens on the way. A build that does not validate changes nothing
// and gives false.
bool restore(const Build& build, sheet::Planner& planner, sheet::Host& host);

// A paste: the same, as one step of the session's history, so one undo
// takes the whole build back. `host` is the session's host.
bool restore(const Build& build, Session& session, sheet::Host& host);

}  // namespace planning
