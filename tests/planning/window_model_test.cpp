// The window model against the table of gesture scripts every front end
// also runs, and what only the model can show: where balloons go, and that
// one gesture is painted once however many clicks it made.

#include "planning/window_model.h"
#include "button_named.h"
#include "fake_clipboard.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gestures.h"
#include "gestures/gesture_scripts.h"
#include "planning/messages.h"
#include "planning/repeat_schedule.h"
#include "planning/restore.h"
#include "planning/summary.h"
#include "sheet/number.h"
#include "sheet/table_host.h"

namespace {

using planning::Balloon;
using planning::ButtonIndex;
using planning::Time;
using planning::WindowModel;
using sheet::Field;

using planning_test::FakeClipboard;

using planning_test::buttonNamed;

// Finds the label bound to this field by a linear search and gives the middle of its rectangle, a
// point that lies inside the label for the wheel to act on. Halves are integer divisions, so an
// odd size rounds down: a width of 25 puts the point 12 to the right of the left edge.
planning::Point centreOf(Field field) {
    for (const auto& spec : layout::kLabels) {
        if (spec.field == field) {
            return {spec.rect.x + spec.rect.width / 2, spec.rect.y + spec.rect.height / 2};
        }
    }
    // No label shows the field: the caller gets a default Point and no failure is recorded here,
    // so a script must name a field that has a label.
    return {};
}

// The order matters: shift comes first, then ctrl, in Held as in Modifiers. Key chords in this
// test are written the other way round, Ctrl first.
planning::Modifiers modifiersOf(gesture_scripts::Held held) {
    return {held.shift, held.ctrl};
}

// Feeds a script to a model as a front end would, with a clock that fires
// the model's timer whenever it asked for it.
class Runner {
public:
    // A model has to be started before it takes input, so every script begins from the start
    // profile. A test that wants only its own changes then calls takeChanges once to drop what
    // starting reported.
    Runner() { model.start(); }

    // The visit picks the apply overload for the kind of step held. A new kind of step needs an
    // overload of its own below before this compiles.
    void run(const gesture_scripts::Step& step) {
        std::visit([this](const auto& s) { apply(s); }, step);
    }

    // Time passes, the timer firing on every deadline on the way.
    void wait(int ms) {
        // The end is fixed before the loop because now moves while ticks fire. nextTick is asked
        // again on each round, since a tick may set another deadline, as a held button does with
        // its repeats. A deadline exactly at the end still fires; a later one is left for the next
        // wait.
        const Time until = now + Time(ms);
        while (const auto due = model.nextTick()) {
            if (*due > until) {
                break;
            }
            // A deadline already past fires at the present time, so the clock does not run
            // backwards: with now at 100000 and a deadline of 99990 the tick comes at 100000. The
            // loop relies on tick moving or clearing the deadline; one left where it was would be
            // fired again without end.
            now = std::max(now, *due);
            model.tick(now);
        }
        // Reached also when no timer was due, so that time passes for the next gesture even where
        // the model asked for no tick.
        now = until;
    }

    // Declared before the model, which is built from it: members are initialised in this order and
    // destroyed in the reverse one, so the clipboard outlives the model. Tests read and set it
    // directly.
    FakeClipboard clipboard;
    WindowModel model{clipboard};
    // Time moves in wait and nowhere else in this class; the other steps happen at one instant.
    Time now{100000};
    // The modifiers last set by a Keys step. Hover and Hold steps use them; Click and Wheel steps
    // bring their own for the one gesture.
    planning::Modifiers held;

private:
    // An empty button name stands for the pointer being on no button and becomes nullopt; looking
    // it up by name would be meaningless.
    void apply(const gesture_scripts::Hover& s) {
        model.hover(s.button.empty() ? std::nullopt : std::optional(buttonNamed(s.button)), held,
                    now);
    }
    // Stores the keys before telling the model, so that later Hover and Hold steps go on with the
    // same ones until another Keys step.
    void apply(const gesture_scripts::Keys& s) {
        held = modifiersOf(s.held);
        model.modifiersChanged(held, now);
    }
    void apply(const gesture_scripts::Click& s) {
        // The keys are held for this click only.
        const ButtonIndex b = buttonNamed(s.button);
        // The hover that follows takes the keys held all along, and the press and click take the
        // step's own.
        const planning::Modifiers keys = modifiersOf(s.held);
        model.hover(b, held, now);
        // Press, release and click share one instant, so no repeat can fall due between them and
        // the gesture counts as a plain click. The click comes last, after the release.
        model.press(b, keys, now);
        model.release(b, now);
        model.click(b, keys, now);
    }
    // Unlike a Click step, time passes between press and release, and wait fires the repeats on
    // the way. The closing click is still sent, as for a button let go under the pointer, so it
    // adds its own step to those of the repeats.
    void apply(const gesture_scripts::Hold& s) {
        const ButtonIndex b = buttonNamed(s.button);
        model.hover(b, held, now);
        model.press(b, held, now);
        wait(s.ms);
        model.release(b, now);
        model.click(b, held, now);
    }
    // The wheel is sent to a point and not to a button: the model itself has to find out what lies
    // under the middle of the field's label.
    void apply(const gesture_scripts::Wheel& s) {
        model.wheel(centreOf(s.over), s.delta, modifiersOf(s.held), now);
    }
    void apply(const gesture_scripts::Press& s) { model.key(s.chord, std::nullopt, false, now); }
    // Changes what the fake clipboard holds behind the model's back. The model learns of it at the
    // next paste.
    void apply(const gesture_scripts::Clipboard& s) { clipboard.held = std::string(s.text); }
    void apply(const gesture_scripts::Wait& s) { wait(s.ms); }
};

// With no line break find gives npos, and substr then returns the whole text, so a one-line
// balloon compares as it is.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

class GestureScripts : public testing::TestWithParam<gesture_scripts::Script> {};

// Plays all steps of a row before the first check, so a row speaks of the end state alone. What a
// step shows on the way needs a row of its own that stops there.
TEST_P(GestureScripts, EndAsTheTableSays) {
    const gesture_scripts::Script& script = GetParam();
    Runner runner;
    for (const auto& step : script.steps) {
        runner.run(step);
    }
    const WindowModel& model = runner.model;
    for (const auto& [field, caption] : script.expect.captions) {
        EXPECT_EQ(model.caption(field), caption) << sheet::fieldName(field);
    }
    // The text is printed on a mismatch because the kind alone would not say which message turned
    // up.
    EXPECT_EQ(model.balloon().kind, script.expect.balloon) << model.balloon().text;
    // The line is compared for a row that expects a balloon; the first line is enough to tell
    // which one it is, and further lines are left to the tests of the preview.
    if (script.expect.balloon != Balloon::Kind::None) {
        EXPECT_EQ(firstLine(model.balloon().text), script.expect.balloonLine);
    }
    const planning::ContextMenu menu = model.session().menu();
    for (const auto command : {planning::Command::Undo, planning::Command::Redo}) {
        // A row may leave the menu out of its claims with Unchecked. Otherwise both commands are
        // checked: one in the greyed list has to be disabled, and one missing from it has to be
        // enabled.
        if (script.expect.greyed != gesture_scripts::Greyed::Unchecked) {
            const auto greyed = gesture_scripts::greyedCommands(script.expect.greyed);
            const bool expected = std::count(greyed.begin(), greyed.end(), command) > 0;
            EXPECT_EQ(!menu.find(command)->enabled, expected) << menu.find(command)->text;
        }
    }
    EXPECT_EQ(model.closeRequested(), script.expect.closed);
}

// Test names may hold only ASCII letters, digits and underscores, so a row is named by its index.
// A row inserted in the middle therefore renames those after it.
INSTANTIATE_TEST_SUITE_P(Model, GestureScripts, testing::ValuesIn(gesture_scripts::scripts()),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

// The wanted scale is taken from the row as it stands and is not derived from a display factor
// here, so these rows exercise the fitting and the centring apart from the rounding.
TEST(Placement, FollowsTheTable) {
    for (const auto& row : gesture_scripts::placements()) {
        const layout::Placement p = layout::fitOnScreen(
            row.wantedScale, {layout::kMainWidth, layout::kMainHeight}, row.workArea);
        EXPECT_EQ(p.scale, row.expect.scale) << row.name;
        EXPECT_EQ(p.frame.x, row.expect.frame.x) << row.name;
        EXPECT_EQ(p.frame.y, row.expect.frame.y) << row.name;
        EXPECT_EQ(p.frame.width, row.expect.frame.width) << row.name;
    }
}

// ---- One gesture, painted once.

TEST(WindowModelChanges, AGestureReportsEachChangedCaptionOnce) {
    // Starting the model already reports changes. Taking them once first leaves the next
    // takeChanges with what the gesture did and nothing else.
    Runner runner;
    runner.model.takeChanges();
    runner.run(gesture_scripts::Click{"等级 +", {false, true}});
    const WindowModel::Changes changes = runner.model.takeChanges();
    // The Ctrl+click raises the level by many clicks at once, and each level brings points, so
    // both captions are marked. Strength stays as it was and must not be painted.
    EXPECT_TRUE(changes.captions.test(sheet::index(Field::等级框)));
    EXPECT_TRUE(changes.captions.test(sheet::index(Field::剩余属性点框)));
    EXPECT_FALSE(changes.captions.test(sheet::index(Field::力量框)));
    // takeChanges hands the changes over and clears them: a second call straight after finds none,
    // which is what keeps a front end from painting twice.
    EXPECT_FALSE(runner.model.takeChanges().any());
}

// A refusal leaves neither a caption to paint nor a step to undo. The test looks at the captions
// and not at the whole set of changes, because a refused click is still announced, as the speech
// cases further down show.
TEST(WindowModelChanges, ARefusedClickChangesNothing) {
    Runner runner;
    runner.model.takeChanges();
    runner.run(gesture_scripts::Click{"力量 +", {}});  // no point to spend
    const WindowModel::Changes changes = runner.model.takeChanges();
    EXPECT_FALSE(changes.captions.any());
    EXPECT_FALSE(runner.model.session().history().canUndo());
}

// ---- The notice.

TEST(WindowModelNotice, AClassStillToComeOpensItAndInputWaits) {
    Runner runner;
    // Stepping back from the first class, 狂战士, goes round to the last one. The caption and the
    // portrait change although the notice is open; it holds back the input that comes after.
    runner.run(gesture_scripts::Click{"职业 -", {}});  // 圣射手
    EXPECT_TRUE(runner.model.noticeOpen());
    EXPECT_EQ(runner.model.caption(Field::职业框), "圣射手");
    EXPECT_EQ(runner.model.portrait(), sheet::CharacterClass::圣射手);
    runner.run(gesture_scripts::Click{"职业 -", {}});  // refused while the notice is open
    EXPECT_EQ(runner.model.caption(Field::职业框), "圣射手");
    // The front end has to report that the notice was closed. Without this call the next click
    // would be refused like the one before, and the class would stay 圣射手.
    runner.model.noticeClosed();
    runner.run(gesture_scripts::Click{"职业 -", {}});
    EXPECT_EQ(runner.model.caption(Field::职业框), "龙骑士");
}

TEST(WindowModelNotice, APastedClassStillToComeOpensNoNotice) {
    Runner runner;
    runner.clipboard.held = "KAT1-3.1.4.0.0.0.0.0.0.0-";
    // Any code of a class still to come: take the checksum from encode.
    planning::Build build;
    // Only the class and the level are set; the other parts of the build keep their defaults. The
    // same build then gives both the code pasted and the message expected.
    build.shown = sheet::CharacterClass::龙骑士;
    build.level = 4;
    runner.clipboard.held = planning::encode(build);
    runner.run(gesture_scripts::Press{gesture_scripts::kPaste});
    // Stepping to such a class by click opens the notice; pasting one answers with a balloon
    // instead, so the user can go on without closing anything.
    EXPECT_FALSE(runner.model.noticeOpen());
    EXPECT_EQ(runner.model.caption(Field::职业框), "龙骑士");
    EXPECT_EQ(runner.model.balloon().text, planning::messages::pasted(build));
}

// ---- Copy.

TEST(WindowModelCopy, TheSummaryGoesToTheClipboardOrTheWindowSaysWhyNot) {
    Runner runner;
    runner.run(gesture_scripts::Press{{planning::Key::C, true, false}});
    // Looks just for the start of the build code within the summary, so the wording around it can
    // change without touching this test.
    EXPECT_NE(runner.clipboard.held.find("KAT1-"), std::string::npos);
    EXPECT_EQ(runner.model.balloon().text, planning::messages::copied());

    // Makes the fake refuse what is written to it, so the second copy fails. The balloon has to
    // change from the success message still standing there.
    runner.clipboard.works = false;
    runner.run(gesture_scripts::Press{{planning::Key::C, true, false}});
    EXPECT_EQ(runner.model.balloon().text, planning::messages::copyFailed());
}

// ---- Comparing with a pinned baseline.

constexpr gesture_scripts::Press kPin{gesture_scripts::kPin};
// In a chord the first flag is Ctrl and the second Shift, as the Ctrl+D of the difference view
// shows. Held and Modifiers have Shift first, so the same pair of braces means different keys in
// the two.
constexpr gesture_scripts::Press kSwap{gesture_scripts::kSwap};
constexpr gesture_scripts::Press kDifferences{{planning::Key::D, true, false}};
constexpr gesture_scripts::Press kCopy{{planning::Key::C, true, false}};

// Turns a field into the index by which the model's label calls go. The first label with the field
// is taken; a label without any field cannot match.
std::size_t labelOf(Field field) {
    for (std::size_t label = 0; label < layout::kLabels.size(); ++label) {
        if (layout::kLabels[label].field == field) {
            return label;
        }
    }
    // An EXPECT-style failure is recorded and the search still returns a valid index: ASSERT
    // macros cannot be used in a function that returns a value.
    ADD_FAILURE() << sheet::fieldName(field);
    return 0;
}

// The operation has to belong to a button. find_if gives the end for one that does not, and the
// result would then be the number of buttons, which is no valid index.
ButtonIndex buttonOf(sheet::Operation op) {
    const auto& buttons = layout::kButtons;
    return static_cast<ButtonIndex>(
        std::find_if(buttons.begin(), buttons.end(),
                     [op](const auto& b) { return b.operation == op; }) -
        buttons.begin());
}

// Sends bare clicks, with no hover or press and all at the same time, so long random runs involve
// neither timers nor repeats.
void play(Runner& runner, const std::vector<planning_test::Gesture>& gestures) {
    for (const auto& g : gestures) {
        runner.model.click(
            buttonOf(g.op),
            {g.modifier == planning::Modifier::Shift, g.modifier == planning::Modifier::Ctrl},
            runner.now);
        // Random gestures can step onto a class that opens the notice. Closing it after each click
        // keeps the rest of the run from being refused; without this most of a generated sequence
        // could have no effect.
        runner.model.noticeClosed();
    }
}

// Takes a copy of the sheet now shown, which later gestures do not alter. Tests use it for the
// state before a swap or an undo.
planning::Snapshot shown(const WindowModel& model) {
    return planning::Snapshot::take(model.session().planner(), model.host());
}

// A build's code replayed into a fresh sheet.
sheet::TableHost::Captions replayed(const planning::Snapshot& sheet) {
    // Goes from captions to a build and back to captions on a planner and a host of its own, so
    // nothing of the model under test has a part in the expected values.
    const auto build = planning::buildOf(sheet);
    // A sheet that gives no Build cannot be replayed. RC_PRE discards that generated case instead
    // of failing the property, and it also guards the std::get below.
    RC_PRE(std::holds_alternative<planning::Build>(build));
    sheet::TableHost host;
    sheet::Planner planner;
    // The class is started first so that restore works on a sheet in its start state, as the
    // model's own start would leave it.
    planner.startClass(host);
    planning::restore(std::get<planning::Build>(build), planner, host);
    return host.captions();
}

// Current minus baseline as the window should write it, worked out here
// bound by bound; nothing where either is not a number or a range.
std::optional<std::string> expectedDifference(const std::string& now, const std::string& then) {
    // Splits a range at its mark of three characters: "3 ~ 9" gives "3" and "9". A caption without
    // the mark gives itself as the one part, so single numbers and ranges take the same way below.
    const auto bounds = [](const std::string& text) {
        std::vector<std::string> parts;
        const std::size_t mark = text.find(" ~ ");
        parts.push_back(text.substr(0, mark));
        if (mark != std::string::npos) {
            parts.push_back(text.substr(mark + 3));
        }
        return parts;
    };
    // A lone "-" is what a caption shows for a value the class does not have, so it is no number,
    // though a minus sign is allowed in one. Empty text is refused too, since stoll would throw on
    // it.
    const auto whole = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("-0123456789") == std::string::npos && s != "-";
    };
    const auto a = bounds(now);
    const auto b = bounds(then);
    // A range against a single number has no bound-by-bound difference. Past this check the two
    // lists are equally long, so the loop may index both.
    if (a.size() != b.size()) {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!whole(a[i]) || !whole(b[i])) {
            return std::nullopt;
        }
        const long long d = std::stoll(a[i]) - std::stoll(b[i]);
        // Each bound carries its sign, zero being written "+0"; to_string supplies the minus
        // itself. From "3 ~ 8" to "3 ~ 9" this gives "+0 ~ +1", and from "5" to "4" it gives "-1".
        text += (i > 0 ? " ~ " : "") + std::string(d >= 0 ? "+" : "") + std::to_string(d);
    }
    return text;
}

// Plays one random run, pins, plays another, and then checks each label against the two builds
// replayed from their codes. The model's comparison is thus measured against values it did not
// compute, with the difference view switched on.
RC_GTEST_PROP(WindowModelComparison, ShowsTheDifferencesOfTheTwoBuildsReplayedFromTheirCodes, ()) {
    Runner runner;
    play(runner,
         *rc::gen::container<std::vector<planning_test::Gesture>>(planning_test::gestures()));
    runner.run(kPin);
    play(runner,
         *rc::gen::container<std::vector<planning_test::Gesture>>(planning_test::gestures()));
    const WindowModel& model = runner.model;
    // The pin just set makes the baseline present, and the second run holds sheet clicks alone,
    // none of which can unpin it.
    const auto then = replayed(*model.baseline());
    const auto now = replayed(shown(model));

    runner.run(kDifferences);
    for (std::size_t label = 0; label < layout::kLabels.size(); ++label) {
        // The field is optional: a label that shows none has no caption in the sheet to compare,
        // and is passed over.
        const auto& field = layout::kLabels[label].field;
        if (!field) {
            continue;
        }
        const std::string& a = now[sheet::index(*field)];
        const std::string& b = then[sheet::index(*field)];
        RC_ASSERT(model.caption(*field) == a);
        const auto difference = expectedDifference(a, b);
        if (a == b) {
            // An unchanged label keeps its plain value even in the difference view, so "+0" does
            // not appear for it, and its description stays the one painted.
            RC_ASSERT(model.standing(label) == planning::Standing::Equal);
            RC_ASSERT(model.shownCaption(label) == a);
            RC_ASSERT(model.description(label) == std::string(layout::kLabels[label].painted));
        } else {
            RC_ASSERT(model.standing(label) != planning::Standing::Equal);
            // Where no number can be worked out, as between two class names, the difference view
            // falls back to the current caption.
            RC_ASSERT(model.shownCaption(label) == difference.value_or(a));
            // The description names the baseline's value for any label that differs, and adds the
            // difference where there is one: a level of 2 against 1 reads "对比基准 1，差 +1".
            RC_ASSERT(model.description(label) ==
                      "对比基准 " + b + (difference ? "，差 " + *difference : ""));
        }
    }
}

// Compares captions before and after each swap, undo and redo. The sheet and the baseline are
// checked together each time, since a swap that moved one and lost the other would pass a check of
// either alone.
RC_GTEST_PROP(WindowModelComparison, SwapTradesTheBuildsAsOneStepAndTwiceChangesNothing, ()) {
    Runner runner;
    play(runner,
         *rc::gen::container<std::vector<planning_test::Gesture>>(planning_test::gestures()));
    runner.run(kPin);
    play(runner,
         *rc::gen::container<std::vector<planning_test::Gesture>>(planning_test::gestures()));
    WindowModel& model = runner.model;
    // Both sides are copied before the swap, which overwrites the sheet and the baseline at once.
    const planning::Snapshot a = shown(model);
    const planning::Snapshot b = *model.baseline();

    const std::size_t steps = model.session().history().undoSteps();
    runner.run(kSwap);
    RC_ASSERT(shown(model).captions == b.captions);
    RC_ASSERT(model.baseline()->captions == a.captions);

    // Two builds alike swap to no step; otherwise undo brings back both
    // builds and the pin, and redo the swapped ones.
    const bool alike = a.captions == b.captions;
    RC_ASSERT(model.session().history().undoSteps() == steps + (alike ? 0 : 1));
    if (!alike) {
        runner.run(gesture_scripts::Press{gesture_scripts::kUndo});
        RC_ASSERT(shown(model).captions == a.captions);
        RC_ASSERT(model.baseline()->captions == b.captions);
        runner.run(gesture_scripts::Press{gesture_scripts::kRedo});
        RC_ASSERT(shown(model).captions == b.captions);
        RC_ASSERT(model.baseline()->captions == a.captions);
    }

    // Both ways through the test arrive here with the builds swapped, after the redo or with two
    // equal builds, so one more swap has to give back the first state.
    runner.run(kSwap);
    RC_ASSERT(shown(model).captions == a.captions);
    RC_ASSERT(model.baseline()->captions == b.captions);
}

TEST(WindowModelComparison, ThePinOutlivesUndoAndRedoOfOtherStepsAndIsNoStepItself) {
    Runner runner;
    // A Shift+click raises the level by ten as one step, which gives the points spent after the
    // pin.
    runner.run(gesture_scripts::Click{"等级 +", {true, false}});
    runner.run(kPin);
    EXPECT_FALSE(runner.model.session().history().canRedo());
    // The one step is the level raise. Pinning adds none, so undo does not stop at the moment of
    // the pin.
    EXPECT_EQ(runner.model.session().history().undoSteps(), 1u);
    const planning::Snapshot pinned = *runner.model.baseline();
    runner.run(gesture_scripts::Click{"力量 +", {true, false}});
    // The first undo takes back the strength, the second the level raise made before the pin, so
    // the sheet goes back past the moment of pinning. The two redos bring it forward again, and
    // the baseline has to stay the same at all four stops.
    for (const auto& key : {gesture_scripts::kUndo, gesture_scripts::kUndo, gesture_scripts::kRedo,
                            gesture_scripts::kRedo}) {
        runner.run(gesture_scripts::Press{key});
        ASSERT_TRUE(runner.model.pinned());
        EXPECT_EQ(*runner.model.baseline(), pinned);
    }
    // After the redos the strength is above the pinned one and the points are fewer. Higher and
    // Lower follow the number alone, whether or not the change is welcome.
    EXPECT_EQ(runner.model.standing(labelOf(Field::力量框)), planning::Standing::Higher);
    EXPECT_EQ(runner.model.standing(labelOf(Field::剩余属性点框)), planning::Standing::Lower);
}

TEST(WindowModelComparison, AClassChangeIsComparedCaptionByCaption) {
    Runner runner;
    runner.run(kPin);                              // 狂战士 at level 1
    runner.run(gesture_scripts::Click{"职业 +"});  // 魔法师
    runner.run(kDifferences);
    const WindowModel& model = runner.model;
    const std::size_t className = labelOf(Field::职业框);
    // Names have no order, so the label is neither Higher nor Lower but Differs, and the
    // difference view shows the new name itself.
    EXPECT_EQ(model.standing(className), planning::Standing::Differs);
    EXPECT_EQ(model.shownCaption(className), "魔法师");
    EXPECT_EQ(model.description(className), "对比基准 狂战士");
    // The 狂战士 has no magic attack ("-"): a difference without a number.
    const std::size_t magic = labelOf(Field::魔法攻击框);
    EXPECT_EQ(model.standing(magic), planning::Standing::Differs);
    EXPECT_EQ(model.shownCaption(magic), model.caption(Field::魔法攻击框));
    // The baseline's "-" is quoted as it stands, with no difference after it, because one of the
    // two sides is not a number.
    EXPECT_EQ(model.description(magic), "对比基准 -");
}

TEST(WindowModelComparison, EqualOrUnpinnedEveryLabelLooksAsWithoutAPin) {
    Runner runner;
    // Checks text, description and colour of each label against what it has with no pin. It runs
    // once while pinned with nothing changed, and once after the unpin.
    const auto looksUnpinned = [&runner] {
        for (std::size_t label = 0; label < layout::kLabels.size(); ++label) {
            const layout::LabelSpec& spec = layout::kLabels[label];
            const layout::Rgb c = runner.model.labelColour(label);
            EXPECT_EQ(runner.model.shownCaption(label), runner.model.labelCaption(label))
                << spec.name;
            EXPECT_EQ(runner.model.description(label), spec.painted) << spec.name;
            EXPECT_TRUE(c.r == spec.color.r && c.g == spec.color.g && c.b == spec.color.b)
                << spec.name;
        }
    };
    runner.run(gesture_scripts::Click{"等级 +", {true, false}});
    runner.run(kPin);
    runner.run(kDifferences);
    looksUnpinned();  // nothing differs yet
    runner.run(gesture_scripts::Click{"体力 +", {true, false}});
    // A reference into the pinned baseline, used up before the unpin at the end of the test lets
    // that baseline go.
    const std::string& hpThen = runner.model.baseline()->captions[sheet::index(Field::HP框)];
    const auto hpGain = std::stoi(runner.model.caption(Field::HP框)) - std::stoi(hpThen);
    // The expected text below has its plus sign written by hand, which is right only for a gain.
    // The assertion stops the test before a zero or a loss could give a misleading mismatch.
    ASSERT_GT(hpGain, 0);
    EXPECT_EQ(runner.model.description(labelOf(Field::HP框)),
              "对比基准 " + hpThen + "，差 +" + std::to_string(hpGain));
    runner.run(kPin);  // Ctrl+B again unpins
    EXPECT_FALSE(runner.model.pinned());
    // Unpinning also leaves the difference view, so a later pin starts with plain values again.
    EXPECT_FALSE(runner.model.differencesShown());
    looksUnpinned();
}

TEST(WindowModelComparison, ChangesNameEveryLabelWhoseLookChanged) {
    Runner runner;
    runner.run(gesture_scripts::Click{"等级 +"});
    runner.model.takeChanges();
    runner.run(kPin);
    EXPECT_FALSE(runner.model.takeChanges().labels.any());  // all equal: nothing to paint

    // One point moves from the rest to strength, and those two labels change colour against the
    // baseline. Agility still equals it and needs no painting.
    runner.run(gesture_scripts::Click{"力量 +"});
    WindowModel::Changes changes = runner.model.takeChanges();
    EXPECT_TRUE(changes.labels.test(labelOf(Field::力量框)));
    EXPECT_TRUE(changes.labels.test(labelOf(Field::剩余属性点框)));
    EXPECT_FALSE(changes.labels.test(labelOf(Field::敏捷框)));

    // The difference view changes the text shown, not the captions.
    runner.run(kDifferences);
    changes = runner.model.takeChanges();
    EXPECT_FALSE(changes.captions.any());
    // Switching the view must repaint exactly the labels that differ: those swap value for
    // difference, while an equal label shows the same text in both views.
    for (std::size_t label = 0; label < layout::kLabels.size(); ++label) {
        EXPECT_EQ(changes.labels.test(label),
                  runner.model.standing(label) != planning::Standing::Equal)
            << layout::kLabels[label].name;
    }
    EXPECT_EQ(runner.model.shownCaption(labelOf(Field::力量框)), "+1");

    // Undone to the baseline: colours and descriptions go back.
    runner.run(gesture_scripts::Press{gesture_scripts::kUndo});
    changes = runner.model.takeChanges();
    EXPECT_TRUE(changes.labels.test(labelOf(Field::力量框)));
    // The difference view is still on, yet strength equals the baseline again and therefore shows
    // its plain value instead of "+0".
    EXPECT_EQ(runner.model.shownCaption(labelOf(Field::力量框)),
              runner.model.caption(Field::力量框));
    EXPECT_FALSE(runner.model.takeChanges().any());
}

TEST(WindowModelComparison, TheMenuOffersSwapUnpinAndDifferencesOnlyWhilePinned) {
    using planning::Command;
    Runner runner;
    // Opens the menu afresh on each call, since texts and enabled flags depend on the state at
    // that time. The entry is returned by value because the menu it was found in ends with the
    // lambda; a missing entry fails the test and gives a default one so that the rest still runs.
    const auto entry = [&runner](Command command) {
        const planning::ContextMenu menu = runner.model.openMenu(runner.now);
        const planning::MenuEntry* e = menu.find(command);
        EXPECT_NE(e, nullptr);
        return e ? *e : planning::MenuEntry{};
    };
    EXPECT_EQ(entry(Command::Pin).text, "设为对比基准");
    EXPECT_EQ(entry(Command::Pin).shortcut, "Ctrl+B");
    for (const Command c : {Command::Unpin, Command::Swap, Command::ToggleDifferences}) {
        EXPECT_FALSE(entry(c).enabled) << entry(c).text;
    }
    runner.model.run(Command::Pin, runner.now);
    EXPECT_TRUE(entry(Command::Pin).enabled);
    EXPECT_EQ(entry(Command::Pin).shortcut, "");  // Ctrl+B now unpins
    EXPECT_EQ(entry(Command::Unpin).shortcut, "Ctrl+B");
    EXPECT_EQ(entry(Command::Swap).shortcut, "Ctrl+Shift+B");
    EXPECT_EQ(entry(Command::ToggleDifferences).text, "显示差值");
    EXPECT_EQ(entry(Command::ToggleDifferences).shortcut, "Ctrl+D");
    for (const Command c : {Command::Unpin, Command::Swap, Command::ToggleDifferences}) {
        EXPECT_TRUE(entry(c).enabled) << entry(c).text;
    }
    runner.model.run(Command::ToggleDifferences, runner.now);
    // The entry names what it would do next: with the differences shown, it offers the plain
    // values.
    EXPECT_EQ(entry(Command::ToggleDifferences).text, "显示数值");

    // Unpinned, the pinned-only commands do nothing.
    runner.model.run(Command::Unpin, runner.now);
    // Taken after the unpin, so an equal snapshot at the end shows that neither command touched
    // the sheet.
    const planning::Snapshot before = shown(runner.model);
    runner.model.run(Command::Swap, runner.now);
    runner.model.run(Command::ToggleDifferences, runner.now);
    EXPECT_EQ(shown(runner.model), before);
    EXPECT_FALSE(runner.model.pinned());
    EXPECT_FALSE(runner.model.differencesShown());
    // The sheet was not changed in this test, and pinning, unpinning and switching the view leave
    // no step to undo.
    EXPECT_FALSE(runner.model.session().history().canUndo());
}

TEST(WindowModelComparison, ASheetNoCodeCarriesIsPinnedAndSwappedBack) {
    Runner runner;
    // Ten times 100 levels on top of level 1 makes 1001, more than a build code can hold. The swap
    // below thus has to work from the snapshot itself; going through a code would lose the sheet.
    for (int i = 0; i < 10; ++i) {
        runner.run(gesture_scripts::Click{"等级 +", {false, true}});  // to 1001
    }
    runner.run(kPin);
    const planning::Snapshot high = *runner.model.baseline();
    runner.run(gesture_scripts::Click{"职业 +"});  // 魔法师 at level 1
    runner.run(kSwap);
    EXPECT_EQ(shown(runner.model), high);
    EXPECT_EQ(runner.model.caption(Field::等级框), "1001");
    // The swap put the other build into the baseline, so the level 1 sheet of 魔法师 is now the
    // pinned one.
    EXPECT_EQ(runner.model.baseline()->captions[sheet::index(Field::职业框)], "魔法师");
    runner.run(gesture_scripts::Press{gesture_scripts::kUndo});
    EXPECT_EQ(runner.model.caption(Field::职业框), "魔法师");
    // The undo has to bring back the baseline as well as the sheet, with all its captions and not
    // merely its class.
    EXPECT_EQ(*runner.model.baseline(), high);
}

// A swap keeps data besides the history so that undo can restore the pin. The two cases put its
// step out of reach from either end of the history, and the count kept must then fall.
TEST(WindowModelComparison, ASwapIsForgottenOnceItsStepIsOutOfReach) {
    const struct {
        const char* how;
        bool undone;  // then a strength raise, a step of its own
        // One step more than the history holds by default, so the swap's step, older than all of
        // them, is pushed out at the old end. Zero where the undo is what removes it.
        int levelsAfter;
    } cases[] = {
        {"dropped with the steps to redo", true, 0},
        {"dropped as the oldest step", false,
         static_cast<int>(planning::History::kDefaultLimit) + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Runner runner;
        runner.run(kPin);
        // Makes the sheet differ from the baseline, because a swap of two equal builds makes no
        // step. It also gives the points that the strength raise below spends once the swap is
        // undone.
        runner.run(gesture_scripts::Click{"等级 +"});
        runner.run(kSwap);
        ASSERT_EQ(runner.model.swapsKept(), 1u);
        if (c.undone) {
            runner.run(gesture_scripts::Press{gesture_scripts::kUndo});
            // A new step after an undo drops the steps to redo, and the undone swap is among them.
            runner.run(gesture_scripts::Click{"力量 +"});
        }
        for (int i = 0; i < c.levelsAfter; ++i) {
            runner.run(gesture_scripts::Click{"等级 +"});
        }
        runner.run(kSwap);
        // The count is one and not two: the new swap is kept and the one out of reach has gone.
        EXPECT_EQ(runner.model.swapsKept(), 1u);
        // The swap kept still puts the pin back.
        const planning::Snapshot pinned = *runner.model.baseline();
        runner.run(gesture_scripts::Press{gesture_scripts::kUndo});
        EXPECT_NE(*runner.model.baseline(), pinned);
    }
}

TEST(WindowModelComparison, ACopyWhilePinnedHasBothBuildsAndTheirCodes) {
    Runner runner;
    runner.run(gesture_scripts::Click{"等级 +", {true, false}});
    runner.run(kCopy);
    // Copied out, since the next copy overwrites the clipboard.
    const std::string baselineCopy = runner.clipboard.held;
    // Ten points go from 13 to 23 agility as one step, and the level raise after it is another.
    // Two undos therefore lead back to the build copied first.
    runner.run(gesture_scripts::Click{"敏捷 +", {true, false}});
    runner.run(gesture_scripts::Click{"等级 +"});
    runner.run(kCopy);
    const std::string currentCopy = runner.clipboard.held;
    // Pin the first build, then come back to the second.
    runner.run(gesture_scripts::Press{gesture_scripts::kUndo});
    runner.run(gesture_scripts::Press{gesture_scripts::kUndo});
    runner.run(kPin);
    runner.run(gesture_scripts::Press{gesture_scripts::kRedo});
    runner.run(gesture_scripts::Press{gesture_scripts::kRedo});
    runner.run(kCopy);
    const std::string& compared = runner.clipboard.held;

    // Gives the last line that is not empty; in a copy made without a pin this is the build code.
    // For "a\nbc\n" the end is 3 and the break before it 1, so two characters from 2 on give "bc".
    // In a text of one line rfind gives npos, and the unsigned sums wrap to a start of 0 and the
    // full length.
    const auto lastLine = [](const std::string& text) {
        const std::size_t end = text.find_last_not_of('\n');
        return text.substr(text.rfind('\n', end) + 1, end - text.rfind('\n', end));
    };
    EXPECT_NE(compared.find("当前        基准        差"), std::string::npos) << compared;
    EXPECT_NE(compared.find("敏捷        23          13          +10"), std::string::npos)
        << compared;
    EXPECT_NE(compared.find("等级        12          11          +1"), std::string::npos)
        << compared;
    // Both codes must be the very ones the plain copies carried, each behind its own caption, so
    // either build can be pasted from the comparison.
    EXPECT_NE(compared.find("当前配点码  " + lastLine(currentCopy)), std::string::npos) << compared;
    EXPECT_NE(compared.find("基准配点码  " + lastLine(baselineCopy)), std::string::npos)
        << compared;
    EXPECT_EQ(runner.model.balloon().text, planning::messages::copied());
}

TEST(WindowModelComparison, APreviewWhilePinnedTellsTheDifferenceToCome) {
    Runner runner;
    runner.run(gesture_scripts::Click{"等级 +"});
    runner.run(kPin);
    runner.run(gesture_scripts::Click{"力量 +"});
    runner.run(gesture_scripts::Hover{"力量 +"});
    // With a mouse the preview appears after the pointer has rested on the button, so the test has
    // to let that time pass. The pointer has not moved off since the click.
    runner.wait(gesture_scripts::kRest);
    // The differences follow from the baseline's attack of 3 ~ 8, strength of 26 and 5 points. The
    // click made strength 27, which is +1, and the one previewed makes it 28, which is +2; the
    // points go from 4 to 3, so -1 becomes -2.
    EXPECT_EQ(runner.model.balloon().text,
              "物理攻击力 3 ~ 9 → 4 ~ 9\n力量 27 → 28\n剩余属性点 4 → 3\n"
              "物理攻击力 差 +0 ~ +1 → +1 ~ +1\n力量 差 +1 → +2\n剩余属性点 差 -1 → -2");
}

// ---- Where balloons go.

bool overlaps(const layout::Rect& a, const layout::Rect& b) {
    // Edges that touch do not overlap, as each rectangle ends just before x + width and y +
    // height: with a from 0 to 10 and b starting at 10, the test 10 < 10 fails. A balloon may thus
    // lie flush against a button.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(BalloonPlacement, APreviewLeavesEveryOtherButtonAndThePortraitInSight) {
    // The window centred on a 1366 x 768 screen: the room around it.
    const layout::Rect room{-494, -114, 1366, 768};
    // The room is given in the main window's own coordinates, like the buttons: (1366 - 377) / 2 =
    // 494 to the left and (768 - 540) / 2 = 114 above the window's corner.
    for (ButtonIndex b = 0; b < layout::kButtons.size(); ++b) {
        // A button with no operation changes nothing in the sheet, so it has no preview to place.
        if (!layout::kButtons[b].operation) {
            continue;
        }
        // From a short preview to a large one: the larger the balloon, the fewer clear places
        // remain around the button. The size is passed apart from the text, so a text of one
        // letter will do.
        for (const layout::Size size :
             {layout::Size{90, 24}, layout::Size{150, 118}, layout::Size{200, 160}}) {
            const planning::Balloon balloon{Balloon::Kind::Preview, "x", b};
            const layout::Rect r = planning::placeBalloon(balloon, size, room);
            const std::string where = std::string(layout::kButtons[b].accessibleName) + " " +
                                      std::to_string(size.width) + "x" +
                                      std::to_string(size.height);
            EXPECT_FALSE(overlaps(r, layout::kPortraitBox)) << where;
            for (ButtonIndex o = 0; o < layout::kButtons.size(); ++o) {
                if (o != b) {
                    EXPECT_FALSE(overlaps(r, layout::kButtons[o].rect))
                        << where << " covers " << layout::kButtons[o].accessibleName;
                }
            }
            // The button previewed must stay in sight as well, or the balloon would come between
            // the pointer and the click it describes.
            EXPECT_FALSE(overlaps(r, layout::kButtons[b].rect)) << where;
        }
    }
}

TEST(BalloonPlacement, StaysOnScreenWhereThereIsNoClearPlace) {
    // A screen no larger than the window: wherever it goes, it stays on it.
    const layout::Rect room{0, 0, layout::kMainWidth, layout::kMainHeight};
    // At 300 by 500 in a window of 377 by 540 no place is free of buttons, so the checks ask for
    // nothing more than staying inside the room.
    const planning::Balloon balloon{Balloon::Kind::Preview, "x", 0};
    const layout::Rect r = planning::placeBalloon(balloon, {300, 500}, room);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, layout::kMainWidth);
    EXPECT_LE(r.y + r.height, layout::kMainHeight);
}

TEST(BalloonPlacement, AMessageIsCentredOverTheAttackPanel) {
    const planning::Balloon balloon{Balloon::Kind::Message, "x", std::nullopt};
    // The room reaches far beyond the window on every side, so no edge pushes the balloon away
    // from the centre. Even sizes make the halves exact, 50 and 12, and the centre can be compared
    // without rounding.
    const layout::Rect r = planning::placeBalloon(balloon, {100, 24}, {-1000, -1000, 3000, 3000});
    EXPECT_EQ(r.x + r.width / 2, planning::kMessageCentre.x);
    EXPECT_EQ(r.y + r.height / 2, planning::kMessageCentre.y);
}

}  // namespace

// ---- A build in a link.

TEST(WindowModelLink, OpensTheLinkedBuildAsTheFirstStateWithNoNotice) {
    planning::Build build;
    build.shown = sheet::CharacterClass::圣射手;  // a class still to come
    // The class shown and the class whose numbers are used may differ. Giving them different
    // values shows that the link keeps both, as the code read back at the end has to match.
    build.numbers = sheet::CharacterClass::魔法师;
    build.level = 12;
    build.points = {3, 0, 2, 20, 0, 1, 0};
    const std::string code = planning::encode(build);
    // The code is accepted with the leading "#" of a link's fragment or without it.
    for (const std::string& fragment : {code, "#" + code}) {
        SCOPED_TRACE(fragment);
        FakeClipboard clipboard;
        WindowModel model{clipboard};
        // Called in place of start, not after it, so the linked build becomes the first state and
        // no undo leads to the start profile.
        model.startFromLink(fragment, Time{0});
        EXPECT_FALSE(model.noticeOpen());
        EXPECT_FALSE(model.balloon().shown());
        EXPECT_EQ(model.caption(Field::职业框), "圣射手");
        EXPECT_EQ(model.caption(Field::等级框), "12");
        EXPECT_EQ(model.portrait(), sheet::CharacterClass::圣射手);
        EXPECT_EQ(model.buildCode(), code);
        // Nothing before the linked build to undo.
        EXPECT_FALSE(model.menu().find(planning::Command::Undo)->enabled);
    }
}

TEST(WindowModelLink, NoCodeOrABrokenOneShowsTheStartProfile) {
    FakeClipboard plain;
    WindowModel start{plain};
    // A second model started the plain way supplies the expected captions, so a change to the
    // start profile needs no change here.
    start.start();
    std::string good = planning::encode(planning::Build{});
    std::string badChecksum = good;
    // Replaces the last character with one that surely differs: '0' becomes '1', and anything else
    // becomes '0'. Writing a fixed digit could by chance leave the checksum as it was.
    badChecksum.back() = badChecksum.back() == '0' ? '1' : '0';
    const struct {
        std::string fragment;
        std::string message;  // empty: none
    } cases[] = {
        {"", ""},
        {"#", ""},
        {badChecksum, planning::messages::pasteFailed(planning::CodeError::BadChecksum)},
        {"#KAT9-1.1.1.0.0.0.0.0.0.0-00000000",
         planning::messages::pasteFailed(planning::CodeError::UnknownVersion)},
        {"#hello", planning::messages::pasteFailed(planning::CodeError::Malformed)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        FakeClipboard clipboard;
        WindowModel model{clipboard};
        model.startFromLink(c.fragment, Time{0});
        // Every label is compared, so a code that was refused halfway cannot leave part of its
        // build on the sheet.
        for (std::size_t label = 0; label < layout::kLabels.size(); ++label) {
            EXPECT_EQ(model.labelCaption(label), start.labelCaption(label));
        }
        EXPECT_EQ(model.balloon().text, c.message);
        EXPECT_EQ(model.balloon().kind,
                  c.message.empty() ? Balloon::Kind::None : Balloon::Kind::Message);
        // The message goes as a bad paste's does.
        EXPECT_EQ(model.nextTick().has_value(), !c.message.empty());
    }
}

TEST(WindowModelLink, TheCodeFollowsThePlanningAndIsEmptyPastTheLastLevelACodeCarries) {
    Runner runner;
    const std::string before = runner.model.buildCode();
    const auto decoded = planning::decode(before);
    // Has to be an ASSERT: the std::get on the next line would throw if decoding had given an
    // error.
    ASSERT_TRUE(std::holds_alternative<planning::Build>(decoded));
    // The sheet a model starts with is the default Build, which is why the level-two build below
    // sets nothing but its level.
    EXPECT_EQ(std::get<planning::Build>(decoded), planning::Build{});
    runner.run(gesture_scripts::Click{"等级 +", {}});
    planning::Build levelTwo;
    levelTwo.level = 2;
    EXPECT_EQ(runner.model.buildCode(), planning::encode(levelTwo));

    // Ctrl+click on 等级 + goes 100 levels at a time.
    for (int i = 0; i < 10; ++i) {
        runner.run(gesture_scripts::Click{"等级 +", {false, true}});
    }
    // Makes sure the clicks really went past the last level a code carries, so that the empty code
    // after it is there for that reason.
    EXPECT_GT(sheet::toNumber(runner.model.caption(Field::等级框)), planning::kMaxLevel);
    EXPECT_EQ(runner.model.buildCode(), "");
}

// ---- A finger on a button.

TEST(WindowModelTouch, AFingersPreviewShowsAtOnceFollowsItsHoldAndGoesWithIt) {
    Runner runner;
    const ButtonIndex level = buttonNamed("等级 +");
    // No time passes between the touch and the check. A finger gets its preview at once, where a
    // resting pointer has to wait for it.
    runner.model.hover(level, {}, runner.now);
    runner.model.touchPress(level, {}, runner.now);
    ASSERT_EQ(runner.model.balloon().kind, Balloon::Kind::Preview);
    EXPECT_EQ(runner.model.balloon().button, level);
    EXPECT_EQ(firstLine(runner.model.balloon().text), "等级 1 → 2");

    // The hold repeats; the preview tells of the sheet it has made.
    runner.wait(1000);
    const std::string shown = runner.model.caption(Field::等级框);
    // Guards the rest of the test: if the hold had not repeated, the preview would still read as
    // at the press and the next check would prove nothing.
    ASSERT_NE(shown, "1");
    const int next = static_cast<int>(sheet::toNumber(shown)) + 1;
    EXPECT_EQ(firstLine(runner.model.balloon().text),
              "等级 " + shown + " → " + std::to_string(next));

    runner.model.release(level, runner.now);
    runner.model.click(level, {}, runner.now);
    // A lifted finger is on no button any more, which is reported as a hover on none. The preview
    // then has its grace period to run before it must be gone.
    runner.model.hover(std::nullopt, {}, runner.now);
    runner.wait(static_cast<int>(WindowModel::kPreviewGrace.count()));
    EXPECT_FALSE(runner.model.balloon().shown());
}

TEST(WindowModelHold, ARepeatDueBeforeTheReleaseCountsThoughItsTimerHadNotFired) {
    const ButtonIndex level = buttonNamed("等级 +");
    const Time since{1000};
    // Let go 25 ms after the second repeat fell due, its tick never come;
    // then the same hold with every tick on time.
    const Time release = since + planning::repeat_schedule::dueAt(2) + Time{25};
    std::string late;
    std::string onTime;
    // The first round sends no tick at all and fills late; the second fires each deadline up to
    // the release and fills onTime. Each round has a model of its own, so neither sees the other's
    // levels.
    for (const bool ticked : {false, true}) {
        FakeClipboard clipboard;
        WindowModel model(clipboard);
        model.start();
        model.press(level, {}, since);
        if (ticked) {
            while (model.nextTick() && *model.nextTick() <= release) {
                model.tick(*model.nextTick());
            }
        }
        // In the round without ticks the release has to find out from its own time that two
        // repeats had fallen due, and make them before the click adds its step.
        model.release(level, release);
        model.click(level, {}, release);
        (ticked ? onTime : late) = model.caption(Field::等级框);
    }
    // Two repeats and the click the release makes.
    EXPECT_EQ(onTime, "4");
    EXPECT_EQ(late, onTime);
}

TEST(WindowModelTouch, AFingerOnTheCrossOrUnderTheNoticeShowsNoPreview) {
    Runner runner;
    // The cross is the last button in the table. It changes nothing in the sheet, so touching it
    // gives no preview.
    const ButtonIndex cross = layout::kButtons.size() - 1;
    runner.model.hover(cross, {}, runner.now);
    runner.model.touchPress(cross, {}, runner.now);
    EXPECT_FALSE(runner.model.balloon().shown());

    runner.run(gesture_scripts::Click{"职业 -", {}});  // the last class: a notice
    ASSERT_TRUE(runner.model.noticeOpen());
    const ButtonIndex level = buttonNamed("等级 +");
    // The same touch on 等级 + shows a preview in the test above; here the open notice holds it
    // back.
    runner.model.hover(level, {}, runner.now);
    runner.model.touchPress(level, {}, runner.now);
    EXPECT_FALSE(runner.model.balloon().shown());
}

// ---- What a screen reader is told.

namespace {

using planning::Announcement;
namespace gs = gesture_scripts;

// Plays steps through a Runner, taking the changes after each as a front
// end does, and keeps what it was told to say, in order.
struct Listener {
    std::vector<std::string> heard;
    // Runs parallel to heard: take adds to both at once, so an index means the same sentence in
    // each.
    std::vector<Announcement::Urgency> urgency;

    void play(Runner& runner, const std::vector<gs::Step>& steps) {
        for (const gs::Step& step : steps) {
            runner.run(step);
            // Taken after every step, because the model keeps one announcement at a time and a
            // later gesture would replace one not yet collected.
            take(runner);
        }
        // What a hold that ended with no click says comes at the next tick.
        runner.wait(1);
        take(runner);
    }
    void take(Runner& runner) {
        // The flag tells whether there is something new to say. The text stays readable after the
        // changes are taken, so reading it without the flag would repeat old sentences.
        if (runner.model.takeChanges().announcement) {
            heard.push_back(runner.model.announcement().text);
            urgency.push_back(runner.model.announcement().urgency);
        }
    }
};

// One row: the steps that set the scene, the steps listened to, and the sentences expected. An
// expected sentence may be the beginning of the real one.
struct SpeechCase {
    const char* name;
    std::vector<gs::Step> before;  // played unheard
    std::vector<gs::Step> steps;
    std::vector<std::string> said;  // one sentence a gesture, in order
};

constexpr gs::Held kShift{true, false};
constexpr gs::Held kCtrl{false, true};

std::vector<SpeechCase> speechCases() {
    using F = Field;
    // Sentences need not match steps one to one. Setting the clipboard says nothing, so three
    // steps make two sentences in the message case; in the undo case the single step makes the
    // second undo and the second redo fail, and each of them still speaks.
    return {
        {"a click says its row's value first, then what else it changed",
         {},
         {gs::Click{"等级 +"}},
         {"等级 2，剩余属性点 5，攻击成功率 83，回避率 15，HP值 222，MP值 27"}},
        {"a refused click says why, in the preview's words",
         {},
         {gs::Click{"力量 +"}},
         {"无法点击：没有剩余属性点"}},
        {"a Ctrl batch of many clicks is one sentence",
         {},
         {gs::Click{"等级 +", kCtrl}},
         {"等级 "}},
        {"a hold is one sentence, once it ends", {}, {gs::Hold{"等级 +", 1200}}, {"等级 "}},
        {"a wheel notch is a gesture of its own",
         {gs::Click{"等级 +"}},
         {gs::Wheel{F::力量框, 120}, gs::Wheel{F::力量框, -120}},
         {"力量 ", "力量 "}},
        {"a class step names the class and its start values",
         {},
         {gs::Click{"职业 +"}},
         {"职业 魔法师，已换上魔法师的初始数值"}},
        {"a class still to come is named; its notice says the rest",
         {},
         {gs::Click{"职业 -"}},
         {"职业 圣射手"}},
        {"undo and redo say what they put back, or that there was none",
         {gs::Click{"等级 +"}},
         {gs::Press{gs::kUndo}, gs::Press{gs::kUndo}, gs::Press{gs::kRedo}, gs::Press{gs::kRedo}},
         {"已撤销：等级 1，攻击成功率 73", "没有可撤销的步骤", "已重做：等级 2，攻击成功率 83",
          "没有可重做的步骤"}},
        {"an undo across a class step tells the class and the level",
         {gs::Click{"等级 +", kShift}, gs::Click{"职业 +"}},
         {gs::Press{gs::kUndo}},
         {"已撤销：职业 狂战士，等级 11"}},
        {"a message is said as it shows",
         {},
         {gs::Press{{planning::Key::C, true, false}}, gs::Clipboard{"no code here"},
          gs::Press{gs::kPaste}},
         {planning::messages::copied(), "无法粘贴："}},
        {"pin, the difference view and the swap each say what they did",
         {gs::Click{"等级 +"}},
         {gs::Press{gs::kPin}, gs::Click{"等级 +"}, gs::Press{{planning::Key::D, true, false}},
          gs::Press{{planning::Key::D, true, false}}, gs::Press{gs::kSwap}},
         {"已设为对比基准：狂战士 2 级", "等级 3", planning::messages::differencesShown(true),
          planning::messages::differencesShown(false), planning::messages::swapped()}},
    };
}

class Speech : public testing::TestWithParam<SpeechCase> {};

}  // namespace

TEST_P(Speech, EachGestureIsToldOnceInTheWindowsWords) {
    const SpeechCase& c = GetParam();
    Runner runner;
    Listener unheard;
    // The scene is played to a listener that is thrown away. This also takes its changes from the
    // model, so nothing said there is counted for the steps under test.
    unheard.play(runner, c.before);
    Listener listener;
    listener.play(runner, c.steps);
    // The counts must agree before the loop indexes both lists, and a gesture told twice or not at
    // all fails right here.
    ASSERT_EQ(listener.heard.size(), c.said.size()) << testing::PrintToString(listener.heard);
    for (std::size_t i = 0; i < c.said.size(); ++i) {
        // A sentence is checked up to where the case stops naming what it
        // holds (a level's HP and MP belong to the rules' own tests).
        EXPECT_EQ(listener.heard[i].substr(0, c.said[i].size()), c.said[i])
            << "sentence " << i << ": " << listener.heard[i];
    }
}

INSTANTIATE_TEST_SUITE_P(WindowModel, Speech, testing::ValuesIn(speechCases()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(WindowModelSpeech, FailuresAreSaidAtOnceOutcomesInTurn) {
    Runner runner;
    Listener listener;
    runner.clipboard.held = "no code here";
    listener.play(runner, {gs::Click{"等级 +"}, gs::Press{gs::kPaste}});
    // One sentence for the click and one for the paste, which finds no code; the count is checked
    // first because the list is indexed next.
    ASSERT_EQ(listener.urgency.size(), 2u);
    EXPECT_EQ(listener.urgency[0], Announcement::Urgency::Polite);
    EXPECT_EQ(listener.urgency[1], Announcement::Urgency::Assertive);
}

TEST(WindowModelSpeech, AHoldThatLeftItsButtonIsToldAtTheNextTickOnce) {
    Runner runner;
    Listener listener;
    const ButtonIndex level = buttonNamed("等级 +");
    runner.model.hover(level, {}, runner.now);
    runner.model.press(level, {}, runner.now);
    runner.wait(1000);
    runner.model.hover(std::nullopt, {}, runner.now);  // the pointer left: no click comes
    // The pointer has left, but the button is still down, so the hold is not over and nothing may
    // be said yet.
    listener.take(runner);
    EXPECT_TRUE(listener.heard.empty()) << "said before the hold ended";
    runner.model.release(level, runner.now);
    listener.take(runner);
    // With the pointer gone no click follows the release to close the gesture. The tick in this
    // millisecond does it, and the count below holds whether a sentence came once or twice.
    runner.wait(1);
    listener.take(runner);
    ASSERT_EQ(listener.heard.size(), 1u);
    // Six bytes are two characters here, each taking three in UTF-8.
    EXPECT_EQ(listener.heard[0].substr(0, 6), "等级");
    // The sentence must tell the level the hold reached; naming level 1 would mean it described
    // the sheet before the repeats.
    EXPECT_EQ(listener.heard[0].find("等级 1，"), std::string::npos) << listener.heard[0];
}

TEST(WindowModelSpeech, ThePlannersAnswerIsSaidOnceTypingSettles) {
    Runner runner;
    Listener listener;
    runner.model.openTargets();
    listener.take(runner);
    // "45" typed a key every 200 ms: nothing is said until it rests.
    for (const char* typed : {"4", "45"}) {
        // Each keystroke starts the settling time again. The 200 ms that pass after it are too
        // short for an answer to be spoken.
        ASSERT_TRUE(runner.model.setTargetEntry(0, typed, runner.now));
        runner.wait(200);
        listener.take(runner);
    }
    EXPECT_TRUE(listener.heard.empty());
    // Counted from here the full settling time passes on top of the 200 ms since the last key, so
    // the answer has to be out by the end.
    runner.wait(static_cast<int>(WindowModel::kAnswerSettle.count()));
    listener.take(runner);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0], runner.model.targets().text());
    // Typing that comes back to the same answer has nothing new to tell.
    ASSERT_TRUE(runner.model.setTargetEntry(0, "4", runner.now));
    ASSERT_TRUE(runner.model.setTargetEntry(0, "45", runner.now));
    runner.wait(2000);
    listener.take(runner);
    EXPECT_EQ(listener.heard.size(), 1u);
    // 应用 says what the plan changed.
    ASSERT_TRUE(runner.model.applyTargets(runner.now));
    // Taken without waiting: applying is a finished gesture and is told at once, unlike typing.
    listener.take(runner);
    ASSERT_EQ(listener.heard.size(), 2u);
    // Searching backwards from position 0 can match nowhere but at the start, so a result of 0
    // means the sentence begins with this text.
    EXPECT_EQ(listener.heard[1].rfind(planning::messages::targetsApplied("等级 "), 0), 0u)
        << listener.heard[1];
}

TEST(WindowModelSpeech, AButtonsDescriptionIsItsRowsValueAndItsDifference) {
    Runner runner;
    const ButtonIndex levelUp = buttonNamed("等级 +");
    const ButtonIndex levelDown = buttonNamed("等级 -");
    EXPECT_EQ(runner.model.buttonDescription(levelUp), "等级 1");
    EXPECT_EQ(runner.model.buttonDescription(buttonNamed("职业 +")), "职业 狂战士");
    // The close button belongs to no row of the sheet, so it has no value to describe.
    EXPECT_EQ(runner.model.buttonDescription(buttonNamed("关闭")), "");
    runner.model.takeChanges();
    runner.run(gs::Press{gs::kPin});
    runner.run(gs::Click{"等级 +"});
    const WindowModel::Changes changes = runner.model.takeChanges();
    // Both buttons of a row share its description, so one level click marks the minus button too.
    // Strength did not change, and its buttons are left alone.
    EXPECT_TRUE(changes.descriptions.test(levelUp));
    EXPECT_TRUE(changes.descriptions.test(levelDown));
    EXPECT_FALSE(changes.descriptions.test(buttonNamed("力量 +")));
    // The row's new value comes first, then the same words its label uses against the pin: 2 now,
    // 1 pinned, a difference of +1.
    EXPECT_EQ(runner.model.buttonDescription(levelDown), "等级 2，对比基准 1，差 +1");
}
