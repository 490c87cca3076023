#pragma once

// A session over the plain host, started as the main window starts it.

#include "planning/session.h"
#include "sheet/number.h"
#include "sheet_support.h"

namespace planning_test {

using sheet::CharacterClass;
using sheet::Field;
using sheet::Operation;
using sheet_test::State;

struct Desk {
    Desk() { session.start(); }

    State state() const {
        return State{host.captions(), session.planner().variables(), host.portrait(),
                     host.noticeCount()};
    }
    double number(Field field) const { return sheet::toNumber(host.caption(field)); }

    sheet::TableHost host;
    planning::Session session{host};
};

}  // namespace planning_test
