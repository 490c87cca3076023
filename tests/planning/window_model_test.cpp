// The window model against the table of gesture scripts every front end
// also runs, and what only the model can show: where balloons go, and that
// one gesture is painted once however many clicks it made.

#include "planning/window_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gestures/gesture_scripts.h"
#include "planning/messages.h"

namespace {

using planning::Balloon;
using planning::ButtonIndex;
using planning::Time;
using planning::WindowModel;
using sheet::Field;

class FakeClipboard final : public planning::Clipboard {
public:
    bool writeText(std::string_view text) override {
        if (!works) {
            return false;
        }
        held = std::string(text);
        return true;
    }
    std::variant<std::string, planning::CodeError> readText() override { return held; }

    std::string held;
    bool works = true;
};

ButtonIndex buttonNamed(std::string_view name) {
    const auto& buttons = layout::kButtons;
    const auto it = std::find_if(buttons.begin(), buttons.end(),
                                 [&](const auto& b) { return b.accessibleName == name; });
    EXPECT_NE(it, buttons.end()) << name;
    return static_cast<ButtonIndex>(it - buttons.begin());
}

planning::Point centreOf(Field field) {
    for (const auto& spec : layout::kLabels) {
        if (spec.field == field) {
            return {spec.rect.x + spec.rect.width / 2, spec.rect.y + spec.rect.height / 2};
        }
    }
    return {};
}

planning::Modifiers modifiersOf(gesture_scripts::Held held) {
    return {held.shift, held.ctrl};
}

// Feeds a script to a model as a front end would, with a clock that fires
// the model's timer whenever it asked for it.
class Runner {
public:
    Runner() { model.start(); }

    void run(const gesture_scripts::Step& step) {
        std::visit([this](const auto& s) { apply(s); }, step);
    }

    // Time passes, the timer firing on every deadline on the way.
    void wait(int ms) {
        const Time until = now + Time(ms);
        while (const auto due = model.nextTick()) {
            if (*due > until) {
                break;
            }
            now = std::max(now, *due);
            model.tick(now);
        }
        now = until;
    }

    FakeClipboard clipboard;
    WindowModel model{clipboard};
    Time now{100000};
    planning::Modifiers held;

private:
    void apply(const gesture_scripts::Hover& s) {
        model.hover(s.button.empty() ? std::nullopt : std::optional(buttonNamed(s.button)), held,
                    now);
    }
    void apply(const gesture_scripts::Keys& s) {
        held = modifiersOf(s.held);
        model.modifiersChanged(held, now);
    }
    void apply(const gesture_scripts::Click& s) {
        // The keys are held for this click only.
        const ButtonIndex b = buttonNamed(s.button);
        const planning::Modifiers keys = modifiersOf(s.held);
        model.hover(b, held, now);
        model.press(b, keys, now);
        model.release(b, now);
        model.click(b, keys, now);
    }
    void apply(const gesture_scripts::Hold& s) {
        const ButtonIndex b = buttonNamed(s.button);
        model.hover(b, held, now);
        model.press(b, held, now);
        wait(s.ms);
        model.release(b, now);
        model.click(b, held, now);
    }
    void apply(const gesture_scripts::Wheel& s) {
        model.wheel(centreOf(s.over), s.delta, modifiersOf(s.held), now);
    }
    void apply(const gesture_scripts::Press& s) { model.key(s.chord, std::nullopt, false, now); }
    void apply(const gesture_scripts::Clipboard& s) { clipboard.held = std::string(s.text); }
    void apply(const gesture_scripts::Wait& s) { wait(s.ms); }
};

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

class GestureScripts : public testing::TestWithParam<gesture_scripts::Script> {};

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
    EXPECT_EQ(model.balloon().kind, script.expect.balloon) << model.balloon().text;
    if (script.expect.balloon != Balloon::Kind::None) {
        EXPECT_EQ(firstLine(model.balloon().text), script.expect.balloonLine);
    }
    const planning::ContextMenu menu = model.session().menu();
    for (const auto command : {planning::Command::Undo, planning::Command::Redo}) {
        if (const auto& greyed = script.expect.greyed) {
            const bool expected = std::count(greyed->begin(), greyed->end(), command) > 0;
            EXPECT_EQ(!menu.find(command)->enabled, expected) << menu.find(command)->text;
        }
    }
    EXPECT_EQ(model.closeRequested(), script.expect.closed);
}

INSTANTIATE_TEST_SUITE_P(Model, GestureScripts, testing::ValuesIn(gesture_scripts::scripts()),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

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
    Runner runner;
    runner.model.takeChanges();
    runner.run(gesture_scripts::Click{"等级 +", {false, true}});
    const WindowModel::Changes changes = runner.model.takeChanges();
    EXPECT_TRUE(changes.captions.test(sheet::index(Field::等级框)));
    EXPECT_TRUE(changes.captions.test(sheet::index(Field::剩余属性点框)));
    EXPECT_FALSE(changes.captions.test(sheet::index(Field::力量框)));
    EXPECT_FALSE(runner.model.takeChanges().any());
}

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
    runner.run(gesture_scripts::Click{"职业 -", {}});  // 圣射手
    EXPECT_TRUE(runner.model.noticeOpen());
    EXPECT_EQ(runner.model.caption(Field::职业框), "圣射手");
    EXPECT_EQ(runner.model.portrait(), sheet::CharacterClass::圣射手);
    runner.run(gesture_scripts::Click{"职业 -", {}});  // refused while the notice is open
    EXPECT_EQ(runner.model.caption(Field::职业框), "圣射手");
    runner.model.noticeClosed();
    runner.run(gesture_scripts::Click{"职业 -", {}});
    EXPECT_EQ(runner.model.caption(Field::职业框), "龙骑士");
}

TEST(WindowModelNotice, APastedClassStillToComeOpensNoNotice) {
    Runner runner;
    runner.clipboard.held = "KAT1-3.1.4.0.0.0.0.0.0.0-";
    // Any code of a class still to come: take the checksum from encode.
    planning::Build build;
    build.shown = sheet::CharacterClass::龙骑士;
    build.level = 4;
    runner.clipboard.held = planning::encode(build);
    runner.run(gesture_scripts::Press{gesture_scripts::kPaste});
    EXPECT_FALSE(runner.model.noticeOpen());
    EXPECT_EQ(runner.model.caption(Field::职业框), "龙骑士");
    EXPECT_EQ(runner.model.balloon().text, planning::messages::pasted(build));
}

// ---- Copy.

TEST(WindowModelCopy, TheSummaryGoesToTheClipboardOrTheWindowSaysWhyNot) {
    Runner runner;
    runner.run(gesture_scripts::Press{{planning::Key::C, true, false}});
    EXPECT_NE(runner.clipboard.held.find("KAT1-"), std::string::npos);
    EXPECT_EQ(runner.model.balloon().text, planning::messages::copied());

    runner.clipboard.works = false;
    runner.run(gesture_scripts::Press{{planning::Key::C, true, false}});
    EXPECT_EQ(runner.model.balloon().text, planning::messages::copyFailed());
}

// ---- Where balloons go.

bool overlaps(const layout::Rect& a, const layout::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(BalloonPlacement, APreviewLeavesEveryOtherButtonAndThePortraitInSight) {
    // The window centred on a 1366 x 768 screen: the room around it.
    const layout::Rect room{-494, -114, 1366, 768};
    for (ButtonIndex b = 0; b < layout::kButtons.size(); ++b) {
        if (!layout::kButtons[b].operation) {
            continue;
        }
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
            EXPECT_FALSE(overlaps(r, layout::kButtons[b].rect)) << where;
        }
    }
}

TEST(BalloonPlacement, StaysOnScreenWhereThereIsNoClearPlace) {
    // A screen no larger than the window: wherever it goes, it stays on it.
    const layout::Rect room{0, 0, layout::kMainWidth, layout::kMainHeight};
    const planning::Balloon balloon{Balloon::Kind::Preview, "x", 0};
    const layout::Rect r = planning::placeBalloon(balloon, {300, 500}, room);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, layout::kMainWidth);
    EXPECT_LE(r.y + r.height, layout::kMainHeight);
}

TEST(BalloonPlacement, AMessageIsCentredOverTheAttackPanel) {
    const planning::Balloon balloon{Balloon::Kind::Message, "x", std::nullopt};
    const layout::Rect r = planning::placeBalloon(balloon, {100, 24}, {-1000, -1000, 3000, 3000});
    EXPECT_EQ(r.x + r.width / 2, planning::kMessageCentre.x);
    EXPECT_EQ(r.y + r.height / 2, planning::kMessageCentre.y);
}

}  // namespace
