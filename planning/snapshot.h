#pragma once

#include <array>
#include <string>

#include "sheet/field.h"
#include "sheet/host.h"
#include "sheet/planner.h"
#include "sheet/program_variables.h"

namespace planning {

// Everything a step of the history has to put back: the 23 captions and the
// five program-wide variables. The portrait is not kept apart: every class
// step shows the portrait of the class at `职业序号`, so the variables say
// which portrait goes with the captions.
//
// About 0.9 KiB: each caption fits a std::string's own buffer (the rules
// write numbers and range texts well under 16 bytes), so a snapshot holds no
// memory beyond its own size.
struct Snapshot {
    std::array<std::string, sheet::kFieldCount> captions;
    sheet::ProgramVariables variables;

    bool operator==(const Snapshot&) const = default;

    static Snapshot take(const sheet::Planner& planner, const sheet::Host& host);

    // Puts the sheet back as it was when taken: writes only the captions
    // that differ from what the host shows now, shows the portrait only
    // when the class differs, and never opens the notice.
    void restore(sheet::Planner& planner, sheet::Host& host) const;
};

}  // namespace planning
