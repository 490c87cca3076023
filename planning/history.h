#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

#include "planning/snapshot.h"

namespace planning {

// Undo and redo over the sheet, in memory only. It keeps the sheet as it
// stood after each step; a step is whatever one gesture changed: one click,
// a whole hold run, a Shift or Ctrl batch, a wheel notch, a paste. Every
// change to the sheet goes through commit() (or record()), so the newest
// state kept is always the sheet as shown.
//
// Bounded: at most `limit` steps are kept, the oldest dropped first. The
// default of 2000 steps keeps at most 2001 snapshots of about 0.9 KiB each,
// under 2 MiB however long the program runs; 2000 gestures are far more
// than anyone takes back.
class History {
public:
    static constexpr std::size_t kDefaultLimit = 2000;

    explicit History(std::size_t limit = kDefaultLimit);

    // The sheet as it is becomes the only state: nothing to undo or redo.
    void reset(const sheet::Planner& planner, const sheet::Host& host);

    // One step from the last state to the sheet as it is now, dropping any
    // redo steps; no step when nothing changed (a refused click). Returns
    // whether a step was made.
    bool commit(const sheet::Planner& planner, const sheet::Host& host);
    // As commit(), but what changed joins the last step (a hold run going
    // on); a run that ends where its step began leaves no step.
    bool amend(const sheet::Planner& planner, const sheet::Host& host);

    // Runs any number of rule clicks as one step.
    template <typename Clicks>
    bool record(sheet::Planner& planner, sheet::Host& host, Clicks&& clicks) {
        std::forward<Clicks>(clicks)();
        return commit(planner, host);
    }

    bool canUndo() const { return cursor_ > 0; }
    bool canRedo() const { return cursor_ + 1 < states_.size(); }
    std::size_t undoSteps() const { return cursor_; }
    std::size_t redoSteps() const { return canRedo() ? states_.size() - cursor_ - 1 : 0; }
    std::size_t limit() const { return limit_; }
    // Names the state shown, never reused while the history lives: a layer
    // that keeps something beside a step (what a swap did to the baseline)
    // finds it again by this id on undo and redo. 0 before the first state.
    std::uint64_t stateId() const { return ids_.empty() ? 0 : ids_[cursor_]; }
    // Whether the state with this id is still kept: not dropped as the
    // oldest nor with the steps to redo.
    bool keeps(std::uint64_t id) const;

    // Each puts back one step; false when there is none.
    bool undo(sheet::Planner& planner, sheet::Host& host);
    bool redo(sheet::Planner& planner, sheet::Host& host);

private:
    std::deque<Snapshot> states_;    // states_[cursor_] is the sheet as shown
    std::deque<std::uint64_t> ids_;  // one for each of states_
    std::uint64_t nextId_ = 1;
    std::size_t cursor_ = 0;
    std::size_t limit_;
};

}  // namespace planning
