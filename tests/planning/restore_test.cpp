// A build read off a sheet, written as a code, found in pasted text and
// restored into another sheet gives that sheet back: every caption and the
// class position, by the clicks a player would make and without a notice.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include "planning/restore.h"
#include "planning_support.h"

namespace planning_test {
namespace {

using planning::Build;
using planning::CodeError;
using sheet::CharacterClass;
using sheet::Field;
using sheet_test::Sheet;

// Drives two sheets through random or fixed clicks, turns one into a build and compares what a
// restore makes of the other. This helper reads the build from the planner's variables and the
// host's captions together, and throws when there is none, which fails the test or property that
// called it. Invalid builds and the highest level are covered by fixed cases, since a restore must
// either finish or leave the sheet alone.
Build buildOf(const Sheet& sheet) {
    const auto build = planning::buildOf(sheet.planner, sheet.host);
    if (const auto* error = std::get_if<CodeError>(&build)) {
        throw std::runtime_error(std::string(planning::reasonText(*error)));
    }
    return std::get<Build>(build);
}

RC_GTEST_PROP(Restore, ACodedSheetRestoresIntoAnySheetExactly, ()) {
    Sheet original;
    play(original, *anyPlan());
    Sheet target;
    play(target, *anyPlan());
    // Counted after the random clicks, which may raise notices of their own, so that only the
    // restore's would show.
    const int noticesBefore = target.host.noticeCount();

    const std::string code = planning::encode(buildOf(original));
    // No blanks part the code from the Chinese text and punctuation around it; the search has to
    // find both ends itself.
    const auto found = planning::findBuild("看看我的配点：" + code + "。");
    RC_ASSERT(std::holds_alternative<Build>(found));
    RC_ASSERT(planning::restore(std::get<Build>(found), target.planner, target.host));

    RC_ASSERT(target.host.captions() == original.host.captions());
    RC_ASSERT(target.planner.variables().职业序号 == original.planner.variables().职业序号);
    RC_ASSERT(target.host.portrait() == original.host.portrait());
    RC_ASSERT(target.host.noticeCount() == noticesBefore);
}

TEST(Restore, EqualsTheClicksByHand) {
    // 魔法师, level 4, three points in wisdom, two in stamina, one in skill
    // two, then on to 龙骑士, which keeps the numbers.
    Sheet byHand(CharacterClass::魔法师);
    byHand.click(Operation::RaiseLevel, 3);
    byHand.click(Operation::RaiseWisdom, 3);
    byHand.click(Operation::RaiseStamina, 2);
    byHand.click(Operation::RaiseSkillTwo, 1);
    byHand.click(Operation::NextClass);

    // Class shown, class whose numbers it carries, level, then points in the order strength,
    // agility, stamina, wisdom, spirit, skill one, skill two.
    const Build build{CharacterClass::龙骑士, CharacterClass::魔法师, 4, {0, 0, 2, 3, 0, 0, 1}};
    EXPECT_EQ(buildOf(byHand), build);

    Sheet restored;  // 狂战士 at the start
    ASSERT_TRUE(planning::restore(build, restored.planner, restored.host));
    EXPECT_EQ(restored.host.captions(), byHand.host.captions());
    EXPECT_EQ(restored.host.portrait(), CharacterClass::龙骑士);
    EXPECT_EQ(restored.host.noticeCount(), 0);
    // Three levels give 15 points and six are spent.
    EXPECT_EQ(restored[Field::剩余属性点框], "9");
}

// A default build is the starting sheet. Restoring it has to take back the ten levels and seven
// points although the class does not change.
TEST(Restore, AppliesTheProfileAfreshWhenTheClassIsAlreadyShown) {
    Sheet sheet;
    sheet.click(Operation::RaiseLevel, 10);
    sheet.click(Operation::RaiseStrength, 7);
    ASSERT_TRUE(planning::restore(Build{}, sheet.planner, sheet.host));
    EXPECT_EQ(sheet.host.captions(), Sheet().host.captions());
}

TEST(Restore, AnInvalidBuildChangesNothing) {
    // In order: level too low, level too high, six points where level 2 gives five, another
    // class's numbers under a class that has its own, numbers from a class that has none, and a
    // negative row. The last keeps the total within bounds, so checking the sum alone would miss
    // it.
    const Build invalid[] = {
        {CharacterClass::狂战士, CharacterClass::狂战士, 0, {}},
        {CharacterClass::狂战士, CharacterClass::狂战士, planning::kMaxLevel + 1, {}},
        {CharacterClass::狂战士, CharacterClass::狂战士, 2, {5, 1, 0, 0, 0, 0, 0}},
        {CharacterClass::魔法师, CharacterClass::狂战士, 1, {}},
        {CharacterClass::龙骑士, CharacterClass::龙骑士, 1, {}},
        {CharacterClass::狂战士, CharacterClass::狂战士, 3, {-1, 0, 0, 0, 0, 0, 0}},
    };
    for (const Build& build : invalid) {
        // Another class and a raised level, so that a restore abandoned halfway would show.
        Sheet sheet(CharacterClass::魔法师);
        sheet.click(Operation::RaiseLevel, 2);
        const auto before = sheet.state();
        EXPECT_FALSE(planning::restore(build, sheet.planner, sheet.host)) << build.level;
        EXPECT_EQ(sheet.state(), before) << build.level;
    }
}

TEST(Restore, TheLevelBoundIsTheLastLevelACodeCarries) {
    Sheet sheet;
    sheet.click(Operation::RaiseLevel, planning::kMaxLevel - 1);
    sheet.click(Operation::RaiseSkillOne, 5 * (planning::kMaxLevel - 1));
    const Build top = buildOf(sheet);
    EXPECT_EQ(top.level, planning::kMaxLevel);
    EXPECT_EQ(top.points[5], 4990);
    // The decltype only wraps the build in the variant type that findBuild returns, so both sides
    // compare; its operand is never evaluated.
    EXPECT_EQ(planning::findBuild(planning::encode(top)), decltype(planning::findBuild(""))(top));

    // The sheet itself goes on to level 1000; it is reading a build from it that fails.
    sheet.click(Operation::RaiseLevel);
    EXPECT_EQ(planning::buildOf(sheet.planner, sheet.host),
              decltype(planning::buildOf(sheet.planner, sheet.host))(CodeError::LevelOutOfBounds));
}

}  // namespace
}  // namespace planning_test
