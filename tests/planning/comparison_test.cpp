// One caption against the baseline's: which way it stands, the signed
// difference the difference view shows and the description a screen reader
// gives, for every kind of caption the rules write.
#include "planning/comparison.h"

#include <gtest/gtest.h>

namespace {

using planning::Standing;

TEST(Comparison, EachKindOfCaptionAgainstTheBaseline) {
    struct Case {
        std::string_view current, baseline;
        Standing standing;
        std::optional<std::string_view> difference;
        std::string_view description;
    };
    const Case cases[] = {
        {"30", "26", Standing::Higher, "+4", "对比基准 26，差 +4"},
        {"23", "26", Standing::Lower, "-3", "对比基准 26，差 -3"},
        {"26", "26", Standing::Equal, "+0", "对比基准 26，差 +0"},
        // Fewer unspent points is lower, like any number.
        {"0", "5", Standing::Lower, "-5", "对比基准 5，差 -5"},
        {"1004", "999", Standing::Higher, "+5", "对比基准 999，差 +5"},
        {"5 ~ 11", "3 ~ 8", Standing::Higher, "+2 ~ +3", "对比基准 3 ~ 8，差 +2 ~ +3"},
        {"3 ~ 9", "3 ~ 8", Standing::Higher, "+0 ~ +1", "对比基准 3 ~ 8，差 +0 ~ +1"},
        {"2 ~ 8", "3 ~ 8", Standing::Lower, "-1 ~ +0", "对比基准 3 ~ 8，差 -1 ~ +0"},
        // Ranked by the middle of the range: one bound's loss outweighs.
        {"4 ~ 6", "3 ~ 8", Standing::Lower, "+1 ~ -2", "对比基准 3 ~ 8，差 +1 ~ -2"},
        // The middle unmoved: different, but neither higher nor lower.
        {"4 ~ 7", "3 ~ 8", Standing::Differs, "+1 ~ -1", "对比基准 3 ~ 8，差 +1 ~ -1"},
        {"魔法师", "狂战士", Standing::Differs, std::nullopt, "对比基准 狂战士"},
        {"-", "5 ~ 8", Standing::Differs, std::nullopt, "对比基准 5 ~ 8"},
        {"5 ~ 8", "-", Standing::Differs, std::nullopt, "对比基准 -"},
        {"7", "3 ~ 8", Standing::Differs, std::nullopt, "对比基准 3 ~ 8"},
        // Only whole numbers count; a number's leading digits do not.
        {"12abc", "12", Standing::Differs, std::nullopt, "对比基准 12"},
    };
    for (const Case& c : cases) {
        const std::string row = std::string(c.current) + " against " + std::string(c.baseline);
        EXPECT_EQ(planning::standingOf(c.current, c.baseline), c.standing) << row;
        EXPECT_EQ(planning::signedDifference(c.current, c.baseline),
                  c.difference ? std::optional<std::string>(*c.difference) : std::nullopt)
            << row;
        if (c.standing != Standing::Equal) {
            EXPECT_EQ(planning::comparisonDescription(c.current, c.baseline), c.description) << row;
        }
    }
}

TEST(Comparison, ColoursAreTheDesignedOnesWhenEqualAndTellEveryStandingApart) {
    const auto same = [](layout::Rgb a, layout::Rgb b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    };
    const Standing differing[] = {Standing::Higher, Standing::Lower, Standing::Differs};
    for (const layout::LabelSpec& label : layout::kLabels) {
        EXPECT_TRUE(same(planning::standingColour(Standing::Equal, label.color), label.color));
        // A differing label never looks like an equal one, the HP and MP
        // labels included, nor like another standing.
        for (const Standing s : differing) {
            const layout::Rgb colour = planning::standingColour(s, label.color);
            EXPECT_FALSE(same(colour, label.color)) << label.name;
            for (const Standing other : differing) {
                EXPECT_EQ(same(colour, planning::standingColour(other, label.color)), s == other);
            }
        }
    }
}

TEST(Comparison, APreviewSaysWhatTheClicksDoToEachDifference) {
    planning::Snapshot baseline;
    baseline.captions[sheet::index(sheet::Field::力量框)] = "26";
    baseline.captions[sheet::index(sheet::Field::剩余属性点框)] = "5";
    baseline.captions[sheet::index(sheet::Field::职业框)] = "狂战士";
    planning::Preview p;
    p.changes = {{sheet::Field::力量框, "29", "30"},
                 {sheet::Field::剩余属性点框, "5", "4"},
                 {sheet::Field::职业框, "魔法师", "龙骑士"}};
    // The class has no difference to tell.
    EXPECT_EQ(planning::differenceLines(p, baseline), "力量 差 +3 → +4\n剩余属性点 差 +0 → -1");
}

}  // namespace
