// Exactness at scale: a million levels up, points spent and taken back up
// there, and all the way down again, with nothing drifting.
#include <gtest/gtest.h>

#include "sheet_support.h"

namespace sheet_test {
namespace {

using enum Field;

constexpr int kTopLevel = 1'000'000;

struct Growth {
    CharacterClass c;
    int hp, mp;
    int regenerationFrom;  // HP regeneration +1 at levels L with 5 dividing L − this
};

// How many levels in 2..top a periodic gain fires at.
int firings(int top, int every, int from) {
    int count = 0;
    for (int level = 2; level <= top; ++level) {
        count += (level - from) % every == 0 ? 1 : 0;
    }
    return count;
}

TEST(Scale, AMillionLevelsUpAndDownLeaveTheProfileExactly) {
    for (const Growth& g :
         {Growth{CharacterClass::狂战士, 22, 7, 3}, Growth{CharacterClass::魔法师, 18, 25, 4}}) {
        SCOPED_TRACE(g.c);
        const Profile& profile = profileOf(g.c);
        Sheet sheet(g.c);
        const State start = sheet.state();

        ASSERT_EQ(sheet.click(Operation::RaiseLevel, kTopLevel - 1), kTopLevel - 1);
        const double gained = kTopLevel - 1;
        EXPECT_EQ(sheet[等级框], "1000000");
        EXPECT_EQ(sheet.number(剩余属性点框), 5 * gained);
        EXPECT_EQ(sheet.number(HP框), profile.number(HP框) + g.hp * gained);
        EXPECT_EQ(sheet.number(MP框), profile.number(MP框) + g.mp * gained);
        EXPECT_EQ(sheet.number(回避率框), profile.number(回避率框) + gained);
        EXPECT_EQ(sheet.number(攻击成功率框), profile.number(攻击成功率框) + 10 * gained);
        EXPECT_EQ(sheet.number(HP恢复框),
                  profile.number(HP恢复框) + firings(kTopLevel, 5, g.regenerationFrom));
        EXPECT_EQ(sheet.number(爆击率框), profile.number(爆击率框) + firings(kTopLevel, 4, 0));

        // Up there, every attribute and skill takes points and gives them back.
        const State top = sheet.state();
        constexpr int kPoints = 2'000;
        for (const PointField& p : {kAttributes[0], kAttributes[1], kAttributes[2], kAttributes[3],
                                    kAttributes[4], kSkills[0], kSkills[1]}) {
            SCOPED_TRACE(p.field);
            ASSERT_EQ(sheet.click(p.raise, kPoints), kPoints);
        }
        EXPECT_EQ(sheet.number(剩余属性点框), 5 * gained - 7 * kPoints);
        for (const PointField& p : {kAttributes[0], kAttributes[1], kAttributes[2], kAttributes[3],
                                    kAttributes[4], kSkills[0], kSkills[1]}) {
            SCOPED_TRACE(p.field);
            ASSERT_EQ(sheet.click(p.lower, kPoints + 1), kPoints);  // the last one is refused
        }
        EXPECT_EQ(sheet.state(), top);

        ASSERT_EQ(sheet.click(Operation::LowerLevel, kTopLevel), kTopLevel - 1);
        EXPECT_EQ(sheet.state(), start);
    }
}

}  // namespace
}  // namespace sheet_test
