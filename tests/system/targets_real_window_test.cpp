// The target planner on a real X server, as a user works it: Ctrl+T, the
// targets typed into their entries through XTEST, the answer as a screen
// reader reads it off the accessibility bus (AT-SPI), 复制配点码, Enter to
// apply, and Ctrl+Z in the main window. The sheets are compared through the
// X clipboard: the plan's summary (复制配点码) against the main window's
// own (Ctrl+C) once the plan is applied.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <functional>

#include "planning/target.h"
#include "planning/target_layout.h"
#include "planning/target_panel.h"
#include "tests/desktop/driver.h"

namespace {

using desktop::centreOf;

const QString kProgram = QStringLiteral("kat-planner");
const QSize kMainSize(layout::kMainWidth, layout::kMainHeight);
const QSize kTargetsSize(layout::kTargetsWidth, layout::kTargetsHeight);

// 攻击速度 110 and HP值 1000 from the start build.
const QString kLevel21 = QStringLiteral(
    "需要 21 级（升 20 级），加点：敏捷 +47、体力 +52。剩余 1 点未分配。"
    "达成后：攻击速度 110（目标 110），HP值 1004（目标 1000）。");

// Every object a screen reader finds in the planner's window, one line
// each: role, name, description, an entry's text.
QStringList accessibleLines() {
    return desktop::run(QStringLiteral(ATSPI_DUMP),
                        {kProgram, QString::fromUtf8(layout::kTargetsTitle)})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Waits until an object in the planner's window has the description, or
// (`whole` false) one that starts with it.
testing::AssertionResult waitForDescription(const std::string& step, const QString& description,
                                            bool whole = true) {
    QStringList seen;
    auto result = desktop::waitUntil(step, [&] {
        seen = accessibleLines();
        for (const QString& line : seen) {
            const QString said = line.section(QLatin1Char('\t'), 2, 2);
            if (whole ? said == description : said.startsWith(description)) {
                return true;
            }
        }
        return false;
    });
    if (!result) {
        result << " (the window holds:\n" << seen.join(QLatin1Char('\n')).toStdString() << ")";
    }
    return result;
}

QString clipboard() {
    return desktop::run(
        QStringLiteral("xclip"),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
}

// Ctrl+C (or 复制配点码, by `copy`) until the clipboard holds a new summary.
testing::AssertionResult copied(const std::string& step, const std::function<void()>& copy,
                                QString* text) {
    // Emptied first, so a copy that did not happen is not taken for one.
    desktop::run(QStringLiteral("xclip"),
                 {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")},
                 QByteArray());
    copy();
    return desktop::waitUntil(step, [&] {
        *text = clipboard();
        return text->contains(QStringLiteral("KAT1-"));
    });
}

QPoint entryOf(std::string_view target, const desktop::Window& planner) {
    return centreOf(layout::kTargetRows.at(planning::targetNamed(target).value()).entry, planner);
}

TEST(TargetsRealWindow, TypedTargetsAnsweredAppliedAndUndone) {
    // The accessibility bus first: Qt looks for it as it starts.
    desktop::run(QStringLiteral(ATSPI_DUMP), {kProgram});
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    desktop::Program program(QStringLiteral(KAT_PLANNER));
    desktop::Window main;
    ASSERT_TRUE(desktop::waitForWindow("the main window opens",
                                       desktop::byClass(kProgram, kMainSize), &main));
    ASSERT_TRUE(desktop::focus("the main window takes the focus", main));
    QString start;
    ASSERT_TRUE(copied(
        "Ctrl+C copies the start build", [] { desktop::key(QStringLiteral("ctrl+c")); }, &start));

    desktop::key(QStringLiteral("ctrl+t"));
    desktop::Window planner;
    ASSERT_TRUE(desktop::waitForWindow("Ctrl+T opens the planner",
                                       desktop::byClass(kProgram, kTargetsSize), &planner));
    // Beside the main window: the screen has room on its right.
    EXPECT_EQ(planner.geometry.topLeft(), main.geometry.topRight() + QPoint(1, 0));
    ASSERT_TRUE(desktop::focus("the planner takes the focus", planner));
    ASSERT_TRUE(waitForDescription("the result area says what to do",
                                   QString::fromUtf8(planning::TargetPanel::kPrompt)));
    desktop::click(entryOf("攻击速度", planner));
    desktop::key(QStringLiteral("1 1 0"));
    desktop::click(entryOf("HP值", planner));
    desktop::key(QStringLiteral("1 0 0 0 a"));
    ASSERT_TRUE(waitForDescription("the answer follows the typing", kLevel21));
    EXPECT_TRUE(accessibleLines().contains(QStringLiteral("text\tHP值\t\t1000")))
        << "the letter typed after 1000 is refused";

    QString promised;
    ASSERT_TRUE(copied(
        "复制配点码 copies the sheet after the plan",
        [&] { desktop::click(centreOf(layout::kTargetsCopy.rect, planner)); }, &promised));
    EXPECT_NE(promised, start);

    // Enter in the entry applies; the main window then copies what the
    // plan promised, caption for caption and the build code.
    desktop::key(QStringLiteral("Return"));
    ASSERT_TRUE(waitForDescription("the applied plan meets every target",
                                   QStringLiteral("当前 21 级即可达成，无需加点。"), false));
    ASSERT_TRUE(desktop::focus("the main window takes the focus back", main));
    QString applied;
    ASSERT_TRUE(copied(
        "Ctrl+C copies the applied build", [] { desktop::key(QStringLiteral("ctrl+c")); },
        &applied));
    EXPECT_EQ(applied, promised);

    // One Ctrl+Z puts the start build back, and the answer with it.
    desktop::key(QStringLiteral("ctrl+z"));
    ASSERT_TRUE(waitForDescription("Ctrl+Z brings the answer back", kLevel21));
    QString undone;
    ASSERT_TRUE(copied(
        "Ctrl+C copies the build after Ctrl+Z", [] { desktop::key(QStringLiteral("ctrl+c")); },
        &undone));
    EXPECT_EQ(undone, start);

    // Esc in the planner closes it, and only it.
    ASSERT_TRUE(desktop::focus("the planner takes the focus again", planner));
    desktop::key(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop::waitUntilGone("Esc closes the planner", planner));
    EXPECT_TRUE(program.running());
    // The main window's first Esc takes its copy message away, the second
    // closes it.
    ASSERT_TRUE(desktop::focus("the main window takes the focus to close", main));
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
