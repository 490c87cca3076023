// The touch pad in the window model: its steps are the window's buttons
// with the pad's batch held, a tap on the window picks a row, and what a
// step gives is told in the few lines under its key.

#include "planning/pad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "button_named.h"
#include "fake_clipboard.h"
#include "planning/batch.h"
#include "planning/repeat_schedule.h"
#include "planning/window_model.h"
#include "sheet/number.h"

namespace {

using planning::ButtonIndex;
using planning::Modifier;
using planning::Time;
using planning::WindowModel;
using sheet::Field;

using planning_test::FakeClipboard;

// The rows as the window names their buttons, in the pad's order.
constexpr std::array<std::string_view, 9> kRowNames = {
    "等级", "职业", "力量", "敏捷", "体力", "智慧", "精神", "职业技能一", "职业技能二"};
// Positions in kRowNames. The tests hand the same numbers to selectRow and kPadRows, so the names,
// these constants and the pad's rows must stay in one order.
constexpr std::size_t kLevelRow = 0;
constexpr std::size_t kClassRow = 1;
constexpr std::size_t kStrengthRow = 2;
constexpr std::size_t kSkillTwoRow = 8;

using planning_test::buttonNamed;

// Builds the accessible name and looks the button up by it: row 2 with raise gives "力量 +". The
// pad's own mapping is not used, so padButton can be checked against the result.
ButtonIndex windowButton(std::size_t row, bool raise) {
    return buttonNamed(std::string(kRowNames[row]) + (raise ? " +" : " -"));
}

// Worked out here, not taken from the core: the keys a batch is made with.
planning::Modifiers keysHeldFor(Modifier batch) {
    // Shift is the first flag and Ctrl the second. A batch is a single value, so at most one flag
    // is set, and None sets neither.
    return {batch == Modifier::Shift, batch == Modifier::Ctrl};
}

layout::Rect labelRect(Field field) {
    for (const auto& spec : layout::kLabels) {
        if (spec.field == field) {
            return spec.rect;
        }
    }
    // ADD_FAILURE marks the test failed but does not leave the function, so a rect must still be
    // returned; the empty one lets the caller go on.
    ADD_FAILURE() << sheet::fieldName(field);
    return {};
}

// The halves are whole-number divisions, so a width of 15 adds 7. For a rect at least one pixel
// wide and high the point stays inside it.
planning::Point centreOf(const layout::Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A window model as a page starts it.
struct Model {
    Model() { model.start(); }

    // A click of the window's button as the mouse makes it.
    void click(std::string_view button, planning::Modifiers held = {}) {
        // The order is press, release, click, as a mouse sends them, all at the same moment, so no
        // time passes in which a held button could repeat.
        const ButtonIndex b = buttonNamed(button);
        model.press(b, held, now);
        model.release(b, now);
        model.click(b, held, now);
    }

    // Members are built in the order they are declared, so the clipboard has to stand before the
    // model that is given it.
    FakeClipboard clipboard;
    WindowModel model{clipboard};
    Time now{1000};
};

// Level 21 with ten points on every attribute and skill: every row can go
// up and down, by one, ten, or all.
void plan(Model& m) {
    // Levels come first because they bring the points: 1 + 10 + 10 is level 21, and at five points
    // a level that is 100 points. Seven rows of ten take 70 and leave 30, so a plus can still be
    // taken afterwards.
    m.click("等级 +", {true, false});
    m.click("等级 +", {true, false});
    // Starts at strength to leave out the class row: a change of class would put that class's
    // starting numbers in place of the plan.
    for (std::size_t row = kStrengthRow; row < kRowNames.size(); ++row) {
        m.click(std::string(kRowNames[row]) + " +", {true, false});
    }
}

// ---- The steps.

TEST(PadSteps, LeaveTheSheetAsTheWindowsButtonWithTheSameKeysHeld) {
    // Nine rows, three batches and two directions, each on two new models with the same plan. One
    // model gets the step through the pad, the other through the window's button with keys held,
    // and then the two must agree in each field.
    for (std::size_t row = 0; row < kRowNames.size(); ++row) {
        for (const Modifier batch : {Modifier::None, Modifier::Shift, Modifier::Ctrl}) {
            for (const bool raise : {false, true}) {
                SCOPED_TRACE(std::string(kRowNames[row]) + (raise ? " +" : " -") + " batch " +
                             std::to_string(static_cast<int>(batch)));
                Model pad;
                Model window;
                plan(pad);
                plan(window);
                ASSERT_EQ(pad.model.caption(Field::等级框), "21");
                // Counted after the plan, whose own clicks are in the history too, so that the
                // check below can ask for exactly one step more.
                const std::size_t steps = pad.model.session().history().undoSteps();

                pad.model.selectRow(row);
                // A new model has no batch, so None needs no toggle.
                if (batch != Modifier::None) {
                    pad.model.togglePadBatch(batch);
                }
                // Asked for before the press, so that the release names the button the press went
                // to.
                const ButtonIndex b = pad.model.padButton(raise);
                pad.model.padPress(raise, pad.now);
                pad.model.release(b, pad.now);
                pad.model.padClick(raise, pad.now);
                window.click(layout::kButtons[windowButton(row, raise)].accessibleName,
                             keysHeldFor(batch));

                EXPECT_EQ(b, windowButton(row, raise));
                for (std::size_t f = 0; f < sheet::kFieldCount; ++f) {
                    const auto field = static_cast<Field>(f);
                    EXPECT_EQ(pad.model.caption(field), window.model.caption(field))
                        << sheet::fieldName(field);
                }
                EXPECT_EQ(pad.model.noticeOpen(), window.model.noticeOpen());
                // Every step is taken here: a refused one would prove nothing.
                EXPECT_EQ(pad.model.session().history().undoSteps(), steps + 1);
                // A batch of ten has to be one undo step on both sides, just like a single click.
                EXPECT_EQ(pad.model.session().history().undoSteps(),
                          window.model.session().history().undoSteps());
            }
        }
    }
}

TEST(PadSteps, AHeldPlusRepeatsAsAHeldWindowButtonDoes) {
    // Both models start at level 1 and get the same times, so a difference can only come from the
    // way in: padPress against press.
    Model pad;
    Model window;
    const ButtonIndex plus = buttonNamed("等级 +");
    const Time start = pad.now;
    pad.model.padPress(true, start);
    window.model.press(plus, {}, start);
    // Before the first repeat, at it, between, into the fast repeats.
    for (const int ms : {399, 400, 449, 450, 1000, 1999, 2000, 2020, 2500}) {
        SCOPED_TRACE(ms);
        const Time now = start + Time(ms);
        pad.model.tick(now);
        window.model.tick(now);
        EXPECT_EQ(pad.model.caption(Field::等级框), window.model.caption(Field::等级框));
        // Holds the level to the schedule itself, as two models could agree and both be wrong. At
        // 399 ms no repeat is due and the level is still 1, so the press alone raises nothing;
        // from 400 ms each repeat due adds one.
        EXPECT_EQ(sheet::toNumber(pad.model.caption(Field::等级框)),
                  1 + planning::repeat_schedule::dueBy(Time(ms)));
        // The caller learns from nextTick when to tick again, so the pad's hold must ask for the
        // same moment as the window's.
        EXPECT_EQ(pad.model.nextTick(), window.model.nextTick());
    }
    // Up over the key: the click that ends the hold, one step with it.
    const Time end = start + Time(2510);
    // Release comes before the click here as well. The last tick was at 2500, so both models get
    // the same further 10 ms before the hold ends.
    pad.model.release(pad.model.padButton(true), end);
    pad.model.padClick(true, end);
    window.model.release(plus, end);
    window.model.click(plus, {}, end);
    EXPECT_EQ(pad.model.caption(Field::等级框), window.model.caption(Field::等级框));
    // However many repeats the hold gave, one undo takes them all back.
    EXPECT_EQ(pad.model.session().history().undoSteps(), 1u);
    // With the hold over no time may be left waiting, or the level would go on rising with nothing
    // pressed.
    EXPECT_FALSE(pad.model.nextTick().has_value());
}

// The steps build on each other: from 狂战士 forward to 魔法师, back again, then back once more, which
// wraps round to the last class. They use padClick without a press, which is enough for a step.
TEST(PadSteps, TheClassRowsStepsChangeTheClass) {
    Model m;
    m.model.selectRow(kClassRow);
    m.model.padClick(true, m.now);
    EXPECT_EQ(m.model.caption(Field::职业框), "魔法师");
    EXPECT_EQ(m.model.portrait(), sheet::CharacterClass::魔法师);
    m.model.padClick(false, m.now);
    EXPECT_EQ(m.model.caption(Field::职业框), "狂战士");
    // Before the first, the last: a class still to come, and its notice.
    m.model.padClick(false, m.now);
    EXPECT_EQ(m.model.caption(Field::职业框), "圣射手");
    EXPECT_TRUE(m.model.noticeOpen());
}

TEST(PadSteps, ARefusedStepChangesNothing) {
    // Each case runs on a new model at level 1, with no points to spend and every value at its
    // start. The very first click of a batch is therefore refused, and no part of it goes through.
    const struct {
        const char* what;
        std::size_t row;
        bool raise;
        Modifier batch;
    } cases[] = {
        {"strength + with no point to spend", kStrengthRow, true, Modifier::None},
        {"ten strength + with no point to spend", kStrengthRow, true, Modifier::Shift},
        {"strength - at its start value", kStrengthRow, false, Modifier::Ctrl},
        {"level - at level 1", kLevelRow, false, Modifier::None},
        {"skill two - at 0", kSkillTwoRow, false, Modifier::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Model m;
        m.model.selectRow(c.row);
        if (c.batch != Modifier::None) {
            m.model.togglePadBatch(c.batch);
        }
        // Picking the row and the batch marks changes of its own. Taking them here leaves the
        // later takeChanges to speak of the refused step alone.
        m.model.takeChanges();
        // A copy of each caption, not just the row's, so that a refused step which moved the
        // points or a derived value would show too.
        std::array<std::string, sheet::kFieldCount> before;
        for (std::size_t f = 0; f < sheet::kFieldCount; ++f) {
            before[f] = m.model.caption(static_cast<Field>(f));
        }
        m.model.padPress(c.raise, m.now);
        m.model.release(m.model.padButton(c.raise), m.now);
        m.model.padClick(c.raise, m.now);
        for (std::size_t f = 0; f < sheet::kFieldCount; ++f) {
            EXPECT_EQ(m.model.caption(static_cast<Field>(f)), before[f])
                << sheet::fieldName(static_cast<Field>(f));
        }
        const WindowModel::Changes changes = m.model.takeChanges();
        EXPECT_FALSE(changes.captions.any());
        EXPECT_FALSE(changes.pad);
        // A refusal must leave no empty step behind, which an undo would spend without any effect.
        EXPECT_FALSE(m.model.session().history().canUndo());
        EXPECT_EQ(m.model.selectedRow(), c.row);
        EXPECT_EQ(m.model.padBatch(), c.batch);
    }
}

// ---- The batch and the row.

TEST(PadBatch, EachKeyTogglesItsBatchAndTheOtherSwitchesToIts) {
    Model m;
    m.model.takeChanges();
    EXPECT_EQ(m.model.padBatch(), Modifier::None);
    // One model goes through the whole table, so each line starts from the batch the line before
    // left. Shift twice ends at None, while Shift after Ctrl gives Shift, not both.
    const struct {
        Modifier pressed;
        Modifier after;
    } steps[] = {
        {Modifier::Shift, Modifier::Shift}, {Modifier::Shift, Modifier::None},
        {Modifier::Ctrl, Modifier::Ctrl},   {Modifier::Shift, Modifier::Shift},
        {Modifier::Ctrl, Modifier::Ctrl},   {Modifier::Ctrl, Modifier::None},
    };
    for (const auto& s : steps) {
        m.model.togglePadBatch(s.pressed);
        EXPECT_EQ(m.model.padBatch(), s.after);
        // takeChanges also clears what it returns, so each toggle has to mark the pad anew.
        EXPECT_TRUE(m.model.takeChanges().pad);
    }
}

TEST(PadRows, ATapOnARowsValueOrButtonsPicksIt) {
    for (std::size_t row = 0; row < planning::kPadRows.size(); ++row) {
        SCOPED_TRACE(kRowNames[row]);
        // The row's value, its plus and its minus must all pick it. Each point gets its own model,
        // so one tap can't hide that the next did nothing.
        const planning::Point points[] = {
            centreOf(labelRect(planning::kPadRows[row].field)),
            centreOf(layout::kButtons[windowButton(row, true)].rect),
            centreOf(layout::kButtons[windowButton(row, false)].rect),
        };
        for (const planning::Point at : points) {
            Model m;
            // From another row, so that the pick shows.
            m.model.selectRow(row == kStrengthRow ? kLevelRow : kStrengthRow);
            // Drops the change that the selectRow above made; otherwise the last check would pass
            // even if the tap marked nothing.
            m.model.takeChanges();
            EXPECT_TRUE(m.model.tapWindow(at)) << at.x << "," << at.y;
            EXPECT_EQ(m.model.selectedRow(), row) << at.x << "," << at.y;
            EXPECT_TRUE(m.model.takeChanges().pad);
        }
    }
}

TEST(PadRows, ATapBetweenRowsOrOnTheArtworkPicksNothing) {
    const layout::Rect strength = labelRect(Field::力量框);
    const layout::Rect agility = labelRect(Field::敏捷框);
    const layout::Rect strengthPlus = layout::kButtons[buttonNamed("力量 +")].rect;
    const layout::Rect agilityPlus = layout::kButtons[buttonNamed("敏捷 +")].rect;
    // The gap points lie halfway between one rect's lower edge and the next one's top: with y 100,
    // height 14 and the next at 120, that is 117. The last three cases are real parts of the
    // window, a button among them, that belong to no row.
    const struct {
        const char* what;
        planning::Point at;
    } cases[] = {
        {"between the level's and the class's values",
         {80, (labelRect(Field::等级框).y + 14 + labelRect(Field::职业框).y) / 2}},
        {"between strength's and agility's values",
         {centreOf(strength).x, (strength.y + strength.height + agility.y) / 2}},
        {"between strength's and agility's buttons",
         {centreOf(strengthPlus).x, (strengthPlus.y + strengthPlus.height + agilityPlus.y) / 2}},
        {"on the portrait", centreOf(layout::kPortraitBox)},
        {"on a value no step changes", centreOf(labelRect(Field::剩余属性点框))},
        {"on the cross", centreOf(layout::kButtons.back().rect)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Model m;
        m.model.selectRow(kStrengthRow);
        m.model.takeChanges();
        // The false return, the kept row and the empty changes go together: a tap that picks
        // nothing must not cause a redraw either.
        EXPECT_FALSE(m.model.tapWindow(c.at)) << c.at.x << "," << c.at.y;
        EXPECT_EQ(m.model.selectedRow(), kStrengthRow);
        EXPECT_FALSE(m.model.takeChanges().any());
    }
}

// ---- What a step gives, under its key.

planning::Preview previewOf(sheet::Operation op, std::vector<planning::FieldChange> changes,
                            std::string refusal = {}, int asked = 1, int accepted = 1) {
    // With the defaults it is one click asked for and one accepted. An empty refusal text leaves
    // the refusal unset, so a refused preview needs a text as well as its counts.
    planning::Preview p;
    p.op = op;
    p.asked = asked;
    p.accepted = accepted;
    p.changes = std::move(changes);
    if (!refusal.empty()) {
        // One kind is enough, since each refused case in the table below is about missing points.
        p.refusal = planning::Refusal::NoPointsLeft;
        p.refusalText = std::move(refusal);
    }
    return p;
}

TEST(PadPreview, TheRowsValueWithoutItsNameAndTheReasonOnALineOfItsOwn) {
    using sheet::Operation;
    const planning::FieldChange strength{Field::力量框, "26", "27"};
    const planning::FieldChange points{Field::剩余属性点框, "5", "4"};
    const planning::FieldChange attack{Field::物理攻击框, "3 ~ 9", "4 ~ 9"};
    // The row's own change moves to the front and loses its name, other fields keep theirs, and
    // whatever exceeds the line count is dropped. With attack, strength and points in two lines,
    // strength leads, attack follows and points fall away. A refusal takes two lines where there
    // is room, or one joined by a colon.
    const struct {
        const char* what;
        planning::Preview preview;
        Field row;
        std::size_t lines;
        std::string text;
    } cases[] = {
        {"refused", previewOf(Operation::RaiseStrength, {}, "没有剩余属性点", 1, 0), Field::力量框,
         2, "无法点击\n没有剩余属性点"},
        {"refused, in one line", previewOf(Operation::RaiseStrength, {}, "没有剩余属性点", 1, 0),
         Field::力量框, 1, "无法点击：没有剩余属性点"},
        {"the row's own line", previewOf(Operation::RaiseStrength, {strength, points}),
         Field::力量框, 2, "26 → 27\n剩余属性点 5 → 4"},
        {"cut to one line", previewOf(Operation::RaiseStrength, {strength, points}), Field::力量框,
         1, "26 → 27"},
        {"another row's name stays", previewOf(Operation::RaiseStrength, {strength, points}),
         Field::敏捷框, 2, "力量 26 → 27\n剩余属性点 5 → 4"},
        {"the row's own value first",
         previewOf(Operation::RaiseStrength, {attack, strength, points}), Field::力量框, 2,
         "26 → 27\n物理攻击力 3 ~ 9 → 4 ~ 9"},
        {"a batch stopped by a refusal: the reason cut",
         previewOf(Operation::RaiseStrength, {{Field::力量框, "26", "31"}}, "没有剩余属性点", 10,
                   5),
         Field::力量框, 2, "26 → 31\n连点 5 次"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(planning::padPreviewText(c.preview, c.row, c.lines), c.text);
    }
}

std::string firstLine(const std::string& text) {
    // Without a line break find gives npos, and substr then returns the whole text.
    return text.substr(0, text.find('\n'));
}

// The model's: what the selected row's next step gives with the pad's
// batch, and under every key the row's own value where the step changes it.
TEST(PadPreview, FollowsTheSelectedRowAndTheBatch) {
    Model m;
    plan(m);
    // Holds the model by reference and reads the selected row at each call, so it follows the
    // selectRow calls made later.
    const auto shortText = [&m](bool raise) {
        const planning::Row& row = planning::kPadRows[m.model.selectedRow()];
        return planning::padPreviewText(m.model.padPreview(raise), row.field, 2);
    };
    for (std::size_t row = 0; row < planning::kPadRows.size(); ++row) {
        for (const bool raise : {false, true}) {
            SCOPED_TRACE(std::string(kRowNames[row]) + (raise ? " +" : " -"));
            m.model.selectRow(row);
            const planning::Preview p = m.model.padPreview(raise);
            EXPECT_EQ(p.op, raise ? planning::kPadRows[row].raise : planning::kPadRows[row].lower);
            const auto own = std::find_if(p.changes.begin(), p.changes.end(), [row](const auto& c) {
                return c.field == planning::kPadRows[row].field;
            });
            // A step need not change the row's own value, and a class step names the class to come
            // instead of a before and after. Both are left out of this check.
            if (own != p.changes.end() && !p.nextClass) {
                EXPECT_EQ(firstLine(shortText(raise)), own->before + " → " + own->after)
                    << planning::previewText(p);
            }
        }
    }

    m.model.selectRow(kLevelRow);
    EXPECT_EQ(m.model.padPreview(true).accepted, 1);
    m.model.togglePadBatch(Modifier::Shift);
    EXPECT_EQ(m.model.padPreview(true).accepted, planning::kShiftClicks);
    EXPECT_EQ(firstLine(shortText(true)), "21 → 31");
    // Ctrl switches from Shift instead of adding to it, so the count expected is Ctrl's alone.
    m.model.togglePadBatch(Modifier::Ctrl);
    EXPECT_EQ(m.model.padPreview(true).accepted, planning::kCtrlLevelClicks);

    m.model.selectRow(kStrengthRow);
    // The Ctrl batch chosen above is still on, so one click takes strength from 36 to its start
    // value, 26. The next minus then has to be refused with that value named.
    m.model.padClick(false, m.now);  // all ten back
    EXPECT_EQ(shortText(false), "无法点击\n力量已是起始值 26，不能再减");
}

}  // namespace
