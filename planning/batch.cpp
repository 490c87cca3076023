/*
 * Turns a click and its held modifier into a limit, then runs the operation through the planner
 * until that limit or the first refusal.
 */
#include "planning/batch.h"

namespace planning {

const Row* rowOf(sheet::Field field) {
    for (const Row& row : kRows) {
        if (row.field == field) {
            return &row;
        }
    }
    return nullptr;
}

const Row* rowOf(sheet::Operation op) {
    for (const Row& row : kRows) {
        if (row.raise == op || row.lower == op) {
            return &row;
        }
    }
    return nullptr;
}

int clickLimit(sheet::Operation op, Modifier modifier) {
    // An operation that is in no row gets one click before the modifier is looked at.
    if (rowOf(op) == nullptr) {
        return 1;
    }
    switch (modifier) {
        case Modifier::None: return 1;
        case Modifier::Shift: return kShiftClicks;
        case Modifier::Ctrl:
            return op == sheet::Operation::RaiseLevel ? kCtrlLevelClicks : kCtrlClicks;
    }
    return 1;
}

int runClicks(sheet::Planner& planner, sheet::Host& host, sheet::Operation op, int limit) {
    int accepted = 0;
    // The limit is tested first, so a limit of 0 runs nothing and no click beyond it is tried.
    while (accepted < limit && planner.run(op, host)) {
        ++accepted;
    }
    return accepted;
}

}  // namespace planning
