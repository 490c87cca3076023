// Gestures as steps: a hold run with the click that ends it, a key's
// autorepeat, wheel notches, and runs that end where the rules refuse.
#include <gtest/gtest.h>

#include "desk.h"
#include "planning/session.h"

namespace planning_test {
namespace {

using enum Operation;
using planning::Modifier;
using planning::Session;
using std::chrono::milliseconds;

// Feeds a session presses, repeats and clicks with hand-picked times and checks captions against
// the number of undo steps. A press only starts the hold; repeat takes the time since that press,
// makes the clicks that have come due and returns when to call next, or nothing once the hold is
// over. The click that follows a release is passed as Continue, and whether it joins the step
// before depends on what the hold did.
TEST(Session, AHoldRunAndTheClickThatEndsItAreOneStep) {
    Desk desk;
    desk.session.click(RaiseLevel, Modifier::Ctrl);  // 500 points
    const State before = desk.state();
    desk.session.press(RaiseStrength);
    EXPECT_EQ(desk.session.repeat(milliseconds(100)), milliseconds(400)) << "nothing due yet";
    EXPECT_EQ(desk.host.caption(Field::力量框), "26");
    EXPECT_EQ(desk.session.repeat(milliseconds(400)), milliseconds(450));
    EXPECT_EQ(desk.host.caption(Field::力量框), "27");
    // A late timer catches up: 13 repeats are due at 1000 ms.
    EXPECT_EQ(desk.session.repeat(milliseconds(1010)), milliseconds(1050));
    // Due counts are totals since the press. One of the 13 was already made, so this call makes
    // twelve: 27 becomes 39.
    EXPECT_EQ(desk.host.caption(Field::力量框), "39");
    desk.session.release();
    EXPECT_EQ(desk.session.repeat(milliseconds(1050)), std::nullopt) << "released";
    desk.session.click(RaiseStrength, Modifier::None, Session::Step::Continue);
    EXPECT_EQ(desk.host.caption(Field::力量框), "40");
    // One step for the levels and one for the hold: its 13 repeats and the closing click go back
    // together.
    EXPECT_EQ(desk.session.history().undoSteps(), 2u);
    desk.session.undo();
    EXPECT_EQ(desk.state(), before);
}

TEST(Session, AShortPressIsAClickOfItsOwn) {
    Desk desk;
    desk.session.click(RaiseLevel);
    desk.session.press(RaiseLevel);
    desk.session.release();
    // Continue does not join the first click here: the press came between them and made no
    // repeats, so there is no run to join.
    desk.session.click(RaiseLevel, Modifier::None, Session::Step::Continue);
    EXPECT_EQ(desk.session.history().undoSteps(), 2u);
}

TEST(Session, ARepeatTheRulesRefuseEndsTheRun) {
    Desk desk;
    desk.session.click(RaiseLevel);  // 5 points
    desk.session.press(RaiseAgility);
    // One repeat at 400 ms and four more by 600 ms use up the single level's five points.
    EXPECT_EQ(desk.session.repeat(milliseconds(600)), milliseconds(650));  // 5 due, 5 spent
    // The sixth finds no point left. Returning nothing tells the caller to stop its timer.
    EXPECT_EQ(desk.session.repeat(milliseconds(650)), std::nullopt);
    EXPECT_FALSE(desk.session.holding());
    EXPECT_EQ(desk.host.caption(Field::敏捷框), "18");
    EXPECT_EQ(desk.session.history().undoSteps(), 2u);
}

TEST(Session, OnlyRowButtonsRepeatAndOnlyWithNothingHeld) {
    struct Case {
        Operation op;
        Modifier modifier;
        bool repeats;
    };
    // The class buttons and the modified clicks must not start a hold. LowerSkillTwo does start
    // one, although a fresh sheet has no skill point to take back.
    const Case cases[] = {
        {RaiseLevel, Modifier::None, true},      {LowerSkillTwo, Modifier::None, true},
        {NextClass, Modifier::None, false},      {PreviousClass, Modifier::None, false},
        {RaiseStrength, Modifier::Shift, false}, {RaiseStrength, Modifier::Ctrl, false},
    };
    for (const Case& c : cases) {
        Desk desk;
        desk.session.press(c.op, c.modifier);
        EXPECT_EQ(desk.session.holding(), c.repeats) << sheet::operationName(c.op);
        const int notices = desk.host.noticeCount();
        // Long enough for 183 repeats. A held button that runs into a refusal must stop without
        // opening a notice.
        desk.session.repeat(milliseconds(5000));
        EXPECT_EQ(desk.host.noticeCount(), notices);
        if (!c.repeats) {
            // The press alone changes nothing, so no step exists until the ordinary click arrives.
            EXPECT_EQ(desk.session.history().undoSteps(), 0u) << sheet::operationName(c.op);
        }
    }
}

TEST(Session, KeyAutorepeatJoinsTheStepAndWheelNotchesDoNot) {
    Desk desk;
    desk.session.click(RaiseLevel);                                           // the key goes down
    desk.session.click(RaiseLevel, Modifier::None, Session::Step::Continue);  // autorepeat
    desk.session.click(RaiseLevel, Modifier::None, Session::Step::Continue);
    EXPECT_EQ(desk.session.history().undoSteps(), 1u);
    // The same button twice in a row still makes two steps, because neither click is passed as
    // Continue.
    desk.session.click(RaiseSkillOne);  // two wheel notches
    desk.session.click(RaiseSkillOne);
    EXPECT_EQ(desk.session.history().undoSteps(), 3u);
    desk.session.undo();
    desk.session.undo();
    desk.session.undo();
    EXPECT_EQ(desk.host.caption(Field::等级框), "1");
}

TEST(Session, UndoEndsARunningHold) {
    Desk desk;
    desk.session.click(RaiseLevel, Modifier::Shift);
    desk.session.press(RaiseStamina);
    // Three repeats are due by 500 ms; the undo takes all of them back and leaves the levels.
    desk.session.repeat(milliseconds(500));
    ASSERT_TRUE(desk.session.undo());
    EXPECT_FALSE(desk.session.holding());
    EXPECT_EQ(desk.host.caption(Field::体力框), "27");
    // The click that ends the press is a step of its own now.
    desk.session.click(RaiseStamina, Modifier::None, Session::Step::Continue);
    // The levels and this click. Had it joined the step before, undoing it would take the levels
    // back too.
    EXPECT_EQ(desk.session.history().undoSteps(), 2u);
}

TEST(Session, TheMenuFollowsTheHistory) {
    Desk desk;
    // The menu is asked for afresh at each check, as its entries' state depends on the history at
    // that moment.
    EXPECT_FALSE(desk.session.menu().find(planning::Command::Undo)->enabled);
    desk.session.click(RaiseLevel);
    EXPECT_TRUE(desk.session.menu().find(planning::Command::Undo)->enabled);
    EXPECT_FALSE(desk.session.menu().find(planning::Command::Redo)->enabled);
    desk.session.undo();
    EXPECT_FALSE(desk.session.menu().find(planning::Command::Undo)->enabled);
    EXPECT_TRUE(desk.session.menu().find(planning::Command::Redo)->enabled);
}

}  // namespace
}  // namespace planning_test
