// The target planner's window through real keys and clicks: Ctrl+T opens it
// beside the main window, entries answer as they are typed and refuse what
// is not a target, Enter applies the plan to the main window as one undo
// step, Esc and the cross close only the planner.

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <memory>

// moc cannot parse the rules' Chinese identifiers, and needs nothing of them.
#ifndef Q_MOC_RUN
#include "planning/target_layout.h"
#include "planning/window_fit.h"
#include "qt/layout_qt.h"
#include "qt/main_window.h"
#include "qt/target_window.h"
#endif
#include "qt/picture_button.h"
#include "window_driver.h"

using driver::child;
using layout::qt;

namespace {

// 攻击速度 110 and HP值 1000 from the start build.
const QString kLevel21 = QStringLiteral(
    "需要 21 级（升 20 级），加点：敏捷 +47、体力 +52。剩余 1 点未分配。"
    "达成后：攻击速度 110（目标 110），HP值 1004（目标 1000）。");

// Every field's caption in the main window, in the sheet's order.
QStringList captionsOf(const MainWindow& window) {
    QStringList captions;
    // The outer loop fixes the order by field index and the inner one looks up the label bound to
    // that field. Labels without a field are skipped, so the list holds sheet values only.
    for (std::size_t f = 0; f < sheet::kFieldCount; ++f) {
        for (const layout::LabelSpec& spec : layout::kLabels) {
            if (spec.field && sheet::index(*spec.field) == f) {
                captions << child<QLabel>(&window, qt(spec.name))->text();
            }
        }
    }
    return captions;
}

// Puts a plan's promised captions into the same form as the main window's, so the two lists
// compare position by position. That relies on the snapshot keeping its captions in field order.
QStringList captionsOf(const planning::Snapshot& snapshot) {
    QStringList captions;
    for (const std::string& caption : snapshot.captions) {
        captions << qt(caption);
    }
    return captions;
}

// The first character of `text` neither embedded face has, or none: the
// result area would draw a box for it.
QString missingGlyph(const QString& text) {
    const QRawFont tahoma(QStringLiteral(":/fonts/tahoma-bold.ttf"), 11);
    const QRawFont cjk(QStringLiteral(":/fonts/kat-cjk-bold.otf"), 11);
    // Going by UCS-4 keeps a character outside the basic plane whole, where a loop over QChar
    // would test its two surrogates separately.
    for (const char32_t c : text.toUcs4()) {
        if (!tahoma.supportsCharacter(c) && !cjk.supportsCharacter(c)) {
            return QString::fromUcs4(&c, 1);
        }
    }
    return {};
}

}  // namespace

// QtTest calls init() before and cleanup() after each test function and each data row. A test gets
// the planner from openPlanner(), fills its entries with type(), then compares three things that
// must agree: the planner's widgets, the model behind main_, and the captions of the main window.
class TargetWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ctrlTOpensItBesideTheMainWindow();
    void theMenuOpensItToo();
    void answersAsTheEntriesAreTyped();
    void refusesWhatIsNotATarget_data();
    void refusesWhatIsNotATarget();
    void enterAppliesThePlanAsOneUndoStep();
    void ctrlZInAnEntryUndoesTheTypingNotTheSheet();
    void closesOnlyThePlanner_data();
    void closesOnlyThePlanner();
    void theSwitchPlansFromScratch();

private:
    // The main window, shown, with the planner opened by Ctrl+T.
    TargetWindow* openPlanner();
    void type(TargetWindow* planner, std::string_view target, const QString& text);

    // Rebuilt for each run, so targets, applied plans and undo steps from one test or data row do
    // not reach the next.
    std::unique_ptr<MainWindow> main_;
};

void TargetWindowTest::init() {
    main_ = std::make_unique<MainWindow>();
    main_->show();
    main_->activateWindow();
    // Qt matches shortcuts against the active window, so Ctrl+T sent before this point could be
    // lost.
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
}

void TargetWindowTest::cleanup() {
    main_.reset();
}

TargetWindow* TargetWindowTest::openPlanner() {
    QTest::keyClick(main_->windowHandle(), Qt::Key_T, Qt::ControlModifier);
    // Null means either that the shortcut made no planner or that its window was not exposed in
    // time. Callers check the result before using it.
    TargetWindow* planner = main_->targetWindow();
    if (planner != nullptr && !QTest::qWaitForWindowExposed(planner)) {
        return nullptr;
    }
    return planner;
}

// Adds `text` at the caret and clears nothing first, so a second call on the same entry extends
// what is there. A target name without an entry ends the whole test program, through child().
void TargetWindowTest::type(TargetWindow* planner, std::string_view target, const QString& text) {
    QLineEdit* entry = child<QLineEdit>(planner, qt(target));
    entry->setFocus();
    QTest::keyClicks(entry, text);
}

void TargetWindowTest::ctrlTOpensItBesideTheMainWindow() {
    // Both states count as closed: a planner not made yet, and one that exists but is hidden.
    QVERIFY(main_->targetWindow() == nullptr || !main_->targetWindow()->isVisible());
    TargetWindow* planner = openPlanner();
    QVERIFY(planner);
    QVERIFY(planner->isVisible());
    QCOMPARE(planner->windowTitle(), qt(layout::kTargetsTitle));
    QCOMPARE(planner->size(), QSize(layout::kTargetsWidth, layout::kTargetsHeight));
    QVERIFY(planner->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(planner->windowType(), Qt::Tool);

    const QRect main = main_->frameGeometry();
    const QRect work = main_->screen()->availableGeometry();
    // The expected place comes from placeBeside() itself, fed with the live frame and the screen's
    // available area. The check therefore holds on whatever screen runs the test, and says where
    // the window lands, not whether the placement rule is right.
    const layout::Rect beside =
        layout::placeBeside({main.x(), main.y(), main.width(), main.height()},
                            {layout::kTargetsWidth, layout::kTargetsHeight},
                            {work.x(), work.y(), work.width(), work.height()});
    QCOMPARE(planner->pos(), QPoint(beside.x, beside.y));

    // Every entry on its box, named by its target; the prompt until one
    // holds a target.
    for (std::size_t i = 0; i < planning::kTargetCount; ++i) {
        const QLineEdit* entry = planner->entry(i);
        QCOMPARE(entry->accessibleName(), qt(planning::kTargets[i].label));
        QCOMPARE(entry->geometry(), qt(layout::kTargetRows[i].entry));
        QVERIFY(entry->text().isEmpty());
    }
    QCOMPARE(planner->result()->text(), qt(planning::TargetPanel::kPrompt));
    QCOMPARE(planner->result()->accessibleDescription(), qt(planning::TargetPanel::kPrompt));
    // The first entry has the focus at once, so a player can type a target straight after Ctrl+T.
    QCOMPARE(QApplication::focusWidget(), planner->entry(0));
}

void TargetWindowTest::theMenuOpensItToo() {
    const QPoint at(20, 470);  // bare stone
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, main_->mapToGlobal(at));
    // sendEvent() returns only when the event has been handled. The lookup below therefore needs a
    // menu that is shown without a blocking loop of its own; with one, the test would hang here.
    QApplication::sendEvent(main_.get(), &event);
    auto* menu = main_->findChild<QMenu*>(QStringLiteral("右键菜单"));
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    // Found by its text, ellipsis included, so reordering the menu does not matter but rewording
    // the entry does.
    const auto entry = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return action->text() == QStringLiteral("配点目标…");
    });
    QVERIFY(entry != actions.end());
    (*entry)->trigger();
    QVERIFY(main_->targetWindow());
    QVERIFY(QTest::qWaitForWindowExposed(main_->targetWindow()));
}

void TargetWindowTest::answersAsTheEntriesAreTyped() {
    TargetWindow* planner = openPlanner();
    QVERIFY(planner);
    type(planner, "攻击速度", QStringLiteral("110"));
    type(planner, "HP值", QStringLiteral("1000"));
    // The numbers add up: 20 levels at five points each give 100, and 47 plus 52 spend 99, which
    // leaves the one point the sentence mentions.
    QCOMPARE(planner->result()->text(), kLevel21);
    QCOMPARE(planner->result()->accessibleDescription(), kLevel21);
    // Comparing with an empty string, not just testing for success, makes a failure print the
    // character that has no glyph.
    QCOMPARE(missingGlyph(kLevel21 + qt(planning::TargetPanel::kPrompt)), QString());
    // The values the plan changes, after it; the others stay blank.
    const auto after = [&](const char* target) {
        // The label's object name is the target's name with kTargetAfterHead appended.
        return child<QLabel>(planner, QString::fromUtf8(target) + qt(layout::kTargetAfterHead))
            ->text();
    };
    QCOMPARE(after("攻击速度"), QStringLiteral("110"));
    QCOMPARE(after("HP值"), QStringLiteral("1004"));
    // 敏捷 is no target here, but the plan spends 47 points on it, so its value after the plan shows
    // as well: 13 + 47 = 60.
    QCOMPARE(after("敏捷"), QStringLiteral("60"));
    QCOMPARE(after("移动速度"), QString());

    // Emptied again, the entries ask for nothing.
    for (const char* target : {"攻击速度", "HP值"}) {
        QLineEdit* entry = child<QLineEdit>(planner, QString::fromUtf8(target));
        entry->setFocus();
        entry->selectAll();
        // With everything selected, one Backspace empties the entry in a single edit. After the
        // first pass the other target still stands alone; the prompt may return only after the
        // second.
        QTest::keyClick(entry, Qt::Key_Backspace);
    }
    QCOMPARE(planner->result()->text(), qt(planning::TargetPanel::kPrompt));
    QCOMPARE(after("HP值"), QString());
}

void TargetWindowTest::refusesWhatIsNotATarget_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("caret");  // where the caret is when typing
    QTest::newRow("a letter") << QStringLiteral("1000") << QStringLiteral("x") << 4;
    QTest::newRow("a letter inside") << QStringLiteral("1000") << QStringLiteral("x") << 2;
    QTest::newRow("a sign") << QStringLiteral("1000") << QStringLiteral("-") << 0;
    // `before` is typed key by key too, so this row shows both sides of the limit: six digits go
    // in and the seventh does not.
    QTest::newRow("a seventh digit") << QStringLiteral("100000") << QStringLiteral("0") << 6;
    QTest::newRow("a space into an empty entry") << QString() << QStringLiteral(" ") << 0;
}

void TargetWindowTest::refusesWhatIsNotATarget() {
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(int, caret);
    TargetWindow* planner = openPlanner();
    QVERIFY(planner);
    type(planner, "HP值", before);
    // Taken before the refused key, to show afterwards that the refusal left the answer as it was.
    const QString answer = planner->result()->text();
    QLineEdit* entry = child<QLineEdit>(planner, QStringLiteral("HP值"));
    // Typing leaves the caret at the end, so it is placed by hand. In the row with caret 2 the
    // letter would go in as 10x00.
    entry->setCursorPosition(caret);
    QTest::keyClicks(entry, typed);
    QCOMPARE(entry->text(), before);
    // A refusal that put the old text back with setText() would pass the check above but send the
    // caret to the end, which disturbs a player typing in the middle.
    QCOMPARE(entry->cursorPosition(), caret);
    QCOMPARE(qt(main_->model().targets().entry(planning::targetNamed("HP值").value())), before);
    QCOMPARE(planner->result()->text(), answer);
    // No message: the planner is still the active window.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TargetWindowTest::enterAppliesThePlanAsOneUndoStep() {
    TargetWindow* planner = openPlanner();
    QVERIFY(planner);
    const QStringList before = captionsOf(*main_);
    type(planner, "攻击速度", QStringLiteral("110"));
    type(planner, "HP值", QStringLiteral("1000"));
    const planning::TargetPlan* plan = main_->model().targets().plan();
    QVERIFY(plan);
    // Copied out before Enter, because applying the plan changes the sheet it was made for. `plan`
    // is not used after that.
    const QStringList promised = captionsOf(plan->after);
    QCOMPARE(promised.size(), 23);
    // Without this, the comparison after Enter would also pass if Enter did nothing.
    QVERIFY(promised != before);

    // Enter while typing in an entry.
    QTest::keyClick(child<QLineEdit>(planner, QStringLiteral("HP值")), Qt::Key_Return);
    QCOMPARE(captionsOf(*main_), promised);
    QVERIFY(planner->isVisible());
    // The sheet now meets every target: the answer says so.
    QVERIFY(planner->result()->text() != kLevel21);

    // Ctrl+Z must reach the main window: in a planner entry the same key undoes typing instead.
    main_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    QTest::keyClick(main_->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    // A single undo brings back all captions, although the plan raised 20 levels and spent 99
    // points.
    QCOMPARE(captionsOf(*main_), before);
    // The entries still hold both targets, so with the old sheet back the planner must give its
    // first answer again, without any typing.
    QCOMPARE(planner->result()->text(), kLevel21);
}

void TargetWindowTest::ctrlZInAnEntryUndoesTheTypingNotTheSheet() {
    TargetWindow* planner = openPlanner();
    QVERIFY(planner);
    type(planner, "攻击速度", QStringLiteral("110"));
    // The HP值 entry is still empty, so this applies the plan for 攻击速度 alone. It leaves a step on
    // the sheet's undo history that a misdirected Ctrl+Z would take back.
    QTest::keyClick(child<QLineEdit>(planner, QStringLiteral("HP值")), Qt::Key_Return);
    const QStringList applied = captionsOf(*main_);
    type(planner, "HP值", QStringLiteral("1000"));
    QLineEdit* entry = child<QLineEdit>(planner, QStringLiteral("HP值"));
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    // Only a difference is required, since how many typed characters one undo removes is up to the
    // line edit.
    QVERIFY(entry->text() != QStringLiteral("1000"));
    // The model holds what the entry shows, and answers for it.
    QCOMPARE(qt(main_->model().targets().entry(planning::targetNamed("HP值").value())),
             entry->text());
    QVERIFY(planner->result()->text() != kLevel21);
    QCOMPARE(captionsOf(*main_), applied);
}

void TargetWindowTest::closesOnlyThePlanner_data() {
    QTest::addColumn<bool>("byCross");
    QTest::newRow("Esc in an entry") << false;
    QTest::newRow("the cross") << true;
}

void TargetWindowTest::closesOnlyThePlanner() {
    QFETCH(bool, byCross);
    TargetWindow* planner = openPlanner();
    QVERIFY(planner);
    type(planner, "攻击速度", QStringLiteral("110"));
    if (byCross) {
        QVERIFY(QTest::qWaitForWindowActive(planner));
        driver::click(child<PictureButton>(planner, layout::qt(layout::kTargetsCrossName)));
    } else {
        QTest::keyClick(child<QLineEdit>(planner, QStringLiteral("攻击速度")), Qt::Key_Escape);
    }
    QVERIFY(!planner->isVisible());
    QVERIFY(main_->isVisible());
    // Hiding the planner is not enough: the main window's model must not have taken Esc or the
    // cross as a request to close the program.
    QVERIFY(!main_->model().closeRequested());

    // Opened again, it has kept what was typed.
    main_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    // The same pointer must come back: closing hides the planner, and opening it again shows that
    // window with its entries, not a new one.
    QCOMPARE(openPlanner(), planner);
    QVERIFY(planner->isVisible());
    QCOMPARE(planner->entry(planning::targetNamed("攻击速度").value())->text(),
             QStringLiteral("110"));
}

void TargetWindowTest::theSwitchPlansFromScratch() {
    TargetWindow* planner = openPlanner();
    QVERIFY(planner);
    QVERIFY(QTest::qWaitForWindowActive(planner));
    auto* fromScratch = child<PictureButton>(planner, qt(layout::kTargetsFromScratchText));
    QCOMPARE(fromScratch->accessibleName(), qt(layout::kTargetsFromScratchText));
    // Clicked on and off again, with the model and the button checked after both clicks, so a
    // switch that changes only one of them is caught.
    driver::click(fromScratch);
    QVERIFY(main_->model().targets().fromScratch());
    QVERIFY(fromScratch->isChecked());
    driver::click(fromScratch);
    QVERIFY(!main_->model().targets().fromScratch());
    QVERIFY(!fromScratch->isChecked());
}

// Widgets need a full QApplication and a working platform, so unlike the startup test this one
// cannot use the guiless main.
QTEST_MAIN(TargetWindowTest)
#include "target_window_test.moc"
