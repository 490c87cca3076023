// The cost of one click through the plain host: every operation for both
// full classes, refused clicks, and stepping through the classes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "sheet/planner.h"
#include "sheet/table_host.h"

namespace {

using sheet::CharacterClass;
using sheet::Operation;

// Timed clicks between two untimed preparations; large enough that pausing
// the timer costs nothing per click.
constexpr int kBatch = 1000;

struct Sheet {
    explicit Sheet(CharacterClass c) {
        planner.startClass(host);
        while (planner.variables().职业序号 != static_cast<int>(c)) {
            planner.run(Operation::NextClass, host);
        }
    }
    void click(Operation op, int n) {
        for (int i = 0; i < n; ++i) {
            planner.run(op, host);
        }
    }

    sheet::TableHost host;
    sheet::Planner planner;
};

// What a batch of kBatch accepted clicks of op needs first: levels for the
// points, and points spent for a lower to take back.
std::vector<std::pair<Operation, int>> preparation(Operation op) {
    const auto i = static_cast<int>(op);
    if (op == Operation::RaiseLevel) {
        return {};
    }
    if (op == Operation::LowerLevel) {
        return {{Operation::RaiseLevel, kBatch}};
    }
    const bool isRaise = (i - static_cast<int>(Operation::RaiseStrength)) % 2 == 0;
    if (isRaise) {
        return {{Operation::RaiseLevel, kBatch / 5}};
    }
    return {{Operation::RaiseLevel, kBatch / 5}, {static_cast<Operation>(i - 1), kBatch}};
}

// One accepted click of op, for a class with full rules.
void acceptedClick(benchmark::State& state, CharacterClass c, Operation op) {
    Sheet sheet(c);
    const auto prepare = preparation(op);
    int left = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            for (const auto& [before, n] : prepare) {
                sheet.click(before, n);
            }
            left = kBatch;
            state.ResumeTiming();
        }
        if (!sheet.planner.run(op, sheet.host)) {
            state.SkipWithError("the click was refused");
            break;
        }
        --left;
    }
}

// A click that a guard or the class test refuses, again and again.
void refusedClick(benchmark::State& state, CharacterClass c, Operation op) {
    Sheet sheet(c);
    for (auto _ : state) {
        if (sheet.planner.run(op, sheet.host)) {
            state.SkipWithError("the click was accepted");
            break;
        }
    }
}

// Class buttons clicked over and over; ops alternate.
void classClicks(benchmark::State& state, std::vector<Operation> ops) {
    Sheet sheet(CharacterClass::狂战士);
    std::size_t next = 0;
    for (auto _ : state) {
        sheet.planner.run(ops[next], sheet.host);
        next = next + 1 == ops.size() ? 0 : next + 1;
    }
}

// On a shared machine the fastest repetition is the steadiest figure.
double fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

void withMin(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", fastest);
}

void registerAll() {
    for (CharacterClass c : {CharacterClass::狂战士, CharacterClass::魔法师}) {
        for (Operation op : sheet::kRuleOperations) {
            const std::string name = "Click/" + std::string(sheet::className(c)) + "/" +
                                     std::string(sheet::operationName(op));
            withMin(benchmark::RegisterBenchmark(name.c_str(), acceptedClick, c, op));
        }
    }
    withMin(benchmark::RegisterBenchmark("Refused/狂战士/LowerStrength at its start value",
                                         refusedClick, CharacterClass::狂战士,
                                         Operation::LowerStrength));
    withMin(benchmark::RegisterBenchmark("Refused/狂战士/RaiseStrength with no points",
                                         refusedClick, CharacterClass::狂战士,
                                         Operation::RaiseStrength));
    withMin(benchmark::RegisterBenchmark("Refused/龙骑士/RaiseLevel (no class rules)", refusedClick,
                                         CharacterClass::龙骑士, Operation::RaiseLevel));
    withMin(benchmark::RegisterBenchmark("Class/NextClass round the roster", classClicks,
                                         std::vector{Operation::NextClass}));
    withMin(benchmark::RegisterBenchmark("Class/PreviousClass round the roster", classClicks,
                                         std::vector{Operation::PreviousClass}));
    withMin(
        benchmark::RegisterBenchmark("Class/狂战士 and 魔法师 profiles in turn", classClicks,
                                     std::vector{Operation::NextClass, Operation::PreviousClass}));
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    if (!bench::takeOptions(argc, argv)) {
        return 1;
    }
    return bench::runAll();
}
