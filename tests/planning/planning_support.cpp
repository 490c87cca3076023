/*
 * Draws random click sequences, grown at three times the usual size, and plays them in order on a
 * given sheet.
 */
#include "planning_support.h"

namespace planning_test {

using enum Operation;

rc::Gen<std::vector<Operation>> anyPlan() {
    return rc::gen::scale(3, rc::gen::container<std::vector<Operation>>(anyClick()));
}

void play(sheet_test::Sheet& sheet, const std::vector<Operation>& plan) {
    for (const Operation op : plan) {
        sheet.click(op);
    }
}

}  // namespace planning_test
