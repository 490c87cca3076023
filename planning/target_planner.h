#pragma once

// "What do I need to reach 攻击速度 110 and HP值 1000, and at which level?"
// The answer is the lowest level at which every target can be met and, at
// that level, the raises that spend the fewest points. Every value it
// reports is read off a scratch copy of the sheet after the plan's own
// clicks, made by the rules themselves.
//
// The search runs over tables of what each click adds, tabulated by making
// the clicks on scratch copies: one table for the level, one for each
// attribute and skill, each only as long as the search has asked. A click's effects depend only on
// the value the clicked row reaches, so the gains of different rows add up, and each target is
// raised by the level and by at most one attribute or skill.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "planning/build_code.h"
#include "planning/preview.h"
#include "planning/snapshot.h"
#include "planning/target.h"
#include "sheet/host.h"
#include "sheet/planner.h"

namespace planning {

class Session;

struct TargetOutcome {
    std::size_t target = 0;
    int minimum = 0;
    double value = 0;  // as the plan leaves it
};

struct TargetPlan {
    Start start = Start::AsItStands;
    int level = 1;         // the level the plan reaches
    int levelsRaised = 0;  // from the level the plan starts at
    // Raises of 力量, 敏捷, 体力, 智慧, 精神, 职业技能一, 职业技能二, as
    // Build::points counts them: above the sheet as it stands, or from
    // scratch above the class's starting values.
    std::array<int, 7> raises{};
    int pointsLeft = 0;  // unspent after the plan
    // The targets, in the order asked.
    std::vector<TargetOutcome> targets;
    // Every field whose caption the plan changes, in the window's order:
    // before is the sheet as it stands (also from scratch, which replaces
    // it), after is the sheet after the plan.
    std::vector<FieldChange> changes;
    // The sheet the plan was made for, and as the plan leaves it.
    Snapshot from;
    Snapshot after;

    int pointsSpent() const;
};

// Why there is no plan.
enum class Obstacle : std::uint8_t {
    RulesToCome,             // the class shown has no level or attribute rules yet
    NoSuchAttack,            // an attack range the class does not have ("-")
    NothingRaisesIt,         // no level or point raises it (移动速度)
    BeyondMaxLevel,          // this target alone needs more than the highest level
    TogetherBeyondMaxLevel,  // each can be met, but not all at once
};

struct NoPlan {
    Obstacle why = Obstacle::RulesToCome;
    std::string className;  // as 职业框 shows it
    // The target that cannot be met; none for RulesToCome and
    // TogetherBeyondMaxLevel.
    std::optional<std::size_t> target;
    int minimum = 0;
    std::optional<double> current;  // its value where the plan would start
    // The highest level a plan may reach: kMaxLevel, or the level already
    // reached when that is higher (a plan then raises no level).
    int maxLevel = kMaxLevel;
    // BeyondMaxLevel: the attribute or skill that raises it (none when only
    // the level does), and the value at maxLevel with every unspent point
    // put into it.
    std::optional<sheet::Field> raisedBy;
    std::optional<double> best;
    // TogetherBeyondMaxLevel: the targets, in the order asked.
    std::vector<std::size_t> together;
};

using TargetAnswer = std::variant<TargetPlan, NoPlan>;

// Keeps the tables of the sheet it last answered for, so that an answer
// for the same sheet with other targets (the player typing) reuses them.
class TargetPlanner {
public:
    TargetPlanner();
    ~TargetPlanner();
    TargetPlanner(const TargetPlanner&) = delete;
    TargetPlanner& operator=(const TargetPlanner&) = delete;

    TargetAnswer answer(const sheet::Planner& planner, const sheet::Host& host,
                        const TargetRequest& request);

private:
    class Tables;

    TargetPlan replay(const Snapshot& from, Start start, const std::vector<Target>& targets,
                      int levels, const std::array<int, 7>& raises);
    double bestAt(std::size_t target, int levels, std::optional<std::size_t> row);

    std::unique_ptr<Tables> tables_;
};

// One answer with no tables kept.
TargetAnswer planTargets(const sheet::Planner& planner, const sheet::Host& host,
                         const TargetRequest& request);

// The answer in the window's language, as the result area reads it out: the
// level (always), the raises, the points left over, each target's value
// after the plan; or why no plan exists.
std::string answerText(const TargetAnswer& answer);

// Carries the plan out on the session's sheet as one undo step, by the
// clicks a player would make: the level raises, then the points in
// Build::points order; from scratch, as a paste of the plan's build. False,
// changing nothing, when the sheet is no longer the one the plan was made
// for. `host` is the session's host.
bool applyPlan(const TargetPlan& plan, Session& session, sheet::Host& host);

// The build after the plan (复制配点码), or why no code carries it (a level
// past kMaxLevel).
std::variant<Build, CodeError> planBuild(const TargetPlan& plan);

// The summary of the sheet after the plan, with its build code.
std::string planSummary(const TargetPlan& plan);

}  // namespace planning
