// The level rules: what each raise grants, the periodic regeneration and
// critical-rate steps, and the guard of the lower button.
#include <gtest/gtest.h>

#include "sheet_support.h"

namespace sheet_test {
namespace {

using enum Field;

TEST(LevelRules, OneRaiseGrantsPointsHpMpEvasionAndHitRate) {
    // The lists must match exactly, so they also say what a raise to level 2 leaves alone: neither
    // HP恢复框 nor 爆击率框 appears, as their first steps come later. The 狂战士 HP goes from 200 to 222.
    const struct {
        CharacterClass c;
        Changes changes;
    } cases[] = {
        {CharacterClass::狂战士,
         {{"等级框", "2"},
          {"剩余属性点框", "5"},
          {"HP框", "222"},
          {"MP框", "27"},
          {"回避率框", "15"},
          {"攻击成功率框", "83"}}},
        {CharacterClass::魔法师,
         {{"等级框", "2"},
          {"剩余属性点框", "5"},
          {"HP框", "168"},
          {"MP框", "257"},
          {"回避率框", "14"},
          {"攻击成功率框", "82"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c);
        Sheet sheet(c.c);
        EXPECT_EQ(sheet.changesOf(Operation::RaiseLevel), c.changes);
    }
}

TEST(LevelRules, LowerIsRefusedAtLevelOne) {
    for (CharacterClass c : kFullClasses) {
        SCOPED_TRACE(c);
        Sheet sheet(c);
        // Even with five points to give back.
        sheet.host.writeCaption(剩余属性点框, "5");
        // With five points in the box the points guard has nothing to object to, so the refusal
        // must come from the level itself.
        const State before = sheet.state();
        EXPECT_FALSE(sheet.click(Operation::LowerLevel));
        EXPECT_EQ(sheet.state(), before);
    }
}

// The level-dependent values at a level, on the way up and on the way down.
struct AtLevel {
    int level;
    std::string hpRegeneration, criticalRate;
};

// `hp` and `mp` are gains per level, not totals. The checkpoints must rise, because the loop on
// the way up clicks the difference between one level and the next.
struct PerLevel {
    CharacterClass c;
    int hp, mp;
    std::vector<AtLevel> checkpoints;  // in rising order
};

TEST(LevelRules, RegenerationAndCriticalRateStepAtTheirLevelsBothWays) {
    // The rows sit on both sides of the steps. For 狂战士, regeneration goes up at 3, 8 and 13 and
    // the critical rate at 4, 8, 12 and 16, so level 7 must still show the values of level 4.
    const PerLevel cases[] = {
        {CharacterClass::狂战士,
         22,
         7,
         {{1, "3", "6"},
          {2, "3", "6"},
          {3, "4", "6"},
          {4, "4", "7"},
          {7, "4", "7"},
          {8, "5", "8"},
          {12, "5", "9"},
          {13, "6", "9"},
          {16, "6", "10"}}},
        {CharacterClass::魔法师,
         18,
         25,
         {{1, "2", "3"},
          {3, "2", "3"},
          {4, "3", "4"},
          {8, "3", "5"},
          {9, "4", "5"},
          {12, "4", "6"},
          {14, "5", "6"},
          {16, "5", "7"}}},
    };
    for (const PerLevel& c : cases) {
        const Profile& profile = profileOf(c.c);
        Sheet sheet(c.c);
        const auto expectAt = [&](const AtLevel& at) {
            SCOPED_TRACE(testing::Message() << c.c << " at level " << at.level);
            // Level 1 is the profile itself, so gains count from there. At level 16 a 狂战士 has
            // gained 15 times: HP 200 + 22 * 15 = 530, and 75 points to spend.
            const int gained = at.level - 1;
            EXPECT_EQ(sheet.number(等级框), at.level);
            EXPECT_EQ(sheet[HP恢复框], at.hpRegeneration);
            EXPECT_EQ(sheet[爆击率框], at.criticalRate);
            EXPECT_EQ(sheet.number(HP框), profile.number(HP框) + c.hp * gained);
            EXPECT_EQ(sheet.number(MP框), profile.number(MP框) + c.mp * gained);
            EXPECT_EQ(sheet.number(剩余属性点框), 5 * gained);
            EXPECT_EQ(sheet.number(回避率框), profile.number(回避率框) + gained);
            EXPECT_EQ(sheet.number(攻击成功率框), profile.number(攻击成功率框) + 10 * gained);
        };
        for (const AtLevel& at : c.checkpoints) {
            sheet.click(Operation::RaiseLevel, at.level - static_cast<int>(sheet.number(等级框)));
            expectAt(at);
        }
        // Begins at the level the way up ended on, so the first round lowers nothing. From then on
        // the same table must hold, which catches a step taken back one level too early or too
        // late.
        for (auto at = c.checkpoints.rbegin(); at != c.checkpoints.rend(); ++at) {
            const int down = static_cast<int>(sheet.number(等级框)) - at->level;
            // click() with a count returns how many clicks took effect, so this also requires that
            // no lowering was refused. No points are spent here, so five are there for each level.
            EXPECT_EQ(sheet.click(Operation::LowerLevel, down), down);
            expectAt(*at);
        }
    }
}

TEST(LevelRules, MageLoweredFromFourTakesBackRegenerationAndCriticalRateTogether) {
    Sheet sheet(CharacterClass::魔法师);
    sheet.click(Operation::RaiseLevel, 3);
    // For 魔法师 both steps fall on level 4, so one click has to undo the two together with the usual
    // gains. HP ends at 150 + 18 * 2 = 186 and MP at 232 + 25 * 2 = 282.
    EXPECT_EQ(sheet.changesOf(Operation::LowerLevel), (Changes{{"等级框", "3"},
                                                               {"HP恢复框", "2"},
                                                               {"爆击率框", "3"},
                                                               {"HP框", "186"},
                                                               {"MP框", "282"},
                                                               {"剩余属性点框", "10"},
                                                               {"回避率框", "15"},
                                                               {"攻击成功率框", "92"}}));
}

TEST(LevelRules, RegenerationNeverDriftsBetweenEightAndNine) {
    Sheet sheet(CharacterClass::魔法师);
    // Eight raises lead to level 9, where regeneration has just stepped from 3 to 4.
    sheet.click(Operation::RaiseLevel, 8);
    // If raising and lowering disagreed about the level of the step, the value would move a little
    // further with each round. The asserts stop at the first wrong one.
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(sheet[HP恢复框], "4");
        ASSERT_TRUE(sheet.click(Operation::LowerLevel));
        ASSERT_EQ(sheet[HP恢复框], "3");
        ASSERT_TRUE(sheet.click(Operation::RaiseLevel));
    }
}

TEST(LevelRules, LowerIsRefusedWhileAnyOfTheLevelsPointsIsSpent) {
    for (CharacterClass c : kFullClasses) {
        for (const auto& spend : {kAttributes[0], kAttributes[1], kAttributes[2], kAttributes[3],
                                  kAttributes[4], kSkills[0], kSkills[1]}) {
            SCOPED_TRACE(testing::Message() << c << " " << spend.raise);
            Sheet sheet(c);
            // Taken before the raise, so the last comparison shows that raise, spend, take back
            // and lower cancel out over the whole state, not just the level.
            const State profile = sheet.state();
            sheet.click(Operation::RaiseLevel);
            ASSERT_TRUE(sheet.click(spend.raise));

            const State spent = sheet.state();
            // A level gives five points and lowering takes five back. With some of them in an
            // attribute or a skill too few are left, and the click must change nothing rather than
            // go below zero.
            EXPECT_FALSE(sheet.click(Operation::LowerLevel));
            EXPECT_EQ(sheet.state(), spent);

            ASSERT_TRUE(sheet.click(spend.lower));
            EXPECT_TRUE(sheet.click(Operation::LowerLevel));
            EXPECT_EQ(sheet.state(), profile);
        }
    }
}

}  // namespace
}  // namespace sheet_test
