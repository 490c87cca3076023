#pragma once

// The control table of the target planner's window: where its title, cross,
// entries, switch, result area and buttons lie on its picture. Plain data,
// like the main window's table, so that the artwork paints every box
// exactly under the control a front end puts there.

#include <array>
#include <string_view>

#include "planning/layout.h"
#include "planning/target.h"

namespace layout {

// Beside the 377-pixel main window on a 1366-pixel screen, as tall as it.
inline constexpr int kTargetsWidth = 360;
inline constexpr int kTargetsHeight = 540;
inline constexpr int kTargetsCornerLeg = 8;

inline constexpr std::string_view kTargetsTitle = "配点目标";
// The band the title is painted on: dragging the window starts there.
inline constexpr Rect kTargetsTitleBand{40, 4, 256, 16};
inline constexpr Rect kTargetsCross{337, 3, 16, kCrossHeight};
// The cross is named as the main window's is.
inline constexpr std::string_view kTargetsCrossName = kCloseName;

// One target's row: its painted label, the box the entry lies on, and the
// box where the target's value after the plan is painted.
struct TargetRow {
    Rect label;  // the painted name, right-aligned against the entry
    Rect entry;
    Rect after;
};

// Whole numbers up to 999999: six digits.
inline constexpr int kTargetEntryDigits = 6;
inline constexpr int kTargetRowsPerColumn = 11;
inline constexpr int kTargetRowPitch = 21;
inline constexpr int kTargetFirstRowY = 46;

// Two columns of eleven on a stone panel each, in kTargets order: the
// attack bounds and the values down the left, HP to the skills down the
// right. The left column's names are longer (物理攻击下限), so its labels
// are wider.
struct TargetColumn {
    int x;           // the panel's left edge
    int labelWidth;  // its painted names, right-aligned
    int width() const { return labelWidth + 95; }
};
inline constexpr std::array<TargetColumn, 2> kTargetColumns{{{10, 78}, {187, 68}}};

constexpr TargetRow targetRow(std::size_t target) {
    const TargetColumn column = kTargetColumns[target / kTargetRowsPerColumn];
    const int row = static_cast<int>(target % kTargetRowsPerColumn);
    const int y = kTargetFirstRowY + row * kTargetRowPitch;
    const int entryX = column.x + 4 + column.labelWidth + 5;
    return {
        {column.x + 4, y, column.labelWidth, 15}, {entryX, y, 46, 15}, {entryX + 50, y, 30, 15}};
}

inline constexpr std::array<TargetRow, planning::kTargetCount> kTargetRows = [] {
    std::array<TargetRow, planning::kTargetCount> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = targetRow(i);
    }
    return rows;
}();

// The column heads painted over the rows.
inline constexpr std::string_view kTargetEntryHead = "目标";
inline constexpr std::string_view kTargetAfterHead = "配点后";

// 从头配点: a switch with its name painted beside it.
inline constexpr std::string_view kTargetsFromScratchText = "从头配点";
inline constexpr Rect kTargetsSwitch{18, 290, 32, 16};
inline constexpr Rect kTargetsSwitchLabel{56, 290, 120, 16};

// The answer: text on black, wrapped by the front end.
inline constexpr Rect kTargetsResult{20, 324, 320, 156};
inline constexpr int kTargetsResultLineHeight = 15;

// The two buttons, drawn like the notice's OK: an idle face the size of the
// button and a lit one a pixel larger on every side.
struct TextButton {
    std::string_view painted;         // "应 用"
    std::string_view accessibleName;  // "应用"
    Rect rect;
    Rect hotFace;
};
inline constexpr TextButton kTargetsApply{"应 用", "应用", {74, 500, 91, 24}, {73, 499, 93, 26}};
inline constexpr TextButton kTargetsCopy{
    "复制配点码", "复制配点码", {195, 500, 91, 24}, {194, 499, 93, 26}};

}  // namespace layout
