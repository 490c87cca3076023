/*
 * Turns typed target numbers into a request, has the planner answer it for the session's sheet,
 * and caches the outcome. Setters only mark the cache stale; the const readers go through
 * refresh(), which recomputes at most once per change, so the cached members are mutable. Returned
 * pointers and references look into that cache and hold only until a later read recomputes it.
 */
#include "planning/target_panel.h"

#include <algorithm>
#include <stdexcept>

#include "planning/session.h"
#include "planning/target_layout.h"

namespace planning {

TargetPanel::TargetPanel(const Session& session, const sheet::Host& host)
    : session_(session), host_(host) {}

bool TargetPanel::acceptable(std::string_view text) {
    // An empty text passes, since all_of holds for no characters; signs, spaces and multibyte
    // digits fail.
    return text.size() <= static_cast<std::size_t>(layout::kTargetEntryDigits) &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool TargetPanel::setEntry(std::size_t target, std::string_view text) {
    if (target >= entries_.size()) {
        throw std::out_of_range("TargetPanel::setEntry: no such target");
    }
    if (!acceptable(text)) {
        return false;
    }
    if (entries_[target] != text) {
        entries_[target].assign(text);
        stale_ = true;
    }
    return true;
}

void TargetPanel::setFromScratch(bool on) {
    const Start start = on ? Start::FromScratch : Start::AsItStands;
    if (start != start_) {
        start_ = start;
        stale_ = true;
    }
}

TargetRequest TargetPanel::request() const {
    TargetRequest request;
    request.start = start_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].empty()) {
            // setEntry() lets in at most six digits, so stoi can neither throw nor overflow; "007"
            // gives 7, and "0" still counts as a target.
            request.targets.push_back({i, std::stoi(entries_[i])});
        }
    }
    return request;
}

void TargetPanel::refresh() const {
    const std::uint64_t state = session_.history().stateId();
    // Either sign is enough: the flag covers edits and reported sheet changes, the state id covers
    // history moves.
    if (!stale_ && state == answeredState_) {
        return;
    }
    stale_ = false;
    answeredState_ = state;
    const TargetRequest asked = request();
    std::optional<TargetAnswer> answer;
    std::string text(kPrompt);
    if (!asked.targets.empty()) {
        answer = planner_.answer(session_.planner(), host_, asked);
        text = answerText(*answer);
    }
    // The values after the plan are read off its changes.
    const auto changesOf = [](const std::optional<TargetAnswer>& a) {
        const TargetPlan* plan = a ? std::get_if<TargetPlan>(&*a) : nullptr;
        return plan ? plan->changes : std::vector<FieldChange>{};
    };
    // Compared before the members are overwritten below. The first refresh counts too, because
    // text_ starts empty and differs from the prompt.
    if (text != text_ || changesOf(answer) != changesOf(answer_)) {
        ++revision_;
    }
    answer_ = std::move(answer);
    text_ = std::move(text);
}

const TargetAnswer* TargetPanel::answer() const {
    refresh();
    return answer_ ? &*answer_ : nullptr;
}

const TargetPlan* TargetPanel::plan() const {
    const TargetAnswer* a = answer();
    // Null both when nothing was asked and when the answer is a NoPlan.
    return a ? std::get_if<TargetPlan>(a) : nullptr;
}

const std::string& TargetPanel::text() const {
    refresh();
    return text_;
}

std::uint64_t TargetPanel::revision() const {
    refresh();
    return revision_;
}

std::string TargetPanel::after(std::size_t target) const {
    const TargetPlan* p = plan();
    if (p == nullptr || target >= kTargets.size()) {
        return {};
    }
    const TargetSpec& spec = kTargets[target];
    const auto change = std::find_if(p->changes.begin(), p->changes.end(),
                                     [&](const FieldChange& c) { return c.field == spec.field; });
    if (change == p->changes.end()) {
        return {};
    }
    if (!spec.bound) {
        return change->after;
    }
    // A range reads "lower ~ upper".
    const std::string& range = change->after;
    const std::size_t tilde = range.find('~');
    if (tilde == std::string::npos) {
        return range;
    }
    const bool lower =
        *spec.bound == sheet::Bound::物理攻击下限 || *spec.bound == sheet::Bound::魔法攻击下限;
    // For "120 ~ 180" the lower bound takes "120 " and the upper " 180"; the erases below trim
    // them to "120" and "180".
    std::string part = lower ? range.substr(0, tilde) : range.substr(tilde + 1);
    const auto notSpace = [](char c) { return c != ' '; };
    part.erase(part.begin(), std::find_if(part.begin(), part.end(), notSpace));
    // base() points just past the last non-space character, so only trailing spaces go.
    part.erase(std::find_if(part.rbegin(), part.rend(), notSpace).base(), part.end());
    return part;
}

}  // namespace planning
