// The plain host fed a seeded sequence of random clicks: the answer the page
// must give, caption by caption, when the same clicks reach its buttons.
//
//   reference SEED COUNT          a seeded sequence of COUNT random clicks
//   reference --replay BUTTON...  the clicks named (accessible names, "力量 +")
//
// Prints one JSON object a line: first the start, then one per click, each
// with the button clicked (its accessible name), whether the rules accepted
// it, whether it opened the notice, and the 23 captions by label name.
// The generator is the standard mt19937 with the weights picked by hand, so
// a seed gives the same clicks wherever this is built.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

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

class Clicks {
public:
    Clicks() {
        planner_.startClass(host_);
        writeState("", true, false, host_);
    }

    void click(Operation op) {
        const int noticesBefore = host_.noticeCount();
        const bool accepted = planner_.run(op, host_);
        writeState(buttonOf(op), accepted, host_.noticeCount() > noticesBefore, host_);
    }

private:
    sheet::TableHost host_;
    sheet::Planner planner_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string_view(argv[1]) == "--replay") {
        Clicks clicks;
        for (int i = 2; i < argc; ++i) {
            const std::optional<Operation> op = operationNamed(argv[i]);
            if (!op) {
                std::cerr << "reference: no button is named \"" << argv[i] << "\"\n";
                return 2;
            }
            clicks.click(*op);
        }
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: reference SEED COUNT | reference --replay BUTTON...\n";
        return 2;
    }
    std::mt19937 rng(static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)));
    const long count = std::strtol(argv[2], nullptr, 10);
    Clicks clicks;
    for (long i = 0; i < count; ++i) {
        clicks.click(pick(rng));
    }
    return 0;
}
