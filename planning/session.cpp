/*
 * Turns clicks, holds and undo into rule clicks on the planner and decides which of them share a
 * history step. While run_ matches the operation, further clicks may amend the last step;
 * otherwise they commit a new one. hold_ counts the repeats already run for the button held down.
 */
#include "planning/session.h"

namespace planning {

Session::Session(sheet::Host& host, std::size_t historyLimit)
    : host_(host), history_(historyLimit) {}

void Session::start() {
    planner_.startClass(host_);
    restartHistory();
}

void Session::restartHistory() {
    history_.reset(planner_, host_);
    endRun();
}

int Session::click(sheet::Operation op, Modifier modifier, Step step) {
    hold_.reset();
    // press() clears run_, so a Continue click after a hold that never repeated still commits a
    // step of its own.
    const bool joins = step == Step::Continue && run_ == op;
    const int accepted = runClicks(planner_, host_, op, clickLimit(op, modifier));
    if (accepted > 0) {
        joins ? history_.amend(planner_, host_) : history_.commit(planner_, host_);
    }
    // A key's autorepeat may go on with a plain click's step; a batch is a
    // step of its own.
    if (accepted > 0 && rowOf(op) != nullptr && modifier == Modifier::None) {
        run_ = op;
    } else if (!joins) {
        run_.reset();
    }
    return accepted;
}

void Session::press(sheet::Operation op, Modifier modifier) {
    endRun();
    if (rowOf(op) != nullptr && modifier == Modifier::None) {
        hold_ = Hold{op};
    }
}

std::optional<std::chrono::milliseconds> Session::repeat(std::chrono::milliseconds sincePress) {
    if (!hold_) {
        return std::nullopt;
    }
    const int due = repeat_schedule::dueBy(sincePress);
    // A late timer catches up in one call: with 5 due and 3 run, 2 clicks go into the same step.
    const int wanted = due - hold_->repeats;
    if (wanted > 0) {
        const int accepted = runClicks(planner_, host_, hold_->op, wanted);
        if (accepted > 0) {
            run_ == hold_->op ? history_.amend(planner_, host_) : history_.commit(planner_, host_);
            run_ = hold_->op;
        }
        hold_->repeats = due;
        if (accepted < wanted) {
            // run_ stays set, so the click that ends the hold can still join the step.
            hold_.reset();  // refused: the run is over
            return std::nullopt;
        }
    }
    return repeat_schedule::dueAt(hold_->repeats + 1);
}

void Session::release() {
    hold_.reset();
}

bool Session::undo() {
    // Otherwise a later Continue click could amend the state the undo went back to.
    endRun();
    return history_.undo(planner_, host_);
}

bool Session::redo() {
    endRun();
    return history_.redo(planner_, host_);
}

void Session::endRun() {
    hold_.reset();
    run_.reset();
}

}  // namespace planning
