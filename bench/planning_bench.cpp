// What a preview, a copy and a paste cost through the plain host, each
// beside its floor: the preview beside the click it foretells, the restore
// of a level-100 build beside the same clicks made one by one, the copy
// (summary and code) beside reading the 23 captions it shows. The target
// planner's answers, with fresh tables (the first answer for a sheet) and
// with the tables kept from an answer before (typing against one sheet),
// and after the keystroke that typed a target's last digit.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "planning/build_code.h"
#include "planning/preview.h"
#include "planning/restore.h"
#include "planning/summary.h"
#include "planning/target_planner.h"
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

// Target sets from a fresh 狂战士 or 魔法师 (or the level-100 build), from
// a level-21 answer to one at the last level and one past it.
struct TargetCase {
    CharacterClass character;
    bool level100;
    planning::TargetRequest request;
};

std::size_t target(std::string_view label) {
    return *planning::targetNamed(label);
}

TargetCase targetCase(int which) {
    using planning::Start;
    switch (which) {
        case 0:  // level 21
            return {CharacterClass::狂战士,
                    false,
                    {{{target("攻击速度"), 110}, {target("HP值"), 1000}}}};
        case 1:  // level 327: attack, hit rate and HP together
            return {CharacterClass::狂战士,
                    false,
                    {{{target("物理攻击下限"), 60},
                      {target("物理攻击上限"), 200},
                      {target("攻击成功率"), 4000},
                      {target("HP值"), 10000}}}};
        case 2:  // level 521: magic and MP
            return {CharacterClass::魔法师,
                    false,
                    {{{target("魔法攻击下限"), 300},
                      {target("魔法攻击上限"), 500},
                      {target("MP值"), 20000}}}};
        case 3:  // level 998
            return {CharacterClass::狂战士, false, {{{target("HP值"), 57000}}}};
        case 4:  // past level 999: the tables to the end and the best value
            return {CharacterClass::狂战士, false, {{{target("HP值"), 200000}}}};
        default:  // from scratch, beside the level-100 build
            return {CharacterClass::狂战士,
                    true,
                    {{{target("力量"), 200}, {target("敏捷"), 200}, {target("体力"), 200}},
                     Start::FromScratch}};
    }
}

struct TargetSheet : Sheet {
    explicit TargetSheet(const TargetCase& c) {
        if (c.level100) {
            planning::restore(kLevel100, planner, host);
        } else {
            planning::restore(planning::Build{c.character, c.character, 1, {}}, planner, host);
        }
    }
};

void reportLevel(benchmark::State& state, const planning::TargetAnswer& answer) {
    const auto* plan = std::get_if<planning::TargetPlan>(&answer);
    state.counters["level"] = plan != nullptr ? plan->level : -1;
}

void targetsCold(benchmark::State& state, int which) {
    const TargetCase c = targetCase(which);
    const TargetSheet sheet(c);
    planning::TargetAnswer answer;
    for (auto _ : state) {
        answer = planning::planTargets(sheet.planner, sheet.host, c.request);
        benchmark::DoNotOptimize(answer);
    }
    reportLevel(state, answer);
}

void targetsWarm(benchmark::State& state, int which) {
    const TargetCase c = targetCase(which);
    const TargetSheet sheet(c);
    planning::TargetPlanner kept;
    planning::TargetAnswer answer = kept.answer(sheet.planner, sheet.host, c.request);
    for (auto _ : state) {
        answer = kept.answer(sheet.planner, sheet.host, c.request);
        benchmark::DoNotOptimize(answer);
    }
    reportLevel(state, answer);
}

// The answer after the keystroke that typed the last digit of the first
// target: the planner kept the tables of the answer for the target a digit
// shorter, and extends them as far as the new one asks.
void targetsKeystroke(benchmark::State& state, int which) {
    const TargetCase c = targetCase(which);
    const TargetSheet sheet(c);
    planning::TargetRequest shorter = c.request;
    shorter.targets.front().minimum /= 10;
    planning::TargetAnswer answer;
    for (auto _ : state) {
        state.PauseTiming();
        auto kept = std::make_unique<planning::TargetPlanner>();
        kept->answer(sheet.planner, sheet.host, shorter);
        state.ResumeTiming();
        answer = kept->answer(sheet.planner, sheet.host, c.request);
        benchmark::DoNotOptimize(answer);
        state.PauseTiming();
        kept.reset();
        state.ResumeTiming();
    }
    reportLevel(state, answer);
}

// Floor: the plan's own clicks, made on a copy of the sheet, without any
// search or table.
void targetsFloor(benchmark::State& state, int which) {
    const TargetCase c = targetCase(which);
    const TargetSheet sheet(c);
    const auto plan =
        std::get<planning::TargetPlan>(planning::planTargets(sheet.planner, sheet.host, c.request));
    constexpr Operation kRaises[] = {Operation::RaiseStrength, Operation::RaiseAgility,
                                     Operation::RaiseStamina,  Operation::RaiseWisdom,
                                     Operation::RaiseSpirit,   Operation::RaiseSkillOne,
                                     Operation::RaiseSkillTwo};
    for (auto _ : state) {
        sheet::TableHost host = sheet.host;
        sheet::Planner planner(sheet.planner.variables());
        for (int i = 0; i < plan.levelsRaised; ++i) {
            planner.run(Operation::RaiseLevel, host);
        }
        for (std::size_t row = 0; row < plan.raises.size(); ++row) {
            for (int i = 0; i < plan.raises[row]; ++i) {
                planner.run(kRaises[row], host);
            }
        }
        benchmark::DoNotOptimize(host);
    }
    state.counters["level"] = plan.level;
}

// The text the result area reads out.
void targetsText(benchmark::State& state) {
    const TargetCase c = targetCase(1);
    const TargetSheet sheet(c);
    const planning::TargetAnswer answer =
        planning::planTargets(sheet.planner, sheet.host, c.request);
    for (auto _ : state) {
        benchmark::DoNotOptimize(planning::answerText(answer));
    }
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
BENCHMARK_CAPTURE(targetsCold, Level21, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsCold, Level327, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsCold, Level521, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsCold, Level998, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsCold, PastLevel999, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsCold, FromScratch, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsWarm, Level21, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsWarm, Level327, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsWarm, Level521, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsWarm, Level998, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsWarm, PastLevel999, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsWarm, FromScratch, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsKeystroke, Level21, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsKeystroke, Level327, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsKeystroke, Level521, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsKeystroke, Level998, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsKeystroke, PastLevel999, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsKeystroke, FromScratch, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsFloor, Level21, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsFloor, Level327, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsFloor, Level521, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(targetsFloor, Level998, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(targetsText);

BENCHMARK_MAIN();
