// The page holds its labels' colours to WCAG's 4.5:1 on their black boxes:
// a colour that reads stays as the skin has it, one that does not is
// lifted just enough.

#include "planning/contrast.h"

#include <gtest/gtest.h>

#include "planning/skin.h"

namespace {

constexpr layout::Rgb kBlack{0, 0, 0};

bool operator==(layout::Rgb a, layout::Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST(Contrast, RatiosAsWcagGivesThem) {
    EXPECT_NEAR(planning::contrastRatio({255, 255, 255}, kBlack), 21.0, 1e-9);
    EXPECT_NEAR(planning::contrastRatio(kBlack, kBlack), 1.0, 1e-9);
    // Either way round.
    EXPECT_NEAR(planning::contrastRatio({255, 0, 0}, kBlack), 5.25, 0.01);
    EXPECT_NEAR(planning::contrastRatio(kBlack, {255, 0, 0}), 5.25, 0.01);
}

TEST(Contrast, ColoursThatReadStayAndTheOthersAreLiftedJustEnough) {
    const struct {
        const char* what;
        layout::Rgb colour;
    } kept[] = {
        {"white", layout::kWhite},
        {"the HP red", layout::kHpRed},
        {"the MP regeneration blue", {0, 136, 255}},
        {"higher than the baseline", skin::kCompare.higher},
        {"lower than the baseline", skin::kCompare.lower},
        {"differs from the baseline", skin::kCompare.differs},
    };
    for (const auto& c : kept) {
        EXPECT_TRUE(planning::legibleOn(c.colour, kBlack) == c.colour) << c.what;
    }
    // The MP blue reads at 3.4:1: lighter, no lighter than it must be.
    const layout::Rgb mp = planning::legibleOn({0, 96, 192}, kBlack);
    EXPECT_GE(planning::contrastRatio(mp, kBlack), 4.5);
    EXPECT_LT(planning::contrastRatio(mp, kBlack), 4.6);
    EXPECT_TRUE(mp.b > mp.g && mp.g > mp.r) << "still a blue";
    // Nothing reads on white at 21:1 but black: white is as far as it goes.
    EXPECT_TRUE(planning::legibleOn({128, 128, 128}, {255, 255, 255}, 21.0) == layout::kWhite);
}

}  // namespace
