// The gestures on the real window, offscreen: Shift and Ctrl clicks, a
// hold, the wheel over a row, undo and redo from the keys, the row keys,
// and the context menu with its entries, their state and the keyboard.

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRawFont>
#include <QTest>
#include <QWheelEvent>
#include <QWidgetAction>
#include <map>
#include <memory>

// moc cannot parse the rules' Chinese identifiers.
#ifndef Q_MOC_RUN
#include "qt/layout_qt.h"
#endif
#include "qt/main_window.h"
#include "window_driver.h"

using driver::child;

namespace {

// Results are read back from the labels on the window, found by object name, so a change that
// reached the model but not the screen still fails a test.
QString caption(const MainWindow& window, const char* field) {
    return child<QLabel>(&window, QString::fromUtf8(field))->text();
}

void clickWith(QWidget* button, Qt::KeyboardModifiers modifiers) {
    // The click goes to the top-level window at the button's centre in window coordinates, so Qt
    // itself finds the widget under that point. windowHandle() is null until the window has been
    // created natively, so the window must have been shown first.
    QWidget* top = button->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, modifiers,
                      button->mapTo(top, button->rect().center()));
}

// One wheel turn of `delta` eighths of a degree over `target`. Qt hands a
// wheel event from the window system to the widget under the pointer and
// on to its parents while they ignore it; one made here goes only where it
// is sent, so it goes to the window, as from the background.
void wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* top = target->window();
    const QPointF at = target->mapTo(top, target->rect().center());
    // The turn is carried in the angle delta, where 120 is one notch of an ordinary wheel. The
    // pixel delta stays empty and there is no scroll phase, as with a plain mouse.
    QWheelEvent event(at, top->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(top, &event);
}

// The key is given to the window, and Qt passes it on to whichever widget has the focus. A test
// that is about one row must therefore set the focus before calling this.
void keyTo(MainWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

// Any notice that opens fails the test and is closed, so that nothing
// blocks.
struct NoNotice {
    NoNotice() {
        // A modal dialog run with exec() holds up the test's own code, but its nested event loop
        // still fires timers. Polling every 5 ms is what lets the dialog be noticed and closed
        // from inside that loop.
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = true;
                modal->close();
            }
        });
        timer.start();
    }
    QTimer timer;
    // Stays true once set, even after the dialog has gone. Read it only after the event loop has
    // run for a few ticks of the timer, or a notice may not have been seen yet.
    bool opened = false;
};

// Right-click at `at`; the menu that pops up.
QMenu* openMenu(MainWindow& window, QPoint at) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, window.mapToGlobal(at));
    QApplication::sendEvent(&window, &event);
    // A menu that was closed earlier can still be a child of the window under the same name, so
    // only a visible one counts. Close one menu before opening the next, or the first visible one
    // found may be the old one.
    for (QMenu* menu : window.findChildren<QMenu*>(QStringLiteral("右键菜单"))) {
        if (menu->isVisible()) {
            return menu;
        }
    }
    // Null means that the right-click opened nothing; checkMenu tests for it before using the
    // menu.
    return nullptr;
}

// The match is on the whole caption, including marks such as the ellipsis in 配点目标…, and the result
// is null when no entry has it.
QAction* entry(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

void checkMenu(QMenu* menu, bool canUndo, bool canRedo) {
    QVERIFY(menu);
    QStringList texts;
    for (QAction* action : menu->actions()) {
        // Separators are actions too, with no caption to check, so they are left out of the count
        // and of the first and last entry.
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    // Nine of its own, four of the comparison with a pinned build, the
    // target planner.
    QCOMPARE(texts.size(), 14);
    // The order matters as well as the content: the keyboard test relies on 撤销 being at the top
    // and 关闭 at the bottom.
    QCOMPARE(texts.first(), QStringLiteral("撤销"));
    QCOMPARE(texts.last(), QStringLiteral("关闭"));
    QCOMPARE(entry(menu, "撤销")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(entry(menu, "重做")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
    QCOMPARE(entry(menu, "复制")->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    QCOMPARE(entry(menu, "粘贴")->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    QCOMPARE(entry(menu, "关闭")->shortcut(), QKeySequence(Qt::Key_Escape));
    QCOMPARE(entry(menu, "配点目标…")->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    // Undo and redo follow the history, so the caller says what it expects for the state it has
    // set up. 关闭 has to be available in all of them.
    QCOMPARE(entry(menu, "撤销")->isEnabled(), canUndo);
    QCOMPARE(entry(menu, "重做")->isEnabled(), canRedo);
    QCOMPARE(entry(menu, "关闭")->isEnabled(), true);
    const QString all = texts.join(QLatin1Char('\n'));
    // The gestures have no entry that runs them; they are only named in the menu's text. The whole
    // text is searched, so a note may be reworded or moved as long as it still names its gesture,
    // and a failure prints the one that is absent.
    for (const char* gesture : {"按住", "Shift+点击", "Ctrl+点击", "滚轮"}) {
        QVERIFY2(all.contains(QString::fromUtf8(gesture)), gesture);
    }
}

// Qt Test calls init and cleanup around each test function and around each row of its data, so
// every case starts with a new window, the start profile and an empty undo history. A function
// ending in _data supplies the rows for the test of the same name.
class GesturesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shiftAndCtrlClicksAreBatches_data();
    void shiftAndCtrlClicksAreBatches();
    void aBatchRepaintsTheLabelsOnce();
    void holdingAButtonRepeatsItsClickAsOneStep();
    void wheelOverARowClicksItsButtons_data();
    void wheelOverARowClicksItsButtons();
    void undoAndRedoFromTheKeysNeverOpenTheNotice();
    void plusAndMinusKeysClickTheFocusedRow();
    void aPasteIsOneUndoStep();
    void contextMenuNamesTheGesturesAndGreysWhatCannotBeDone();
    void contextMenuIsKeyboardNavigableAndReadable();
    void embeddedFontsDrawEveryCharacterOfTheMenu();

private:
    std::unique_ptr<MainWindow> window_;
};

void GesturesTest::init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    window_->activateWindow();
    // Keys and focus work only in the active window, and activation arrives through the event
    // loop, so the test waits for it here.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void GesturesTest::cleanup() {
    window_.reset();
}

void GesturesTest::shiftAndCtrlClicksAreBatches_data() {
    QTest::addColumn<QString>("button");
    // A row must stream exactly the column's type. A single modifier such as Qt::ShiftModifier is
    // a plain enum value, which is why the rows wrap it in Qt::KeyboardModifiers; two joined with
    // | already have that type.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shows");
    // Each starts from level 101 with 500 points (one Ctrl+click on 等级 +).
    QTest::newRow("Shift+力量 +") << "超级按钮1" << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << "力量框"
                                  << "36";
    QTest::newRow("Ctrl+力量 + spends every point")
        << "超级按钮1" << Qt::KeyboardModifiers(Qt::ControlModifier) << "剩余属性点框"
        << "0";
    // One Ctrl+click moves the level by 100 at most, so 101 becomes 201, just as the setup click
    // took 1 to 101.
    QTest::newRow("Ctrl+等级 + stops at its cap")
        << "超级按钮18" << Qt::KeyboardModifiers(Qt::ControlModifier) << "等级框"
        << "201";
    QTest::newRow("Ctrl+等级 - down to level 1")
        << "超级按钮19" << Qt::KeyboardModifiers(Qt::ControlModifier) << "等级框"
        << "1";
    // Nothing changes here, so the test expects no undo step, and the 500 points are still there.
    QTest::newRow("Shift+职业技能二 -: refused, nothing to take back")
        << "超级按钮14" << Qt::KeyboardModifiers(Qt::ShiftModifier) << "剩余属性点框"
        << "500";
    // Ctrl spends all 500 points on top of the starting 10. Had Shift won, the label would show
    // 20.
    QTest::newRow("Ctrl+Shift+精神 +: Ctrl wins")
        << "超级按钮5" << (Qt::ControlModifier | Qt::ShiftModifier) << "精神框"
        << "510";
    // Modifiers do not multiply a class change: one step from 狂战士 gives 魔法师, and a second would
    // give 龙骑士.
    QTest::newRow("Shift+职业 +: one class step")
        << "超级按钮16" << Qt::KeyboardModifiers(Qt::ShiftModifier) << "职业框"
        << "魔法师";
}

void GesturesTest::shiftAndCtrlClicksAreBatches() {
    QFETCH(QString, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, field);
    QFETCH(QString, shows);
    // Each level above the first gives 5 points, so 100 levels give 500. The check that follows
    // makes a broken setup fail here and not in the row's own result.
    clickWith(child(window_.get(), "超级按钮18"), Qt::ControlModifier);
    QCOMPARE(caption(*window_, "剩余属性点框"), QStringLiteral("500"));
    const auto before = driver::captions(window_.get());
    const std::size_t steps = window_->model().session().history().undoSteps();
    clickWith(child(window_.get(), button), modifiers);
    QCOMPARE(child<QLabel>(window_.get(), field)->text(), shows);
    // Whether the click did anything is judged from the labels, and that decides the expected
    // history: one step for a whole batch, none for a refused click.
    const bool changed = driver::captions(window_.get()) != before;
    QCOMPARE(window_->model().session().history().undoSteps(), steps + (changed ? 1 : 0));
    // One undo takes the whole batch back.
    if (changed) {
        keyTo(*window_, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(driver::captions(window_.get()), before);
    }
}

void GesturesTest::aBatchRepaintsTheLabelsOnce() {
    clickWith(child(window_.get(), "超级按钮18"), Qt::ControlModifier);
    // The level click changes labels too. Its paints must be over before the counter is installed,
    // or they would be counted as the batch's.
    QTest::qWait(50);
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            // Returning false lets the label still receive the event, so watching does not alter
            // the painting.
            return false;
        }
    } counter;
    auto* strength = child<QLabel>(window_.get(), "力量框");
    strength->installEventFilter(&counter);
    clickWith(child(window_.get(), "超级按钮1"), Qt::ControlModifier);  // 500 clicks
    // The paint comes later, from the event loop, so the first check waits for it. The second,
    // after 50 ms more, catches a repaint that arrives late.
    QTRY_COMPARE(counter.paints, 1);
    QTest::qWait(50);
    QCOMPARE(counter.paints, 1);
    // All 500 points went in, 26 + 500, so the single paint did cover the whole batch.
    QCOMPARE(strength->text(), QStringLiteral("526"));
}

void GesturesTest::holdingAButtonRepeatsItsClickAsOneStep() {
    clickWith(child(window_.get(), "超级按钮18"), Qt::ShiftModifier);  // 50 points
    const auto before = driver::captions(window_.get());
    auto* raise = child(window_.get(), "超级按钮2");
    QWindow* handle = window_->windowHandle();
    // geometry() is relative to the parent, so this is a position in the window only because the
    // button sits directly on it.
    const QPoint centre = raise->geometry().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, centre);
    // Repeats come while it is held: wait for a few, whatever the timing.
    QTRY_VERIFY(caption(*window_, "敏捷框").toInt() >= 16);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, centre);
    // Read after the release, so that a click made by letting go is included. The wait that
    // follows then shows that no further repeat arrives.
    const int agility = caption(*window_, "敏捷框").toInt();
    QTest::qWait(200);
    QCOMPARE(caption(*window_, "敏捷框").toInt(), agility);  // released: no more
    // One step for the level click and one for the whole hold, however many repeats it had. A
    // single undo therefore brings back the labels from before the press.
    QCOMPARE(window_->model().session().history().undoSteps(), std::size_t(2));
    keyTo(*window_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(driver::captions(window_.get()), before);

    // Pulled off the button: the repeats stop, and no click follows.
    QTest::mousePress(handle, Qt::LeftButton, {}, centre);
    QTRY_VERIFY(caption(*window_, "敏捷框").toInt() >= 15);
    // The offset has to land outside the button. The value is taken at once, before the event loop
    // can run another repeat, and must be unchanged after both the wait and the release.
    QTest::mouseMove(handle, centre + QPoint(40, 40));
    const QString stopped = caption(*window_, "敏捷框");
    QTest::qWait(200);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, centre + QPoint(40, 40));
    QCOMPARE(caption(*window_, "敏捷框"), stopped);
}

void GesturesTest::wheelOverARowClicksItsButtons_data() {
    QTest::addColumn<QString>("over");
    QTest::addColumn<int>("delta");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("strength");
    QTest::addColumn<QString>("level");
    // Each starts from level 11 with 50 points and strength 36.
    QTest::newRow("up over 力量框") << "力量框" << 120 << Qt::KeyboardModifiers() << "37"
                                    << "11";
    // The direction of the turn decides between raising and lowering, not the button under the
    // pointer: turning down over the + button lowers 36 to 35, and turning up over the - button
    // raises it.
    QTest::newRow("down over 力量 +") << "超级按钮1" << -120 << Qt::KeyboardModifiers() << "35"
                                      << "11";
    QTest::newRow("two notches over 力量 -")
        << "超级按钮8" << 240 << Qt::KeyboardModifiers() << "38"
        << "11";
    // 60 is less than the 120 of a full notch, so no click is made and no undo step is recorded.
    QTest::newRow("half a notch does nothing") << "力量框" << 60 << Qt::KeyboardModifiers() << "36"
                                               << "11";
    QTest::newRow("Shift+down over 力量框")
        << "力量框" << -120 << Qt::KeyboardModifiers(Qt::ShiftModifier) << "26"
        << "11";
    // The modifiers mean the same as in a click: Ctrl adds 100 levels, 11 to 111, while strength
    // stays at 36.
    QTest::newRow("Ctrl+up over 等级框")
        << "等级框" << 120 << Qt::KeyboardModifiers(Qt::ControlModifier) << "36"
        << "111";
    QTest::newRow("over 职业框: nothing") << "职业框" << 120 << Qt::KeyboardModifiers() << "36"
                                          << "11";
    QTest::newRow("over HP框: nothing") << "HP框" << -120 << Qt::KeyboardModifiers() << "36"
                                        << "11";
    QTest::newRow("over 职业 +: nothing") << "超级按钮16" << 120 << Qt::KeyboardModifiers() << "36"
                                          << "11";
}

void GesturesTest::wheelOverARowClicksItsButtons() {
    QFETCH(QString, over);
    QFETCH(int, delta);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, strength);
    QFETCH(QString, level);
    clickWith(child(window_.get(), "超级按钮18"), Qt::ShiftModifier);
    // Ten of the 50 points go into strength, 26 to 36, which leaves points to spend for the rows
    // that raise it and something to take back for those that lower it.
    clickWith(child(window_.get(), "超级按钮1"), Qt::ShiftModifier);
    const std::size_t steps = window_->model().session().history().undoSteps();
    const auto before = driver::captions(window_.get());
    wheel(child<QWidget>(window_.get(), over), delta, modifiers);
    QCOMPARE(caption(*window_, "力量框"), strength);
    QCOMPARE(caption(*window_, "等级框"), level);
    // Checked for every row, because some of them turn the wheel over the class label or its
    // button, which must not change the class.
    QCOMPARE(caption(*window_, "职业框"), QStringLiteral("狂战士"));
    // Every notch is a step of its own.
    const std::size_t notches =
        driver::captions(window_.get()) == before ? 0 : std::abs(delta / 120);
    QCOMPARE(window_->model().session().history().undoSteps(), steps + notches);
}

void GesturesTest::undoAndRedoFromTheKeysNeverOpenTheNotice() {
    // 魔法师 with a build, then 龙骑士 (the notice), then 魔法师 again.
    clickWith(child(window_.get(), "超级按钮16"), {});
    clickWith(child(window_.get(), "超级按钮18"), Qt::ShiftModifier);
    clickWith(child(window_.get(), "超级按钮4"), Qt::ControlModifier);
    const auto build = driver::captions(window_.get());
    // This has to be set up before the click, because the notice is modal and the click does not
    // return until it has been closed.
    driver::whenModalOpens([](QWidget* notice) { driver::click(child(notice, "超级按钮1")); });
    clickWith(child(window_.get(), "超级按钮16"), {});
    const auto dragonKnight = driver::captions(window_.get());
    clickWith(child(window_.get(), "超级按钮17"), {});
    const auto mageAgain = driver::captions(window_.get());
    // Changing class starts a new build at level 1, so this 魔法师 differs from the one saved in
    // build, and the undo checks can tell them apart.
    QCOMPARE(caption(*window_, "等级框"), QStringLiteral("1"));

    // Created only after the one notice that is meant to open, which it would otherwise record and
    // close as well.
    NoNotice noNotice;
    keyTo(*window_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(driver::captions(window_.get()), dragonKnight);
    keyTo(*window_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(driver::captions(window_.get()), build);
    keyTo(*window_, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(driver::captions(window_.get()), dragonKnight);
    // Ctrl+Shift+Z is a second key for redo and goes forward just as Ctrl+Y does.
    keyTo(*window_, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(driver::captions(window_.get()), mageAgain);
    // Gives the 5 ms timer time to see a notice before the flag is read.
    QTest::qWait(20);
    QVERIFY2(!noNotice.opened, "undo or redo opened the notice");
    // Back to the start profile, and no further.
    for (int i = 0; i < 10; ++i) {
        keyTo(*window_, Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(caption(*window_, "职业框"), QStringLiteral("狂战士"));
    QCOMPARE(caption(*window_, "物理攻击框"), QStringLiteral("3 ~ 8"));
    QCOMPARE(caption(*window_, "魔法攻击框"), QStringLiteral("-"));
    QVERIFY(!window_->model().session().history().canUndo());
}

void GesturesTest::plusAndMinusKeysClickTheFocusedRow() {
    clickWith(child(window_.get(), "超级按钮18"), {});                // 5 points
    // The focus is on the - button on purpose: the key chooses the direction and the button only
    // tells which row is meant.
    child(window_.get(), "超级按钮9")->setFocus(Qt::TabFocusReason);  // 敏捷 -
    // Shift is held here because many keyboards need it to type a plus. It must not turn the key
    // into a batch: 13 becomes 14, and the equals key then makes it 15.
    keyTo(*window_, Qt::Key_Plus, Qt::ShiftModifier);
    keyTo(*window_, Qt::Key_Equal);
    QCOMPARE(caption(*window_, "敏捷框"), QStringLiteral("15"));
    keyTo(*window_, Qt::Key_Minus);
    QCOMPARE(caption(*window_, "敏捷框"), QStringLiteral("14"));
    // One level click and three keys, each a step of its own.
    QCOMPARE(window_->model().session().history().undoSteps(), std::size_t(4));
    // The class row takes no keys.
    child(window_.get(), "超级按钮16")->setFocus(Qt::TabFocusReason);
    keyTo(*window_, Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(caption(*window_, "职业框"), QStringLiteral("狂战士"));
}

void GesturesTest::aPasteIsOneUndoStep() {
    clickWith(child(window_.get(), "超级按钮16"), {});  // 魔法师
    clickWith(child(window_.get(), "超级按钮18"), Qt::ControlModifier);
    clickWith(child(window_.get(), "超级按钮4"), Qt::ShiftModifier);
    const auto build = driver::captions(window_.get());
    // The copy has to come before the undos, while the build is still on the sheet.
    keyTo(*window_, Qt::Key_C, Qt::ControlModifier);
    // Three undos for the three clicks above: class, level and points.
    for (int i = 0; i < 3; ++i) {
        keyTo(*window_, Qt::Key_Z, Qt::ControlModifier);
    }
    const auto start = driver::captions(window_.get());
    QCOMPARE(caption(*window_, "职业框"), QStringLiteral("狂战士"));
    keyTo(*window_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(driver::captions(window_.get()), build);
    // Undoing emptied the history, so the paste is its only step, although it changes class, level
    // and points together. As a new change it also drops the three steps that could have been
    // redone.
    QCOMPARE(window_->model().session().history().undoSteps(), std::size_t(1));
    QVERIFY(!window_->model().session().history().canRedo());
    keyTo(*window_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(driver::captions(window_.get()), start);
}

void GesturesTest::contextMenuNamesTheGesturesAndGreysWhatCannotBeDone() {
    const QPoint background(200, 480);
    QMenu* menu = openMenu(*window_, background);
    checkMenu(menu, false, false);
    menu->close();
    clickWith(child(window_.get(), "超级按钮18"), {});
    menu = openMenu(*window_, background);
    checkMenu(menu, true, false);
    // Runs the entry's action directly. The level goes back to 1 and the step moves from undo to
    // redo, which is why the later menus expect only 重做 to be enabled.
    entry(menu, "撤销")->trigger();
    QCOMPARE(caption(*window_, "等级框"), QStringLiteral("1"));
    menu->close();
    // Over a label and over a button too.
    menu = openMenu(*window_, child<QWidget>(window_.get(), "力量框")->geometry().center());
    checkMenu(menu, false, true);
    menu->close();
    menu = openMenu(*window_, child(window_.get(), "超级按钮1")->geometry().center());
    checkMenu(menu, false, true);
    entry(menu, "关闭")->trigger();
    // Closing may finish only when the event loop runs, so the check retries instead of looking
    // once.
    QTRY_VERIFY(!window_->isVisible());
}

void GesturesTest::contextMenuIsKeyboardNavigableAndReadable() {
    // One change, so that 撤销 is enabled and can be reached and run from the keyboard.
    clickWith(child(window_.get(), "超级按钮18"), {});
    QMenu* menu = openMenu(*window_, QPoint(200, 480));
    QVERIFY(menu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // This is the interface a screen reader uses; the menu's entries are its children, and their
    // names must be the visible captions.
    QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(readable);
    QStringList spoken;
    for (int i = 0; i < readable->childCount(); ++i) {
        spoken << readable->child(i)->text(QAccessible::Name);
    }
    QVERIFY2(spoken.contains(QStringLiteral("撤销")), qPrintable(spoken.join(QLatin1Char(','))));
    QVERIFY(spoken.contains(QStringLiteral("关闭")));
    // Down lands on 撤销, the first entry that can be chosen; Return runs it.
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction()->text(), QStringLiteral("撤销"));
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(caption(*window_, "等级框"), QStringLiteral("1"));
    // Notes are skipped: Up from 撤销 wraps round to 关闭.
    menu = openMenu(*window_, QPoint(200, 480));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Up);
    QCOMPARE(menu->activeAction()->text(), QStringLiteral("关闭"));
    // Escape is also the shortcut of 关闭, so it must close only the menu while one is open. The
    // window is checked afterwards to show that the key did not reach it.
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(window_->isVisible());
}

void GesturesTest::embeddedFontsDrawEveryCharacterOfTheMenu() {
    // The program hands Qt no system fonts: a character the embedded fonts
    // lack would show as an empty box.
    const auto load = [](const char* file) {
        QFile font(QString::fromUtf8(file));
        // A file that cannot be opened gives an invalid font, which the isValid check reports
        // instead of every character being listed as absent.
        return font.open(QIODevice::ReadOnly) ? QRawFont(font.readAll(), 11) : QRawFont();
    };
    const QRawFont latin = load(":/fonts/tahoma-bold.ttf");
    const QRawFont cjk = load(":/fonts/kat-cjk-bold.otf");
    QVERIFY(latin.isValid() && cjk.isValid());
    QString missing;
    for (const planning::MenuEntry& entry : planning::ContextMenu::forSheet(true, true).entries()) {
        const QString text = layout::qt(entry.text) + layout::qt(entry.shortcut);
        for (const QChar c : text) {
            // One of the two fonts is enough for a character. Those that neither has are
            // collected, so a failure lists them all at once.
            if (!latin.supportsCharacter(c) && !cjk.supportsCharacter(c)) {
                missing += c;
            }
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

}  // namespace

// Supplies main() with a QApplication, which widgets need, and runs the private slots as tests.
QTEST_MAIN(GesturesTest)
#include "gestures_test.moc"
