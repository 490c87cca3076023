// Shift and Ctrl clicks: how many clicks each makes, that a batch is the
// same clicks made one by one, and where Ctrl stops.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <vector>

#include "desk.h"
#include "gestures.h"
#include "planning/batch.h"

namespace planning_test {
namespace {

using enum Operation;
using planning::Modifier;

// Pins the click limit for sample pairs of operation and modifier, then compares batches run
// through a session with that limit and with the state, captions and undo steps they leave. Two
// things end a batch: its limit, or the first click that is refused, so the tests arrange points
// and levels to decide which of the two comes first.
TEST(Batch, ClickLimits) {
    struct Case {
        Operation op;
        Modifier modifier;
        int limit;
    };
    const Case cases[] = {
        {RaiseStrength, Modifier::None, 1},
        {RaiseStrength, Modifier::Shift, planning::kShiftClicks},
        {LowerSkillTwo, Modifier::Shift, planning::kShiftClicks},
        {RaiseLevel, Modifier::Ctrl, planning::kCtrlLevelClicks},
        {LowerLevel, Modifier::Ctrl, planning::kCtrlClicks},
        {RaiseSpirit, Modifier::Ctrl, planning::kCtrlClicks},
        {LowerWisdom, Modifier::Ctrl, planning::kCtrlClicks},
        // The class buttons never batch: each click resets the sheet or
        // opens the notice.
        {NextClass, Modifier::Shift, 1},
        {PreviousClass, Modifier::Ctrl, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(planning::clickLimit(c.op, c.modifier), c.limit)
            << sheet::operationName(c.op) << " modifier " << static_cast<int>(c.modifier);
    }
}

RC_GTEST_PROP(BatchProperties, ABatchIsTheSameClicksMadeOneByOne, ()) {
    const auto before = *rc::gen::container<std::vector<Gesture>>(gestures());
    const auto batch = *gestures();

    Desk batched, single;
    // Both desks get the same lead-up, modifiers included, so they differ only in how the last
    // gesture is made.
    for (const Gesture& g : before) {
        batched.session.click(g.op, g.modifier);
        single.session.click(g.op, g.modifier);
    }
    const std::size_t steps = batched.session.history().undoSteps();
    const int accepted = batched.session.click(batch.op, batch.modifier);
    int clicks = 0;
    // The limit is tested before the click: the other way round, one click too many would reach
    // the sheet before the loop stopped.
    while (clicks < planning::clickLimit(batch.op, batch.modifier) &&
           single.session.click(batch.op) > 0) {
        ++clicks;
    }
    RC_ASSERT(accepted == clicks);
    RC_ASSERT(batched.state() == single.state());
    // Ten accepted clicks add one undo step, not ten, and a batch refused at its first click adds
    // none.
    RC_ASSERT(batched.session.history().undoSteps() == steps + (accepted > 0 ? 1 : 0));
}

TEST(Batch, CtrlSpendsEveryPointAndTakesBackToTheStartValue) {
    Desk desk;
    desk.session.click(RaiseLevel, Modifier::Shift);  // level 11, 50 points
    // Here the points end the batch: 50 clicks empty the pool and take strength from 26 to 76.
    EXPECT_EQ(desk.session.click(RaiseStrength, Modifier::Ctrl), 50);
    EXPECT_EQ(desk.host.caption(Field::力量框), "76");
    EXPECT_EQ(desk.host.caption(Field::剩余属性点框), "0");
    EXPECT_EQ(desk.session.click(LowerStrength, Modifier::Ctrl), 50);
    EXPECT_EQ(desk.host.caption(Field::力量框), "26");
    EXPECT_EQ(desk.host.caption(Field::物理攻击框), "3 ~ 8");
    // Down to level 1, five points a level.
    EXPECT_EQ(desk.session.click(LowerLevel, Modifier::Ctrl), 10);
    EXPECT_EQ(desk.host.caption(Field::等级框), "1");
}

TEST(Batch, CtrlOnLevelPlusStopsAtItsCap) {
    Desk desk;
    // Each click raises one level, so 100 clicks lead from level 1 to 101 and bring 100 * 5 = 500
    // points.
    EXPECT_EQ(desk.session.click(RaiseLevel, Modifier::Ctrl), planning::kCtrlLevelClicks);
    EXPECT_EQ(desk.host.caption(Field::等级框), "101");
    EXPECT_EQ(desk.host.caption(Field::剩余属性点框), "500");
}

TEST(Batch, ShiftStopsAtTheFirstRefusedClick) {
    Desk desk;
    desk.session.click(RaiseLevel);  // 5 points
    // Shift allows ten clicks but the sixth finds no point left, so five count. They share one
    // undo step, which with the level click makes two.
    EXPECT_EQ(desk.session.click(RaiseSkillOne, Modifier::Shift), 5);
    EXPECT_EQ(desk.host.caption(Field::职业技能一框), "5");
    EXPECT_EQ(desk.session.history().undoSteps(), 2u);
}

TEST(Batch, CtrlMakesAtMostItsCapOfClicks) {
    Desk desk;
    // More points than one Ctrl click spends.
    const int levels = planning::kCtrlClicks / 5 / planning::kCtrlLevelClicks + 1;
    for (int i = 0; i < levels; ++i) {
        desk.session.click(RaiseLevel, Modifier::Ctrl);
    }
    const double points = desk.number(Field::剩余属性点框);
    EXPECT_EQ(desk.session.click(RaiseSkillTwo, Modifier::Ctrl), planning::kCtrlClicks);
    EXPECT_EQ(desk.number(Field::剩余属性点框), points - planning::kCtrlClicks);
}

TEST(Rows, EveryRowButtonAndValueFindsItsRow) {
    for (const planning::Row& row : planning::kRows) {
        // Addresses are compared, so the lookup must return the table's own entry, and the loop
        // must bind by reference rather than copy.
        EXPECT_EQ(planning::rowOf(row.field), &row);
        EXPECT_EQ(planning::rowOf(row.raise), &row);
        EXPECT_EQ(planning::rowOf(row.lower), &row);
    }
    EXPECT_EQ(planning::rowOf(Field::职业框), nullptr);
    EXPECT_EQ(planning::rowOf(Field::HP框), nullptr);
    EXPECT_EQ(planning::rowOf(NextClass), nullptr);
}

}  // namespace
}  // namespace planning_test
