// The operation table against the rules it describes: the planning layer
// reads a button's field and direction from the table, so they must be what
// a click really does.
#include <gtest/gtest.h>

#include "sheet/operation_table.h"
#include "sheet_support.h"

namespace sheet_test {
namespace {

TEST(OperationTable, EveryRuleOperationMovesItsFieldOneStepTheWayItSays) {
    for (CharacterClass c : kFullClasses) {
        for (Operation op : sheet::kRuleOperations) {
            SCOPED_TRACE(testing::Message() << c << " " << op);
            // Every field one above its start and points left, so that
            // every lower and every raise is accepted.
            Sheet sheet(c);
            sheet.click(Operation::RaiseLevel, 3);
            for (const PointField& f : kAttributes) {
                sheet.click(f.raise);
            }
            for (const PointField& f : kSkills) {
                sheet.click(f.raise);
            }
            const sheet::OperationSpec& spec = sheet::operationSpec(op);
            const double before = sheet.number(spec.field);
            ASSERT_TRUE(sheet.click(op));
            EXPECT_EQ(sheet.number(spec.field),
                      before + (spec.direction == sheet::Direction::Raise ? 1 : -1));
        }
    }
}

}  // namespace
}  // namespace sheet_test
