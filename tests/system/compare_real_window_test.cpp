// A pinned comparison on a real X server, as a user works it: Ctrl+B pins
// the start build, real clicks move away from it, and the window is read as
// a screen reader reads it (AT-SPI: each value label's name is its caption,
// its description says the baseline and the difference) and as an eye
// reads it (the label's text pixels, in the comparison colour or white).
// Then the difference view, the swap, its undo and the unpin.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "planning/layout.h"
#include "planning/skin.h"
#include "tests/desktop/driver.h"

namespace {

using desktop::centreOf;

const QString kProgram = QStringLiteral("kat-planner");
const QSize kMainSize(layout::kMainWidth, layout::kMainHeight);

const layout::LabelSpec& labelNamed(std::string_view name) {
    for (const layout::LabelSpec& label : layout::kLabels) {
        if (label.name == name) {
            return label;
        }
    }
    ADD_FAILURE() << "no label " << name;
    return layout::kLabels.front();
}

// Every object a screen reader finds in the main window, one line each:
// role, name, description, an entry's text.
QStringList accessibleLines() {
    return desktop::run(QStringLiteral(ATSPI_DUMP),
                        {kProgram, QString::fromUtf8(layout::kMainTitle)})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Waits until the window holds a label of that name and description.
testing::AssertionResult waitForLabel(const std::string& step, const QString& name,
                                      const QString& description) {
    const QString wanted = QStringLiteral("label\t%1\t%2\t").arg(name, description);
    QStringList seen;
    auto result = desktop::waitUntil(step, [&] {
        seen = accessibleLines();
        return seen.contains(wanted);
    });
    if (!result) {
        result << " (the window holds:\n" << seen.join(QLatin1Char('\n')).toStdString() << ")";
    }
    return result;
}

// How many of a label's pixels on the screen are exactly that colour: the
// glyphs' cores are painted in the label's colour, whatever the edges blend.
int pixelsOf(std::string_view label, layout::Rgb colour, const desktop::Window& main) {
    const layout::Rect& r = labelNamed(label).rect;
    const QImage shot = desktop::screenShot().copy(
        QRect(main.geometry.topLeft() + QPoint(r.x, r.y), QSize(r.width, r.height)));
    const QRgb wanted = qRgb(colour.r, colour.g, colour.b);
    int n = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            n += (shot.pixel(x, y) & 0xffffff) == (wanted & 0xffffff) ? 1 : 0;
        }
    }
    return n;
}

// Waits until the label's text is drawn in `colour` and in nothing of
// `other`.
testing::AssertionResult waitForColour(const std::string& step, std::string_view label,
                                       layout::Rgb colour, layout::Rgb other,
                                       const desktop::Window& main) {
    int in = 0;
    int out = 0;
    auto result = desktop::waitUntil(step, [&] {
        in = pixelsOf(label, colour, main);
        out = pixelsOf(label, other, main);
        return in > 0 && out == 0;
    });
    if (!result) {
        result << " (" << in << " pixels in the colour, " << out << " in the other)";
    }
    return result;
}

TEST(CompareRealWindow, PinnedBuildComparedSwappedAndUnpinned) {
    // The accessibility bus first: Qt looks for it as it starts.
    desktop::run(QStringLiteral(ATSPI_DUMP), {kProgram});
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    desktop::Program program(QStringLiteral(KAT_PLANNER));
    desktop::Window main;
    ASSERT_TRUE(desktop::waitForWindow("the main window opens",
                                       desktop::byClass(kProgram, kMainSize), &main));
    ASSERT_TRUE(desktop::focus("the main window takes the focus", main));
    ASSERT_TRUE(waitForLabel("力量框 starts at 26", QStringLiteral("26"), QStringLiteral("力量")));

    desktop::key(QStringLiteral("ctrl+b"));
    // Shift+click on 等级 + (超级按钮18) raises ten levels; four points go
    // into 力量 (超级按钮1).
    desktop::moveTo(centreOf("超级按钮18", main));
    desktop::run(QStringLiteral("xdotool"),
                 {QStringLiteral("keydown"), QStringLiteral("shift"), QStringLiteral("click"),
                  QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("shift")});
    for (int i = 0; i < 4; ++i) {
        desktop::click(centreOf("超级按钮1", main));
    }
    // Off the buttons, so no preview balloon covers a label.
    desktop::moveTo(main.geometry.topLeft() + QPoint(5, main.geometry.height() - 5));

    const QString higher = QStringLiteral("对比基准 26，差 +4");
    ASSERT_TRUE(
        waitForLabel("力量框 is compared with the pinned 26", QStringLiteral("30"), higher));
    EXPECT_TRUE(accessibleLines().filter(QStringLiteral("\t移动速度\t")).size() == 1)
        << "an equal label keeps its plain description";
    EXPECT_TRUE(waitForColour("力量框 is drawn in the higher colour", "力量框",
                              skin::kCompare.higher, layout::kWhite, main));
    EXPECT_TRUE(waitForColour("移动速度框 stays white", "移动速度框", layout::kWhite,
                              skin::kCompare.higher, main));

    desktop::key(QStringLiteral("ctrl+d"));
    ASSERT_TRUE(waitForLabel("Ctrl+D shows 力量框's difference", QStringLiteral("+4"), higher));
    desktop::key(QStringLiteral("ctrl+d"));
    ASSERT_TRUE(waitForLabel("Ctrl+D again shows the value", QStringLiteral("30"), higher));

    // The swap is one step of the history: Ctrl+Z takes it back, pin and all.
    desktop::key(QStringLiteral("ctrl+shift+b"));
    ASSERT_TRUE(waitForLabel("Ctrl+Shift+B swaps current and baseline", QStringLiteral("26"),
                             QStringLiteral("对比基准 30，差 -4")));
    EXPECT_TRUE(waitForColour("the swapped 力量框 is drawn in the lower colour", "力量框",
                              skin::kCompare.lower, layout::kWhite, main));
    desktop::key(QStringLiteral("ctrl+z"));
    ASSERT_TRUE(waitForLabel("Ctrl+Z undoes the swap, still pinned", QStringLiteral("30"), higher));

    desktop::key(QStringLiteral("ctrl+b"));
    ASSERT_TRUE(waitForLabel("Ctrl+B unpins: the plain description is back", QStringLiteral("30"),
                             QStringLiteral("力量")));
    EXPECT_TRUE(waitForColour("the unpinned 力量框 is white again", "力量框", layout::kWhite,
                              skin::kCompare.higher, main));

    desktop::key(QStringLiteral("Escape Escape"));
    ASSERT_TRUE(desktop::waitUntilGone("Esc closes the main window", main));
    EXPECT_EQ(program.exitStatus(), 0);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
