#pragma once

#include <utility>

#include "host.h"
#include "operation.h"
#include "program_variables.h"

namespace sheet {

// The planner's rules and the state they keep between clicks. It owns the
// program-wide variables for the program's lifetime and releases the attack
// bounds when it is destroyed (the end-of-program release); all values the
// player sees live in the host's captions.
class Planner {
public:
    Planner() = default;
    // A planner that carries on from these variables, as if it had made the
    // clicks that led to them: a scratch copy on which a click can be tried
    // without touching the original.
    explicit Planner(ProgramVariables variables) : variables_(std::move(variables)) {}
    ~Planner();
    Planner(const Planner&) = delete;
    Planner& operator=(const Planner&) = delete;

    // Creation of the main window: `职业序号` := 1, then the 狂战士 profile.
    void startClass(Host& host);

    // One click: runs the operation to completion against the host.
    // Returns false when its guard refused it (nothing was changed).
    bool run(Operation op, Host& host);

    const ProgramVariables& variables() const { return variables_; }

    // Puts back variables taken from variables() earlier (undo and redo).
    // Refused, changing nothing, when `职业序号` lies outside the roster,
    // which no click can produce.
    bool restoreVariables(const ProgramVariables& variables);

    // Releases the four attack-bound texts (program end).
    void releaseBounds();

private:
    ProgramVariables variables_;
};

}  // namespace sheet
