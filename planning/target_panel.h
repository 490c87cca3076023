#pragma once

// The target planner's window as data: open or closed, what each of its 22
// entries holds, the 从头配点 switch, and the answer for the sheet the
// main window shows, kept current however the sheet changes. The window
// model owns it and carries out what it asks of the sheet (apply, copy);
// a front end shows the entries, the answer and the values after the plan,
// and hands every keystroke to setEntry() before showing it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "planning/target.h"
#include "planning/target_planner.h"
#include "sheet/host.h"

namespace planning {

class Session;

class TargetPanel {
public:
    // What the result area says while no entry holds a target.
    static constexpr std::string_view kPrompt = "输入目标数值，即时算出所需等级与加点。";

    TargetPanel(const Session& session, const sheet::Host& host);
    TargetPanel(const TargetPanel&) = delete;
    TargetPanel& operator=(const TargetPanel&) = delete;

    bool open() const { return open_; }
    // An entry's text: digits, or empty for no target.
    const std::string& entry(std::size_t target) const { return entries_.at(target); }
    bool fromScratch() const { return start_ == Start::FromScratch; }
    TargetRequest request() const;

    // The answer for the sheet as it stands now; none while no entry holds
    // a target. Worked out when first asked for after a change.
    const TargetAnswer* answer() const;
    // The plan, when there is one: what 应用 and 复制配点码 act on.
    const TargetPlan* plan() const;
    // What the result area shows, and its accessible description.
    const std::string& text() const;
    // Counts the changes to what the panel shows (the text and the values
    // after the plan), so that a front end need not compare them to know.
    std::uint64_t revision() const;
    // The target's value after the plan, where the plan changes it; empty
    // otherwise. An attack bound shows its own bound, not the range.
    std::string after(std::size_t target) const;

    // Digits only, at most layout::kTargetEntryDigits of them; empty is no
    // target.
    static bool acceptable(std::string_view text);

    // ---- Input, through the window model.

    void setOpen(bool open) { open_ = open; }
    // False, keeping the entry's text, when the text is not acceptable.
    bool setEntry(std::size_t target, std::string_view text);
    void setFromScratch(bool on);
    // The sheet changed: the answer is worked out afresh when next asked.
    void sheetChanged() { stale_ = true; }

private:
    void refresh() const;

    const Session& session_;
    const sheet::Host& host_;
    bool open_ = false;
    std::array<std::string, kTargetCount> entries_;
    Start start_ = Start::AsItStands;

    // The cache of the answer: worked out lazily, so typing into a closed
    // panel or a sheet that changes many times between paints costs one
    // answer, not one per change.
    mutable TargetPlanner planner_;
    mutable std::optional<TargetAnswer> answer_;
    mutable std::string text_;
    mutable std::uint64_t revision_ = 0;
    mutable bool stale_ = true;
    // The history's state the answer was made for: an undo can put back a
    // sheet whose captions all look as before.
    mutable std::uint64_t answeredState_ = 0;
};

}  // namespace planning
