// The gestures on the real program, with real input: Xvfb, no window
// manager, the window given the focus and every key and click sent through
// XTEST. Captions are read off the screen: each is compared with the same
// label of a window in this process, drawn with the caption it should show.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <iostream>
#include <optional>

#include "planning/layout.h"
#include "planning/repeat_schedule.h"
#include "qt/layout_qt.h"
#include "qt/main_window.h"
#include "tests/desktop/driver.h"

namespace {

using desktop::centreOf;

// Reads the program's captions off the screen: a label of a window of our
// own, never shown, draws each caption a field might show, and the screen
// must show the very same pixels.
class Screen {
public:
    explicit Screen(const QRect& window) : window_(window) {}

    bool shows(sheet::Field field, const QString& caption) {
        return grabbed(field) == drawn(field, caption);
    }
    // The number in [low, high] the field shows; nothing if none is.
    std::optional<int> number(sheet::Field field, int low, int high) {
        const QImage seen = grabbed(field);
        for (int n = low; n <= high; ++n) {
            if (seen == drawn(field, QString::number(n))) {
                return n;
            }
        }
        return std::nullopt;
    }
    // A number that stays the same for a moment: the gesture is over.
    std::optional<int> settled(sheet::Field field, int low, int high) {
        std::optional<int> last;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto now = number(field, low, high);
            if (now && now == last) {
                return now;
            }
            last = now;
            QTest::qWait(150);
        }
        return std::nullopt;
    }

private:
    QLabel* label(sheet::Field field) {
        return reference_.findChild<QLabel*>(layout::qt(sheet::fieldName(field)));
    }
    QImage drawn(sheet::Field field, const QString& caption) {
        // The reference window paints what its label is given.
        label(field)->setText(caption);
        return label(field)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage grabbed(sheet::Field field) {
        const QRect on(window_.topLeft() + label(field)->geometry().topLeft(),
                       label(field)->size());
        return desktop::screenShot().copy(on).convertToFormat(QImage::Format_RGB32);
    }

    QRect window_;
    MainWindow reference_;
};

// xdotool's own words: "keydown ctrl click 1 keyup ctrl".
void xdotool(const QString& words) {
    desktop::run(QStringLiteral("xdotool"), words.split(QLatin1Char(' ')));
}

TEST(RealWindowGestures, HoldCtrlClickUndoRedoAndTheMenuWithRealInput) {
    using sheet::Field;
    desktop::Program program(QStringLiteral(KAT_PLANNER));
    desktop::Window window;
    ASSERT_TRUE(
        desktop::waitForWindow("the main window opens",
                               desktop::byClass(QStringLiteral("kat-planner"),
                                                QSize(layout::kMainWidth, layout::kMainHeight)),
                               &window));
    ASSERT_TRUE(desktop::focus("the main window takes the focus", window));
    Screen screen(window.geometry);
    ASSERT_TRUE(desktop::waitUntil("the main window shows level 1",
                                   [&] { return screen.shows(Field::等级框, "1"); }));

    desktop::moveTo(centreOf("超级按钮18", window));
    xdotool(QStringLiteral("keydown ctrl click 1 keyup ctrl"));
    ASSERT_TRUE(desktop::waitUntil("Ctrl+click on 等级 + shows level 101 and 500 points", [&] {
        return screen.shows(Field::等级框, "101") && screen.shows(Field::剩余属性点框, "500");
    }));

    // A one-second hold: the repeats due by then, and the click of the
    // release.
    desktop::moveTo(centreOf("超级按钮1", window));
    xdotool(QStringLiteral("mousedown 1 sleep 1 mouseup 1"));
    const int want = planning::repeat_schedule::dueBy(std::chrono::milliseconds(1000)) + 1;
    const auto held = screen.settled(Field::力量框, 26, 26 + 3 * want);
    ASSERT_TRUE(held) << "力量框 shows no number after the hold";
    const int clicks = *held - 26;
    std::cout << "a one-second hold made " << clicks << " clicks; the timing gives " << want
              << "\n";
    EXPECT_NEAR(clicks, want, 1) << "a one-second hold on 力量 +";
    ASSERT_TRUE(screen.shows(Field::剩余属性点框, QString::number(500 - clicks)));

    xdotool(QStringLiteral("keydown ctrl click 1 keyup ctrl"));
    ASSERT_TRUE(desktop::waitUntil("Ctrl+click on 力量 + spends every point", [&] {
        return screen.shows(Field::剩余属性点框, "0") && screen.shows(Field::力量框, "526");
    }));

    ASSERT_TRUE(desktop::focus("the main window has the focus for the shortcuts", window));
    desktop::key(QStringLiteral("ctrl+z"));
    ASSERT_TRUE(desktop::waitUntil("Ctrl+Z takes the Ctrl+click back", [&] {
        return screen.shows(Field::力量框, QString::number(26 + clicks));
    }));
    desktop::key(QStringLiteral("ctrl+z"));
    ASSERT_TRUE(desktop::waitUntil("a second Ctrl+Z takes the whole hold back", [&] {
        return screen.shows(Field::力量框, "26") && screen.shows(Field::剩余属性点框, "500");
    }));
    desktop::key(QStringLiteral("ctrl+y"));
    ASSERT_TRUE(desktop::waitUntil("Ctrl+Y brings the hold back", [&] {
        return screen.shows(Field::力量框, QString::number(26 + clicks)) &&
               screen.shows(Field::等级框, "101");
    }));

    // A wheel notch up over the value: one more point.
    const auto& strength = layout::kLabels[14];
    desktop::moveTo(centreOf(strength.rect, window));
    xdotool(QStringLiteral("click 4"));
    ASSERT_TRUE(desktop::waitUntil("a wheel notch up over 力量框 raises strength", [&] {
        return screen.shows(Field::力量框, QString::number(27 + clicks));
    }));

    // Shift with the wheel: ten clicks of 力量 -.
    xdotool(QStringLiteral("keydown shift click 5 keyup shift"));
    ASSERT_TRUE(desktop::waitUntil("Shift and a wheel notch down over 力量框 lower it by ten", [&] {
        return screen.shows(Field::力量框, QString::number(17 + clicks));
    }));

    // The menu pops up as a window of its own, and Esc closes it alone.
    desktop::click(window.geometry.topLeft() + QPoint(200, 480), 3);
    desktop::Window menu;
    desktop::Match popup = desktop::byClass(QStringLiteral("kat-planner"));
    popup.except = window.id;
    ASSERT_TRUE(desktop::waitForWindow("a right-click opens the menu", popup, &menu));
    desktop::key(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop::waitUntilGone("Esc closes the menu", menu));
    ASSERT_TRUE(desktop::focus("the main window takes the focus back", window));
    desktop::key(QStringLiteral("Escape"));
    EXPECT_EQ(program.exitStatus(), 0) << "Esc then ends the program";
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
