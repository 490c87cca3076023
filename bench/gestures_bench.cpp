// What the gestures cost. Through the plain host: a click made through the
// session (the rules and the history's snapshot of the sheet) against the
// undo and the redo of it. Through the real window, offscreen, each until
// the window has painted: a Ctrl+click that spends 500 points against 500
// single clicks on the same button, and one click against the Ctrl+Z that
// takes it back.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "bench/bench_support.h"
#include "planning/session.h"
#include "qt/layout_qt.h"
#include "qt/main_window.h"
#include "sheet/table_host.h"

namespace {

using sheet::Operation;

// Clicks and undos are timed in batches between untimed preparations.
constexpr int kBatch = 1000;

// A session with points to spend on anything, and a history deep enough
// to take a whole batch back.
struct Desk {
    Desk() {
        session.start();
        session.click(Operation::RaiseLevel, planning::Modifier::Ctrl);
    }
    sheet::TableHost host;
    planning::Session session{host, 2 * kBatch};
};

// The other half of the pair a batch alternates, so every click is
// accepted: raise then lower, and for the class steps next then previous.
Operation partner(Operation op) {
    switch (op) {
        case Operation::NextClass: return Operation::PreviousClass;
        case Operation::RaiseLevel: return Operation::LowerLevel;
        case Operation::RaiseStrength: return Operation::LowerStrength;
        default: return op;
    }
}

void SessionClick(benchmark::State& state, Operation op) {
    Desk desk;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            desk.session.click(i % 2 == 0 ? op : partner(op));
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// Undo (or redo) of the same clicks, one step each.
void SessionUndo(benchmark::State& state, Operation op, bool redo) {
    Desk desk;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kBatch; ++i) {
            desk.session.click(i % 2 == 0 ? op : partner(op));
        }
        if (redo) {
            while (desk.session.undo()) {
            }
        }
        state.ResumeTiming();
        for (int i = 0; i < kBatch; ++i) {
            benchmark::DoNotOptimize(redo ? desk.session.redo() : desk.session.undo());
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The real window, shown on the offscreen platform.
class Window {
public:
    Window() {
        window_.show();
        ready_ = QTest::qWaitForWindowExposed(&window_);
    }
    bool ready() const { return ready_; }
    QAbstractButton* button(const char* name) const {
        return window_.findChild<QAbstractButton*>(QString::fromUtf8(name));
    }
    QString caption(const char* field) const {
        return window_.findChild<QLabel*>(QString::fromUtf8(field))->text();
    }
    // A click as the window system sends it, then everything it posted,
    // the repaint among them.
    static void click(QAbstractButton* button, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(button, Qt::LeftButton, modifiers);
        QCoreApplication::sendPostedEvents();
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(window_.windowHandle(), key, modifiers);
        QCoreApplication::sendPostedEvents();
    }

private:
    MainWindow window_;
    bool ready_ = false;
};

// 500 points, then `spend` spends them on strength; untimed, a Ctrl+click
// on 力量 - takes them back.
template <typename Spend>
void spendFiveHundred(benchmark::State& state, Spend spend) {
    Window window;
    if (!window.ready()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    Window::click(window.button("超级按钮18"), Qt::ControlModifier);  // level 101
    for (auto _ : state) {
        spend(window);
        state.PauseTiming();
        if (window.caption("剩余属性点框") != QStringLiteral("0")) {
            state.SkipWithError("the points were not all spent");
            break;
        }
        Window::click(window.button("超级按钮8"), Qt::ControlModifier);
        state.ResumeTiming();
    }
}

void WindowCtrlClick500(benchmark::State& state) {
    spendFiveHundred(state, [](Window& window) {
        Window::click(window.button("超级按钮1"), Qt::ControlModifier);
    });
}

void WindowSingleClicks500(benchmark::State& state) {
    spendFiveHundred(state, [](Window& window) {
        QAbstractButton* raise = window.button("超级按钮1");
        for (int i = 0; i < 500; ++i) {
            Window::click(raise);
        }
    });
}

// One level click, and the Ctrl+Z that undoes it, each timed alone.
void WindowClickAndUndo(benchmark::State& state, bool timeUndo) {
    Window window;
    if (!window.ready()) {
        state.SkipWithError("the window was not shown");
        return;
    }
    QAbstractButton* raise = window.button("超级按钮18");
    for (auto _ : state) {
        if (timeUndo) {
            state.PauseTiming();
        }
        Window::click(raise);
        if (timeUndo) {
            state.ResumeTiming();
        } else {
            state.PauseTiming();
        }
        window.key(Qt::Key_Z, Qt::ControlModifier);
        if (!timeUndo) {
            state.ResumeTiming();
        }
    }
    if (window.caption("等级框") != QStringLiteral("1")) {
        state.SkipWithError("undo did not take the click back");
    }
}

}  // namespace

BENCHMARK_CAPTURE(SessionClick, RaiseLevel, Operation::RaiseLevel);
BENCHMARK_CAPTURE(SessionUndo, RaiseLevel, Operation::RaiseLevel, false);
BENCHMARK_CAPTURE(SessionUndo, RaiseLevel_redo, Operation::RaiseLevel, true);
BENCHMARK_CAPTURE(SessionClick, RaiseStrength, Operation::RaiseStrength);
BENCHMARK_CAPTURE(SessionUndo, RaiseStrength, Operation::RaiseStrength, false);
BENCHMARK_CAPTURE(SessionClick, NextClass, Operation::NextClass);
BENCHMARK_CAPTURE(SessionUndo, NextClass, Operation::NextClass, false);
BENCHMARK(WindowCtrlClick500)->Unit(benchmark::kMicrosecond);
BENCHMARK(WindowSingleClicks500)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WindowClickAndUndo, Click, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WindowClickAndUndo, Undo, true)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!bench::takeOptions(argc, argv)) {
        return 1;
    }
    return bench::runAll();
}
