// Undo and redo over any sequence of gestures, class steps included: every
// state comes back exactly, the notice never opens, a refused click makes no
// step, a new step drops the redo steps, and the bound holds.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <vector>

#include "desk.h"
#include "gestures.h"
#include "planning/history.h"

namespace planning_test {
namespace {

using enum Operation;
using planning::Modifier;

// Drives sessions through clicks, undo and redo and compares whole sheet states, so that a
// caption, variable or portrait that isn't restored shows up. An accepted gesture adds one step,
// and undo and redo move between the states on either side of a step. Opened notices are counted
// in the state too but are not taken back, so expected states get the current count before they
// are compared.
RC_GTEST_PROP(HistoryProperties, UndoingEverythingGivesTheStartAndRedoingGivesTheEnd, ()) {
    // Scaling the size by three draws longer sequences than the default, giving more steps to walk
    // back through.
    const auto steps = *rc::gen::scale(3, rc::gen::container<std::vector<Gesture>>(gestures()));

    Desk desk;
    // The start is entry 0 and only accepted gestures add an entry, so entry k is the sheet after
    // step k and the step count is one less than the size.
    std::vector<State> states{desk.state()};
    for (const Gesture& g : steps) {
        const State before = desk.state();
        const std::size_t undoSteps = desk.session.history().undoSteps();
        if (desk.session.click(g.op, g.modifier) > 0) {
            states.push_back(desk.state());
            RC_ASSERT(desk.session.history().undoSteps() == undoSteps + 1);
        } else {
            // A refusal must leave everything as it was, the notice count included.
            RC_ASSERT(desk.state() == before);
            RC_ASSERT(desk.session.history().undoSteps() == undoSteps);
        }
    }
    const int notices = desk.host.noticeCount();
    RC_ASSERT(desk.session.history().undoSteps() == states.size() - 1);

    // With three steps there are four states, and the undos must land on entries 2, 1 and 0. The
    // list is never empty, so the unsigned index can't wrap.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        RC_ASSERT(desk.session.undo());
        State want = states[i - 1];
        want.notices = notices;
        RC_ASSERT(desk.state() == want);
    }
    RC_ASSERT(!desk.session.undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        RC_ASSERT(desk.session.redo());
        State want = states[i];
        want.notices = notices;
        RC_ASSERT(desk.state() == want);
    }
    RC_ASSERT(!desk.session.redo());
}

TEST(History, UndoOfAClassStepBringsBackTheWholeSheetBeforeIt) {
    Desk desk;
    desk.session.click(NextClass);  // 魔法师
    desk.session.click(RaiseLevel, Modifier::Shift);
    // The ten levels gave 50 points and Ctrl spends them all, so the saved build is far from the
    // class's start values.
    desk.session.click(RaiseWisdom, Modifier::Ctrl);  // 8 ~ 12 grows with every point
    const State build = desk.state();
    desk.session.click(NextClass);      // 龙骑士: the notice, the numbers stay
    desk.session.click(PreviousClass);  // 魔法师 again: its profile
    // Level 1 shows that the last class step really reset the sheet, so the undos below have
    // something to bring back.
    ASSERT_EQ(desk.host.caption(Field::等级框), "1");
    const int notices = desk.host.noticeCount();

    ASSERT_TRUE(desk.session.undo());
    EXPECT_EQ(desk.host.caption(Field::职业框), "龙骑士");
    EXPECT_EQ(desk.host.portrait(), CharacterClass::龙骑士);
    // The class number is checked beside the caption and portrait, because the variables must go
    // back along with what is displayed.
    EXPECT_EQ(desk.session.planner().variables().职业序号, 3);
    ASSERT_TRUE(desk.session.undo());
    State want = build;
    want.notices = notices;
    EXPECT_EQ(desk.state(), want);
    EXPECT_EQ(desk.host.caption(Field::魔法攻击框),
              build.captions[sheet::index(Field::魔法攻击框)]);
    EXPECT_EQ(desk.host.noticeCount(), notices) << "undo must never open the notice";
    // This redo returns to 龙骑士, the step that opened the notice when it was clicked. Running the
    // click again instead of restoring its result would raise the count.
    ASSERT_TRUE(desk.session.redo());
    EXPECT_EQ(desk.host.noticeCount(), notices) << "redo must never open the notice";
}

TEST(History, ARefusedClickMakesNoStep) {
    struct Case {
        const char* what;
        Operation op;
        Modifier modifier;
    };
    const Case cases[] = {
        {"lower level at level 1", LowerLevel, Modifier::None},
        {"Ctrl lower level at level 1", LowerLevel, Modifier::Ctrl},
        {"raise strength with no points", RaiseStrength, Modifier::None},
        {"Shift raise agility with no points", RaiseAgility, Modifier::Shift},
        {"lower spirit at its start value", LowerSpirit, Modifier::None},
        {"lower skill one at 0", LowerSkillOne, Modifier::Ctrl},
    };
    for (const Case& c : cases) {
        Desk desk;
        // The two class steps end on 狂战士 at its start values and leave two undo steps, so a
        // wrongly recorded third would be noticed.
        desk.session.click(NextClass);
        desk.session.click(PreviousClass);
        const State before = desk.state();
        EXPECT_EQ(desk.session.click(c.op, c.modifier), 0) << c.what;
        EXPECT_EQ(desk.state(), before) << c.what;
        EXPECT_EQ(desk.session.history().undoSteps(), 2u) << c.what;
        EXPECT_TRUE(desk.session.undo()) << c.what;
        // Undo must take back the second class step. An empty step left by the refused click would
        // use up this undo and still show 狂战士.
        EXPECT_EQ(desk.host.caption(Field::职业框), "魔法师") << c.what << ": undid the wrong step";
    }
}

TEST(History, ANewStepAfterUndosDropsTheStepsToRedo) {
    Desk desk;
    desk.session.click(RaiseLevel);
    desk.session.click(RaiseStrength);
    const std::uint64_t strength = desk.session.history().stateId();
    desk.session.click(RaiseAgility);
    const std::uint64_t agility = desk.session.history().stateId();
    desk.session.undo();
    desk.session.undo();
    ASSERT_EQ(desk.session.history().redoSteps(), 2u);
    // A state that can only be reached by redo still counts as kept.
    EXPECT_TRUE(desk.session.history().keeps(agility));
    // This click starts from the sheet after the level step, so both undone states become
    // unreachable. The history is then the level step and the stamina step.
    desk.session.click(RaiseStamina);
    EXPECT_FALSE(desk.session.history().canRedo());
    EXPECT_FALSE(desk.session.history().keeps(strength));
    EXPECT_FALSE(desk.session.history().keeps(agility));
    EXPECT_TRUE(desk.session.history().keeps(desk.session.history().stateId()));
    EXPECT_FALSE(desk.session.redo());
    EXPECT_EQ(desk.host.caption(Field::体力框), "28");
    EXPECT_EQ(desk.host.caption(Field::力量框), "26");
    EXPECT_EQ(desk.session.history().undoSteps(), 2u);
}

TEST(History, KeepsAtMostItsLimitOfStepsDroppingTheOldest) {
    sheet::TableHost host;
    planning::Session session(host, 5);
    session.start();
    std::vector<std::string> levels;
    std::vector<std::uint64_t> ids;
    for (int i = 0; i < 8; ++i) {
        session.click(RaiseLevel);
        levels.push_back(host.caption(Field::等级框));
        ids.push_back(session.history().stateId());
    }
    EXPECT_EQ(session.history().undoSteps(), 5u);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Five steps join six states, so the ids after steps 3 to 8 remain, at indexes 2 to 7.
        EXPECT_EQ(session.history().keeps(ids[i]), i >= 2) << "step " << i + 1;
    }
    while (session.undo()) {
    }
    // Steps 1 to 3 were dropped: undo stops at the sheet after step 3.
    EXPECT_EQ(host.caption(Field::等级框), levels[2]);
    EXPECT_EQ(session.history().redoSteps(), 5u);
}

// A limit of n steps needs n + 1 states, counting the current one. The bound, 2u << 20, is
// 2,097,152 bytes, so a higher limit or a larger snapshot can make this fail.
TEST(History, TheDefaultBoundStaysWithinTwoMebibytes) {
    // What one kept state costs; the rules' captions never outgrow a
    // string's own buffer, so this is all of it.
    EXPECT_LE((planning::History::kDefaultLimit + 1) * sizeof(planning::Snapshot), 2u << 20);
}

TEST(History, RecordMakesOneStepOfAnyClicks) {
    Desk desk;
    const State start = desk.state();
    EXPECT_TRUE(desk.session.record([&] {
        // These clicks go straight to the planner, which leaves the history to the surrounding
        // record call.
        desk.session.planner().run(RaiseLevel, desk.host);
        desk.session.planner().run(RaiseLevel, desk.host);
        desk.session.planner().run(RaiseSpirit, desk.host);
    }));
    EXPECT_EQ(desk.session.history().undoSteps(), 1u);
    // Strength is at its start value, so the click changes nothing, and record returns false
    // without adding a step. The single undo below therefore reaches the start.
    EXPECT_FALSE(
        desk.session.record([&] { desk.session.planner().run(LowerStrength, desk.host); }));
    desk.session.undo();
    EXPECT_EQ(desk.state(), start);
}

TEST(History, RestoreRefusesVariablesNoClickCanMake) {
    sheet::Planner planner;
    sheet::TableHost host;
    planner.startClass(host);
    // This is a copy, so spoiling it leaves the planner's own variables alone until the restore is
    // tried.
    sheet::ProgramVariables bad = planner.variables();
    bad.职业序号 = 5;
    bad.物理攻击下限 = "99";
    EXPECT_FALSE(planner.restoreVariables(bad));
    // Both spoiled values are checked, since a refused restore must not write even part of what it
    // was given.
    EXPECT_EQ(planner.variables().职业序号, 1);
    EXPECT_EQ(planner.variables().物理攻击下限, "3");
}

}  // namespace
}  // namespace planning_test
