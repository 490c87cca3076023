// The summary a player pastes into a forum post: the window's values under
// the window's groups, columns that line up in a monospaced font, and the
// build code as its last line, which a paste finds again.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "planning/restore.h"
#include "planning/summary.h"
#include "planning_support.h"

namespace planning_test {
namespace {

using sheet::CharacterClass;
using sheet_test::Sheet;

// Compares whole summaries with literal text, then checks the properties a fixed example cannot
// cover: alignment with wide values, the way back from pasted text to a sheet, and a level too
// high for a code. This helper splits a summary for the checks on single lines. The closing
// newline yields no extra empty line, so the last element is the code or the message in its place.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Summary, ShowsTheWindowsValuesAndEndsWithTheCode) {
    Sheet sheet;
    sheet.click(Operation::RaiseLevel, 3);
    sheet.click(Operation::RaiseStrength, 2);
    sheet.click(Operation::RaiseAgility, 1);
    sheet.click(Operation::RaiseSkillOne, 3);
    sheet.click(Operation::PreviousClass);  // 圣射手, with the 狂战士's numbers
    // The whole text is compared, blanks and final newline included, so any change of padding or
    // order fails here. Four levels would be wrong for the points: level 4 has had three raises,
    // 15 points, of which six are spent and 9 left.
    EXPECT_EQ(planning::summaryText(sheet.planner, sheet.host), R"(KAT虚拟配点程序 VER.1.5.
职业        圣射手（数值为狂战士）
等级        4

【攻击】
物理攻击力  4 ~ 9
魔法攻击力  -

【防御】
物理防御力  34          攻击成功率  104
魔法防御力  1           爆击率      8
回避率      18          攻击速度    102
移动速度    100

【HP 与 MP】
HP值        266         MP值        41

【属性点】
力量        28          职业技能一  3
敏捷        14          职业技能二  0
体力        27
智慧        4
精神        10          剩余属性点  9

【恢复】
HP恢复值    4           MP恢复值    3

KAT1-4.1.4.2.1.0.0.0.3.0-839E248D
)");
}

TEST(Summary, ABuildBesideItsBaselineInThreeColumnsWithBothCodes) {
    Sheet pinned;
    pinned.click(Operation::RaiseLevel, 3);
    pinned.click(Operation::RaiseStrength, 2);
    const auto baseline = planning::Snapshot::take(pinned.planner, pinned.host);
    Sheet sheet;
    sheet.click(Operation::RaiseLevel, 4);
    sheet.click(Operation::RaiseAgility, 3);
    sheet.click(Operation::PreviousClass);  // 圣射手, with the 狂战士's numbers
    // The third column is current minus baseline, as in level 5 - 4 = +1, and stays empty where
    // both agree. A range is compared end by end: 3 ~ 8 against 4 ~ 9 gives -1 ~ -1. Class names
    // have no difference to compute, so that row says 不同.
    EXPECT_EQ(planning::comparisonSummaryText(sheet.planner, sheet.host, baseline),
              R"(KAT虚拟配点程序 VER.1.5.
            当前        基准        差
职业        圣射手（数值为狂战士）  狂战士  不同
等级        5           4           +1

【攻击】
物理攻击力  3 ~ 8       4 ~ 9       -1 ~ -1
魔法攻击力  -           -

【防御】
物理防御力  34          34
魔法防御力  1           1
回避率      21          17          +4
移动速度    100         100
攻击成功率  116         103         +13
爆击率      9           7           +2
攻击速度    102         102

【HP 与 MP】
HP值        288         266         +22
MP值        48          41          +7

【属性点】
力量        26          28          -2
敏捷        16          13          +3
体力        27          27
智慧        4           4
精神        10          10
职业技能一  0           0
职业技能二  0           0
剩余属性点  17          13          +4

【恢复】
HP恢复值    4           4
MP恢复值    3           3

当前配点码  KAT1-4.1.5.0.3.0.0.0.0.0-00134DB6
基准配点码  KAT1-1.1.4.2.0.0.0.0.0.0-7EDCC8AE
)");
    // Each code as an unpinned copy of its build ends with it.
    const auto lines = linesOf(planning::summaryText(sheet.planner, sheet.host));
    // The pinned sheet has not been clicked since its snapshot, so its own summary must carry the
    // baseline's code.
    const auto pinnedLines = linesOf(planning::summaryText(pinned.planner, pinned.host));
    EXPECT_EQ(lines.back(), "KAT1-4.1.5.0.3.0.0.0.0.0-00134DB6");
    EXPECT_EQ(pinnedLines.back(), "KAT1-1.1.4.2.0.0.0.0.0.0-7EDCC8AE");
}

TEST(Summary, ColumnsLineUpInAMonospacedFont) {
    Sheet sheet(CharacterClass::魔法师);
    // Level 201 and 500 wisdom points make the values longer than in the fixed examples.
    sheet.click(Operation::RaiseLevel, 200);
    sheet.click(Operation::RaiseWisdom, 500);
    const std::string text = planning::summaryText(sheet.planner, sheet.host);
    for (const std::string& line : linesOf(text)) {
        // Cells are parted by two blanks or more; each starts on a multiple
        // of twelve columns: names at 0 and 24, values at 12 and 36.
        std::size_t at = 0;
        while (at < line.size()) {
            // Offsets count bytes while columns count display width. In 物理防御力 followed by two
            // blanks, the value starts at byte 17 but at column 12, as each of the five characters
            // takes three bytes and two columns.
            EXPECT_EQ(planning::displayWidth(line.substr(0, at)) % 12, 0u) << line;
            // A single blank belongs to its cell, as in 4 ~ 9, so only a pair ends one.
            const std::size_t gap = line.find("  ", at);
            if (gap == std::string::npos) {
                break;
            }
            at = line.find_first_not_of(' ', gap);
            // When nothing follows the gap, at becomes npos, which fails here and also ends the
            // loop.
            EXPECT_NE(at, std::string::npos) << "trailing blanks: " << line;
        }
    }
}

TEST(Summary, APastedSummaryRestoresItsBuild) {
    Sheet sheet(CharacterClass::龙骑士);    // the 魔法师's numbers
    sheet.click(Operation::RaiseSkillTwo);  // refused: no points
    Sheet other;
    // A level of its own on the receiving sheet, which the restore has to replace.
    other.click(Operation::RaiseLevel, 12);
    const std::string summary = planning::summaryText(sheet.planner, sheet.host);
    // The search gets the entire text. The title line starts with KAT as well and must not be
    // taken for the code.
    const auto build = planning::findBuild(summary);
    ASSERT_TRUE(std::holds_alternative<planning::Build>(build));
    ASSERT_TRUE(planning::restore(std::get<planning::Build>(build), other.planner, other.host));
    EXPECT_EQ(other.host.captions(), sheet.host.captions());
}

TEST(Summary, SaysWhenTheLevelIsPastWhatACodeCarries) {
    Sheet sheet;
    // Starting from level 1, kMaxLevel raises end one level past the bound.
    sheet.click(Operation::RaiseLevel, planning::kMaxLevel);
    const auto lines = linesOf(planning::summaryText(sheet.planner, sheet.host));
    EXPECT_EQ(lines.back(), "（等级超过 999，无法生成配点码）");
    // Only the code is given up; the values are still written, the level on the third line.
    EXPECT_EQ(lines[2], "等级        1000");
}

}  // namespace
}  // namespace planning_test
