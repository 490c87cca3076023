#include "planning/target_planner.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "planning/layout.h"
#include "planning/restore.h"
#include "planning/session.h"
#include "planning/summary.h"
#include "sheet/captions.h"
#include "sheet/class_rules.h"
#include "sheet/number.h"
#include "sheet/table_host.h"

namespace planning {

namespace {

using sheet::Field;
using sheet::Operation;

// The rows a plan raises: the level, then the points in Build::points order.
constexpr std::size_t kLevelRow = 0;
constexpr std::size_t kRowCount = 8;
constexpr Operation kRaise[kRowCount] = {
    Operation::RaiseLevel,    Operation::RaiseStrength, Operation::RaiseAgility,
    Operation::RaiseStamina,  Operation::RaiseWisdom,   Operation::RaiseSpirit,
    Operation::RaiseSkillOne, Operation::RaiseSkillTwo,
};
constexpr Field kRowField[kRowCount] = {
    Field::等级框, Field::力量框, Field::敏捷框,       Field::体力框,
    Field::智慧框, Field::精神框, Field::职业技能一框, Field::职业技能二框,
};

// A sheet to click on that is not the player's.
struct Scratch {
    explicit Scratch(const Snapshot& snapshot) : planner(snapshot.variables) {
        for (std::size_t f = 0; f < sheet::kFieldCount; ++f) {
            host.writeCaption(static_cast<Field>(f), snapshot.captions[f]);
        }
    }

    bool click(Operation op) { return planner.run(op, host); }
    double unspent() const { return host.readNumber(Field::剩余属性点框); }
    // Only for targets the class has.
    double value(std::size_t target) const {
        const TargetSpec& spec = kTargets[target];
        if (!spec.bound) {
            return host.readNumber(spec.field);
        }
        return targetValue(spec, planner, host).value_or(0);
    }

    sheet::TableHost host;
    sheet::Planner planner;
};

// Whether any of the effects moves the target.
bool moves(std::span<const sheet::Effect> effects, const TargetSpec& spec) {
    for (const sheet::Effect& effect : effects) {
        if (const auto* adjust = std::get_if<sheet::Adjust>(&effect.change)) {
            if (!spec.bound && adjust->field == spec.field) {
                return true;
            }
        } else if (const auto* step = std::get_if<sheet::BoundStep>(&effect.change)) {
            if (spec.bound == step->bound) {
                return true;
            }
        }
    }
    return false;
}

const sheet::PointRule& pointRule(const sheet::ClassRules& rules, std::size_t row) {
    if (row <= rules.attributes.size()) {
        return rules.attributes[row - 1];
    }
    return row == kRowCount - 2 ? sheet::skillOne() : sheet::skillTwo();
}

// What raises a target: the level or not, and which point row, if any.
struct Raisers {
    bool level = false;
    std::optional<std::size_t> row;
};

std::array<Raisers, kTargetCount> raisersOf(const sheet::ClassRules& rules) {
    std::array<Raisers, kTargetCount> raisers;
    for (std::size_t t = 0; t < kTargetCount; ++t) {
        const TargetSpec& spec = kTargets[t];
        raisers[t].level = moves(rules.level, spec);
        for (std::size_t row = 1; row < kRowCount; ++row) {
            const sheet::PointRule& rule = pointRule(rules, row);
            if ((!spec.bound && rule.field == spec.field) || moves(rule.effects, spec)) {
                // With two rows raising one target the cheapest mix would
                // need a search of its own; no class's rules have one.
                if (raisers[t].row) {
                    throw std::logic_error("two point rows raise one target");
                }
                raisers[t].row = row;
            }
        }
    }
    return raisers;
}

int levelOf(const Snapshot& snapshot) {
    return static_cast<int>(sheet::toNumber(snapshot.captions[sheet::index(Field::等级框)]));
}

}  // namespace

int TargetPlan::pointsSpent() const {
    int spent = 0;
    for (const int n : raises) {
        spent += n;
    }
    return spent;
}

// What each row's raises add to the targets, starting from one sheet:
// tabulated click by click on scratch copies, only as far as a search has
// asked.
class TargetPlanner::Tables {
public:
    Tables(Snapshot start, const sheet::ClassRules& rules)
        : start_(std::move(start)), raisers_(raisersOf(rules)) {
        const Scratch scratch(start_);
        for (std::size_t t = 0; t < kTargetCount; ++t) {
            base_[t] = targetValue(kTargets[t], scratch.planner, scratch.host);
        }
        unspent_ = scratch.unspent();
        const int level = levelOf(start_);
        most_ = std::max(kMaxLevel, level) - level;
    }

    ~Tables() {
        std::vector<Storage>& spare = spares();
        for (std::unique_ptr<Row>& r : rows_) {
            if (r && spare.size() < kRowCount) {
                Storage& storage = *r;
                storage.clear();
                spare.push_back(std::move(storage));
            }
        }
    }

    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    const Snapshot& start() const { return start_; }

    // A scratch with `levels` level raises and `raises` raises of the point
    // row `index` made (as far as that row is tabulated), started from the
    // kept sheet that leaves the fewest clicks: the level table's at the
    // last multiple of kCheckpointLevels, or one the point row kept on its
    // way. Both are sheets after clicks the rules accepted, and each click's
    // effects depend only on the value its own row reaches, so the order in
    // which the levels and the raises were made changes nothing.
    std::unique_ptr<Scratch> made(int levels, std::size_t index, int raises) {
        extend(row(kLevelRow), levels);
        const int kept = levels / kCheckpointLevels;
        const Snapshot* from = &rows_[kLevelRow]->kept[static_cast<std::size_t>(kept)].sheet;
        int levelsLeft = levels - kept * kCheckpointLevels;
        int raisesLeft = raises;
        if (const Row* r = rows_[index].get(); r != nullptr && index != kLevelRow) {
            for (auto j = std::min(static_cast<std::size_t>(raises / kKeptRaises), r->kept.size());
                 j > 0; --j) {
                const KeptSheet& sheet = r->kept[j - 1];
                if (sheet.levels <= levels) {
                    const int left = static_cast<int>(j) * kKeptRaises;
                    if ((levels - sheet.levels) + (raises - left) < levelsLeft + raisesLeft) {
                        from = &sheet.sheet;
                        levelsLeft = levels - sheet.levels;
                        raisesLeft = raises - left;
                    }
                    break;
                }
            }
        }
        auto scratch = std::make_unique<Scratch>(*from);
        for (int i = 0; i < levelsLeft; ++i) {
            scratch->click(Operation::RaiseLevel);
        }
        for (int i = 0; i < raisesLeft; ++i) {
            scratch->click(kRaise[index]);
        }
        return scratch;
    }

    // How far the point row is tabulated.
    int tabulated(std::size_t index) const { return rows_[index] ? rows_[index]->clicks : 0; }

    const Raisers& raisers(std::size_t target) const { return raisers_[target]; }
    const std::optional<double>& base(std::size_t target) const { return base_[target]; }

    // The fewest raises of each point row that meet every target after
    // `levels` level raises, within the points there are then; none when
    // those points do not suffice.
    std::optional<std::array<int, 7>> allocate(const std::vector<Target>& targets, int levels) {
        Row& level = row(kLevelRow);
        extend(level, levels);
        const double budget = unspent_ + level.unspent[static_cast<std::size_t>(levels)];
        std::array<int, 7> raises{};
        double spent = 0;
        for (const Target& target : targets) {
            const Raisers& by = raisers_[target.target];
            double need = target.minimum - base_[target.target].value_or(0);
            if (by.level) {
                need -= level.gains[target.target][static_cast<std::size_t>(levels)];
            }
            if (need <= 0) {
                continue;
            }
            if (!by.row) {
                return std::nullopt;
            }
            const std::optional<int> clicks = fewest(*by.row, target.target, need, budget);
            if (!clicks) {
                return std::nullopt;
            }
            int& raise = raises[*by.row - 1];
            spent += std::max(0, *clicks - raise);
            raise = std::max(raise, *clicks);
        }
        if (spent > budget) {
            return std::nullopt;
        }
        return raises;
    }

private:
    // Whole numbers, and half the memory of a double: a row at the last
    // level holds some 5000 per target.
    using Gain = std::int32_t;

    // A row's sheet kept on its way, and the level raises it holds (a point
    // row's, those it made to pay for its raises).
    struct KeptSheet {
        int levels = 0;
        Snapshot sheet;
    };

    // What a row tabulates into.
    struct Storage {
        // The level row: its sheet at 0, kCheckpointLevels, twice that, ...
        // raises. A point row: after kKeptRaises, twice that, ...
        std::vector<KeptSheet> kept;
        std::vector<std::size_t> moved;  // the targets this row raises
        // Per target this row raises: the gain after n raises, at [n].
        std::array<std::vector<Gain>, kTargetCount> gains;
        std::vector<double> unspent;  // level row: points gained after n raises

        // Empties it and keeps the room.
        void clear() {
            kept.clear();
            moved.clear();
            for (std::vector<Gain>& g : gains) {
                g.clear();
            }
            unspent.clear();
        }
    };

    // The storage of the rows of answers gone, with its room: a new sheet's
    // tables then neither grow the heap (each trim of it a TLB flush on
    // every core) nor fault its pages in again. At most one answer's worth
    // per thread.
    static std::vector<Storage>& spares() {
        thread_local std::vector<Storage> spare;
        return spare;
    }

    static Storage spareStorage() {
        std::vector<Storage>& spare = spares();
        if (spare.empty()) {
            return {};
        }
        Storage storage = std::move(spare.back());
        spare.pop_back();
        return storage;
    }

    struct Row : Storage {
        Row(std::size_t index, const Snapshot& start)
            : Storage(spareStorage()), index(index), scratch(start) {}

        std::size_t index;
        Scratch scratch;
        int clicks = 0;
        int levels = 0;                           // point row: the level raises its scratch made
        std::array<double, kTargetCount> last{};  // the values the scratch shows now
    };

    Row& row(std::size_t index) {
        std::unique_ptr<Row>& slot = rows_[index];
        if (!slot) {
            slot = std::make_unique<Row>(index, start_);
            if (index == kLevelRow) {
                slot->kept.push_back({0, start_});
            }
            for (std::size_t t = 0; t < kTargetCount; ++t) {
                const bool moved =
                    index == kLevelRow ? raisers_[t].level : raisers_[t].row == index;
                if (moved) {
                    slot->moved.push_back(t);
                    slot->gains[t].push_back(0);
                    slot->last[t] = slot->scratch.value(t);
                }
            }
            slot->unspent.push_back(0);
            if (index == kLevelRow) {
                reserve(*slot, most_);
            }
        }
        return *slot;
    }

    // Room for the row's raises up to `clicks`, taken at once: the heap
    // grown and trimmed by doubling tables was a quarter of a cold answer.
    static void reserve(Row& r, int clicks) {
        const auto size = static_cast<std::size_t>(clicks) + 1;
        for (const std::size_t t : r.moved) {
            r.gains[t].reserve(size);
        }
        if (r.index == kLevelRow) {
            r.unspent.reserve(size);
            r.kept.reserve(size / kCheckpointLevels + 1);
        } else {
            r.kept.reserve(size / kKeptRaises);
        }
    }

    // Tabulates the row's raises up to `clicks`. A point row out of points
    // raises its scratch's level one at a time, so that its kept sheets
    // never hold more levels than a plan that makes as many raises; the
    // gains count only the row's own clicks.
    void extend(Row& r, int clicks) {
        while (r.clicks < clicks) {
            if (!r.scratch.click(kRaise[r.index])) {
                do {
                    if (r.levels == kMaxLevel) {
                        throw std::logic_error("no level raise gave a point to spend");
                    }
                    r.scratch.click(Operation::RaiseLevel);
                    ++r.levels;
                    for (const std::size_t t : r.moved) {
                        r.last[t] = r.scratch.value(t);
                    }
                } while (!r.scratch.click(kRaise[r.index]));
            }
            ++r.clicks;
            for (const std::size_t t : r.moved) {
                const double now = r.scratch.value(t);
                r.gains[t].push_back(static_cast<Gain>(r.gains[t].back() + (now - r.last[t])));
                r.last[t] = now;
            }
            if (r.index == kLevelRow) {
                r.unspent.push_back(r.scratch.unspent() - unspent_);
                if (r.clicks % kCheckpointLevels == 0) {
                    r.kept.push_back({r.clicks, Snapshot::take(r.scratch.planner, r.scratch.host)});
                }
            } else if (r.clicks % kKeptRaises == 0) {
                r.kept.push_back({r.levels, Snapshot::take(r.scratch.planner, r.scratch.host)});
            }
        }
    }

    // The fewest raises of the point row that add `need` to the target,
    // if no more than `budget`.
    std::optional<int> fewest(std::size_t index, std::size_t target, double need, double budget) {
        Row& r = row(index);
        const std::vector<Gain>& gains = r.gains[target];
        if (gains.back() < need) {
            reserve(r, static_cast<int>(budget));
        }
        while (gains.back() < need && r.clicks < budget) {
            extend(r, r.clicks + 1);
        }
        const auto reached = std::lower_bound(gains.begin(), gains.end(), need);
        if (reached == gains.end()) {
            return std::nullopt;
        }
        const int clicks = static_cast<int>(reached - gains.begin());
        if (clicks > budget) {
            return std::nullopt;
        }
        return clicks;
    }

    Snapshot start_;
    std::array<Raisers, kTargetCount> raisers_;
    std::array<std::optional<double>, kTargetCount> base_;
    double unspent_ = 0;
    int most_ = 0;  // the most level raises a plan may make
    std::array<std::unique_ptr<Row>, kRowCount> rows_;
    // A point row keeps its sheet every kKeptRaises raises, so that a
    // replay starts from there.
    static constexpr int kKeptRaises = 128;
    // The level row's sheet after every kCheckpointLevels raises, so that
    // a replay does not make them again.
    static constexpr int kCheckpointLevels = 32;
};

namespace {

// The sheet a plan starts from.
Snapshot startOf(const Snapshot& sheet, const sheet::ClassRules& rules, Start start) {
    if (start == Start::AsItStands) {
        return sheet;
    }
    sheet::TableHost host;
    sheet::Planner planner;
    planner.startClass(host);
    restore(Build{rules.character, rules.character, 1, {}}, planner, host);
    return Snapshot::take(planner, host);
}

}  // namespace

// The plan's clicks made on a scratch copy, and everything the plan reports
// read off it.
TargetPlan TargetPlanner::replay(const Snapshot& from, Start kind,
                                 const std::vector<Target>& targets, int levels,
                                 const std::array<int, 7>& raises) {
    // The row with the most raises may have kept a sheet well on the way.
    std::size_t most = kLevelRow;
    for (std::size_t row = 1; row < kRowCount; ++row) {
        if (raises[row - 1] > (most == kLevelRow ? 0 : raises[most - 1])) {
            most = row;
        }
    }
    const std::unique_ptr<Scratch> made =
        tables_->made(levels, most, most == kLevelRow ? 0 : raises[most - 1]);
    Scratch& scratch = *made;
    for (std::size_t row = 1; row < kRowCount; ++row) {
        for (int i = 0; row != most && i < raises[row - 1]; ++i) {
            scratch.click(kRaise[row]);
        }
    }

    TargetPlan plan;
    plan.start = kind;
    plan.levelsRaised = levels;
    plan.raises = raises;
    plan.from = from;
    plan.after = Snapshot::take(scratch.planner, scratch.host);
    plan.level = levelOf(plan.after);
    plan.pointsLeft = static_cast<int>(scratch.unspent());
    for (const Target& target : targets) {
        const double value = scratch.value(target.target);
        // The tables are exact only while the rules' effects add up.
        if (value < target.minimum) {
            throw std::logic_error("a replayed plan falls short of a target");
        }
        plan.targets.push_back({target.target, target.minimum, value});
    }
    for (const layout::LabelSpec& label : layout::kLabels) {
        if (label.field) {
            const std::size_t f = sheet::index(*label.field);
            if (from.captions[f] != plan.after.captions[f]) {
                plan.changes.push_back({*label.field, from.captions[f], plan.after.captions[f]});
            }
        }
    }
    return plan;
}

// The target's value at `levels` level raises with every unspent point put
// into its point row, made by those clicks.
double TargetPlanner::bestAt(std::size_t target, int levels, std::optional<std::size_t> row) {
    const std::unique_ptr<Scratch> scratch =
        row ? tables_->made(levels, *row, tables_->tabulated(*row)) : tables_->made(levels, 0, 0);
    while (row && scratch->click(kRaise[*row])) {
    }
    return scratch->value(target);
}

TargetPlanner::TargetPlanner() = default;
TargetPlanner::~TargetPlanner() = default;

TargetAnswer TargetPlanner::answer(const sheet::Planner& planner, const sheet::Host& host,
                                   const TargetRequest& request) {
    for (const Target& target : request.targets) {
        if (target.target >= kTargetCount) {
            throw std::out_of_range("no such target");
        }
    }
    NoPlan no;
    no.className = host.readCaption(Field::职业框);
    const sheet::ClassRules* rules = sheet::chooseRules(host);
    if (rules == nullptr) {
        return no;
    }
    const Snapshot from = Snapshot::take(planner, host);
    Snapshot start = startOf(from, *rules, request.start);
    if (!tables_ || tables_->start() != start) {
        tables_ = std::make_unique<Tables>(std::move(start), *rules);
    }
    Tables& tables = *tables_;
    const int startLevel = levelOf(tables.start());
    no.maxLevel = std::max(kMaxLevel, startLevel);
    const int most = no.maxLevel - startLevel;

    // What no level can change.
    for (const Target& target : request.targets) {
        const Raisers& by = tables.raisers(target.target);
        no.target = target.target;
        no.minimum = target.minimum;
        no.current = tables.base(target.target);
        if (!no.current) {
            no.why = Obstacle::NoSuchAttack;
            return no;
        }
        if (!by.level && !by.row && *no.current < target.minimum) {
            no.why = Obstacle::NothingRaisesIt;
            return no;
        }
    }

    // Meeting the targets only gets easier with each level: more points,
    // and level gains that never go down. So the lowest level is found by
    // doubling the raises until the targets are met, then halving the gap.
    std::optional<std::array<int, 7>> found = tables.allocate(request.targets, 0);
    int levels = 0;
    if (!found) {
        int below = 0;  // a number of raises known to fall short
        int above = 1;
        while (true) {
            above = std::min(above, most);
            if (above <= below) {
                break;
            }
            if ((found = tables.allocate(request.targets, above))) {
                break;
            }
            below = above;
            above *= 2;
        }
        if (found) {
            while (above - below > 1) {
                const int middle = below + (above - below) / 2;
                if (auto fits = tables.allocate(request.targets, middle)) {
                    above = middle;
                    found = fits;
                } else {
                    below = middle;
                }
            }
            levels = above;
        }
    }
    if (found) {
        return replay(from, request.start, request.targets, levels, *found);
    }

    // Which target falls short on its own, and how near it gets.
    for (const Target& target : request.targets) {
        if (!tables.allocate({target}, most)) {
            const Raisers& by = tables.raisers(target.target);
            no.why = Obstacle::BeyondMaxLevel;
            no.target = target.target;
            no.minimum = target.minimum;
            no.current = tables.base(target.target);
            if (by.row) {
                no.raisedBy = kRowField[*by.row];
            }
            no.best = bestAt(target.target, most, by.row);
            return no;
        }
    }
    no.why = Obstacle::TogetherBeyondMaxLevel;
    no.target.reset();
    no.current.reset();
    no.minimum = 0;
    for (const Target& target : request.targets) {
        no.together.push_back(target.target);
    }
    return no;
}

TargetAnswer planTargets(const sheet::Planner& planner, const sheet::Host& host,
                         const TargetRequest& request) {
    TargetPlanner targetPlanner;
    return targetPlanner.answer(planner, host, request);
}

}  // namespace planning

namespace planning {

namespace {

std::string number(double value) {
    return sheet::toText(value);
}

std::string planText(const TargetPlan& plan) {
    std::string text = plan.start == Start::FromScratch ? "从头配点：" : "";
    if (plan.levelsRaised == 0) {
        text +=
            (plan.start == Start::FromScratch ? "" : "当前 ") + number(plan.level) + " 级即可达成";
    } else {
        text += "需要 " + number(plan.level) + " 级";
        if (plan.start == Start::AsItStands) {
            text += "（升 " + number(plan.levelsRaised) + " 级）";
        }
    }
    std::string raises;
    for (std::size_t row = 1; row < kRowCount; ++row) {
        if (const int n = plan.raises[row - 1]; n > 0) {
            raises += (raises.empty() ? "" : "、") + std::string(paintedName(kRowField[row])) +
                      " +" + number(n);
        }
    }
    text += raises.empty() ? "，无需加点。" : "，加点：" + raises + "。";
    if (plan.pointsLeft > 0) {
        text += "剩余 " + number(plan.pointsLeft) + " 点未分配。";
    }
    if (!plan.targets.empty()) {
        text += "达成后：";
        for (std::size_t i = 0; i < plan.targets.size(); ++i) {
            const TargetOutcome& outcome = plan.targets[i];
            text += (i == 0 ? "" : "，") + std::string(kTargets[outcome.target].label) + " " +
                    number(outcome.value) + "（目标 " + number(outcome.minimum) + "）";
        }
        text += "。";
    }
    return text;
}

std::string noPlanText(const NoPlan& no) {
    const auto label = [&no] { return std::string(kTargets[*no.target].label); };
    const bool pastCodes = no.maxLevel > kMaxLevel;
    switch (no.why) {
        case Obstacle::RulesToCome:
            return no.className + "的等级和属性规则还在开发中，暂时无法按目标配点。";
        case Obstacle::NoSuchAttack:
            return label() + "无法达成：" + no.className + "没有" +
                   std::string(paintedName(kTargets[*no.target].field)) + "（显示为“-”）。";
        case Obstacle::NothingRaisesIt:
            return label() + "无法达成：升级和加点都不能提高它（现为 " + number(*no.current) +
                   "，目标 " + number(no.minimum) + "）。";
        case Obstacle::BeyondMaxLevel: {
            std::string text = label() + "达到 " + number(no.minimum) + " ";
            std::string into =
                no.raisedBy ? "把剩余属性点全部加到" + std::string(paintedName(*no.raisedBy)) + "，"
                            : "";
            if (pastCodes) {
                text += "所需的属性点不够：已是 " + number(no.maxLevel) + " 级（超过 " +
                        number(kMaxLevel) + " 级，不再升级），" + into;
            } else {
                text += "需要超过 " + number(no.maxLevel) + " 级：升到 " + number(no.maxLevel) +
                        " 级并" + into;
            }
            return text + "最多 " + number(no.best.value_or(0)) + "。";
        }
        case Obstacle::TogetherBeyondMaxLevel: {
            std::string labels;
            for (const std::size_t t : no.together) {
                labels += (labels.empty() ? "" : "、") + std::string(kTargets[t].label);
            }
            if (pastCodes) {
                return labels + "单独都能达成，但剩余属性点不够同时达成：已是 " +
                       number(no.maxLevel) + " 级（超过 " + number(kMaxLevel) + " 级，不再升级）。";
            }
            return labels + "单独都能达成，但同时达成需要超过 " + number(no.maxLevel) + " 级。";
        }
    }
    return {};
}

}  // namespace

std::string answerText(const TargetAnswer& answer) {
    if (const auto* plan = std::get_if<TargetPlan>(&answer)) {
        return planText(*plan);
    }
    return noPlanText(std::get<NoPlan>(answer));
}

bool applyPlan(const TargetPlan& plan, Session& session, sheet::Host& host) {
    if (Snapshot::take(session.planner(), host) != plan.from) {
        return false;
    }
    if (plan.start == Start::FromScratch) {
        const auto shown = static_cast<sheet::CharacterClass>(plan.after.variables.职业序号);
        return restore(Build{shown, shown, plan.level, plan.raises}, session, host);
    }
    bool accepted = true;
    session.record([&] {
        sheet::Planner& rules = session.planner();
        for (int i = 0; i < plan.levelsRaised; ++i) {
            accepted = rules.run(Operation::RaiseLevel, host) && accepted;
        }
        for (std::size_t row = 1; row < kRowCount; ++row) {
            for (int i = 0; i < plan.raises[row - 1]; ++i) {
                accepted = rules.run(kRaise[row], host) && accepted;
            }
        }
    });
    return accepted;
}

namespace {

// The sheet after the plan, to read a build or a summary off.
struct After {
    explicit After(const TargetPlan& plan) : planner(plan.after.variables) {
        for (std::size_t f = 0; f < sheet::kFieldCount; ++f) {
            host.writeCaption(static_cast<Field>(f), plan.after.captions[f]);
        }
    }
    sheet::TableHost host;
    sheet::Planner planner;
};

}  // namespace

std::variant<Build, CodeError> planBuild(const TargetPlan& plan) {
    const After after(plan);
    return buildOf(after.planner, after.host);
}

std::string planSummary(const TargetPlan& plan) {
    const After after(plan);
    return summaryText(after.planner, after.host);
}

}  // namespace planning
