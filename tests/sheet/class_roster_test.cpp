// The class roster: the start class, stepping through the four classes with
// wrap-around, the two profiles, the classes still to come, and rule choice
// by the caption of `职业框`.
#include <gtest/gtest.h>

#include "sheet_support.h"

namespace sheet_test {
namespace {

using enum Field;

// Every caption and bound the class's profile writes.
void expectProfile(const Sheet& sheet, CharacterClass c) {
    const Profile& profile = profileOf(c);
    for (const auto& [field, text] : profile.captions) {
        EXPECT_EQ(sheet[field], text) << field;
    }
    const sheet::ProgramVariables& v = sheet.planner.variables();
    EXPECT_EQ(v.物理攻击下限, profile.物理攻击下限);
    EXPECT_EQ(v.物理攻击上限, profile.物理攻击上限);
    // Only 魔法师 is held to magic bounds, because the 狂战士 profile does not write them: they are
    // empty on a new sheet and keep their old text after a switch from 魔法师.
    if (c == CharacterClass::魔法师) {
        EXPECT_EQ(v.魔法攻击下限, profile.魔法攻击下限);
        EXPECT_EQ(v.魔法攻击上限, profile.魔法攻击上限);
    }
    EXPECT_EQ(sheet.host.portrait(), c);
}

TEST(StartClass, ShowsTheBerserkerProfileAndNoPlaceholder) {
    const Sheet sheet;
    expectProfile(sheet, CharacterClass::狂战士);
    // Goes through all captions of the host, not just those the profile lists, so a label the
    // profile leaves out is caught still showing a placeholder.
    for (const std::string& caption : sheet.host.captions()) {
        EXPECT_NE(caption, "999");
        EXPECT_NE(caption, "9999");
        EXPECT_NE(caption, "999 ~ 999");
    }
    const sheet::ProgramVariables& v = sheet.planner.variables();
    EXPECT_EQ(v.职业序号, 1);
    EXPECT_EQ(v.魔法攻击下限, std::nullopt);
    EXPECT_EQ(v.魔法攻击上限, std::nullopt);
    EXPECT_EQ(sheet.host.noticeCount(), 0);
}

// Each row: the class shown after one more click, and the notices opened so far.
struct Step {
    CharacterClass shown;
    int notices;
};

// One sheet goes through all the steps, so each row starts from the class the row before it left,
// and the notice count runs on instead of starting again.
void expectSteps(Operation button, std::initializer_list<Step> steps) {
    Sheet sheet;
    // A class still to come leaves the numbers alone, so the expected ones belong to the last
    // class that has a profile. After 狂战士, 魔法师, 龙骑士, the sheet must still show those of 魔法师.
    CharacterClass numbersOf = CharacterClass::狂战士;  // the last profile applied
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << button << " click " << ++i << " to " << step.shown);
        ASSERT_TRUE(sheet.click(button));
        EXPECT_EQ(sheet.planner.variables().职业序号, static_cast<int>(step.shown));
        EXPECT_EQ(sheet.host.noticeCount(), step.notices);
        if (step.shown == CharacterClass::狂战士 || step.shown == CharacterClass::魔法师) {
            expectProfile(sheet, step.shown);
            numbersOf = step.shown;
        } else {
            // Only the name and the portrait change.
            EXPECT_EQ(sheet[职业框], sheet::className(step.shown));
            EXPECT_EQ(sheet.host.portrait(), step.shown);
            for (const auto& [field, text] : profileOf(numbersOf).captions) {
                if (field != 职业框) {
                    EXPECT_EQ(sheet[field], text) << field;
                }
            }
        }
    }
}

TEST(ClassStepping, NextGoesThroughTheRosterAndWrapsToTheFirst) {
    // The count goes up only on arriving at 龙骑士 and 圣射手. Wrapping round to 狂战士 leaves it at 2.
    expectSteps(Operation::NextClass, {{CharacterClass::魔法师, 0},
                                       {CharacterClass::龙骑士, 1},
                                       {CharacterClass::圣射手, 2},
                                       {CharacterClass::狂战士, 2},
                                       {CharacterClass::魔法师, 2}});
}

TEST(ClassStepping, PreviousWrapsToTheLastAndGoesBack) {
    // The first click already wraps, from the start class at position 1 to 圣射手 at position 4, and
    // so opens a notice at once.
    expectSteps(Operation::PreviousClass, {{CharacterClass::圣射手, 1},
                                           {CharacterClass::龙骑士, 2},
                                           {CharacterClass::魔法师, 2},
                                           {CharacterClass::狂战士, 2},
                                           {CharacterClass::圣射手, 3}});
}

TEST(ClassStepping, AClassStillToComeShowsOnlyItsNamePortraitAndNotice) {
    Sheet sheet(CharacterClass::魔法师);
    sheet.click(Operation::RaiseLevel, 2);
    sheet.click(Operation::RaiseWisdom, 2);
    sheet.click(Operation::RaiseSkillTwo);

    // The raises above move the sheet away from its profile. changesOf() must then equal this list
    // exactly, so a reset or any other stray write shows up as an extra entry.
    EXPECT_EQ(
        sheet.changesOf(Operation::NextClass),
        (Changes{
            {"职业框", "龙骑士"}, {"职业序号", "3"}, {"portrait", "龙骑士"}, {"notices", "1"}}));
    EXPECT_EQ(
        sheet.changesOf(Operation::NextClass),
        (Changes{
            {"职业框", "圣射手"}, {"职业序号", "4"}, {"portrait", "圣射手"}, {"notices", "2"}}));

    // Back to 魔法师: the planning is gone.
    sheet.click(Operation::PreviousClass, 2);
    // The way back from 圣射手 passes 龙骑士, which applies no profile. Arriving at 魔法师 writes its
    // profile over the raised level, attributes and skill.
    expectProfile(sheet, CharacterClass::魔法师);
}

TEST(ClassStepping, TheBerserkerProfileLeavesTheMagicBoundsAlone) {
    Sheet sheet(CharacterClass::魔法师);
    sheet.click(Operation::RaiseLevel);
    sheet.click(Operation::RaiseWisdom, 2);  // 27: 魔法攻击上限 13
    ASSERT_EQ(sheet[魔法攻击框], "8 ~ 13");

    sheet.click(Operation::PreviousClass);
    expectProfile(sheet, CharacterClass::狂战士);
    // The bounds are kept as text, and the 13 comes from the raised wisdom. Finding it here shows
    // that the old bound survived the switch and was not recalculated.
    EXPECT_EQ(sheet.planner.variables().魔法攻击下限, "8");
    EXPECT_EQ(sheet.planner.variables().魔法攻击上限, "13");
}

TEST(RuleChoice, FollowsTheCaptionOfTheClassBoxNotTheRosterPosition) {
    // Both numbers start from the 狂战士 HP of 200: the 狂战士 rule adds 22 and the 魔法师 rule 18. The
    // name with a trailing space and the empty caption match no rule, so the comparison is exact.
    const struct {
        std::string caption;
        std::optional<std::string> hpAfterRaise;  // nothing: the click does nothing
    } cases[] = {
        {"狂战士", "222"},        {"魔法师", "218"},         {"龙骑士", std::nullopt},
        {"圣射手", std::nullopt}, {"魔法师 ", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        Sheet sheet;  // 职业序号 1, 狂战士 profile: HP 200
        // Written straight to the host, past the class buttons, so the caption and 职业序号 disagree
        // and the test can tell which of them picks the rule.
        sheet.host.writeCaption(职业框, c.caption);
        const State before = sheet.state();
        EXPECT_EQ(sheet.click(Operation::RaiseLevel), c.hpAfterRaise.has_value());
        if (c.hpAfterRaise) {
            EXPECT_EQ(sheet[HP框], *c.hpAfterRaise);
        } else {
            EXPECT_EQ(sheet.state(), before);
        }
    }
}

TEST(RuleChoice, AClassStillToComeRefusesTheLevelAndAttributeButtons) {
    using enum Operation;
    for (CharacterClass c : {CharacterClass::龙骑士, CharacterClass::圣射手}) {
        Sheet sheet;
        // Two levels give ten points and the five raises below spend five. Points remain to spend
        // and enough to give a level back, so a refusal can come only from the class.
        sheet.click(RaiseLevel, 2);  // points to spend, and a level to take back
        sheet.click(RaiseStrength);  // something to take back
        sheet.click(RaiseAgility);
        sheet.click(RaiseStamina);
        sheet.click(RaiseWisdom);
        sheet.click(RaiseSpirit);
        // From 狂战士, two clicks forward reach 龙骑士 and one click back wraps to 圣射手.
        sheet.click(c == CharacterClass::龙骑士 ? NextClass : PreviousClass,
                    c == CharacterClass::龙骑士 ? 2 : 1);
        ASSERT_EQ(sheet[职业框], sheet::className(c));

        for (Operation op :
             {RaiseLevel, LowerLevel, RaiseStrength, LowerStrength, RaiseAgility, LowerAgility,
              RaiseStamina, LowerStamina, RaiseWisdom, LowerWisdom, RaiseSpirit, LowerSpirit}) {
            SCOPED_TRACE(testing::Message() << c << " " << op);
            // Taken afresh for each button, so a failure names the one that changed something.
            const State before = sheet.state();
            EXPECT_FALSE(sheet.click(op));
            EXPECT_EQ(sheet.state(), before);
        }
    }
}

TEST(ReleaseBounds, LeavesNoBoundText) {
    // Starts as 魔法师 because that profile sets all four bounds; on a 狂战士 sheet the magic ones would
    // be empty from the start.
    Sheet sheet(CharacterClass::魔法师);
    sheet.planner.releaseBounds();
    const sheet::ProgramVariables& v = sheet.planner.variables();
    EXPECT_FALSE(v.物理攻击下限 || v.物理攻击上限 || v.魔法攻击下限 || v.魔法攻击上限);
}

}  // namespace
}  // namespace sheet_test
