// A preview is the click made on a scratch copy: it lists exactly what the
// click then changes, or why the rules refuse it, and leaves the sheet as it
// was.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include "planning/preview.h"
#include "planning_support.h"

namespace planning_test {
namespace {

using planning::Refusal;
using sheet::CharacterClass;
using sheet::Field;
using sheet_test::Sheet;

// Written out by hand, two directions for each of nine rows. An operation added later is not
// covered by the property below until it is listed here.
constexpr Operation kEveryButton[] = {
    Operation::NextClass,     Operation::PreviousClass, Operation::RaiseLevel,
    Operation::LowerLevel,    Operation::RaiseStrength, Operation::LowerStrength,
    Operation::RaiseAgility,  Operation::LowerAgility,  Operation::RaiseStamina,
    Operation::LowerStamina,  Operation::RaiseWisdom,   Operation::LowerWisdom,
    Operation::RaiseSpirit,   Operation::LowerSpirit,   Operation::RaiseSkillOne,
    Operation::LowerSkillOne, Operation::RaiseSkillTwo, Operation::LowerSkillTwo,
};

// One random sheet serves all the buttons in turn. That works only because a preview leaves it
// alone, which is checked right after each one, before the next relies on it.
RC_GTEST_PROP(Preview, ForetellsEveryButtonExactlyAndTouchesNothing, ()) {
    Sheet sheet;
    play(sheet, *anyPlan());
    // Weights of 4, 1 and 1: two runs in three ask for a single click, the others for a batch of 5
    // or 10.
    const int times = *rc::gen::weightedElement<int>({{4, 1}, {1, 5}, {1, 10}});
    for (const Operation op : kEveryButton) {
        const auto before = sheet.state();
        const planning::Preview p = planning::preview(sheet.planner, sheet.host, op, times);
        RC_ASSERT(sheet.state() == before);

        // The same sheet, clicked for real.
        sheet::TableHost host = sheet.host;
        // The host is copied and the planner rebuilt from its variables, so the real clicks land
        // on the copy and the next button starts from the same sheet.
        sheet::Planner planner(sheet.planner.variables());
        int accepted = 0;
        // The count is tested first, so no click beyond the batch is run. A refused run returns
        // false and ends the loop, leaving accepted at the clicks that went through.
        while (accepted < times && planner.run(op, host)) {
            ++accepted;
        }

        RC_ASSERT(p.accepted == accepted);
        // A refusal is reported exactly when the batch falls short, even if some clicks were
        // taken: 5 of 10 has one, 10 of 10 has none.
        RC_ASSERT(p.refusal.has_value() == (accepted < times));
        std::vector<planning::FieldChange> changes;
        // Compares the captions before the first click with those after the last, so a batch is
        // listed as one sum per field, and a field that ends where it began is not listed.
        for (std::size_t f = 0; f < sheet::kFieldCount; ++f) {
            if (before.captions[f] != host.captions()[f]) {
                changes.push_back({static_cast<Field>(f), before.captions[f], host.captions()[f]});
            }
        }
        // The window's order is the order of the fields.
        RC_ASSERT(p.changes == changes);
        if (op == Operation::NextClass || op == Operation::PreviousClass) {
            RC_ASSERT(p.nextClass == static_cast<CharacterClass>(planner.variables().职业序号));
            RC_ASSERT(p.noticeOpens == (host.noticeCount() > before.notices));
        }
    }
}

// The sheet opens on the class shown, setUp is played on it, and only then is op previewed.
struct RefusalCase {
    const char* name;
    CharacterClass shown;
    std::vector<Operation> setUp;
    Operation op;
    Refusal refusal;
    const char* text;
};

TEST(Preview, SaysWhyTheRulesWouldRefuse) {
    using enum Operation;
    // Some cases need a setup to reach the rule they are about. A level brings 5 points and a
    // skill takes one, which leaves 4, too few to lower the level. Where a value is at its start,
    // the raised level leaves points in hand, so a lack of them can't be the reason.
    const RefusalCase cases[] = {
        {"raise with no points",
         CharacterClass::狂战士,
         {},
         RaiseStrength,
         Refusal::NoPointsLeft,
         "无法点击：没有剩余属性点"},
        {"skill with no points",
         CharacterClass::魔法师,
         {},
         RaiseSkillTwo,
         Refusal::NoPointsLeft,
         "无法点击：没有剩余属性点"},
        {"attribute at its start",
         CharacterClass::魔法师,
         {RaiseLevel},
         LowerWisdom,
         Refusal::AtStartValue,
         "无法点击：智慧已是起始值 25，不能再减"},
        {"skill at 0",
         CharacterClass::狂战士,
         {RaiseLevel},
         LowerSkillOne,
         Refusal::AtStartValue,
         "无法点击：职业技能一已是起始值 0，不能再减"},
        {"level 1",
         CharacterClass::狂战士,
         {},
         LowerLevel,
         Refusal::LevelOne,
         "无法点击：已是 1 级，不能再降"},
        {"level with a point spent",
         CharacterClass::魔法师,
         {RaiseLevel, RaiseSkillOne},
         LowerLevel,
         Refusal::NeedFivePoints,
         "无法点击：降级需要至少 5 点剩余属性点"},
        {"level for a class to come",
         CharacterClass::龙骑士,
         {},
         RaiseLevel,
         Refusal::NoClassRules,
         "无法点击：龙骑士尚在开发中，暂无等级和属性规则"},
        {"attribute for a class to come",
         CharacterClass::圣射手,
         {},
         LowerStrength,
         Refusal::NoClassRules,
         "无法点击：圣射手尚在开发中，暂无等级和属性规则"},
    };
    for (const RefusalCase& c : cases) {
        Sheet sheet(c.shown);
        play(sheet, c.setUp);
        // No count is passed and the first click is refused, so nothing is accepted and no change
        // may be listed.
        const planning::Preview p = planning::preview(sheet.planner, sheet.host, c.op);
        EXPECT_EQ(p.accepted, 0) << c.name;
        EXPECT_EQ(p.refusal, c.refusal) << c.name;
        EXPECT_TRUE(p.changes.empty()) << c.name;
        EXPECT_EQ(planning::previewText(p), c.text) << c.name;
    }
}

TEST(Preview, ListsTheChangedFieldsInTheWindowsOrder) {
    Sheet sheet;
    // A new sheet has no points; without this level the raise below would be refused.
    sheet.click(Operation::RaiseLevel);
    EXPECT_EQ(planning::previewText(
                  planning::preview(sheet.planner, sheet.host, Operation::RaiseStrength)),
              "物理攻击力 3 ~ 8 → 3 ~ 9\n力量 26 → 27\n剩余属性点 5 → 4");
    sheet.click(Operation::RaiseAgility);  // 14: critical rate
    // The strength raise above was only previewed, so agility's point was the first one spent: 4
    // are left, and lowering agility brings back the fifth.
    EXPECT_EQ(planning::previewText(
                  planning::preview(sheet.planner, sheet.host, Operation::LowerAgility)),
              "攻击成功率 84 → 83\n爆击率 7 → 6\n回避率 16 → 15\n敏捷 14 → 13\n剩余属性点 4 → 5");
}

TEST(Preview, ABatchShowsItsSumAndWhereItStops) {
    Sheet sheet(CharacterClass::魔法师);
    sheet.click(Operation::RaiseLevel);  // 5 points
    const planning::Preview p =
        planning::preview(sheet.planner, sheet.host, Operation::RaiseWisdom, 10);
    // Ten are asked for but only five points are there. The text gives the clicks taken, the sum
    // of each field, such as 25 to 30, and last the reason the sixth would fail.
    EXPECT_EQ(p.accepted, 5);
    EXPECT_EQ(planning::previewText(p),
              "连点 5 次\n魔法攻击力 8 ~ 12 → 9 ~ 14\n智慧 25 → 30\n"
              "剩余属性点 5 → 0\n之后无法再点：没有剩余属性点");
}

TEST(Preview, AClassButtonNamesTheClassThatComes) {
    Sheet sheet;
    EXPECT_EQ(
        planning::previewText(planning::preview(sheet.planner, sheet.host, Operation::NextClass)),
        "下一个职业：魔法师\n魔法师的初始数值将替换当前配点");
    // Also seen from the first class, since the preview before it moved nothing. Going back wraps
    // to the last class, which has no rules yet, so the text announces a notice and unchanged
    // values instead of new starting numbers.
    EXPECT_EQ(planning::previewText(
                  planning::preview(sheet.planner, sheet.host, Operation::PreviousClass)),
              "上一个职业：圣射手\n将弹出提示：此职业开发中，数值保持不变");
}

}  // namespace
}  // namespace planning_test
