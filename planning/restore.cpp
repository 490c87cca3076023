#include "planning/restore.h"

#include <cstddef>
#include <optional>
#include <tuple>

#include "planning/session.h"
#include "sheet/captions.h"
#include "sheet/class_rules.h"
#include "sheet/operation_table.h"
#include "sheet/table_host.h"

namespace planning {

namespace {

using sheet::CharacterClass;
using sheet::Field;
using sheet::Operation;

// The host as the restore sees it: the same captions and portrait, but the
// notice of a class still to come is not opened; the player asked for the
// build, not for the classes passed on the way.
class QuietHost final : public sheet::Host {
public:
    explicit QuietHost(sheet::Host& host) : host_(host) {}

    std::string readCaption(Field field) const override { return host_.readCaption(field); }
    void writeCaption(Field field, std::string_view text) override {
        host_.writeCaption(field, text);
    }
    void showPortrait(CharacterClass c) override { host_.showPortrait(c); }
    void openNotice() override {}

private:
    sheet::Host& host_;
};

static_assert(std::tuple_size_v<decltype(Build::points)> == sheet::kPointFields.size(),
              "a build has a count for each field that takes points, in their order");

bool repeat(Operation op, int times, sheet::Planner& planner, sheet::Host& host) {
    bool accepted = true;
    for (int i = 0; i < times; ++i) {
        accepted = planner.run(op, host) && accepted;
    }
    return accepted;
}

int position(CharacterClass c) {
    return static_cast<int>(c);
}

// Steps through the roster until `target` has been shown once more: the
// shorter way round, and for the class already shown, away and back, so
// that its profile is applied afresh.
bool showClass(CharacterClass target, sheet::Planner& planner, sheet::Host& host) {
    const int from = planner.variables().职业序号;
    const int forward = (position(target) - from + sheet::kClassCount) % sheet::kClassCount;
    const int backward = (from - position(target) + sheet::kClassCount) % sheet::kClassCount;
    if (forward == 0) {
        return planner.run(Operation::NextClass, host) &&
               planner.run(Operation::PreviousClass, host);
    }
    return forward <= backward ? repeat(Operation::NextClass, forward, planner, host)
                               : repeat(Operation::PreviousClass, backward, planner, host);
}

// From a full class to a class still to come without passing the other
// full class, whose profile would replace the numbers: 狂战士 goes back
// through 圣射手, 魔法师 forward through 龙骑士.
bool stepToPlaceholder(const Build& build, sheet::Planner& planner, sheet::Host& host) {
    if (build.numbers == CharacterClass::狂战士) {
        const int steps =
            position(CharacterClass::狂战士) + sheet::kClassCount - position(build.shown);
        return repeat(Operation::PreviousClass, steps, planner, host);
    }
    const int steps = position(build.shown) - position(CharacterClass::魔法师);
    return repeat(Operation::NextClass, steps, planner, host);
}

}  // namespace

bool restore(const Build& build, sheet::Planner& planner, sheet::Host& host) {
    if (std::holds_alternative<CodeError>(validate(build))) {
        return false;
    }
    QuietHost quiet(host);
    bool accepted = showClass(build.numbers, planner, quiet);
    accepted = repeat(Operation::RaiseLevel, build.level - 1, planner, quiet) && accepted;
    for (std::size_t i = 0; i < build.points.size(); ++i) {
        const Operation raise = *sheet::raiseOf(sheet::kPointFields[i]);
        accepted = repeat(raise, build.points[i], planner, quiet) && accepted;
    }
    if (build.shown != build.numbers) {
        accepted = stepToPlaceholder(build, planner, quiet) && accepted;
    }
    // Every click of a valid build is one the rules accept.
    return accepted;
}

bool restore(const Build& build, Session& session, sheet::Host& host) {
    bool restored = false;
    session.record([&] { restored = restore(build, session.planner(), host); });
    return restored;
}

std::variant<Build, CodeError> buildOf(const sheet::Planner& planner, const sheet::Host& host) {
    const double level = sheet::readNumber(host, Field::等级框);
    if (level < 1 || level > kMaxLevel) {
        return CodeError::LevelOutOfBounds;
    }
    // The captions do not say which full class's profile the numbers of a
    // class still to come stem from: try each, and keep the one whose
    // replay gives every caption the sheet shows.
    for (const CharacterClass numbers : {CharacterClass::狂战士, CharacterClass::魔法师}) {
        const sheet::ClassRules& rules = *sheet::rulesOf(numbers);
        Build build;
        build.shown = static_cast<CharacterClass>(planner.variables().职业序号);
        build.numbers = numbers;
        build.level = static_cast<int>(level);
        for (std::size_t i = 0; i < build.points.size(); ++i) {
            const Field field = sheet::kPointFields[i];
            // The skills start at 0 for every class.
            const std::optional<sheet::Attribute> attribute =
                sheet::operationSpec(*sheet::raiseOf(field)).attribute;
            const double start = attribute ? rules.attribute(*attribute).lowerLimit : 0;
            build.points[i] = static_cast<int>(sheet::readNumber(host, field) - start);
        }
        if (std::holds_alternative<CodeError>(validate(build))) {
            continue;
        }
        sheet::TableHost replay;
        sheet::Planner replayPlanner;
        replayPlanner.startClass(replay);
        restore(build, replayPlanner, replay);
        bool same = true;
        for (std::size_t f = 0; f < sheet::kFieldCount && same; ++f) {
            same = replay.captions()[f] == host.readCaption(static_cast<Field>(f));
        }
        if (same) {
            return build;
        }
    }
    return CodeError::BadClass;
}

std::variant<Build, CodeError> buildOf(const Snapshot& snapshot) {
    sheet::TableHost sheet;
    for (std::size_t f = 0; f < sheet::kFieldCount; ++f) {
        sheet.writeCaption(static_cast<Field>(f), snapshot.captions[f]);
    }
    const sheet::Planner planner(snapshot.variables);
    return buildOf(planner, sheet);
}

}  // namespace planning
