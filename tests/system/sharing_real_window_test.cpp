// Previews, copy and paste on a real X server, as a user does them: the
// pointer moved over the buttons through XTEST until the preview balloon
// shows, keys to the focused window, and the X clipboard read and filled by
// xclip, the way another program would.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "planning/layout.h"
#include "tests/desktop/driver.h"

namespace {

using desktop::centreOf;

const QSize kMainSize(layout::kMainWidth, layout::kMainHeight);

// The program's other windows: the balloons, named by their text.
QString balloonText(const desktop::Window& main, desktop::Window* balloon = nullptr) {
    desktop::Match match = desktop::byClass(QStringLiteral("kat-planner"));
    match.except = main.id;
    for (const desktop::Window& w : desktop::find(match)) {
        if (balloon) {
            *balloon = w;
        }
        return desktop::run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), w.id});
    }
    return {};
}

testing::AssertionResult waitForBalloon(const std::string& step, const desktop::Window& main,
                                        const QString& text, desktop::Window* balloon = nullptr) {
    QString seen;
    auto result = desktop::waitUntil(step, [&] {
        seen = balloonText(main, balloon);
        return seen == text;
    });
    if (!result) {
        result << " (the balloon says \"" << seen.toStdString() << "\")";
    }
    return result;
}

QString clipboard() {
    return desktop::run(
        QStringLiteral("xclip"),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
}

void fillClipboard(const QByteArray& text) {
    // xclip stays in the background, owning the clipboard, until another
    // program takes it over.
    desktop::run(QStringLiteral("xclip"),
                 {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-i")},
                 text);
}

TEST(SharingRealWindow, PreviewCopyPasteAndABrokenCode) {
    desktop::Program program(QStringLiteral(KAT_PLANNER));
    desktop::Window main;
    ASSERT_TRUE(desktop::waitForWindow("the main window opens",
                                       desktop::byClass(QStringLiteral("kat-planner"), kMainSize),
                                       &main));
    ASSERT_TRUE(desktop::focus("the main window takes the focus", main));
    for (int i = 0; i < 3; ++i) {
        desktop::click(centreOf("超级按钮18", main));  // level +: 15 points
    }

    // Real pointer motion: in over bare stone, then onto 力量 +.
    desktop::moveTo(main.geometry.topLeft() + QPoint(20, 470));
    desktop::moveTo(centreOf("超级按钮1", main));
    desktop::Window balloon;
    ASSERT_TRUE(waitForBalloon("resting on 力量 + shows its preview", main,
                               QStringLiteral("物理攻击力 3 ~ 8 → 3 ~ 9\n力量 26 → 27\n"
                                              "剩余属性点 15 → 14"),
                               &balloon));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(screen.contains(balloon.geometry));
    // Beside the button under the pointer: near it, and clear of it.
    const QPoint pointer = desktop::pointer();
    const QRect& at = balloon.geometry;
    EXPECT_FALSE(at.contains(pointer));
    const int dx = std::max({0, at.left() - pointer.x(), pointer.x() - at.right()});
    const int dy = std::max({0, at.top() - pointer.y(), pointer.y() - at.bottom()});
    EXPECT_LT(dx + dy, 40);
    // On to 力量 -: the same balloon, now with the refusal.
    desktop::moveTo(centreOf("超级按钮8", main));
    ASSERT_TRUE(waitForBalloon("the preview follows to 力量 -", main,
                               QStringLiteral("无法点击：力量已是起始值 26，不能再减")));
    desktop::moveTo(main.geometry.topLeft() + QPoint(20, 470));
    ASSERT_TRUE(waitForBalloon("the preview goes off the buttons", main, QString()));

    // Ctrl+C: the summary on the X clipboard.
    ASSERT_TRUE(desktop::focus("the main window has the focus for Ctrl+C", main));
    desktop::key(QStringLiteral("ctrl+c"));
    QString copied;
    ASSERT_TRUE(desktop::waitUntil("Ctrl+C puts the summary on the clipboard", [&] {
        copied = clipboard();
        return copied.startsWith(
            QStringLiteral("KAT虚拟配点程序 VER.1.5.\n职业        狂战士\n"
                           "等级        4\n"));
    })) << copied.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("精神        10          剩余属性点  15")));
    EXPECT_TRUE(copied.section(QLatin1Char('\n'), -1)
                    .startsWith(QStringLiteral("KAT1-1.1.4.0.0.0.0.0.0.0-")))
        << copied.toStdString();

    // Another program's code, then Ctrl+V: that build.
    fillClipboard("mage: KAT1-3.2.4.0.0.2.3.0.0.1-51B7221D");
    desktop::key(QStringLiteral("ctrl+v"));
    ASSERT_TRUE(waitForBalloon("Ctrl+V says what it pasted", main,
                               QStringLiteral("已粘贴配点：龙骑士 4 级")));
    desktop::key(QStringLiteral("ctrl+c"));
    QString pasted;
    ASSERT_TRUE(desktop::waitUntil("the window shows the pasted build", [&] {
        pasted = clipboard();
        return pasted.endsWith(QStringLiteral("KAT1-3.2.4.0.0.2.3.0.0.1-51B7221D"));
    })) << pasted.toStdString();
    EXPECT_TRUE(pasted.contains(QStringLiteral("职业        龙骑士（数值为魔法师）")));
    EXPECT_TRUE(pasted.contains(QStringLiteral("魔法攻击力  8 ~ 13")));

    // A broken code: the message, and nothing changes.
    fillClipboard("KAT1-3.2.4.0.0.2.3.0.0.1-51B7221C");
    desktop::key(QStringLiteral("ctrl+v"));
    ASSERT_TRUE(waitForBalloon("a broken code is refused with its reason", main,
                               QStringLiteral("无法粘贴：配点码校验失败：可能抄错了或被改动过")));
    desktop::key(QStringLiteral("ctrl+c"));
    ASSERT_TRUE(desktop::waitUntil("the window still shows the build pasted before",
                                   [&] { return clipboard() == pasted; }));

    // The first Esc takes the message away, the second closes the window.
    desktop::key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitForBalloon("Esc takes the message away", main, QString()));
    desktop::key(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop::waitUntilGone("a second Esc closes the main window", main));
    EXPECT_EQ(program.exitStatus(), 0);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
