/*
 * Copies a sheet's captions and variables and later writes them straight back, running no rule
 * clicks.
 */
#include "planning/snapshot.h"

namespace planning {

Snapshot Snapshot::take(const sheet::Planner& planner, const sheet::Host& host) {
    Snapshot snapshot;
    for (std::size_t i = 0; i < sheet::kFieldCount; ++i) {
        snapshot.captions[i] = host.readCaption(static_cast<sheet::Field>(i));
    }
    snapshot.variables = planner.variables();
    return snapshot;
}

void Snapshot::restore(sheet::Planner& planner, sheet::Host& host) const {
    // Compared before restoreVariables() replaces the planner's variables; afterwards the two
    // numbers would match and the portrait would stay the old one.
    const bool classChanges = planner.variables().职业序号 != variables.职业序号;
    // Goes first, so a refusal leaves the captions untouched too.
    if (!planner.restoreVariables(variables)) {
        return;  // never taken from a started planner; nothing to put back
    }
    for (std::size_t i = 0; i < sheet::kFieldCount; ++i) {
        const auto field = static_cast<sheet::Field>(i);
        if (host.readCaption(field) != captions[i]) {
            host.writeCaption(field, captions[i]);
        }
    }
    if (classChanges) {
        host.showPortrait(static_cast<sheet::CharacterClass>(variables.职业序号));
    }
}

}  // namespace planning
