#pragma once

// One table of gesture scripts, run three ways: against the window model
// (tests/planning), through the Qt window (tests/qt) and through the
// Windows program under Wine (tests/wine). Each row is a short script of
// input as a player gives it and the state the window must be left in; a
// front end that decides anything differently from the model fails a row.
// Plain data and the standard library only, so every runner can read it.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "planning/balloon.h"
#include "planning/commands.h"
#include "planning/layout.h"
#include "sheet/field.h"

namespace gesture_scripts {

struct Held {
    bool shift = false;
    bool ctrl = false;
};

// The pointer comes to rest on a button (by its accessible name, "力量 +"),
// or leaves the buttons (empty name).
struct Hover {
    std::string_view button;
};
// Shift and Ctrl as they now are, the pointer staying where it is.
struct Keys {
    Held held;
};
// A click: press and release over the button, with keys held.
struct Click {
    constexpr Click(std::string_view b, Held h = {}) : button(b), held(h) {}
    std::string_view button;
    Held held;
};
// The button is held down for `ms`, then released over it.
struct Hold {
    std::string_view button;
    int ms = 0;
};
// The wheel turned by `delta` eighths of a degree over a field's value.
struct Wheel {
    constexpr Wheel(sheet::Field f, int d, Held h = {}) : over(f), delta(d), held(h) {}
    sheet::Field over;
    int delta = 0;
    Held held;
};
// A key chord with the window focused and no button focused.
struct Press {
    planning::KeyChord chord;
};
// The clipboard now holds this text.
struct Clipboard {
    std::string_view text;
};
// Time passes with nothing done.
struct Wait {
    int ms = 0;
};

using Step = std::variant<Hover, Keys, Click, Hold, Wheel, Press, Clipboard, Wait>;

// Which of 撤销 and 重做 a row expects greyed at its end; most rows leave
// the menu unchecked.
enum class Greyed : std::uint8_t { Unchecked, Neither, Redo };

// The commands of 撤销 and 重做 greyed, in menu order.
inline std::vector<planning::Command> greyedCommands(Greyed greyed) {
    if (greyed == Greyed::Redo) {
        return {planning::Command::Redo};
    }
    return {};
}

struct Expect {
    using Captions = std::vector<std::pair<sheet::Field, std::string_view>>;
    Expect(Captions c = {}, planning::Balloon::Kind b = planning::Balloon::Kind::None,
           std::string_view line = {}, Greyed g = Greyed::Unchecked, bool c2 = false)
        : captions(std::move(c)), balloon(b), balloonLine(line), greyed(g), closed(c2) {}
    std::vector<std::pair<sheet::Field, std::string_view>> captions;
    planning::Balloon::Kind balloon = planning::Balloon::Kind::None;
    // The balloon's first line, when one shows.
    std::string_view balloonLine;
    Greyed greyed = Greyed::Unchecked;
    bool closed = false;
};

struct Script {
    std::string_view name;
    std::vector<Step> steps;
    Expect expect;

    // The row's name in a test's report.
    friend std::ostream& operator<<(std::ostream& os, const Script& s) {
        return os << std::string(s.name);
    }
};

// Long enough for any preview to show after the pointer comes to rest.
inline constexpr int kRest = 700;

inline constexpr planning::KeyChord kEsc{planning::Key::Escape, false, false};
inline constexpr planning::KeyChord kUndo{planning::Key::Z, true, false};
inline constexpr planning::KeyChord kRedo{planning::Key::Y, true, false};
inline constexpr planning::KeyChord kPaste{planning::Key::V, true, false};
// Pinning the build for comparison (again: unpinning), and swapping it.
inline constexpr planning::KeyChord kPin{planning::Key::B, true, false};
inline constexpr planning::KeyChord kSwap{planning::Key::B, true, true};

// A 魔法师 at level 4 with 力量 +3 (see the build code's header).
inline constexpr std::string_view kMageCode = "KAT1-2.2.4.3.0.0.0.0.0.0-";

inline std::vector<Script> scripts() {
    using B = planning::Balloon::Kind;
    using F = sheet::Field;
    constexpr Held kShift{true, false};
    constexpr Held kCtrl{false, true};
    constexpr Greyed kNothingGreyed = Greyed::Neither;
    constexpr Greyed kRedoGreyed = Greyed::Redo;
    return {
        {"a preview shows after resting, one click's",
         {Hover{"等级 +"}, Wait{kRest}},
         {{{F::等级框, "1"}}, B::Preview, "等级 1 → 2"}},
        {"Shift while resting previews ten clicks",
         {Hover{"等级 +"}, Wait{kRest}, Keys{kShift}},
         {{{F::等级框, "1"}}, B::Preview, "连点 10 次"}},
        {"Ctrl while resting previews the whole batch",
         {Hover{"等级 +"}, Wait{kRest}, Keys{kCtrl}},
         {{{F::等级框, "1"}}, B::Preview, "连点 100 次"}},
        {"letting go of Ctrl previews one click again",
         {Hover{"等级 +"}, Wait{kRest}, Keys{kCtrl}, Keys{}},
         {{{F::等级框, "1"}}, B::Preview, "等级 1 → 2"}},
        {"Ctrl+click on 等级 + raises a hundred levels",
         {Click{"等级 +", kCtrl}},
         {{{F::等级框, "101"}, {F::剩余属性点框, "500"}}, B::None, "", kRedoGreyed}},
        {"Shift+click on 等级 + raises ten levels",
         {Click{"等级 +", kShift}},
         {{{F::等级框, "11"}, {F::剩余属性点框, "50"}}}},
        {"a wheel notch in halves clicks once",
         {Click{"等级 +"}, Wheel{F::力量框, 60}, Wheel{F::力量框, 60}},
         {{{F::力量框, "27"}, {F::剩余属性点框, "4"}}}},
        {"half a notch clicks nothing",
         {Click{"等级 +"}, Wheel{F::力量框, 60}},
         {{{F::力量框, "26"}, {F::剩余属性点框, "5"}}}},
        {"a wheel notch down takes a point back",
         {Click{"等级 +"}, Click{"力量 +"}, Click{"力量 +"}, Wheel{F::力量框, -120}},
         {{{F::力量框, "27"}, {F::剩余属性点框, "4"}}}},
        {"a hold repeats its click",
         {Click{"等级 +", kShift}, Hold{"力量 +", 1000}},
         // Repeats at 400, 450, ... 1000 ms, and the click on release.
         {{{F::力量框, "40"}, {F::剩余属性点框, "36"}}}},
        {"one undo takes back a whole hold",
         {Click{"等级 +", kShift}, Hold{"力量 +", 1000}, Press{kUndo}},
         {{{F::力量框, "26"}, {F::剩余属性点框, "50"}}}},
        {"undo and redo across a class step",
         {Click{"等级 +", kShift}, Click{"职业 +"}, Press{kUndo}},
         {{{F::职业框, "狂战士"}, {F::等级框, "11"}}, B::None, "", kNothingGreyed}},
        {"redo brings the class step back",
         {Click{"等级 +", kShift}, Click{"职业 +"}, Press{kUndo}, Press{kRedo}},
         {{{F::职业框, "魔法师"}, {F::等级框, "1"}}, B::None, "", kRedoGreyed}},
        {"a bad paste says why and changes nothing",
         {Click{"等级 +"}, Clipboard{"KAT1-2.2.4.3.0.0.0.0.0.0-00000000"}, Press{kPaste}},
         {{{F::等级框, "2"}}, B::Message, "无法粘贴：配点码校验失败：可能抄错了或被改动过"}},
        {"an empty paste says so",
         {Clipboard{""}, Press{kPaste}},
         {{{F::等级框, "1"}}, B::Message, "无法粘贴：剪贴板是空的"}},
        {"Esc takes a message away and leaves the window open",
         {Clipboard{"no code here"}, Press{kPaste}, Press{kEsc}},
         {{{F::等级框, "1"}}, B::None, "", Greyed::Unchecked, false}},
        {"a second Esc closes the window",
         {Clipboard{"no code here"}, Press{kPaste}, Press{kEsc}, Press{kEsc}},
         {{}, B::None, "", Greyed::Unchecked, true}},
        {"Esc takes a preview away first",
         {Hover{"力量 +"}, Wait{kRest}, Press{kEsc}},
         {{}, B::None, "", Greyed::Unchecked, false}},
        {"a message goes by itself",
         {Clipboard{"no code here"}, Press{kPaste}, Wait{4500}},
         {{}, B::None}},
        {"a Ctrl+click of five thousand clicks",
         {Click{"等级 +", kCtrl}, Click{"等级 +", kCtrl}, Click{"等级 +", kCtrl},
          Click{"等级 +", kCtrl}, Click{"等级 +", kCtrl}, Click{"等级 +", kCtrl},
          Click{"等级 +", kCtrl}, Click{"等级 +", kCtrl}, Click{"等级 +", kCtrl},
          Click{"等级 +", kCtrl}, Click{"力量 +", kCtrl}},
         {{{F::等级框, "1001"}, {F::力量框, "5026"}, {F::剩余属性点框, "0"}}}},
        {"Ctrl+B pins the build and says which",
         {Click{"等级 +", kShift}, Press{kPin}},
         {{{F::等级框, "11"}}, B::Message, "已设为对比基准：狂战士 11 级", kRedoGreyed}},
        {"Ctrl+Shift+B swaps the build with the pinned one, as one step",
         {Press{kPin}, Click{"等级 +", kShift}, Press{kSwap}},
         {{{F::等级框, "1"}, {F::剩余属性点框, "0"}}, B::Message, "已交换当前与基准", kRedoGreyed}},
        {"undo takes a swap back",
         {Press{kPin}, Click{"等级 +", kShift}, Press{kSwap}, Press{kUndo}},
         {{{F::等级框, "11"}, {F::剩余属性点框, "50"}},
          B::Message,
          "已交换当前与基准",
          kNothingGreyed}},
    };
}

// Where a window of the main window's size opens on a screen.
struct PlacementCase {
    std::string_view name;
    layout::Rect workArea;
    int wantedScale;
    layout::Placement expect;
};

inline std::vector<PlacementCase> placements() {
    return {
        {"centred on an odd-sized screen", {0, 0, 1367, 769}, 1, {1, {495, 114, 377, 540}}},
        {"centred below a panel", {0, 27, 1366, 741}, 1, {1, {494, 127, 377, 540}}},
        {"2x where it fits", {0, 0, 1920, 1200}, 2, {2, {583, 60, 754, 1080}}},
        {"1x where 2x does not fit", {0, 0, 1366, 768}, 2, {1, {494, 114, 377, 540}}},
    };
}

}  // namespace gesture_scripts
