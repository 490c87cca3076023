// Previews and the sharing of builds in the real window, offscreen: the
// balloon that shows on resting the pointer on a button, follows it from
// button to button and stays on screen; Ctrl+C and Ctrl+V through the
// clipboard; every bad clipboard refused with its message and no change.

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QRawFont>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// moc cannot parse the rules' Chinese identifiers, and needs nothing of them.
#ifndef Q_MOC_RUN
#include "planning/build_code.h"
#endif
#include "qt/main_window.h"
#include "qt/skin_tip.h"
#include "window_driver.h"

using driver::child;
using driver::click;

namespace {

QPoint centreOf(const QWidget* widget) {
    return widget->mapTo(widget->window(), widget->rect().center());
}

// The pointer comes in over the window, as from outside it, then rests on
// the button.
void pointAt(QWidget* window, const QString& name) {
    QTest::mouseMove(window->windowHandle(), centreOf(child<QWidget>(window, name)));
}

// The orb row's bare stone, reached by a move (a move to where the pointer
// already is, say where the last test left it, is no move at all).
void pointAtNothing(QWidget* window) {
    QTest::mouseMove(window->windowHandle(), QPoint(19, 469));
    QTest::mouseMove(window->windowHandle(), QPoint(20, 470));
}

void keyWithControl(QWidget* window, Qt::Key key) {
    QTest::keyClick(window->windowHandle(), key, Qt::ControlModifier);
}

// Counts the times a widget is hidden.
class HideCounter : public QObject {
public:
    explicit HideCounter(QWidget* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Hide;
        return false;
    }
};

std::map<QString, QString> sheetOf(const MainWindow& window) {
    return driver::captions(&window);
}

void showActive(MainWindow& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

}  // namespace

class BuildSharingTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    void previewShowsAfterRestingAndFollowsFromButtonToButton();
    void previewSaysWhatEachButtonWouldDo_data();
    void previewSaysWhatEachButtonWouldDo();
    void previewStaysOnScreenAtTheScreensEdge();
    void previewTextsAreAllInTheEmbeddedFonts();
    void copyThenPasteRestoresTheBuild();
    void pasteOpensNoNoticeAndIsFoundInAnyText();
    void badClipboardChangesNothingAndSaysWhy_data();
    void badClipboardChangesNothingAndSaysWhy();
};

void BuildSharingTest::previewShowsAfterRestingAndFollowsFromButtonToButton() {
    MainWindow window;
    showActive(window);
    click(child(&window, "超级按钮18"));  // level 2: five points
    SkinTip* tip = window.previewBalloon();
    auto* raise = child(&window, "超级按钮1");
    auto* lower = child(&window, "超级按钮8");

    pointAt(&window, "超级按钮1");
    QVERIFY(!tip->isVisible());  // not at once
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 3000);
    const QString raiseText =
        QStringLiteral("物理攻击力 3 ~ 8 → 3 ~ 9\n力量 26 → 27\n剩余属性点 5 → 4");
    QCOMPARE(tip->text(), raiseText);
    QCOMPARE(raise->accessibleDescription(), raiseText);

    // On to the next button: the balloon changes in place, never hidden.
    HideCounter hides(tip);
    pointAt(&window, "超级按钮8");
    QCOMPARE(tip->text(), QStringLiteral("不能点：力量已是起始值 26，不能再减"));
    QVERIFY(tip->isVisible());
    QCOMPARE(lower->accessibleDescription(), tip->text());
    QCOMPARE(raise->accessibleDescription(), QString());
    QTest::qWait(300);
    QVERIFY(tip->isVisible());
    QCOMPARE(hides.count, 0);

    // A click hides it; resting again shows the sheet as it now is.
    pointAt(&window, "超级按钮1");
    click(raise);
    QVERIFY(!tip->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 3000);
    QCOMPARE(tip->text(),
             QStringLiteral("物理攻击力 3 ~ 9 → 4 ~ 9\n力量 27 → 28\n剩余属性点 4 → 3"));

    // Off the buttons it goes, and the description with it.
    pointAtNothing(&window);
    QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), 3000);
    QCOMPARE(raise->accessibleDescription(), QString());
}

void BuildSharingTest::previewSaysWhatEachButtonWouldDo_data() {
    QTest::addColumn<QStringList>("before");  // buttons clicked first
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("level +") << QStringList{} << "超级按钮18"
                             << "等级 1 → 2\n攻击成功率 73 → 83\n回避率 14 → 15\nHP值 200 → 222\n"
                                "MP值 20 → 27\n剩余属性点 0 → 5";
    QTest::newRow("level - at 1") << QStringList{} << "超级按钮19"
                                  << "不能点：已是 1 级，不能再降";
    QTest::newRow("level - with a point spent")
        << QStringList{"超级按钮18", "超级按钮6"} << "超级按钮19"
        << "不能点：降级要先有 5 点剩余属性点";
    QTest::newRow("skill + with no points") << QStringList{} << "超级按钮7"
                                            << "不能点：没有剩余属性点";
    QTest::newRow("class +") << QStringList{} << "超级按钮16"
                             << "下一个职业：魔法师\n魔法师的初始数值将替换当前配点";
    QTest::newRow("class -") << QStringList{} << "超级按钮17"
                             << "上一个职业：圣射手\n将弹出提示：此职业开发中，数值保持不变";
}

void BuildSharingTest::previewSaysWhatEachButtonWouldDo() {
    QFETCH(QStringList, before);
    QFETCH(QString, button);
    QFETCH(QString, text);
    MainWindow window;
    showActive(window);
    for (const QString& name : before) {
        click(child(&window, name));
    }
    pointAtNothing(&window);
    pointAt(&window, button);
    QTRY_VERIFY_WITH_TIMEOUT(window.previewBalloon()->isVisible(), 3000);
    QCOMPARE(window.previewBalloon()->text(), text);
    QCOMPARE(window.previewOf(child(&window, button)), text);
}

void BuildSharingTest::previewStaysOnScreenAtTheScreensEdge() {
    MainWindow window;
    showActive(window);
    const QRect screen = window.screen()->availableGeometry();
    // The window's right and bottom edges off the screen: the skill
    // buttons lie near its corner.
    window.move(screen.right() - 340, screen.bottom() - 330);
    click(child(&window, "超级按钮18"), 3);
    pointAt(&window, "超级按钮14");
    QTRY_VERIFY_WITH_TIMEOUT(window.previewBalloon()->isVisible(), 3000);
    QVERIFY2(screen.contains(window.previewBalloon()->geometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(window.previewBalloon()->x())
                            .arg(window.previewBalloon()->y())
                            .arg(window.previewBalloon()->width())
                            .arg(window.previewBalloon()->height())));
}

void BuildSharingTest::previewTextsAreAllInTheEmbeddedFonts() {
    // The labels' two faces draw every character a balloon can show; a
    // character in neither would come out as a box, as the program gives
    // the font system no other font.
    const QRawFont tahoma(QStringLiteral(":/fonts/tahoma-bold.ttf"), 11);
    const QRawFont cjk(QStringLiteral(":/fonts/kat-cjk-bold.otf"), 11);
    QVERIFY(tahoma.isValid() && cjk.isValid());

    QString shown;
    MainWindow window;
    showActive(window);
    // Every button's preview on the way through a build and every class,
    // refusals included.
    for (int round = 0; round < 4; ++round) {
        for (const char* name : {"超级按钮18", "超级按钮1", "超级按钮2", "超级按钮3", "超级按钮4",
                                 "超级按钮5", "超级按钮6", "超级按钮7"}) {
            for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
                shown += window.previewOf(b);
            }
            click(child(&window, name));
        }
        driver::whenModalOpens([](QWidget* notice) { notice->close(); });
        click(child(&window, "超级按钮16"));
    }
    for (int e = 0; e <= static_cast<int>(planning::CodeError::BadClass); ++e) {
        shown += QString::fromUtf8(planning::reasonText(static_cast<planning::CodeError>(e)));
    }
    shown += QStringLiteral(
        "无法粘贴：已粘贴配点：已复制配点摘要和配点码已复制配点摘要（等级超过 999，没有配点码）");
    for (const uint c : shown.toUcs4()) {
        if (c != '\n') {
            QVERIFY2(tahoma.supportsCharacter(c) || cjk.supportsCharacter(c),
                     qPrintable(QStringLiteral("U+%1 %2").arg(c, 4, 16).arg(
                         QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1))));
        }
    }
}

void BuildSharingTest::copyThenPasteRestoresTheBuild() {
    MainWindow window;
    showActive(window);
    click(child(&window, "超级按钮16"));     // 魔法师
    click(child(&window, "超级按钮18"), 6);  // level 7: 30 points
    click(child(&window, "超级按钮4"), 11);  // wisdom
    click(child(&window, "超级按钮3"), 4);   // stamina
    click(child(&window, "超级按钮13"));     // refused: skill one at 0
    click(child(&window, "超级按钮6"), 2);   // skill one
    const auto planned = sheetOf(window);

    keyWithControl(&window, Qt::Key_C);
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(copied.startsWith(
        QStringLiteral("KAT虚拟配点程序 VER.1.5.\n职业        魔法师\n等级        7\n")));
    QVERIFY(copied.contains(QStringLiteral("智慧        36")));
    QVERIFY(
        copied.trimmed().section(QLatin1Char('\n'), -1).startsWith(QStringLiteral("KAT1-2.2.7.")));
    QCOMPARE(window.messageBalloon()->text(), QStringLiteral("已复制配点摘要和配点码"));
    QVERIFY(window.messageBalloon()->isVisible());
    QCOMPARE(sheetOf(window), planned);  // copying changes nothing

    // Back to the 狂战士 at level 1, then the paste.
    click(child(&window, "超级按钮17"));
    QVERIFY(sheetOf(window) != planned);
    keyWithControl(&window, Qt::Key_V);
    QCOMPARE(sheetOf(window), planned);
    QCOMPARE(window.messageBalloon()->text(), QStringLiteral("已粘贴配点：魔法师 7 级"));
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);  // the clipboard keeps it
}

void BuildSharingTest::pasteOpensNoNoticeAndIsFoundInAnyText() {
    MainWindow window;
    showActive(window);
    bool noticeOpened = false;
    driver::whenModalOpens([&noticeOpened](QWidget* notice) {
        noticeOpened = true;
        notice->close();
    });
    // 龙骑士 with the 魔法师's numbers: the way there passes 龙骑士's notice.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("我的法师：KAT1-3.2.4.0.0.2.3.0.0.1-51B7221D ，试试看"));
    keyWithControl(&window, Qt::Key_V);
    QCOMPARE(child<QLabel>(&window, "职业框")->text(), QStringLiteral("龙骑士"));
    QCOMPARE(child<QLabel>(&window, "等级框")->text(), QStringLiteral("4"));
    QCOMPARE(child<QLabel>(&window, "魔法攻击框")->text(), QStringLiteral("8 ~ 13"));
    QCOMPARE(child<QLabel>(&window, "剩余属性点框")->text(), QStringLiteral("9"));
    QTest::qWait(50);
    QVERIFY(!noticeOpened);
    QCOMPARE(window.messageBalloon()->text(), QStringLiteral("已粘贴配点：龙骑士 4 级"));
}

void BuildSharingTest::badClipboardChangesNothingAndSaysWhy_data() {
    QTest::addColumn<QString>("kind");  // text, image or nothing
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "nothing" << QString() << "无法粘贴：剪贴板是空的";
    QTest::newRow("blank text") << "text"
                                << "  \n"
                                << "无法粘贴：剪贴板是空的";
    QTest::newRow("a picture") << "image" << QString() << "无法粘贴：剪贴板里不是文字";
    QTest::newRow("no code") << "text"
                             << "狂战士加满力量"
                             << "无法粘贴：剪贴板里没有配点码（KAT1-…）";
    QTest::newRow("bad checksum") << "text"
                                  << "KAT1-2.2.3.4.0.0.6.0.0.0-D624F07F"
                                  << "无法粘贴：配点码校验不符：抄错了或被改过";
    QTest::newRow("tampered") << "text"
                              << "KAT1-2.2.3.5.0.0.6.0.0.0-D624F07E"
                              << "无法粘贴：配点码校验不符：抄错了或被改过";
    QTest::newRow("unknown version") << "text"
                                     << "KAT2-1.1.1.0.0.0.0.0.0.0-5619418D"
                                     << "无法粘贴：配点码的版本不认识";
    QTest::newRow("level beyond") << "text"
                                  << "KAT1-1.1.1000.0.0.0.0.0.0.0-9A7480C5"
                                  << "无法粘贴：配点码的等级不在 1 到 999 之间";
    QTest::newRow("points beyond") << "text"
                                   << "KAT1-1.1.2.5.0.0.0.0.0.1-56522A92"
                                   << "无法粘贴：配点码用的点数多于等级给的点数";
    QTest::newRow("truncated") << "text"
                               << "KAT1-2.2.3.4.0.0.6.0"
                               << "无法粘贴：配点码不完整或格式不对";
    QTest::newRow("megabytes") << "text" << QString(3 * 1024 * 1024, QLatin1Char('x'))
                               << "无法粘贴：剪贴板里的文字太长（超过 64 KB）";
}

void BuildSharingTest::badClipboardChangesNothingAndSaysWhy() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, message);
    MainWindow window;
    showActive(window);
    click(child(&window, "超级按钮18"), 2);
    click(child(&window, "超级按钮2"), 3);
    const auto before = sheetOf(window);
    if (kind == QLatin1String("text")) {
        QGuiApplication::clipboard()->setText(text);
    } else if (kind == QLatin1String("image")) {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(picture);
    }
    keyWithControl(&window, Qt::Key_V);
    QCOMPARE(sheetOf(window), before);
    QVERIFY(window.messageBalloon()->isVisible());
    QCOMPARE(window.messageBalloon()->text(), message);
    // Near the window: its centre over the window.
    QVERIFY(window.frameGeometry().contains(window.messageBalloon()->geometry().center()));
}

QTEST_MAIN(BuildSharingTest)
#include "build_sharing_test.moc"
