// What a preview, a copy and a paste cost through the plain host, each
// beside its floor: the preview beside the click it foretells, the restore
// of a level-100 build beside the same clicks made one by one, the copy
// (summary and code) beside reading the 23 captions it shows.
#include <benchmark/benchmark.h>

#include <string>

#include "planning/build_code.h"
#include "planning/preview.h"
#include "planning/restore.h"
#include "planning/summary.h"
#include "sheet/planner.h"
#include "sheet/table_host.h"

namespace {

using sheet::CharacterClass;
using sheet::Operation;

struct Sheet {
    Sheet() { planner.startClass(host); }
    void click(Operation op, int n) {
        for (int i = 0; i < n; ++i) {
            planner.run(op, host);
        }
    }
    sheet::TableHost host;
    sheet::Planner planner;
};

// A 狂战士 at level 100 with every point spent: 495 points.
constexpr planning::Build kLevel100{
    CharacterClass::狂战士, CharacterClass::狂战士, 100, {150, 120, 150, 0, 45, 20, 10}};

struct Level100 : Sheet {
    Level100() { planning::restore(kLevel100, planner, host); }
};

// The preview of one click on the level-100 sheet: a scratch copy of 23
// captions and the variables, the click, the diff.
void preview(benchmark::State& state, Operation op) {
    const Level100 sheet;
    for (auto _ : state) {
        benchmark::DoNotOptimize(planning::preview(sheet.planner, sheet.host, op));
    }
}

// Its text too, as the tooltip shows it.
void previewText(benchmark::State& state) {
    const Level100 sheet;
    for (auto _ : state) {
        benchmark::DoNotOptimize(planning::previewText(
            planning::preview(sheet.planner, sheet.host, Operation::RaiseStrength)));
    }
}

// Floor: the click itself, a raise and its lower so the sheet stays put.
void clickAndBack(benchmark::State& state) {
    Level100 sheet;
    sheet.click(Operation::LowerStrength, 1);
    for (auto _ : state) {
        sheet.planner.run(Operation::RaiseStrength, sheet.host);
        sheet.planner.run(Operation::LowerStrength, sheet.host);
    }
    state.counters["clicks"] = 2;
}

// A shift batch of ten and a Ctrl batch that spends 100 points.
void previewBatch(benchmark::State& state, int times) {
    Level100 sheet;
    sheet.click(Operation::RaiseLevel, 20);  // 100 points to spend
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            planning::preview(sheet.planner, sheet.host, Operation::RaiseAgility, times));
    }
}

// The restore of the level-100 build onto a sheet with another build on it.
void restore(benchmark::State& state) {
    Sheet sheet;
    for (auto _ : state) {
        planning::restore(kLevel100, sheet.planner, sheet.host);
    }
}

// Floor: the same clicks made one by one, from the class's profile.
void clicksByHand(benchmark::State& state) {
    Sheet sheet;
    for (auto _ : state) {
        sheet.click(Operation::NextClass, 1);
        sheet.click(Operation::PreviousClass, 1);
        sheet.click(Operation::RaiseLevel, kLevel100.level - 1);
        constexpr Operation kRaises[] = {Operation::RaiseStrength, Operation::RaiseAgility,
                                         Operation::RaiseStamina,  Operation::RaiseWisdom,
                                         Operation::RaiseSpirit,   Operation::RaiseSkillOne,
                                         Operation::RaiseSkillTwo};
        for (std::size_t i = 0; i < kLevel100.points.size(); ++i) {
            sheet.click(kRaises[i], kLevel100.points[i]);
        }
    }
}

// Ctrl+C: the summary, which finds the build by replaying it on a scratch
// table (once per full class at most) and encodes it.
void copy(benchmark::State& state) {
    const Level100 sheet;
    for (auto _ : state) {
        benchmark::DoNotOptimize(planning::summaryText(sheet.planner, sheet.host));
    }
}

// Ctrl+V before the restore: finding the code in a pasted summary, and in
// the longest text a paste reads (64 KiB without a code).
void findInSummary(benchmark::State& state) {
    const Level100 sheet;
    const std::string summary = planning::summaryText(sheet.planner, sheet.host);
    for (auto _ : state) {
        benchmark::DoNotOptimize(planning::findBuild(summary));
    }
}

void findInLongText(benchmark::State& state) {
    std::string text;
    while (text.size() + 40 <= planning::kMaxPasteBytes) {
        text += "KAT虚拟配点程序 狂战士 物理攻击力 3 ~ 9 ";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(planning::findBuild(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK_CAPTURE(preview, RaiseStrength, Operation::RaiseStrength);
BENCHMARK_CAPTURE(preview, RaiseLevel, Operation::RaiseLevel);
BENCHMARK_CAPTURE(preview, RefusedRaiseAgility, Operation::RaiseAgility);
BENCHMARK_CAPTURE(preview, NextClass, Operation::NextClass);
BENCHMARK(previewText);
BENCHMARK(clickAndBack);
BENCHMARK_CAPTURE(previewBatch, Shift10, 10);
BENCHMARK_CAPTURE(previewBatch, Ctrl100, 10000);
BENCHMARK(restore)->Unit(benchmark::kMicrosecond);
BENCHMARK(clicksByHand)->Unit(benchmark::kMicrosecond);
BENCHMARK(copy)->Unit(benchmark::kMicrosecond);
BENCHMARK(findInSummary);
BENCHMARK(findInLongText)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
