// A paste of a level-100 build and a preview through the real window
// (offscreen), beside the same work on the plain host: what the window's
// labels add to the rules' own cost.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <cstdlib>

#include "bench/bench_support.h"
#include "planning/build_code.h"
#include "planning/preview.h"
#include "planning/restore.h"
#include "qt/main_window.h"
#include "sheet/table_host.h"

namespace {

using sheet::CharacterClass;
using sheet::Operation;

constexpr planning::Build kLevel100{
    CharacterClass::狂战士, CharacterClass::狂战士, 100, {150, 120, 150, 0, 45, 20, 10}};

QString level(const MainWindow& window) {
    return window.findChild<QLabel*>(QStringLiteral("等级框"))->text();
}

// Ctrl+V of the build's code: read the clipboard, find and check the code,
// replay 594 clicks onto the model's captions, give the changed labels theirs. Between pastes the
// window goes back to level 1, untimed.
void windowPaste(benchmark::State& state) {
    MainWindow window;
    window.show();
    QGuiApplication::clipboard()->setText(QString::fromStdString(planning::encode(kLevel100)));
    QAbstractButton* next = window.findChild<QAbstractButton*>(QStringLiteral("超级按钮16"));
    QAbstractButton* previous = window.findChild<QAbstractButton*>(QStringLiteral("超级按钮17"));
    for (auto _ : state) {
        QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
        state.PauseTiming();
        if (level(window) != QStringLiteral("100")) {
            state.SkipWithError("the paste did not restore the build");
            break;
        }
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(previous, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}

// Floor: the same restore onto the plain host.
void tablePaste(benchmark::State& state) {
    sheet::TableHost host;
    sheet::Planner planner;
    planner.startClass(host);
    for (auto _ : state) {
        benchmark::DoNotOptimize(planning::findBuild(planning::encode(kLevel100)));
        planning::restore(kLevel100, planner, host);
        state.PauseTiming();
        planner.run(Operation::NextClass, host);
        planner.run(Operation::PreviousClass, host);
        state.ResumeTiming();
    }
}

// The preview's text for 力量 + on the level-100 window, from the captions
// the window model holds.
void windowPreview(benchmark::State& state) {
    MainWindow window;
    QGuiApplication::clipboard()->setText(QString::fromStdString(planning::encode(kLevel100)));
    QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
    const planning::WindowModel& model = window.model();
    for (auto _ : state) {
        benchmark::DoNotOptimize(planning::previewText(planning::preview(
            model.session().planner(), model.host(), Operation::RaiseStrength, 1)));
    }
}

}  // namespace

BENCHMARK(windowPaste)->Unit(benchmark::kMicrosecond);
BENCHMARK(tablePaste)->Unit(benchmark::kMicrosecond);
BENCHMARK(windowPreview);

int main(int argc, char** argv) {
    if (!bench::takeOptions(argc, argv)) {
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return bench::runAll();
}
