// The cost of one click through the real window, from the mouse press to the
// repainted screen, against the same click on a picture button that is
// connected to nothing.
//
// Each click is a press and a release sent to the button as the window system
// would send them (QTest::mouseClick); the button repaints itself at once on
// the press, runs its rule on the release, and the rule writes the captions.
// Then the events the click posted are delivered, among them the window's
// update request, so its dirty region is painted and flushed before the
// timer stops. Every widget's paint events are counted, to show that the
// repaint happened and what it covered.
#include <benchmark/benchmark.h>
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTest>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "planning/layout.h"
#include "qt/layout_qt.h"
#include "qt/main_window.h"
#include "qt/picture_button.h"
#include "sheet/character_class.h"

namespace {

using sheet::CharacterClass;
using sheet::Operation;

// Timed clicks between two untimed preparations. A window click costs tens
// of microseconds, so pausing the timer costs nothing per click.
constexpr int kBatch = 200;

// Where the do-nothing button lies: on plain background right of the
// strength row's buttons, clear of every label and button.
constexpr QRect kIdleButtonArea(180, 288, layout::kButtonSize, layout::kButtonSize);

class PaintCounter : public QObject {
public:
    using QObject::QObject;
    long long count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++count;
        }
        return false;
    }
};

PaintCounter* paints = nullptr;

// The value label a rule's click is seen in.
std::string_view fieldOf(Operation op) {
    switch (op) {
        case Operation::RaiseLevel:
        case Operation::LowerLevel: return "等级框";
        case Operation::RaiseStrength:
        case Operation::LowerStrength: return "力量框";
        case Operation::RaiseAgility:
        case Operation::LowerAgility: return "敏捷框";
        case Operation::RaiseStamina:
        case Operation::LowerStamina: return "体力框";
        case Operation::RaiseWisdom:
        case Operation::LowerWisdom: return "智慧框";
        case Operation::RaiseSpirit:
        case Operation::LowerSpirit: return "精神框";
        case Operation::RaiseSkillOne:
        case Operation::LowerSkillOne: return "职业技能一框";
        case Operation::RaiseSkillTwo:
        case Operation::LowerSkillTwo: return "职业技能二框";
        case Operation::NextClass:
        case Operation::PreviousClass: return "职业框";
    }
    return {};
}

// The real main window, shown, with one more picture button on it that no
// rule is connected to.
class Window {
public:
    explicit Window(CharacterClass c) : class_(c) {
        idle_ =
            new PictureButton(QStringLiteral("plus_idle"), QStringLiteral("plus_hot"), &window_);
        idle_->place(kIdleButtonArea);
        window_.show();
        ready_ = QTest::qWaitForWindowExposed(&window_);
        if (c == CharacterClass::魔法师) {
            click(button(Operation::NextClass));
        }
        flush();
    }

    bool ready() const { return ready_ && className() == sheet::className(class_); }

    QAbstractButton* button(Operation op) const {
        for (const layout::ButtonSpec& spec : layout::kButtons) {
            if (spec.operation == op) {
                return window_.findChild<QAbstractButton*>(layout::qt(spec.name));
            }
        }
        return nullptr;
    }
    QAbstractButton* idleButton() const { return idle_; }

    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        flush();
    }
    void click(Operation op, int times) const {
        QAbstractButton* b = button(op);
        for (int i = 0; i < times; ++i) {
            click(b);
        }
    }

    // Back to the class's start profile: out to the other full class and in
    // again, which writes every field.
    void restart() const {
        const bool berserker = class_ == CharacterClass::狂战士;
        click(button(berserker ? Operation::NextClass : Operation::PreviousClass));
        click(button(berserker ? Operation::PreviousClass : Operation::NextClass));
    }

    // Ctrl+B: pins the build as it stands, or unpins it.
    void togglePin() {
        QTest::keyClick(&window_, Qt::Key_B, Qt::ControlModifier);
        flush();
    }
    QString description(std::string_view field) const {
        const auto* label = window_.findChild<QLabel*>(layout::qt(field));
        return label ? label->accessibleDescription() : QString();
    }

    double value(std::string_view field) const { return caption(field).toDouble(); }
    std::string className() const { return caption("职业框").toStdString(); }

private:
    static void flush() { QCoreApplication::sendPostedEvents(); }

    QString caption(std::string_view field) const {
        const auto* label = window_.findChild<QLabel*>(layout::qt(field));
        return label ? label->text() : QString();
    }

    CharacterClass class_;
    MainWindow window_;
    PictureButton* idle_ = nullptr;
    bool ready_ = false;
};

bool isRaise(Operation op) {
    return (static_cast<int>(op) - static_cast<int>(Operation::RaiseLevel)) % 2 == 0;
}

// What a batch of kBatch accepted clicks of op needs first, after a restart:
// levels for the points, and points spent for a lower to take back.
std::vector<std::pair<Operation, int>> preparation(Operation op) {
    if (op == Operation::RaiseLevel) {
        return {};
    }
    if (op == Operation::LowerLevel) {
        return {{Operation::RaiseLevel, kBatch}};
    }
    if (isRaise(op)) {
        return {{Operation::RaiseLevel, kBatch / 5}};
    }
    return {{Operation::RaiseLevel, kBatch / 5},
            {static_cast<Operation>(static_cast<int>(op) - 1), kBatch}};
}

void reportPaints(benchmark::State& state, long long timedPaints) {
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(timedPaints), benchmark::Counter::kAvgIterations);
}

// Clicks on `target` in batches; before each batch, untimed, the window goes
// back to its start profile and `prepare` runs. After each batch the value
// of `field` must have moved by `step` per click: a click refused or accepted
// against expectation spoils the figure, so it ends the benchmark.
// No target: the button connected to nothing, watched on the level.
void clicks(benchmark::State& state, CharacterClass c, std::optional<Operation> target, int step,
            const std::vector<std::pair<Operation, int>>& prepare = {}) {
    Window window(c);
    if (!window.ready()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    QAbstractButton* button = target ? window.button(*target) : window.idleButton();
    const std::string_view field = target ? fieldOf(*target) : "等级框";
    long long timedPaints = 0;
    long long paintsAtResume = paints->count;
    double startValue = 0;
    int left = 0;
    bool started = false;
    auto batchWentWrong = [&] {
        return window.value(field) != startValue + step * (kBatch - left);
    };
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            timedPaints += paints->count - paintsAtResume;
            if (started && batchWentWrong()) {
                state.SkipWithError("a click did not do what it should");
                break;
            }
            started = true;
            window.restart();
            for (const auto& [before, n] : prepare) {
                window.click(before, n);
            }
            startValue = window.value(field);
            left = kBatch;
            paintsAtResume = paints->count;
            state.ResumeTiming();
        }
        Window::click(button);
        --left;
    }
    timedPaints += paints->count - paintsAtResume;
    if (!state.error_occurred() && batchWentWrong()) {
        state.SkipWithError("a click did not do what it should");
    }
    reportPaints(state, timedPaints);
}

// The floor: the same click on a button connected to nothing, in the same
// batches; the level must not move.
void nothing(benchmark::State& state) {
    clicks(state, CharacterClass::狂战士, std::nullopt, 0);
}

// One accepted click of op; each one moves op's field by one.
void acceptedClick(benchmark::State& state, CharacterClass c, Operation op) {
    clicks(state, c, op, isRaise(op) ? 1 : -1, preparation(op));
}

// A click that a guard refuses, again and again: 狂战士 strength at its start
// value cannot be lowered.
void refusedClick(benchmark::State& state) {
    clicks(state, CharacterClass::狂战士, Operation::LowerStrength, 0);
}

// The class buttons in turn, 狂战士 to 魔法师 and back: each click applies a
// whole profile and shows a new portrait.
void classClicks(benchmark::State& state) {
    Window window(CharacterClass::狂战士);
    if (!window.ready()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    QAbstractButton* next = window.button(Operation::NextClass);
    QAbstractButton* previous = window.button(Operation::PreviousClass);
    long long timedPaints = 0;
    bool forward = true;
    for (auto _ : state) {
        const long long before = paints->count;
        Window::click(forward ? next : previous);
        timedPaints += paints->count - before;
        forward = !forward;
    }
    if (window.className() != (forward ? "狂战士" : "魔法师")) {
        state.SkipWithError("a class click went astray");
    }
    reportPaints(state, timedPaints);
}

// A click and its opposite in turn, one pair an iteration, with the start
// build pinned or not: what the comparison adds to a click (every label's
// standing, colour and description worked out against the baseline, and
// the labels that change colour repainted). The pinned up click turns the
// labels it changes higher, the down click brings them back to equal.
void pairs(benchmark::State& state, Operation up, Operation down, bool pinned) {
    Window window(CharacterClass::狂战士);
    if (!window.ready()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    // A level for the points to spend and for 等级 - to take back.
    window.click(Operation::RaiseLevel, 1);
    if (pinned) {
        window.togglePin();
    }
    QAbstractButton* upButton = window.button(up);
    QAbstractButton* downButton = window.button(down);
    const std::string_view field = fieldOf(up);
    const double start = window.value(field);
    const long long paintsBefore = paints->count;
    for (auto _ : state) {
        Window::click(upButton);
        Window::click(downButton);
    }
    reportPaints(state, paints->count - paintsBefore);
    // One more up click shows whether the pin held: the label then differs.
    Window::click(upButton);
    const bool compared = window.description(field).startsWith(QStringLiteral("对比基准"));
    if (window.value(field) != start + 1 || compared != pinned) {
        state.SkipWithError("a click or the pin did not do what it should");
    }
}

void registerAll() {
    benchmark::RegisterBenchmark("Nothing/a button connected to nothing", nothing);
    for (CharacterClass c : {CharacterClass::狂战士, CharacterClass::魔法师}) {
        for (Operation op : sheet::kRuleOperations) {
            const std::string name = "Click/" + std::string(sheet::className(c)) + "/" +
                                     std::string(sheet::operationName(op));
            benchmark::RegisterBenchmark(name.c_str(), acceptedClick, c, op);
        }
    }
    benchmark::RegisterBenchmark("Refused/狂战士/LowerStrength at its start value", refusedClick);
    benchmark::RegisterBenchmark("Class/狂战士 and 魔法师 profiles in turn", classClicks);
    for (const auto& [up, down, name] :
         {std::tuple{Operation::RaiseStrength, Operation::LowerStrength, "力量 + and -"},
          std::tuple{Operation::RaiseLevel, Operation::LowerLevel, "等级 + and -"}}) {
        for (bool pinned : {false, true}) {
            const std::string label =
                std::string("Pair/") + (pinned ? "pinned/" : "unpinned/") + name;
            benchmark::RegisterBenchmark(label.c_str(), pairs, up, down, pinned);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::takeOptions(argc, argv)) {
        return 1;
    }
    // No display needed unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // As the program does: whole device pixels per pixel.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    paints = new PaintCounter(&app);
    app.installEventFilter(paints);

    registerAll();
    return bench::runAll();
}
