#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <utility>

#include "planning/batch.h"
#include "planning/commands.h"
#include "planning/context_menu.h"
#include "planning/history.h"
#include "planning/repeat_schedule.h"
#include "sheet/host.h"
#include "sheet/operation.h"
#include "sheet/planner.h"

namespace planning {

// The planning layer a front end drives: the rules, their host and the
// history, and every gesture carried out as rule clicks through
// Planner::run. A front end maps its mouse, wheel and keys onto these calls
// and paints; it decides nothing itself.
class Session {
public:
    // Whether a click begins a step of its own or goes on with the run the
    // last step was made by (the click that ends a hold, a key's
    // autorepeat).
    enum class Step : std::uint8_t { New, Continue };

    explicit Session(sheet::Host& host, std::size_t historyLimit = History::kDefaultLimit);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Creation of the main window: the start class, and the history's first
    // state.
    void start();
    // The sheet as it stands is the history's first state: nothing before
    // it to undo (a build a link opened with).
    void restartHistory();

    // A click of `op`'s button (or a wheel notch onto it) with `modifier`
    // held: one click, ten, or as many as the rules accept (batch.h), as one
    // step; it stops at the first refused click. Returns the clicks
    // accepted; none makes no step.
    int click(sheet::Operation op, Modifier modifier = Modifier::None, Step step = Step::New);

    // Holding a button: press() when it goes down; repeat() whenever the
    // front end's timer fires, with the time since the press, runs the
    // repeats due by then and returns when the next is due (after the
    // press), or nothing once the run is over (a repeat the rules refused,
    // a button that does not repeat, a modifier held). release() when it
    // comes up or the pointer leaves it; a click that follows with
    // Step::Continue joins the run's step.
    void press(sheet::Operation op, Modifier modifier = Modifier::None);
    std::optional<std::chrono::milliseconds> repeat(std::chrono::milliseconds sincePress);
    void release();
    bool holding() const { return hold_.has_value(); }

    bool undo();
    bool redo();

    // Runs any number of rule clicks (a paste) as one step.
    template <typename Clicks>
    bool record(Clicks&& clicks) {
        endRun();
        return history_.record(planner_, host_, std::forward<Clicks>(clicks));
    }

    ContextMenu menu() const {
        return ContextMenu::forSheet(history_.canUndo(), history_.canRedo());
    }

    sheet::Planner& planner() { return planner_; }
    const sheet::Planner& planner() const { return planner_; }
    const History& history() const { return history_; }

private:
    struct Hold {
        sheet::Operation op;
        int repeats = 0;  // repeats run so far
    };

    void endRun();

    sheet::Host& host_;
    // Destroyed with the session, at program end: that releases the attack
    // bounds.
    sheet::Planner planner_;
    History history_;
    std::optional<Hold> hold_;
    // The operation whose run made the last step, while later clicks of it
    // may still join that step.
    std::optional<sheet::Operation> run_;
};

}  // namespace planning
