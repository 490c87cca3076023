// The table of gesture scripts every front end runs, through the real Qt
// window offscreen: the pointer, clicks, keys and wheel go in as Qt input
// and the row is checked against what the window shows (its labels, its
// balloon, its menu, whether it is still open). A front end that decided
// anything differently from the model would fail a row here.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

// moc cannot parse the rules' Chinese identifiers, and needs nothing of them.
#ifndef Q_MOC_RUN
#include "gestures/gesture_scripts.h"
#include "planning/commands.h"
#include "planning/repeat_schedule.h"
#endif
#include "qt/main_window.h"
#include "qt/skin_tip.h"
#include "window_driver.h"

namespace {

using planning::Balloon;
namespace scripts = gesture_scripts;

QString qt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Qt::KeyboardModifiers modifiersOf(scripts::Held held) {
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, held.shift);
    modifiers.setFlag(Qt::ControlModifier, held.ctrl);
    return modifiers;
}

Qt::Key keyOf(planning::Key key) {
    switch (key) {
        case planning::Key::Z: return Qt::Key_Z;
        case planning::Key::Y: return Qt::Key_Y;
        case planning::Key::C: return Qt::Key_C;
        case planning::Key::V: return Qt::Key_V;
        case planning::Key::B: return Qt::Key_B;
        case planning::Key::D: return Qt::Key_D;
        case planning::Key::T: return Qt::Key_T;
        case planning::Key::Enter: return Qt::Key_Return;
        case planning::Key::Escape: return Qt::Key_Escape;
        case planning::Key::Plus: return Qt::Key_Plus;
        case planning::Key::Equal: return Qt::Key_Equal;
        case planning::Key::Minus: return Qt::Key_Minus;
        case planning::Key::Other: break;
    }
    return Qt::Key_Space;
}

QAbstractButton* buttonNamed(const QWidget& window, std::string_view accessibleName) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->accessibleName() == qt(accessibleName)) {
            return button;
        }
    }
    qFatal("no button named %s", std::string(accessibleName).c_str());
}

const layout::LabelSpec& labelOf(sheet::Field field) {
    return *std::find_if(layout::kLabels.begin(), layout::kLabels.end(),
                         [field](const layout::LabelSpec& spec) { return spec.field == field; });
}

QPoint centreOf(const QWidget* widget) {
    return widget->mapTo(widget->window(), widget->rect().center());
}

// What the balloon shows: a preview is told as its button's description.
Balloon::Kind shownKind(const MainWindow& window) {
    const SkinTip* balloon = window.balloon();
    if (!balloon->isVisible()) {
        return Balloon::Kind::None;
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->accessibleDescription() == balloon->text()) {
            return Balloon::Kind::Preview;
        }
    }
    return Balloon::Kind::Message;
}

// The entries of the window's context menu that are greyed, by command.
std::vector<planning::Command> greyedInMenu(MainWindow& window) {
    const QPoint at(200, 480);  // the orb row's bare stone
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, window.mapToGlobal(at));
    QApplication::sendEvent(&window, &event);
    std::vector<planning::Command> greyed;
    for (QMenu* menu : window.findChildren<QMenu*>(QStringLiteral("右键菜单"))) {
        if (!menu->isVisible()) {
            continue;
        }
        for (const auto command : {planning::Command::Undo, planning::Command::Redo}) {
            const QKeySequence shortcut(qt(planning::shortcutText(command)));
            for (const QAction* action : menu->actions()) {
                if (action->shortcut() == shortcut && !action->isEnabled()) {
                    greyed.push_back(command);
                }
            }
        }
        menu->close();
    }
    return greyed;
}

// Feeds a script to the window as a player would.
class Player {
public:
    // The pointer comes in over the window, as from outside it.
    explicit Player(MainWindow& window) : window_(window) { (*this)(scripts::Hover{}); }

    void operator()(const scripts::Hover& s) {
        if (s.button.empty()) {
            // The orb row's bare stone, reached by a move.
            QTest::mouseMove(handle(), QPoint(19, 469));
            QTest::mouseMove(handle(), QPoint(20, 470));
        } else {
            QTest::mouseMove(handle(), centreOf(buttonNamed(window_, s.button)));
        }
    }
    void operator()(const scripts::Keys& s) {
        const Qt::KeyboardModifiers now = modifiersOf(s.held);
        for (const auto& [key, bit] : {std::pair{Qt::Key_Shift, Qt::ShiftModifier},
                                       std::pair{Qt::Key_Control, Qt::ControlModifier}}) {
            if (now.testFlag(bit) && !held_.testFlag(bit)) {
                QTest::keyPress(handle(), key, held_ | bit);
            } else if (!now.testFlag(bit) && held_.testFlag(bit)) {
                QTest::keyRelease(handle(), key, held_ & ~bit);
            }
            held_.setFlag(bit, now.testFlag(bit));
        }
    }
    void operator()(const scripts::Click& s) {
        QTest::mouseClick(handle(), Qt::LeftButton, modifiersOf(s.held),
                          centreOf(buttonNamed(window_, s.button)));
    }
    void operator()(const scripts::Hold& s) {
        const QPoint at = centreOf(buttonNamed(window_, s.button));
        QTest::mouseMove(handle(), at);
        QTest::mousePress(handle(), Qt::LeftButton, held_, at);
        // Real time: let go halfway between two repeats, so the last one
        // the row counts has fired and the next has not.
        QTest::qWait(s.ms + planning::repeat_schedule::kInterval.count() / 2);
        QTest::mouseRelease(handle(), Qt::LeftButton, held_, at);
    }
    void operator()(const scripts::Wheel& s) {
        const QPointF at = centreOf(window_.findChild<QLabel*>(qt(labelOf(s.over).name)));
        QWheelEvent event(at, window_.mapToGlobal(at), QPoint(), QPoint(0, s.delta), Qt::NoButton,
                          modifiersOf(s.held), Qt::NoScrollPhase, false);
        QApplication::sendEvent(&window_, &event);
    }
    void operator()(const scripts::Press& s) {
        window_.setFocus();
        Qt::KeyboardModifiers modifiers;
        modifiers.setFlag(Qt::ControlModifier, s.chord.ctrl);
        modifiers.setFlag(Qt::ShiftModifier, s.chord.shift);
        QTest::keyClick(handle(), keyOf(s.chord.key), modifiers);
    }
    void operator()(const scripts::Clipboard& s) {
        QGuiApplication::clipboard()->setText(qt(s.text));
    }
    void operator()(const scripts::Wait& s) { QTest::qWait(s.ms); }

    // Shift and Ctrl let go, for the next row.
    void letGo() { (*this)(scripts::Keys{}); }

private:
    QWindow* handle() const { return window_.windowHandle(); }

    MainWindow& window_;
    Qt::KeyboardModifiers held_;
};

void showActive(MainWindow& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Counts the times a widget is painted.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

}  // namespace

class GestureScriptsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    void rowsEndAsTheTableSays_data();
    void rowsEndAsTheTableSays();
    void aBatchOfThousandsPaintsEachChangedLabelOnce();
};

void GestureScriptsTest::rowsEndAsTheTableSays_data() {
    QTest::addColumn<int>("row");
    const auto rows = scripts::scripts();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QTest::newRow(std::string(rows[i].name).c_str()) << static_cast<int>(i);
    }
}

void GestureScriptsTest::rowsEndAsTheTableSays() {
    QFETCH(int, row);
    const scripts::Script script = scripts::scripts()[static_cast<std::size_t>(row)];
    MainWindow window;
    showActive(window);
    Player player(window);
    for (const scripts::Step& step : script.steps) {
        std::visit(player, step);
    }

    for (const auto& [field, caption] : script.expect.captions) {
        const auto* label = window.findChild<QLabel*>(qt(labelOf(field).name));
        QCOMPARE(label->text(), qt(caption));
    }
    const Balloon::Kind kind = shownKind(window);
    QCOMPARE(static_cast<int>(kind), static_cast<int>(script.expect.balloon));
    if (kind != Balloon::Kind::None) {
        QCOMPARE(window.balloon()->text().section(QLatin1Char('\n'), 0, 0),
                 qt(script.expect.balloonLine));
    }
    QCOMPARE(!window.isVisible(), script.expect.closed);
    if (script.expect.greyed != gesture_scripts::Greyed::Unchecked) {
        QCOMPARE(greyedInMenu(window), gesture_scripts::greyedCommands(script.expect.greyed));
    }
    player.letGo();
}

// The last click of the 5,000-click row raises 力量 thousands of times, and
// its label is painted once, after the gesture, with the last caption.
void GestureScriptsTest::aBatchOfThousandsPaintsEachChangedLabelOnce() {
    MainWindow window;
    showActive(window);
    Player player(window);
    const scripts::Held ctrl{false, true};
    for (int i = 0; i < 10; ++i) {
        player(scripts::Click{"等级 +", ctrl});
    }
    auto* strength = window.findChild<QLabel*>(QStringLiteral("力量框"));
    QTest::qWait(50);  // what the level clicks left to paint
    PaintCounter paints(strength);
    player(scripts::Click{"力量 +", ctrl});
    QTest::qWait(100);
    QCOMPARE(strength->text(), QStringLiteral("5026"));
    QCOMPARE(paints.count, 1);
}

QTEST_MAIN(GestureScriptsTest)
#include "gesture_scripts_test.moc"
