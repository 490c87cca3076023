// The attribute and skill rules: what one point buys for each class, the
// guards, and skills working for every class.
#include <gtest/gtest.h>

#include "sheet_support.h"

namespace sheet_test {
namespace {

using enum Field;
using enum Operation;

// One row of the table below: a new sheet of class c is raised by levels, op is clicked before
// times, and the next click of op must make exactly the listed changes. For 狂战士 at level 2, HP
// starts from 200 + 22 = 222 and each stamina point adds 7. The third point therefore shows 222 +
// 3 * 7 = 243, and as stamina reaches 30, 物理防御框 and HP恢复框 go up by 1 too.
struct OneRaise {
    CharacterClass c;
    // Each level gives 5 points, and they must cover before + 1 clicks, or the observed click is
    // refused. Seven earlier clicks need 8 points, hence two levels.
    int levels;  // raised first, for the points
    Operation op;
    int before;  // clicks of op made before the one observed
    // Holds the new values only, under the names of captions and of the bounds kept behind them.
    // The comparison is exact, so an effect missing from the list fails the test just as a wrong
    // value does. That is why rows where almost nothing happens, such as the third strength point,
    // are worth having.
    Changes changes;
};

// Every conditional effect of both classes' tables fires in at least one row.
const OneRaise kOneRaise[] = {
    // 狂战士 at level 2: HP 222, MP 27, evasion 15, hit rate 83, 5 points.
    {CharacterClass::狂战士,
     1,
     RaiseStrength,
     0,
     {{"力量框", "27"}, {"剩余属性点框", "4"}, {"物理攻击上限", "9"}, {"物理攻击框", "3 ~ 9"}}},
    {CharacterClass::狂战士,
     1,
     RaiseStrength,
     1,
     {{"力量框", "28"}, {"剩余属性点框", "3"}, {"物理攻击下限", "4"}, {"物理攻击框", "4 ~ 9"}}},
    {CharacterClass::狂战士, 1, RaiseStrength, 2, {{"力量框", "29"}, {"剩余属性点框", "2"}}},
    {CharacterClass::狂战士,
     1,
     RaiseAgility,
     0,
     {{"敏捷框", "14"},
      {"爆击率框", "7"},
      {"攻击成功率框", "84"},
      {"回避率框", "16"},
      {"剩余属性点框", "4"}}},
    {CharacterClass::狂战士,
     1,
     RaiseAgility,
     1,
     {{"敏捷框", "15"}, {"攻击成功率框", "85"}, {"回避率框", "17"}, {"剩余属性点框", "3"}}},
    {CharacterClass::狂战士,
     1,
     RaiseAgility,
     4,
     {{"敏捷框", "18"},
      {"爆击率框", "9"},
      {"攻击速度框", "103"},
      {"攻击成功率框", "88"},
      {"回避率框", "20"},
      {"剩余属性点框", "0"}}},
    {CharacterClass::狂战士,
     1,
     RaiseStamina,
     0,
     {{"体力框", "28"}, {"HP框", "229"}, {"剩余属性点框", "4"}}},
    {CharacterClass::狂战士,
     1,
     RaiseStamina,
     2,
     {{"体力框", "30"},
      {"物理防御框", "35"},
      {"HP恢复框", "4"},
      {"HP框", "243"},
      {"剩余属性点框", "2"}}},
    {CharacterClass::狂战士, 1, RaiseWisdom, 0, {{"智慧框", "5"}, {"剩余属性点框", "4"}}},
    {CharacterClass::狂战士,
     1,
     RaiseSpirit,
     0,
     {{"精神框", "11"}, {"MP框", "31"}, {"剩余属性点框", "4"}}},
    {CharacterClass::狂战士,
     1,
     RaiseSpirit,
     4,
     {{"精神框", "15"}, {"MP框", "47"}, {"MP恢复框", "4"}, {"剩余属性点框", "0"}}},
    // At level 3: MP 34, 10 points.
    {CharacterClass::狂战士,
     2,
     RaiseSpirit,
     7,
     {{"精神框", "18"}, {"魔法防御框", "2"}, {"MP框", "66"}, {"剩余属性点框", "2"}}},

    // 魔法师 at level 2: HP 168, MP 257, evasion 14, hit rate 82, 5 points.
    {CharacterClass::魔法师,
     1,
     RaiseStrength,
     0,
     {{"力量框", "9"}, {"剩余属性点框", "4"}, {"物理攻击下限", "1"}, {"物理攻击框", "1 ~ 2"}}},
    {CharacterClass::魔法师,
     1,
     RaiseStrength,
     3,
     {{"力量框", "12"}, {"剩余属性点框", "1"}, {"物理攻击上限", "3"}, {"物理攻击框", "1 ~ 3"}}},
    {CharacterClass::魔法师,
     1,
     RaiseAgility,
     0,
     {{"敏捷框", "13"}, {"攻击成功率框", "83"}, {"回避率框", "15"}, {"剩余属性点框", "4"}}},
    {CharacterClass::魔法师,
     1,
     RaiseAgility,
     1,
     {{"敏捷框", "14"},
      {"攻击速度框", "102"},
      {"攻击成功率框", "84"},
      {"回避率框", "16"},
      {"剩余属性点框", "3"}}},
    {CharacterClass::魔法师,
     1,
     RaiseAgility,
     3,
     {{"敏捷框", "16"},
      {"爆击率框", "4"},
      {"攻击成功率框", "86"},
      {"回避率框", "18"},
      {"剩余属性点框", "1"}}},
    {CharacterClass::魔法师,
     1,
     RaiseStamina,
     0,
     {{"体力框", "14"}, {"HP框", "174"}, {"剩余属性点框", "4"}}},
    {CharacterClass::魔法师,
     1,
     RaiseStamina,
     1,
     {{"体力框", "15"}, {"HP恢复框", "3"}, {"HP框", "180"}, {"剩余属性点框", "3"}}},
    {CharacterClass::魔法师, 1, RaiseWisdom, 0, {{"智慧框", "26"}, {"剩余属性点框", "4"}}},
    {CharacterClass::魔法师,
     1,
     RaiseWisdom,
     1,
     {{"智慧框", "27"}, {"剩余属性点框", "3"}, {"魔法攻击上限", "13"}, {"魔法攻击框", "8 ~ 13"}}},
    {CharacterClass::魔法师,
     1,
     RaiseWisdom,
     4,
     {{"智慧框", "30"},
      {"剩余属性点框", "0"},
      {"魔法攻击上限", "14"},
      {"魔法攻击下限", "9"},
      {"魔法攻击框", "9 ~ 14"}}},
    {CharacterClass::魔法师,
     1,
     RaiseSpirit,
     0,
     {{"精神框", "23"}, {"MP框", "263"}, {"剩余属性点框", "4"}}},
    {CharacterClass::魔法师,
     1,
     RaiseSpirit,
     2,
     {{"精神框", "25"}, {"MP框", "275"}, {"MP恢复框", "6"}, {"剩余属性点框", "2"}}},
    // At level 3: HP 186, MP 282, 10 points.
    {CharacterClass::魔法师,
     2,
     RaiseStamina,
     6,
     {{"体力框", "20"}, {"物理防御框", "31"}, {"HP框", "228"}, {"剩余属性点框", "3"}}},
    {CharacterClass::魔法师,
     2,
     RaiseSpirit,
     5,
     {{"精神框", "28"}, {"魔法防御框", "4"}, {"MP框", "318"}, {"剩余属性点框", "4"}}},

    // Skills, the same for every class.
    {CharacterClass::狂战士, 1, RaiseSkillOne, 0, {{"职业技能一框", "1"}, {"剩余属性点框", "4"}}},
    {CharacterClass::魔法师, 1, RaiseSkillTwo, 4, {{"职业技能二框", "5"}, {"剩余属性点框", "0"}}},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// OneRaise. The level is 1 + levels because a sheet starts at level 1.
void PrintTo(const OneRaise& c, std::ostream* os) {
    *os << c.c << " at level " << 1 + c.levels << ", " << c.op << " after " << c.before;
}

class OnePoint : public testing::TestWithParam<OneRaise> {};

// The rows are independent, as each builds its own sheet. The raise is checked by its differences,
// the lower by the whole state, so a lower that restores the captions but not the bounds behind
// them still fails.
TEST_P(OnePoint, BuysExactlyWhatTheClassTableSaysAndTheLowerGivesItBack) {
    const OneRaise& c = GetParam();
    Sheet sheet(c.c);
    // click returns how many clicks were accepted. The test stops if the setup falls short, since
    // the expected values hold only from that exact starting point.
    ASSERT_EQ(sheet.click(RaiseLevel, c.levels), c.levels);
    ASSERT_EQ(sheet.click(c.op, c.before), c.before);

    const State before = sheet.state();
    // changesOf makes the click as well as reporting it, so the sheet is one point further on when
    // the partner is clicked. A refused click returns nothing, which does not equal any list of
    // changes.
    EXPECT_EQ(sheet.changesOf(c.op), c.changes);
    // The dereference needs an operation that has a partner, so a class step cannot be a row of
    // this table.
    EXPECT_TRUE(sheet.click(*partnerOf(c.op)));
    EXPECT_EQ(sheet.state(), before);
}

INSTANTIATE_TEST_SUITE_P(BothClasses, OnePoint, testing::ValuesIn(kOneRaise),
                         [](const testing::TestParamInfo<OneRaise>& info) {
                             // Parameter names may hold only ASCII letters, digits and
                             // underscores, so the class names are replaced here. The names must
                             // also be unique: two rows may not agree in class, levels, op and
                             // before all at once.
                             const OneRaise& c = info.param;
                             return std::string(c.c == CharacterClass::狂战士 ? "Berserker"
                                                                              : "Mage") +
                                    "_L" + std::to_string(1 + c.levels) + "_" +
                                    std::string(sheet::operationName(c.op)) + "_after" +
                                    std::to_string(c.before);
                         });

TEST(PointRules, StrengthRaisedTwiceAndLoweredTwiceShowsTheProfileRangeAgain) {
    Sheet sheet;
    sheet.click(RaiseLevel);
    sheet.click(RaiseStrength, 2);
    // The first point moves the upper bound from 8 to 9, the second the lower bound from 3 to 4.
    // Lowering has to take them back at the same thresholds, in reverse.
    ASSERT_EQ(sheet[物理攻击框], "4 ~ 9");
    EXPECT_EQ(sheet.click(LowerStrength, 2), 2);
    EXPECT_EQ(sheet[物理攻击框], "3 ~ 8");
    EXPECT_EQ(sheet[剩余属性点框], "5");
}

TEST(PointRules, NothingGoesBelowTheClassesStartingValueEvenWithPointsLeft) {
    for (CharacterClass c : kAllClasses) {
        const bool full = c == CharacterClass::狂战士 || c == CharacterClass::魔法师;
        Sheet sheet(full ? c : CharacterClass::狂战士);
        sheet.click(RaiseLevel);
        if (!full) {
            sheet.click(NextClass, static_cast<int>(c) - 1);  // keeps the points
        }
        for (const PointField& p : kAttributes) {
            SCOPED_TRACE(testing::Message() << c << " " << p.lower);
            // Taken anew for each button, so a failure points to the one click that left a trace.
            // The state also covers the bounds, the portrait and the notice count, so a refusal
            // may not even raise a notice.
            const State before = sheet.state();
            EXPECT_FALSE(sheet.click(p.lower));
            EXPECT_EQ(sheet.state(), before);
        }
        // Both profiles start their skills at 0, so the floor here is 0.
        for (const PointField& p : kSkills) {
            SCOPED_TRACE(testing::Message() << c << " " << p.lower);
            const State before = sheet.state();
            EXPECT_FALSE(sheet.click(p.lower));
            EXPECT_EQ(sheet.state(), before);
        }
    }
}

// No setup is needed: both profiles start at level 1 with 0 points, and the class steps made by
// the constructor add none.
TEST(PointRules, EveryRaiseIsRefusedWithNoPointsLeft) {
    for (CharacterClass c : kAllClasses) {
        Sheet sheet(c);
        for (const PointField& p : kAttributes) {
            SCOPED_TRACE(testing::Message() << c << " " << p.raise);
            const State before = sheet.state();
            EXPECT_FALSE(sheet.click(p.raise));
            EXPECT_EQ(sheet.state(), before);
        }
        for (const PointField& p : kSkills) {
            SCOPED_TRACE(testing::Message() << c << " " << p.raise);
            const State before = sheet.state();
            EXPECT_FALSE(sheet.click(p.raise));
            EXPECT_EQ(sheet.state(), before);
        }
    }
}

TEST(SkillRules, FivePointsFillASkillAndHoldTheLevel) {
    Sheet sheet;
    sheet.click(RaiseLevel);
    // Level 2 gives 5 points and six clicks are tried, so the last must be refused and the count
    // stays at 5.
    EXPECT_EQ(sheet.click(RaiseSkillOne, 6), 5);
    EXPECT_EQ(sheet[职业技能一框], "5");
    EXPECT_EQ(sheet[剩余属性点框], "0");
    // Lowering the level takes back its 5 points, so it is accepted only while all 5 are unspent.
    // After four lowers just 4 are free and the level still holds; the fifth frees it.
    EXPECT_FALSE(sheet.click(LowerLevel));

    sheet.click(LowerSkillOne, 4);
    EXPECT_FALSE(sheet.click(LowerLevel));
    sheet.click(LowerSkillOne);
    EXPECT_TRUE(sheet.click(LowerLevel));
}

TEST(SkillRules, WorkForAClassStillToCome) {
    Sheet sheet;
    sheet.click(RaiseLevel);
    // One step back from 狂战士 arrives at 圣射手 and keeps the level and its 5 points, which the clicks
    // below spend.
    sheet.click(PreviousClass);
    ASSERT_EQ(sheet[职业框], "圣射手");
    // The four checks form a chain, since each changesOf leaves its click in place: the points go
    // 5, 4, 3, 4, 5. Reordering them changes the expected values.
    EXPECT_EQ(sheet.changesOf(RaiseSkillOne),
              (Changes{{"职业技能一框", "1"}, {"剩余属性点框", "4"}}));
    EXPECT_EQ(sheet.changesOf(RaiseSkillTwo),
              (Changes{{"职业技能二框", "1"}, {"剩余属性点框", "3"}}));
    EXPECT_EQ(sheet.changesOf(LowerSkillOne),
              (Changes{{"职业技能一框", "0"}, {"剩余属性点框", "4"}}));
    EXPECT_EQ(sheet.changesOf(LowerSkillTwo),
              (Changes{{"职业技能二框", "0"}, {"剩余属性点框", "5"}}));
}

}  // namespace
}  // namespace sheet_test
