/*
 * Snapshots lie in a line with a cursor on the one shown. Undo and redo move the cursor and
 * restore, while commit and amend first cut off whatever lies past it. Both deques change
 * together, so one index serves states and ids.
 */
#include "planning/history.h"

#include <algorithm>

namespace planning {

History::History(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}

void History::reset(const sheet::Planner& planner, const sheet::Host& host) {
    states_.clear();
    states_.push_back(Snapshot::take(planner, host));
    // The counter runs on across resets, so ids from before one are not found again.
    ids_.assign(1, nextId_++);
    cursor_ = 0;
}

bool History::commit(const sheet::Planner& planner, const sheet::Host& host) {
    if (states_.empty()) {
        reset(planner, host);
        return false;
    }
    Snapshot now = Snapshot::take(planner, host);
    if (now == states_[cursor_]) {
        return false;
    }
    states_.resize(cursor_ + 1);  // a new step drops the steps to redo
    ids_.resize(cursor_ + 1);
    states_.push_back(std::move(now));
    ids_.push_back(nextId_++);
    ++cursor_;
    // One state more than the steps, for the starting point: with a limit of 2, a fourth state
    // drops the first and the cursor goes from 3 to 2.
    if (states_.size() > limit_ + 1) {
        states_.pop_front();
        ids_.pop_front();
        --cursor_;
    }
    return true;
}

bool History::amend(const sheet::Planner& planner, const sheet::Host& host) {
    // No step to join yet, so the change becomes its own; this also covers an empty history.
    if (cursor_ == 0) {
        return commit(planner, host);
    }
    Snapshot now = Snapshot::take(planner, host);
    if (now == states_[cursor_]) {
        return false;
    }
    states_.resize(cursor_ + 1);
    ids_.resize(cursor_ + 1);
    if (now == states_[cursor_ - 1]) {
        states_.pop_back();
        ids_.pop_back();
        --cursor_;
    } else {
        // The id stays, so one id can stand for different contents as a run goes on.
        states_[cursor_] = std::move(now);
    }
    return true;
}

bool History::keeps(std::uint64_t id) const {
    return std::binary_search(ids_.begin(), ids_.end(), id);  // ids only grow
}

bool History::undo(sheet::Planner& planner, sheet::Host& host) {
    if (!canUndo()) {
        return false;
    }
    --cursor_;
    states_[cursor_].restore(planner, host);
    return true;
}

bool History::redo(sheet::Planner& planner, sheet::Host& host) {
    if (!canRedo()) {
        return false;
    }
    ++cursor_;
    states_[cursor_].restore(planner, host);
    return true;
}

}  // namespace planning
