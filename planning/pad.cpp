/*
 * Turns points, fields, operations and pad keys into row indexes, button indexes and commands, and
 * cuts a preview's text down to the pad's few lines. A tap is matched to a label or button first,
 * whose field or operation then leads to the row. The indexes are positions in kPadRows, kButtons
 * and kLabels, so they shift when those tables are reordered.
 */
#include "planning/pad.h"

#include <string_view>
#include <vector>

#include "planning/layout.h"

namespace planning {

namespace {

// The right and bottom edges are outside, so rectangles that touch never share a point: one at x
// 10, 16 wide, ends just before 26.
bool contains(const layout::Rect& r, Point p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

std::optional<std::size_t> rowOfField(sheet::Field field) {
    for (std::size_t i = 0; i < kPadRows.size(); ++i) {
        if (kPadRows[i].field == field) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> rowOfOperation(sheet::Operation op) {
    for (std::size_t i = 0; i < kPadRows.size(); ++i) {
        if (kPadRows[i].raise == op || kPadRows[i].lower == op) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> padRowAt(Point at) {
    // The last hit wins, even when it yields none: a label or button that belongs to no pad row
    // clears the row found before it.
    std::optional<std::size_t> row;
    for (const layout::LabelSpec& spec : layout::kLabels) {
        if (spec.field && contains(spec.rect, at)) {
            row = rowOfField(*spec.field);
        }
    }
    // Buttons lie over the labels.
    for (const layout::ButtonSpec& spec : layout::kButtons) {
        if (spec.operation && contains(spec.rect, at)) {
            row = rowOfOperation(*spec.operation);
        }
    }
    return row;
}

std::optional<Command> padCommand(layout::PadKey key) {
    using layout::PadKey;
    switch (key) {
        case PadKey::Undo: return Command::Undo;
        case PadKey::Redo: return Command::Redo;
        case PadKey::Paste: return Command::Paste;
        case PadKey::Targets: return Command::Targets;
        case PadKey::Pin: return Command::TogglePin;
        case PadKey::Swap: return Command::Swap;
        case PadKey::Differences: return Command::ToggleDifferences;
        default: return std::nullopt;
    }
}

std::optional<ButtonIndex> buttonOf(sheet::Operation op) {
    for (std::size_t i = 0; i < layout::kButtons.size(); ++i) {
        if (layout::kButtons[i].operation == op) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t labelOf(const Row& row) {
    for (std::size_t i = 0; i < layout::kLabels.size(); ++i) {
        if (layout::kLabels[i].field == row.field) {
            return i;
        }
    }
    // A row without a label gets the same answer as the first label, so callers cannot tell the
    // two apart.
    return 0;
}

std::string padPreviewText(const Preview& preview, sheet::Field rowField, std::size_t lines) {
    const std::string whole = previewText(preview);
    const std::string own = std::string(paintedName(rowField)) + " ";
    // These views point into whole, which must outlive them unchanged.
    std::vector<std::string_view> parts;
    for (std::size_t from = 0; from <= whole.size();) {
        const std::size_t end = std::min(whole.find('\n', from), whole.size());
        std::string_view line(whole.data() + from, end - from);
        // The row's own value goes first, without its name: the pad names it.
        if (line.starts_with(own) && line.find(" → ") != std::string_view::npos) {
            // For the row 力量, "力量 26 → 27" becomes "26 → 27" and moves ahead of "连点 10 次".
            line.remove_prefix(own.size());
            parts.insert(parts.begin(), line);
        } else if (!line.empty()) {
            parts.push_back(line);
        }
        from = end + 1;
    }
    std::string text;
    std::size_t taken = 0;
    const auto add = [&](std::string_view line) {
        if (taken > 0) {
            text += '\n';
        }
        text.append(line);
        ++taken;
    };
    for (std::string_view line : parts) {
        if (taken == lines) {
            break;
        }
        // "无法点击：没有剩余属性点": the reason on a line of its own.
        constexpr std::string_view kColon = "：";
        // Split only when both halves fit. With two lines, "下一个职业：魔法师" fills both and the line
        // after it is dropped.
        if (const std::size_t colon = line.find(kColon);
            colon != std::string_view::npos && taken + 1 < lines) {
            add(line.substr(0, colon));
            line.remove_prefix(colon + kColon.size());
        }
        if (!line.empty()) {
            add(line);
        }
    }
    return text;
}

}  // namespace planning
