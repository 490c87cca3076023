// The plain host fed a seeded sequence of random clicks: the answer the page
// must give, caption by caption, when the same clicks reach its buttons.
//
//   reference SEED COUNT          a seeded sequence of COUNT random clicks
//   reference --replay STEP...    the steps named: a click by the button's
//                                 accessible name ("力量 +"), a batch by the
//                                 key held with it ("Shift+力量 +",
//                                 "Ctrl+力量 +"), or 撤销 and 重做
//
// Prints one JSON object a line: first the start, then one per step, each
// with the step as named, whether the rules accepted it (for 撤销 and 重做,
// whether there was a step to take back or bring back), whether it opened
// the notice, and the 23 captions by label name.
// The generator is the standard mt19937 with the weights picked by hand, so
// a seed gives the same clicks wherever this is built.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "json_out.h"
#include "planning/layout.h"
#include "sheet/field.h"
#include "sheet/operation.h"
#include "sheet/planner.h"
#include "sheet/table_host.h"

namespace {

using sheet::Operation;

// As the rules' random-click properties weigh them: class steps reset the
// sheet, so they come seldom; raising the level, which gives the points the
// others spend, comes most.
constexpr std::pair<Operation, unsigned> kWeights[] = {
    {Operation::NextClass, 1},     {Operation::PreviousClass, 1}, {Operation::RaiseLevel, 6},
    {Operation::LowerLevel, 3},    {Operation::RaiseStrength, 3}, {Operation::LowerStrength, 2},
    {Operation::RaiseAgility, 3},  {Operation::LowerAgility, 2},  {Operation::RaiseStamina, 3},
    {Operation::LowerStamina, 2},  {Operation::RaiseWisdom, 3},   {Operation::LowerWisdom, 2},
    {Operation::RaiseSpirit, 3},   {Operation::LowerSpirit, 2},   {Operation::RaiseSkillOne, 3},
    {Operation::LowerSkillOne, 2}, {Operation::RaiseSkillTwo, 3}, {Operation::LowerSkillTwo, 2},
};

constexpr unsigned totalWeight() {
    unsigned total = 0;
    for (const auto& [op, weight] : kWeights) {
        total += weight;
    }
    return total;
}

Operation pick(std::mt19937& rng) {
    unsigned roll = static_cast<unsigned>(rng() % totalWeight());
    for (const auto& [op, weight] : kWeights) {
        if (roll < weight) {
            return op;
        }
        roll -= weight;
    }
    return kWeights[0].first;
}

std::optional<Operation> operationNamed(std::string_view name) {
    for (const layout::ButtonSpec& button : layout::kButtons) {
        if (button.accessibleName == name) {
            return button.operation;
        }
    }
    return std::nullopt;
}

std::string_view buttonOf(Operation op) {
    for (const layout::ButtonSpec& button : layout::kButtons) {
        if (button.operation == op) {
            return button.accessibleName;
        }
    }
    return {};
}

void writeState(std::string_view button, bool accepted, bool notice, const sheet::TableHost& host) {
    std::cout << "{\"button\":";
    web_test::writeJsonString(std::cout, button);
    std::cout << ",\"accepted\":" << (accepted ? "true" : "false")
              << ",\"notice\":" << (notice ? "true" : "false") << ",\"captions\":{";
    for (std::size_t i = 0; i < sheet::kFieldCount; ++i) {
        const auto field = static_cast<sheet::Field>(i);
        web_test::writeJsonString(std::cout, sheet::fieldName(field));
        std::cout << ':';
        web_test::writeJsonString(std::cout, host.caption(field));
        std::cout << (i + 1 < sheet::kFieldCount ? "," : "");
    }
    std::cout << "}}\n";
}

// What is held with a click: Shift or Ctrl makes it a batch.
enum class Batch { None, Shift, Ctrl };

// A batch's clicks at most, as the window makes them: Shift ten, Ctrl a
// hundred levels or as many as the rules take of anything else (up to a
// cap no test reaches); the class buttons one, whatever is held.
int limitOf(Operation op, Batch batch) {
    if (op == Operation::NextClass || op == Operation::PreviousClass) {
        return 1;
    }
    switch (batch) {
        case Batch::None: return 1;
        case Batch::Shift: return 10;
        case Batch::Ctrl: return op == Operation::RaiseLevel ? 100 : 10000;
    }
    return 1;
}

// The rules on the plain host, with an undo history of its own: each step
// kept as the clicks the rules accepted, and undo and redo start the sheet
// afresh and make the clicks of the steps shown again. Nothing is
// restored from a copy, so a fault in the core's snapshots cannot hide
// here too.
class Clicks {
public:
    Clicks() {
        restart();
        writeState("", true, false, *host_);
    }

    void click(std::string_view name, Operation op, Batch batch = Batch::None) {
        const int noticesBefore = host_->noticeCount();
        std::vector<Operation> made;
        while (static_cast<int>(made.size()) < limitOf(op, batch) && planner_->run(op, *host_)) {
            made.push_back(op);
        }
        const bool accepted = !made.empty();
        if (accepted) {
            steps_.resize(shown_);
            steps_.push_back(std::move(made));
            ++shown_;
        }
        writeState(name, accepted, host_->noticeCount() > noticesBefore, *host_);
    }

    void undo(std::string_view name) { move(name, shown_ > 0 ? shown_ - 1 : shown_); }
    void redo(std::string_view name) { move(name, shown_ < steps_.size() ? shown_ + 1 : shown_); }

private:
    void restart() {
        planner_.reset();
        host_.emplace();
        planner_.emplace();
        planner_->startClass(*host_);
    }

    void move(std::string_view name, std::size_t to) {
        const bool moved = to != shown_;
        if (moved) {
            shown_ = to;
            restart();
            for (std::size_t i = 0; i < shown_; ++i) {
                for (const Operation op : steps_[i]) {
                    planner_->run(op, *host_);
                }
            }
        }
        writeState(name, moved, false, *host_);
    }

    std::optional<sheet::TableHost> host_;
    std::optional<sheet::Planner> planner_;
    std::vector<std::vector<Operation>> steps_;
    std::size_t shown_ = 0;  // the steps the sheet shows made
};

// One step of a replay, as named on the command line: false when it names
// nothing the window has.
bool replay(Clicks& clicks, std::string_view step) {
    if (step == "撤销") {
        clicks.undo(step);
        return true;
    }
    if (step == "重做") {
        clicks.redo(step);
        return true;
    }
    Batch batch = Batch::None;
    std::string_view button = step;
    for (const auto& [prefix, held] : {std::pair{std::string_view("Shift+"), Batch::Shift},
                                       std::pair{std::string_view("Ctrl+"), Batch::Ctrl}}) {
        if (button.starts_with(prefix)) {
            button.remove_prefix(prefix.size());
            batch = held;
            break;
        }
    }
    const std::optional<Operation> op = operationNamed(button);
    if (!op) {
        return false;
    }
    clicks.click(step, *op, batch);
    return true;
}

// Node drops what is still waiting to go down a pipe when the program
// exits, and a reader slower than these lines come leaves some waiting: a
// run that has printed all its lines ends with the runtime alive, and node
// ends by itself once they are written.
int finish() {
    std::cout.flush();
#ifdef __EMSCRIPTEN__
    emscripten_exit_with_live_runtime();
#endif
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "--replay") {
        Clicks clicks;
        for (int i = 2; i < argc; ++i) {
            if (!replay(clicks, argv[i])) {
                std::cerr << "reference: no button is named \"" << argv[i] << "\"\n";
                return 2;
            }
        }
        return finish();
    }
    if (argc != 3) {
        std::cerr << "usage: reference SEED COUNT | reference --replay STEP...\n";
        return 2;
    }
    std::mt19937 rng(static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)));
    const long count = std::strtol(argv[2], nullptr, 10);
    Clicks clicks;
    for (long i = 0; i < count; ++i) {
        const Operation op = pick(rng);
        clicks.click(buttonOf(op), op);
    }
    return finish();
}
