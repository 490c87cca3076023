// The target planner's window against the window model, as a front end
// drives it: Ctrl+T, keystrokes into the entries, the switch, 应用 and
// 复制配点码, Esc; and its answer against the main window's sheet.

#include "planning/target_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "fake_clipboard.h"
#include "planning/build_code.h"
#include "planning/messages.h"
#include "planning/target_layout.h"
#include "planning/window_model.h"

namespace {

using planning::Key;
using planning::KeyChord;
using planning::Time;
using planning::WindowModel;
using sheet::Field;

using planning_test::FakeClipboard;

std::size_t target(std::string_view label) {
    const auto found = planning::targetNamed(label);
    EXPECT_TRUE(found) << label;
    return found.value_or(0);
}

planning::ButtonIndex buttonNamed(std::string_view name) {
    const auto& buttons = layout::kButtons;
    const auto it = std::find_if(buttons.begin(), buttons.end(),
                                 [&](const auto& b) { return b.accessibleName == name; });
    EXPECT_NE(it, buttons.end()) << name;
    return static_cast<planning::ButtonIndex>(it - buttons.begin());
}

// A started main window with the planner's window opened by Ctrl+T.
struct Desk {
    Desk() {
        model.start();
        model.key({Key::T, true, false}, std::nullopt, false, now);
    }

    // Types the text into the entry a character at a time, as the entry
    // hands each keystroke over; false at the first one refused.
    bool type(std::string_view label, std::string_view text) {
        const std::size_t i = target(label);
        std::string typed = model.targets().entry(i);
        for (const char c : text) {
            typed += c;
            if (!model.setTargetEntry(i, typed, planning::Time{})) {
                return false;
            }
        }
        return true;
    }
    void click(std::string_view button, int times = 1) {
        const auto b = buttonNamed(button);
        for (int i = 0; i < times; ++i) {
            model.click(b, {}, now);
        }
    }
    void ctrl(Key key) { model.key({key, true, false}, std::nullopt, false, now); }
    std::array<std::string, sheet::kFieldCount> captions() const {
        std::array<std::string, sheet::kFieldCount> all;
        for (std::size_t f = 0; f < all.size(); ++f) {
            all[f] = model.caption(static_cast<Field>(f));
        }
        return all;
    }

    FakeClipboard clipboard;
    WindowModel model{clipboard};
    Time now{100000};
};

constexpr std::string_view kLevel21 =
    "需要 21 级（升 20 级），加点：敏捷 +47、体力 +52。剩余 1 点未分配。"
    "达成后：攻击速度 110（目标 110），HP值 1004（目标 1000）。";

TEST(TargetPanel, OpensFromCtrlTAndTheMenuAndTellsTheFrontEnd) {
    FakeClipboard clipboard;
    WindowModel model{clipboard};
    model.start();
    model.takeChanges();
    EXPECT_FALSE(model.targets().open());
    const auto menu = model.menu();
    const planning::MenuEntry* entry = menu.find(planning::Command::Targets);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text, "配点目标…");
    EXPECT_EQ(entry->shortcut, "Ctrl+T");

    EXPECT_TRUE(model.key({Key::T, true, false}, std::nullopt, false, Time{0}));
    EXPECT_TRUE(model.targets().open());
    EXPECT_TRUE(model.takeChanges().targets);
    EXPECT_EQ(model.targets().text(), planning::TargetPanel::kPrompt);
    // Opening it again (the menu while it is open) changes nothing.
    model.run(planning::Command::Targets, Time{0});
    EXPECT_FALSE(model.takeChanges().any());
}

TEST(TargetPanel, AnswersAsYouTypeWithEachAffectedValueAfterThePlan) {
    Desk desk;
    ASSERT_TRUE(desk.type("攻击速度", "110"));
    ASSERT_TRUE(desk.type("HP值", "1000"));
    EXPECT_TRUE(desk.model.takeChanges().targets);
    EXPECT_EQ(desk.model.targets().text(), kLevel21);
    EXPECT_EQ(desk.model.targets().after(target("攻击速度")), "110");
    EXPECT_EQ(desk.model.targets().after(target("HP值")), "1004");
    EXPECT_EQ(desk.model.targets().after(target("敏捷")), "60");
    // Nothing raises it, so it shows nothing after the plan.
    EXPECT_EQ(desk.model.targets().after(target("移动速度")), "");
    // Nothing more changed: nothing more to paint.
    EXPECT_FALSE(desk.model.takeChanges().targets);

    // Emptied entries ask for nothing again.
    ASSERT_TRUE(desk.model.setTargetEntry(target("攻击速度"), "", planning::Time{}));
    ASSERT_TRUE(desk.model.setTargetEntry(target("HP值"), "", planning::Time{}));
    EXPECT_TRUE(desk.model.takeChanges().targets);
    EXPECT_EQ(desk.model.targets().answer(), nullptr);
    EXPECT_EQ(desk.model.targets().text(), planning::TargetPanel::kPrompt);
}

TEST(TargetPanel, EntriesTakeWholeNumbersOfUpToSixDigitsAndRefuseTheRest) {
    const struct {
        std::string_view text;
        bool accepted;
    } cases[] = {
        {"", true},         {"0", true},     {"200000", true}, {"999999", true},
        {"1000000", false}, {"11a", false},  {"-5", false},    {"1.5", false},
        {" 12", false},     {"１２", false},  // full-width digits
        {"1e5", false},
    };
    for (const auto& c : cases) {
        Desk desk;
        ASSERT_TRUE(desk.model.setTargetEntry(target("力量"), "42", planning::Time{}));
        EXPECT_EQ(desk.model.setTargetEntry(target("力量"), c.text, planning::Time{}), c.accepted)
            << c.text;
        EXPECT_EQ(desk.model.targets().entry(target("力量")), c.accepted ? c.text : "42") << c.text;
    }
}

TEST(TargetPanel, AFarTargetIsAnsweredWithWhyNoPlanReachesIt) {
    Desk desk;
    ASSERT_TRUE(desk.type("HP值", "200000"));
    ASSERT_NE(desk.model.targets().answer(), nullptr);
    EXPECT_EQ(desk.model.targets().plan(), nullptr);
    EXPECT_NE(desk.model.targets().text(), planning::TargetPanel::kPrompt);
    EXPECT_FALSE(desk.model.applyTargets(desk.now));
    EXPECT_FALSE(desk.model.copyTargets(desk.now));
}

TEST(TargetPanel, EnterAppliesThePlanAsOneUndoStep) {
    Desk desk;
    desk.click("等级 +", 3);
    const auto before = desk.captions();
    ASSERT_TRUE(desk.type("攻击速度", "110"));
    ASSERT_TRUE(desk.type("HP值", "1000"));
    const auto after = desk.model.targets().plan()->after.captions;

    EXPECT_TRUE(desk.model.targetsKey({Key::Enter, false, false}, desk.now));
    EXPECT_EQ(desk.captions(), after);
    EXPECT_FALSE(desk.model.noticeOpen());
    EXPECT_TRUE(desk.model.targets().open());
    // The planner, still open, now finds the targets met.
    EXPECT_EQ(desk.model.targets().text(),
              "当前 21 级即可达成，无需加点。剩余 1 点未分配。"
              "达成后：攻击速度 110（目标 110），HP值 1004（目标 1000）。");

    desk.ctrl(Key::Z);
    EXPECT_EQ(desk.captions(), before);
    EXPECT_EQ(desk.model.targets().text(),
              "需要 21 级（升 17 级），加点：敏捷 +47、体力 +52。剩余 1 点未分配。"
              "达成后：攻击速度 110（目标 110），HP值 1004（目标 1000）。");
}

TEST(TargetPanel, TheAnswerFollowsTheMainWindow) {
    Desk desk;
    ASSERT_TRUE(desk.type("攻击速度", "110"));
    ASSERT_TRUE(desk.type("HP值", "1000"));
    ASSERT_TRUE(desk.model.applyTargets(desk.now));
    desk.model.takeChanges();

    desk.click("敏捷 -");
    EXPECT_TRUE(desk.model.takeChanges().targets);
    EXPECT_EQ(desk.model.targets().text(),
              "当前 21 级即可达成，加点：敏捷 +1。剩余 1 点未分配。"
              "达成后：攻击速度 110（目标 110），HP值 1004（目标 1000）。");
    // The same target typed otherwise is worked out afresh to the same
    // answer: nothing to paint.
    ASSERT_TRUE(desk.model.setTargetEntry(target("攻击速度"), "0110", planning::Time{}));
    EXPECT_FALSE(desk.model.takeChanges().targets);
    // Closed, the planner neither answers nor asks to be painted.
    desk.model.targetsKey({Key::Escape, false, false}, desk.now);
    EXPECT_TRUE(desk.model.takeChanges().targets);
    desk.click("敏捷 +");
    EXPECT_FALSE(desk.model.takeChanges().targets);
}

TEST(TargetPanel, EscClosesOnlyThePlanner) {
    Desk desk;
    desk.model.takeChanges();
    EXPECT_TRUE(desk.model.targetsKey({Key::Escape, false, false}, desk.now));
    EXPECT_FALSE(desk.model.targets().open());
    EXPECT_FALSE(desk.model.closeRequested());
    const auto changes = desk.model.takeChanges();
    EXPECT_TRUE(changes.targets);
    EXPECT_FALSE(changes.close);
    // Other keys stay with the focused control: Ctrl+Z undoes typing.
    desk.model.openTargets();
    EXPECT_FALSE(desk.model.targetsKey({Key::Z, true, false}, desk.now));
    EXPECT_FALSE(desk.model.targetsKey({Key::Other, false, false}, desk.now));
}

// From scratch, 应用 and 复制配点码 then 粘贴 into a fresh window end alike:
// the planner's build replaces the one shown, in one step.
TEST(TargetPanel, FromScratchApplyReplacesTheBuildLikeAPasteOfItsCode) {
    Desk desk;
    desk.click("职业 +");
    desk.model.click(buttonNamed("等级 +"), {false, true}, desk.now);
    desk.model.click(buttonNamed("智慧 +"), {false, true}, desk.now);
    const auto before = desk.captions();
    desk.model.setTargetsFromScratch(true, planning::Time{});
    ASSERT_TRUE(desk.type("MP值", "800"));
    ASSERT_NE(desk.model.targets().plan(), nullptr);

    ASSERT_TRUE(desk.model.copyTargets(desk.now));
    EXPECT_EQ(desk.model.balloon().text, planning::messages::copied());
    const auto build = planning::planBuild(*desk.model.targets().plan());
    ASSERT_TRUE(std::holds_alternative<planning::Build>(build));
    EXPECT_NE(desk.clipboard.held.find(planning::encode(std::get<planning::Build>(build))),
              std::string::npos);
    Desk pasted;
    pasted.clipboard.held = desk.clipboard.held;
    pasted.ctrl(Key::V);

    ASSERT_TRUE(desk.model.applyTargets(desk.now));
    EXPECT_EQ(desk.captions(), pasted.captions());
    EXPECT_EQ(desk.model.caption(Field::职业框), "魔法师");
    desk.ctrl(Key::Z);
    EXPECT_EQ(desk.captions(), before);
}

}  // namespace
