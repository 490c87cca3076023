#pragma once

// The touch pad: on a screen whose pointer is a finger, the room the window
// leaves holds big keys for the selected row, the row chips and every
// command, below the window on an upright phone and beside it on one held
// on its side. Where each key goes, at which size, is decided here for
// every screen, as fitInPage decides the window's place; a page draws it.
//
// The window's own 16-pixel buttons cannot be made big enough for a finger
// without redrawing the skin, nor far enough apart (its rows are 21 design
// pixels apart), so on a touch screen the window is one target: a tap on it
// picks the row under the finger, and the pad's keys act on it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "planning/window_fit.h"

namespace layout {

// The pad's keys. The first nine pick a row (kPadRows' order).
enum class PadKey : std::uint8_t {
    Level,
    Class,
    Strength,
    Agility,
    Stamina,
    Wisdom,
    Spirit,
    SkillOne,
    SkillTwo,
    Tens,   // the next steps are ten clicks (Shift's batch)
    All,    // the next steps are all the rules take (Ctrl's batch)
    Lower,  // the selected row's -
    Raise,  // the selected row's +
    Undo,
    Redo,
    ShareLink,
    Paste,
    Targets,
    Pin,  // pins the build as the baseline, or unpins
    Swap,
    Differences,
};
inline constexpr std::size_t kPadKeyCount = 21;
inline constexpr std::size_t kPadRowCount = 9;

// The key that picks row `row`, and the row a key picks.
constexpr PadKey padChip(std::size_t row) {
    return static_cast<PadKey>(row);
}
constexpr std::optional<std::size_t> padRowOf(PadKey key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kPadRowCount ? std::optional<std::size_t>(i) : std::nullopt;
}

// Sizes in CSS pixels, as phones' own guides give them: 48 for the keys a
// thumb works most (the steps), 44 for every other, 8 between any two.
struct PadMetrics {
    int minKey = 44;
    int minStep = 48;
    int maxKey = 96;     // wider keys only spread the thumb's travel
    int maxHeight = 56;  // the keys grow up to this where there is room
    int gap = 8;
    int margin = 8;  // round the grid, across
    int edge = 4;    // above and below it
    int info = 48;   // the selected row and what its steps give
    int maxInfo = 64;
    // Text: a key's, the row's name, its value, what a step gives.
    int keyFont = 14;
    int stepFont = 28;
    int nameFont = 16;
    int valueFont = 22;
    int previewFont = 14;
    int previewLines = 2;
};
inline constexpr PadMetrics kPad{};

// The target planner on a touch screen: a form over the whole page, its
// entries a finger's height and its answer legible, scrolled on its own.
struct PadForm {
    int row = 44;  // an entry, the switch, a button
    int gap = 8;
    int margin = 12;
    int font = 16;  // the names, the entries (no zoom on focus)
    int answerFont = 14;
    int maxWidth = 560;  // wider, the eye loses the row
};
inline constexpr PadForm kPadForm{};

// The grid: six columns; each key's column, row and width in columns. The
// chips first (the row picked nearest the window it picks from), the
// commands, then the selected row's value and what its steps give, and at
// the bottom, nearest the thumb, the steps under what they give.
inline constexpr int kPadColumns = 6;
inline constexpr int kPadGridRows = 4;
// The grid row the information band goes above.
inline constexpr int kPadInfoBefore = 3;

struct PadCell {
    PadKey key;
    int column, row, span;
};
inline constexpr std::array<PadCell, kPadKeyCount> kPadCells{{
    {PadKey::Level, 0, 0, 1},     {PadKey::Class, 1, 0, 1},       {PadKey::Strength, 2, 0, 1},
    {PadKey::Agility, 3, 0, 1},   {PadKey::Stamina, 4, 0, 1},     {PadKey::Wisdom, 5, 0, 1},
    {PadKey::Spirit, 0, 1, 1},    {PadKey::SkillOne, 1, 1, 1},    {PadKey::SkillTwo, 2, 1, 1},
    {PadKey::Undo, 3, 1, 1},      {PadKey::Redo, 4, 1, 1},        {PadKey::Paste, 5, 1, 1},
    {PadKey::ShareLink, 0, 2, 2}, {PadKey::Targets, 2, 2, 1},     {PadKey::Pin, 3, 2, 1},
    {PadKey::Swap, 4, 2, 1},      {PadKey::Differences, 5, 2, 1}, {PadKey::Tens, 0, 3, 1},
    {PadKey::All, 1, 3, 1},       {PadKey::Lower, 2, 3, 2},       {PadKey::Raise, 4, 3, 2},
}};
// The information band's parts, in columns: the row's name and value over
// the batches, what - gives over -, what + gives over +.
inline constexpr int kPadNameSpan = 2;

// The least room a pad takes, CSS pixels.
constexpr Size padMinimum(const PadMetrics& m = kPad) {
    return {2 * m.margin + kPadColumns * m.minKey + (kPadColumns - 1) * m.gap,
            2 * m.edge + m.info + (kPadGridRows - 1) * m.minKey + m.minStep + kPadGridRows * m.gap};
}

// A page's layout: the window at a whole scale, and where a pad goes with
// its keys, all in CSS pixels but the window's place, which is in device
// pixels as fitInPage gives it.
struct PadLayout {
    Rect box;                               // the pad's room
    Rect info;                              // the information band
    Rect name;                              // the row's name and value
    Rect lowerPreview, raisePreview;        // what - and + give
    std::array<Rect, kPadKeyCount> keys{};  // by PadKey
};

struct PageLayout {
    PagePlacement window;
    std::optional<PadLayout> pad;
};

namespace detail {

// The grid laid out in `room` (CSS pixels): as wide and tall as the keys
// may grow, centred in it.
constexpr PadLayout layPad(Rect room, const PadMetrics& m) {
    const int across =
        std::min(m.maxKey, (room.width - 2 * m.margin - (kPadColumns - 1) * m.gap) / kPadColumns);
    const int fixed = 2 * m.edge + kPadGridRows * m.gap;
    // The spare height goes to the keys first, then to the band.
    const int spare =
        room.height - fixed - m.info - kPadGridRows * m.minKey - (m.minStep - m.minKey);
    const int keyHeight = std::min(m.maxHeight, m.minKey + std::max(0, spare) / kPadGridRows);
    const int stepHeight = std::max(m.minStep, keyHeight);
    const int left = room.height - fixed - (kPadGridRows - 1) * keyHeight - stepHeight;
    const int info = std::min(m.maxInfo, std::max(m.info, left));
    const int gridWidth = kPadColumns * across + (kPadColumns - 1) * m.gap;
    const int gridHeight =
        info + (kPadGridRows - 1) * keyHeight + stepHeight + kPadGridRows * m.gap;
    const int x0 = room.x + (room.width - gridWidth) / 2;
    const int y0 = room.y + (room.height - gridHeight) / 2;

    PadLayout pad{};
    pad.box = room;
    const auto columnX = [&](int column) { return x0 + column * (across + m.gap); };
    const auto spanWidth = [&](int span) { return span * across + (span - 1) * m.gap; };
    const auto rowY = [&](int row) {
        return y0 + row * (keyHeight + m.gap) + (row >= kPadInfoBefore ? info + m.gap : 0);
    };
    pad.info = {x0, rowY(kPadInfoBefore) - info - m.gap, gridWidth, info};
    pad.name = {x0, pad.info.y, spanWidth(kPadNameSpan), info};
    for (const PadCell& cell : kPadCells) {
        const int height = cell.row == kPadGridRows - 1 ? stepHeight : keyHeight;
        pad.keys[static_cast<std::size_t>(cell.key)] = {columnX(cell.column), rowY(cell.row),
                                                        spanWidth(cell.span), height};
    }
    const Rect lower = pad.keys[static_cast<std::size_t>(PadKey::Lower)];
    const Rect raise = pad.keys[static_cast<std::size_t>(PadKey::Raise)];
    pad.lowerPreview = {lower.x, pad.info.y, lower.width, info};
    pad.raisePreview = {raise.x, pad.info.y, raise.width, info};
    return pad;
}

}  // namespace detail

// The page's layout for a viewport of `viewport` CSS pixels at `ratio`
// device pixels each. Without a finger for a pointer (`coarse` false):
// the window alone, as fitInPage places it. With one: the window at the
// largest whole scale that leaves a pad its least room, upright with the
// pad below it, on its side with the pad to its right; the pair centred
// across. Where not even 1x leaves the room, the window alone.
constexpr PageLayout layOutPage(Size design, Size viewport, double ratio, bool coarse,
                                const PadMetrics& m = kPad) {
    const int deviceWidth = static_cast<int>(viewport.width * ratio + 0.5);
    const int deviceHeight = static_cast<int>(viewport.height * ratio + 0.5);
    const PagePlacement alone = fitInPage(design, {deviceWidth, deviceHeight});
    if (!coarse || !(ratio > 0)) {
        return {alone, std::nullopt};
    }
    const Size least = padMinimum(m);
    const auto device = [ratio](int css) { return static_cast<int>(css * ratio + 0.999); };
    const auto css = [ratio](int pixels) { return static_cast<int>(pixels / ratio + 0.999); };
    const int widest = 2 * m.margin + kPadColumns * m.maxKey + (kPadColumns - 1) * m.gap;
    const bool upright = viewport.height > viewport.width;
    const std::optional<PagePlacement> placed =
        fitInPage(design, {deviceWidth, deviceHeight},
                  {{device(least.width), device(least.height)}, device(widest)}, upright);
    if (!placed) {
        return {alone, std::nullopt};
    }
    const int scale = static_cast<int>(placed->scale);
    Rect room{};
    if (upright) {
        const int top = css(design.height * scale);
        const int width = std::min(viewport.width, widest);
        room = {(viewport.width - width) / 2, top, width, viewport.height - top};
    } else {
        const int x = css(placed->x + design.width * scale);
        room = {x, 0, std::min(widest, viewport.width - x), viewport.height};
    }
    return {*placed, detail::layPad(room, m)};
}

}  // namespace layout
