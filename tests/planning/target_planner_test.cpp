// The target planner answers with the lowest level at which every target
// can be met and, there, the raises that spend the fewest points; the
// clicks of its plan, made by hand, meet every target. Targets that cannot
// be met are named with the reason, never answered with a plan.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <vector>

#include "desk.h"
#include "planning/batch.h"
#include "planning/preview.h"
#include "planning/restore.h"
#include "planning/target_planner.h"
#include "planning_support.h"
#include "sheet/class_rules.h"

namespace planning_test {
namespace {

using planning::NoPlan;
using planning::Obstacle;
using planning::Start;
using planning::Target;
using planning::TargetAnswer;
using planning::TargetPlan;
using planning::TargetRequest;
using sheet::CharacterClass;
using sheet::Field;
using sheet_test::Sheet;

// The rows a plan raises, in its order.
constexpr Operation kPointRaises[7] = {
    Operation::RaiseStrength, Operation::RaiseAgility, Operation::RaiseStamina,
    Operation::RaiseWisdom,   Operation::RaiseSpirit,  Operation::RaiseSkillOne,
    Operation::RaiseSkillTwo,
};

std::size_t target(std::string_view label) {
    return planning::targetNamed(label).value();
}

// A sheet that can be copied, to click on copies of it.
struct Board {
    explicit Board(const Sheet& sheet) : host(sheet.host), planner(sheet.planner.variables()) {}
    Board(const Board& other) : host(other.host), planner(other.planner.variables()) {}
    Board& operator=(const Board&) = delete;

    bool click(Operation op) { return planner.run(op, host); }
    void click(Operation op, int n) {
        for (int i = 0; i < n; ++i) {
            click(op);
        }
    }
    std::optional<double> value(std::size_t t) const {
        return planning::targetValue(planning::kTargets[t], planner, host);
    }
    bool meets(const std::vector<Target>& targets) const {
        return std::all_of(targets.begin(), targets.end(), [this](const Target& t) {
            const auto v = value(t.target);
            return v && *v >= t.minimum;
        });
    }
    double number(Field field) const { return sheet::toNumber(host.caption(field)); }
    const std::string& operator[](Field field) const { return host.caption(field); }
    planning::Snapshot snapshot() const { return planning::Snapshot::take(planner, host); }

    sheet::TableHost host;
    sheet::Planner planner;
};

// The plan's clicks made by hand on a copy of the sheet it starts from.
Board replayed(const Board& sheet, const TargetPlan& plan) {
    Board copy(sheet);
    if (plan.start == Start::FromScratch) {
        const auto shown = static_cast<CharacterClass>(sheet.planner.variables().职业序号);
        planning::restore(planning::Build{shown, shown, 1, {}}, copy.planner, copy.host);
    }
    copy.click(Operation::RaiseLevel, plan.levelsRaised);
    for (std::size_t i = 0; i < 7; ++i) {
        copy.click(kPointRaises[i], plan.raises[i]);
    }
    return copy;
}

// Whether any allocation of at most `points` raises meets every target:
// every one tried, click by click.
bool someAllocationMeets(const Board& sheet, std::size_t row, int points,
                         const std::vector<Target>& targets) {
    if (sheet.meets(targets)) {
        return true;
    }
    if (row == 7) {
        return false;
    }
    Board next(sheet);
    for (int n = 0; n <= points; ++n) {
        if (someAllocationMeets(next, row + 1, points - n, targets)) {
            return true;
        }
        if (!next.click(kPointRaises[row])) {
            break;
        }
    }
    return false;
}

// A sheet of a full class some random clicks from the start.
Board anyFullSheet() {
    Sheet sheet;
    play(sheet, *anyPlan());
    while (sheet::chooseRules(sheet.host) == nullptr) {
        sheet.click(Operation::NextClass);
    }
    return Board(sheet);
}

// Targets that the sheet meets after `minLevels` to `maxLevels` level raises and a
// random share of the points on one to three rows: taken mostly from the
// values those clicks changed, some a little lower.
std::vector<Target> reachableTargets(const Board& sheet, int minLevels, int maxLevels) {
    Board copy(sheet);
    copy.click(Operation::RaiseLevel, *rc::gen::inRange(minLevels, maxLevels + 1));
    for (int rows = *rc::gen::inRange(1, 4); rows > 0; --rows) {
        const int unspent = static_cast<int>(copy.number(Field::剩余属性点框));
        copy.click(*rc::gen::elementOf(
                       std::vector<Operation>(std::begin(kPointRaises), std::end(kPointRaises))),
                   *rc::gen::inRange(0, unspent + 1));
    }
    std::vector<std::size_t> changed;
    for (std::size_t t = 0; t < planning::kTargetCount; ++t) {
        if (copy.value(t) != sheet.value(t)) {
            changed.push_back(t);
        }
    }
    const auto anyTarget = rc::gen::inRange<std::size_t>(0, planning::kTargetCount);
    const auto pick = changed.empty() ? anyTarget
                                      : rc::gen::weightedOneOf<std::size_t>(
                                            {{3, rc::gen::elementOf(changed)}, {1, anyTarget}});
    std::vector<Target> targets;
    for (const std::size_t t :
         *rc::gen::container<std::vector<std::size_t>>(*rc::gen::inRange(1, 5), pick)) {
        if (const auto value = copy.value(t)) {
            const int slack = *rc::gen::weightedElement<int>({{3, 0}, {1, 1}, {1, 2}});
            targets.push_back({t, static_cast<int>(*value) - slack});
        }
    }
    return targets;
}

TargetPlan planOf(const TargetAnswer& answer) {
    if (const auto* no = std::get_if<NoPlan>(&answer)) {
        throw std::runtime_error("no plan: " + planning::answerText(*no));
    }
    return std::get<TargetPlan>(answer);
}

RC_GTEST_PROP(TargetPlanner, ThePlansClicksMeetEveryTargetAndLowerNothing, ()) {
    const Board sheet = anyFullSheet();
    const TargetRequest request{reachableTargets(sheet, 0, 40),
                                *rc::gen::element(Start::AsItStands, Start::FromScratch)};
    const planning::Snapshot before = sheet.snapshot();
    const TargetPlan plan = planOf(planning::planTargets(sheet.planner, sheet.host, request));
    RC_ASSERT(sheet.snapshot() == before);

    const Board byHand = replayed(sheet, plan);
    RC_ASSERT(byHand.meets(request.targets));
    RC_ASSERT(planning::Snapshot::take(byHand.planner, byHand.host) == plan.after);
    RC_ASSERT(plan.pointsLeft == byHand.number(Field::剩余属性点框));
    RC_ASSERT(plan.level == byHand.number(Field::等级框));
    for (const planning::TargetOutcome& outcome : plan.targets) {
        RC_ASSERT(byHand.value(outcome.target) == outcome.value);
    }
    if (request.start == Start::AsItStands) {
        // Nothing went down.
        for (const auto& row : planning::kRows) {
            RC_ASSERT(byHand.number(row.field) >= sheet.number(row.field));
        }
        RC_ASSERT(plan.from == before);
    }
}

// A plan of hundreds of raises starts its replay from a sheet a row kept
// on its way, made in another order: it must still be the sheet that the
// plan's clicks make in the plan's order, as must the best value reachable
// when the targets are out of reach.
RC_GTEST_PROP(TargetPlanner, AFarPlanIsTheSheetItsClicksMake, ()) {
    const Board sheet = anyFullSheet();
    std::vector<Target> targets = reachableTargets(sheet, 100, 400);
    planning::TargetPlanner kept;
    if (*rc::gen::arbitrary<bool>()) {
        // Tables tabulated further by an earlier answer for a harder target.
        std::vector<Target> harder = targets;
        for (Target& t : harder) {
            t.minimum = t.minimum * 2 + 100;
        }
        kept.answer(sheet.planner, sheet.host, {harder});
    }
    const TargetPlan plan = planOf(kept.answer(sheet.planner, sheet.host, {targets}));
    const Board byHand = replayed(sheet, plan);
    RC_ASSERT(byHand.meets(targets));
    RC_ASSERT(planning::Snapshot::take(byHand.planner, byHand.host) == plan.after);
}

RC_GTEST_PROP(TargetPlanner, NoLowerLevelAndNoFewerPointsMeetTheTargets, ()) {
    Board sheet = anyFullSheet();
    // Few points, so that every allocation can be tried.
    while (sheet.number(Field::剩余属性点框) > 3) {
        sheet.click(*rc::gen::elementOf(
            std::vector<Operation>(std::begin(kPointRaises), std::end(kPointRaises))));
    }
    const std::vector<Target> targets = reachableTargets(sheet, 1, 2);
    const TargetPlan plan = planOf(planning::planTargets(sheet.planner, sheet.host, {targets}));

    for (int levels = 0; levels < plan.levelsRaised; ++levels) {
        Board lower(sheet);
        lower.click(Operation::RaiseLevel, levels);
        const int points = static_cast<int>(lower.number(Field::剩余属性点框));
        RC_ASSERT(!someAllocationMeets(lower, 0, points, targets));
    }
    Board same(sheet);
    same.click(Operation::RaiseLevel, plan.levelsRaised);
    if (plan.pointsSpent() > 0) {
        RC_ASSERT(!someAllocationMeets(same, 0, plan.pointsSpent() - 1, targets));
    }
}

// The tables the search runs on hold only while a row's raises add the same
// to every target whatever the level and the other rows: checked here
// against the clicks themselves.
RC_GTEST_PROP(TargetPlanner, EachRowsGainsAddUp, ()) {
    const Board sheet = anyFullSheet();
    const int levels = *rc::gen::inRange(0, 30);
    std::array<int, 7> raises{};
    Board all(sheet);
    all.click(Operation::RaiseLevel, levels);
    const Board levelled(all);
    for (std::size_t i = 0; i < 7; ++i) {
        raises[i] = *rc::gen::inRange(0, static_cast<int>(all.number(Field::剩余属性点框)) + 1);
        all.click(kPointRaises[i], raises[i]);
    }
    const int moreLevels = *rc::gen::inRange(1, 20);
    for (std::size_t t = 0; t < planning::kTargetCount; ++t) {
        if (!sheet.value(t)) {
            continue;  // an attack the class does not have
        }
        double sum = *levelled.value(t);
        for (std::size_t i = 0; i < 7; ++i) {
            // This row alone, after the same levels and after more.
            Board alone(levelled);
            alone.click(kPointRaises[i], raises[i]);
            sum += *alone.value(t) - *levelled.value(t);
            Board higher(levelled);
            higher.click(Operation::RaiseLevel, moreLevels);
            const double high = *higher.value(t);
            higher.click(kPointRaises[i], raises[i]);
            RC_ASSERT(*higher.value(t) - high == *alone.value(t) - *levelled.value(t));
        }
        RC_ASSERT(*all.value(t) == sum);
    }
}

RC_GTEST_PROP(TargetPlanner, AnyTargetGetsAPlanThatMeetsItOrAReasonThatHolds, ()) {
    const Board sheet = anyFullSheet();
    std::vector<Target> targets;
    for (int i = *rc::gen::inRange(1, 4); i > 0; --i) {
        targets.push_back({*rc::gen::inRange<std::size_t>(0, planning::kTargetCount),
                           *rc::gen::weightedOneOf<int>(
                               {{3, rc::gen::inRange(0, 500)}, {1, rc::gen::inRange(0, 200001)}})});
    }
    const TargetAnswer answer = planning::planTargets(sheet.planner, sheet.host, {targets});
    RC_ASSERT(!planning::answerText(answer).empty());
    if (const auto* plan = std::get_if<TargetPlan>(&answer)) {
        RC_ASSERT(replayed(sheet, *plan).meets(targets));
        return;
    }
    const NoPlan& no = std::get<NoPlan>(answer);
    const int level = static_cast<int>(sheet.number(Field::等级框));
    Board top(sheet);
    top.click(Operation::RaiseLevel, std::max(0, planning::kMaxLevel - level));
    switch (no.why) {
        case Obstacle::RulesToCome: RC_FAIL("a full class has rules");
        case Obstacle::NoSuchAttack:
            RC_ASSERT(sheet[planning::kTargets[*no.target].field] == "-");
            break;
        case Obstacle::NothingRaisesIt:
            // Not even every point and the highest level move it.
            for (const Operation raise : kPointRaises) {
                Board spent(top);
                while (spent.click(raise)) {
                }
                RC_ASSERT(spent.value(*no.target) == Board(sheet).value(*no.target));
            }
            RC_ASSERT(*Board(sheet).value(*no.target) < no.minimum);
            break;
        case Obstacle::BeyondMaxLevel: {
            RC_ASSERT(*no.best < no.minimum);
            Board spent(top);
            if (no.raisedBy) {
                const Operation raise = planning::rowOf(*no.raisedBy)->raise;
                while (spent.click(raise)) {
                }
            }
            RC_ASSERT(spent.value(*no.target) == no.best);
            break;
        }
        case Obstacle::TogetherBeyondMaxLevel:
            RC_ASSERT(no.together.size() == targets.size());
            for (const Target& t : targets) {
                RC_ASSERT(std::holds_alternative<TargetPlan>(
                    planning::planTargets(sheet.planner, sheet.host, {{t}})));
            }
            break;
    }
}

RC_GTEST_PROP(TargetPlanner, KeptTablesGiveTheAnswersOfFreshOnes, ()) {
    // One planner asked about two sheets in turn, as a player who types and
    // clicks between answers.
    planning::TargetPlanner kept;
    const Board sheets[2] = {anyFullSheet(), anyFullSheet()};
    for (int i = 0; i < 6; ++i) {
        const Board& sheet = sheets[*rc::gen::inRange(0, 2)];
        const TargetRequest request{reachableTargets(sheet, 0, 30),
                                    *rc::gen::element(Start::AsItStands, Start::FromScratch)};
        const std::string expected =
            planning::answerText(planning::planTargets(sheet.planner, sheet.host, request));
        RC_ASSERT(planning::answerText(kept.answer(sheet.planner, sheet.host, request)) ==
                  expected);
    }
}

TEST(TargetPlanner, EveryTargetIsLabelledAsTheWindowPaintsIt) {
    for (const planning::TargetSpec& spec : planning::kTargets) {
        if (!spec.bound) {
            EXPECT_EQ(spec.label, planning::paintedName(spec.field));
        }
        EXPECT_EQ(planning::targetNamed(spec.label), &spec - planning::kTargets.data());
    }
    EXPECT_EQ(planning::targetNamed("移动速度框"), std::nullopt);
}

// Worked by hand from the class tables.
struct Example {
    const char* name;
    Board sheet;
    TargetRequest request;
    std::string text;
};

Board atLevel(CharacterClass c, int level, std::vector<std::pair<Operation, int>> clicks = {}) {
    Board sheet{Sheet(c)};
    sheet.click(Operation::RaiseLevel, level - 1);
    for (const auto& [op, n] : clicks) {
        sheet.click(op, n);
    }
    return sheet;
}

std::vector<Example> examples() {
    using enum Operation;
    return {
        // 攻击速度 102 → 110 takes agility to 60 (every 6): 47 points. HP
        // 200 + 22 a level + 7 a stamina point: at level 20 the 48 points
        // left give 954, at 21 the 52 needed of 53 give 1004.
        {"狂战士: attack speed and HP",
         atLevel(CharacterClass::狂战士, 1),
         {{{target("攻击速度"), 110}, {target("HP值"), 1000}}},
         "需要 21 级（升 20 级），加点：敏捷 +47、体力 +52。剩余 1 点未分配。"
         "达成后：攻击速度 110（目标 110），HP值 1004（目标 1000）。"},
        // The magic upper bound steps at wisdom 27, 30, … 48: 23 points, five
        // levels.
        {"魔法师: magic upper bound",
         atLevel(CharacterClass::魔法师, 1),
         {{{target("魔法攻击上限"), 20}}},
         "需要 6 级（升 5 级），加点：智慧 +23。剩余 2 点未分配。"
         "达成后：魔法攻击上限 20（目标 20）。"},
        {"met already: the level as it stands",
         atLevel(CharacterClass::狂战士, 7, {{RaiseSkillOne, 30}}),
         {{{target("力量"), 26}, {target("职业技能一"), 30}}},
         "当前 7 级即可达成，无需加点。达成后：力量 26（目标 26），职业技能一 30（目标 30）。"},
        // Ten unspent points come before any level.
        {"unspent points first",
         atLevel(CharacterClass::狂战士, 3),
         {{{target("力量"), 30}}},
         "当前 3 级即可达成，加点：力量 +4。剩余 6 点未分配。达成后：力量 30（目标 30）。"},
        // As it stands every point is in wisdom; from scratch they are free.
        {"from scratch",
         atLevel(CharacterClass::狂战士, 30, {{RaiseWisdom, 145}}),
         {{{target("力量"), 30}}, Start::FromScratch},
         "从头配点：需要 2 级，加点：力量 +4。剩余 1 点未分配。达成后：力量 30（目标 30）。"},
        {"as it stands, the same sheet",
         atLevel(CharacterClass::狂战士, 30, {{RaiseWisdom, 145}}),
         {{{target("力量"), 30}}},
         "需要 31 级（升 1 级），加点：力量 +4。剩余 1 点未分配。达成后：力量 30（目标 30）。"},
        // A level above the last a code carries: no more levels, only the
        // points there are.
        {"past the last level, enough points",
         atLevel(CharacterClass::魔法师, 1200, {{RaiseSkillTwo, 5990}}),
         {{{target("精神"), 25}}},
         "当前 1200 级即可达成，加点：精神 +3。剩余 2 点未分配。达成后：精神 25（目标 25）。"},
        {"past the last level, too few points",
         atLevel(CharacterClass::魔法师, 1200, {{RaiseSkillTwo, 5990}}),
         {{{target("精神"), 30}}},
         "精神达到 30 所需的属性点不够：已是 1200 级（超过 999 级，不再升级），"
         "把剩余属性点全部加到精神，最多 27。"},
        {"movement speed",
         atLevel(CharacterClass::魔法师, 10),
         {{{target("HP值"), 100}, {target("移动速度"), 101}}},
         "移动速度无法达成：升级和加点都不能提高它（现为 100，目标 101）。"},
        // The 魔法师's magic bounds stay behind in the program's variables.
        {"an attack the class does not have",
         [] {
             Sheet sheet(CharacterClass::魔法师);
             sheet.click(NextClass, 3);
             return Board(sheet);
         }(),
         {{{target("魔法攻击下限"), 1}}},
         "魔法攻击下限无法达成：狂战士没有魔法攻击力（显示为“-”）。"},
        {"a class still to come",
         Board(Sheet(CharacterClass::圣射手)),
         {{{target("职业技能一"), 0}}},
         "圣射手的等级和属性规则还在开发中，暂时无法按目标配点。"},
        // At 999: 200 + 22 × 998 + 7 × 4990.
        {"HP beyond level 999",
         atLevel(CharacterClass::狂战士, 1),
         {{{target("HP值"), 200000}}},
         "HP值达到 200000 需要超过 999 级：升到 999 级并把剩余属性点全部加到体力，最多 57086。"},
        // 1974 strength and 3987 agility points, 4990 at level 999.
        {"each alone but not together",
         atLevel(CharacterClass::狂战士, 1),
         {{{target("力量"), 2000}, {target("敏捷"), 4000}}},
         "力量、敏捷单独都能达成，但同时达成需要超过 999 级。"},
    };
}

TEST(TargetPlanner, AnswersTheWorkedExamples) {
    for (const Example& example : examples()) {
        SCOPED_TRACE(example.name);
        const TargetAnswer answer =
            planning::planTargets(example.sheet.planner, example.sheet.host, example.request);
        EXPECT_EQ(planning::answerText(answer), example.text);
        if (const auto* plan = std::get_if<TargetPlan>(&answer)) {
            EXPECT_TRUE(replayed(example.sheet, *plan).meets(example.request.targets));
        }
    }
}

TEST(TargetPlanner, AppliesAPlanAsOneUndoStep) {
    Desk desk;
    desk.session.click(Operation::RaiseLevel, planning::Modifier::Shift);
    desk.session.click(Operation::RaiseStamina, planning::Modifier::Shift);
    const auto before = desk.state();
    const TargetRequest request{{{target("攻击速度"), 110}, {target("HP值"), 1000}}};
    const TargetPlan plan =
        planOf(planning::planTargets(desk.session.planner(), desk.host, request));

    ASSERT_TRUE(planning::applyPlan(plan, desk.session, desk.host));
    EXPECT_EQ(planning::Snapshot::take(desk.session.planner(), desk.host), plan.after);
    EXPECT_EQ(desk.host.noticeCount(), before.notices);
    ASSERT_TRUE(desk.session.undo());
    EXPECT_EQ(desk.state(), before);
    EXPECT_FALSE(desk.session.history().canUndo() && desk.session.undo() && desk.state() == before);
}

TEST(TargetPlanner, AppliesAFromScratchPlanAsAPasteOfItsBuild) {
    Desk desk;
    desk.session.click(Operation::NextClass);
    desk.session.click(Operation::RaiseLevel, planning::Modifier::Ctrl);
    desk.session.click(Operation::RaiseWisdom, planning::Modifier::Ctrl);
    const auto before = desk.state();
    const TargetRequest request{{{target("MP值"), 800}}, Start::FromScratch};
    const TargetPlan plan =
        planOf(planning::planTargets(desk.session.planner(), desk.host, request));

    ASSERT_TRUE(planning::applyPlan(plan, desk.session, desk.host));
    EXPECT_EQ(planning::Snapshot::take(desk.session.planner(), desk.host), plan.after);
    EXPECT_EQ(desk.host.caption(Field::智慧框), "25");
    EXPECT_EQ(desk.host.noticeCount(), before.notices);
    const auto build = planning::planBuild(plan);
    ASSERT_TRUE(std::holds_alternative<planning::Build>(build));
    EXPECT_NE(planning::planSummary(plan).find(planning::encode(std::get<planning::Build>(build))),
              std::string::npos);
    ASSERT_TRUE(desk.session.undo());
    EXPECT_EQ(desk.state(), before);
}

TEST(TargetPlanner, RefusesAPlanMadeForAnotherSheet) {
    Desk desk;
    const TargetPlan plan =
        planOf(planning::planTargets(desk.session.planner(), desk.host, {{{target("力量"), 40}}}));
    desk.session.click(Operation::RaiseLevel);
    const auto before = desk.state();
    EXPECT_FALSE(planning::applyPlan(plan, desk.session, desk.host));
    EXPECT_EQ(desk.state(), before);
}

TEST(TargetPlanner, APlanPastTheLastLevelHasNoCode) {
    const Board sheet = atLevel(CharacterClass::狂战士, 1000);
    const TargetPlan plan =
        planOf(planning::planTargets(sheet.planner, sheet.host, {{{target("力量"), 27}}}));
    EXPECT_EQ(planning::planBuild(plan), (std::variant<planning::Build, planning::CodeError>(
                                             planning::CodeError::LevelOutOfBounds)));
}

}  // namespace
}  // namespace planning_test
