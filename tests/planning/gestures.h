#pragma once

// Random gestures for the properties: clicks of every button, some with
// Shift or Ctrl held.

#include <rapidcheck.h>

#include <ostream>

#include "planning/batch.h"
#include "random_clicks.h"
#include "sheet/operation.h"
#include "sheet_support.h"

namespace planning_test {

struct Gesture {
    sheet::Operation op;
    planning::Modifier modifier;
};

inline std::ostream& operator<<(std::ostream& os, const Gesture& g) {
    static constexpr const char* kModifiers[] = {"", "Shift+", "Ctrl+"};
    return os << kModifiers[static_cast<int>(g.modifier)] << sheet::operationName(g.op);
}

inline rc::Gen<Gesture> gestures() {
    using planning::Modifier;
    return rc::gen::construct<Gesture>(
        sheet_test::anyClick(),
        rc::gen::weightedElement<Modifier>(
            {{8, Modifier::None}, {2, Modifier::Shift}, {1, Modifier::Ctrl}}));
}

}  // namespace planning_test
