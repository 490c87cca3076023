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
#include "planning/messages.h"
#include "planning/preview.h"

Q_DECLARE_METATYPE(planning::CodeError)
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

QString qt(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The build whose code `text` holds.
planning::Build buildIn(const QString& text) {
    return std::get<planning::Build>(planning::findBuild(text.toStdString()));
}

// What a click would do on the window's sheet, as its preview says it.
QString previewOf(const MainWindow& window, sheet::Operation op) {
    const planning::WindowModel& model = window.model();
    return qt(
        planning::previewText(planning::preview(model.session().planner(), model.host(), op, 1)));
}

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
    void previewShowsTheWholeBatchWhileShiftOrCtrlIsHeld();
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
    SkinTip* tip = window.balloon();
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
    QCOMPARE(tip->text(), QStringLiteral("无法点击：力量已是起始值 26，不能再减"));
    QVERIFY(tip->isVisible());
    QCOMPARE(lower->accessibleDescription(), tip->text());
    // Its own description again: its row's value.
    QCOMPARE(raise->accessibleDescription(), QStringLiteral("力量 26"));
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
    // An undo while it shows: it tells of the sheet as it now is.
    keyWithControl(&window, Qt::Key_Z);
    QCOMPARE(tip->text(), raiseText);

    // Off the buttons it goes, and the preview in the description with it, even when the
    // sheet changes while it waits for the pointer to reach a button.
    pointAtNothing(&window);
    keyWithControl(&window, Qt::Key_Y);
    QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), 3000);
    QTest::qWait(2 * planning::WindowModel::kPreviewGrace.count());
    QVERIFY(!tip->isVisible());
    // The row's value as the redo left it.
    QCOMPARE(raise->accessibleDescription(), QStringLiteral("力量 27"));
}

void BuildSharingTest::previewShowsTheWholeBatchWhileShiftOrCtrlIsHeld() {
    MainWindow window;
    showActive(window);
    click(child(&window, "超级按钮18"), 3);  // 15 points
    SkinTip* tip = window.balloon();
    pointAtNothing(&window);
    pointAt(&window, "超级按钮4");  // 智慧 +, which the 狂战士 gives nothing for
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 3000);
    QCOMPARE(tip->text(), QStringLiteral("智慧 4 → 5\n剩余属性点 15 → 14"));

    QTest::keyPress(window.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(tip->text(), QStringLiteral("连点 10 次\n智慧 4 → 14\n剩余属性点 15 → 5"));
    QTest::keyRelease(window.windowHandle(), Qt::Key_Shift, Qt::NoModifier);
    QCOMPARE(tip->text(), QStringLiteral("智慧 4 → 5\n剩余属性点 15 → 14"));
    QTest::keyPress(window.windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    QCOMPARE(
        tip->text(),
        QStringLiteral("连点 15 次\n智慧 4 → 19\n剩余属性点 15 → 0\n之后无法再点：没有剩余属性点"));
    // The Ctrl+click then does what its preview said.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::ControlModifier,
                      centreOf(child<QWidget>(&window, "超级按钮4")));
    QTest::keyRelease(window.windowHandle(), Qt::Key_Control, Qt::NoModifier);
    QCOMPARE(child<QLabel>(&window, "智慧框")->text(), QStringLiteral("19"));
    QCOMPARE(child<QLabel>(&window, "剩余属性点框")->text(), QStringLiteral("0"));
}

void BuildSharingTest::previewSaysWhatEachButtonWouldDo_data() {
    QTest::addColumn<QStringList>("before");  // buttons clicked first
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("level +") << QStringList{} << "超级按钮18"
                             << "等级 1 → 2\n攻击成功率 73 → 83\n回避率 14 → 15\nHP值 200 → 222\n"
                                "MP值 20 → 27\n剩余属性点 0 → 5";
    QTest::newRow("level - at 1") << QStringList{} << "超级按钮19"
                                  << "无法点击：已是 1 级，不能再降";
    QTest::newRow("level - with a point spent")
        << QStringList{"超级按钮18", "超级按钮6"} << "超级按钮19"
        << "无法点击：降级需要至少 5 点剩余属性点";
    QTest::newRow("skill + with no points") << QStringList{} << "超级按钮7"
                                            << "无法点击：没有剩余属性点";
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
    QTRY_VERIFY_WITH_TIMEOUT(window.balloon()->isVisible(), 3000);
    QCOMPARE(window.balloon()->text(), text);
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
    QTRY_VERIFY_WITH_TIMEOUT(window.balloon()->isVisible(), 3000);
    QVERIFY2(screen.contains(window.balloon()->geometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(window.balloon()->x())
                            .arg(window.balloon()->y())
                            .arg(window.balloon()->width())
                            .arg(window.balloon()->height())));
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
            for (const layout::ButtonSpec& spec : layout::kButtons) {
                if (spec.operation) {
                    shown += previewOf(window, *spec.operation);
                }
            }
            click(child(&window, name));
        }
        driver::whenModalOpens([](QWidget* notice) { notice->close(); });
        click(child(&window, "超级按钮16"));
    }
    namespace messages = planning::messages;
    for (int e = 0; e <= static_cast<int>(planning::CodeError::BadClass); ++e) {
        shown += qt(messages::pasteFailed(static_cast<planning::CodeError>(e)));
    }
    for (std::int32_t i = 0; i < sheet::kClassCount; ++i) {
        const auto c = static_cast<sheet::CharacterClass>(i);
        shown += qt(messages::pasted({c, c, planning::kMaxLevel, {}}));
    }
    shown += qt(messages::copied() + messages::copiedWithoutCode() + messages::copyFailed());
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
    QCOMPARE(window.balloon()->text(), qt(planning::messages::copied()));
    QVERIFY(window.balloon()->isVisible());
    QCOMPARE(sheetOf(window), planned);  // copying changes nothing

    // Back to the 狂战士 at level 1, then the paste.
    click(child(&window, "超级按钮17"));
    const auto reset = sheetOf(window);
    QVERIFY(reset != planned);
    keyWithControl(&window, Qt::Key_V);
    QCOMPARE(sheetOf(window), planned);
    // One undo takes the whole paste back, one redo brings it again.
    keyWithControl(&window, Qt::Key_Z);
    QCOMPARE(sheetOf(window), reset);
    keyWithControl(&window, Qt::Key_Y);
    QCOMPARE(sheetOf(window), planned);
    QCOMPARE(window.balloon()->text(), qt(planning::messages::pasted(buildIn(copied))));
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
    const QString pasted = QStringLiteral("我的法师：KAT1-3.2.4.0.0.2.3.0.0.1-51B7221D ，试试看");
    QGuiApplication::clipboard()->setText(pasted);
    keyWithControl(&window, Qt::Key_V);
    QCOMPARE(child<QLabel>(&window, "职业框")->text(), QStringLiteral("龙骑士"));
    QCOMPARE(child<QLabel>(&window, "等级框")->text(), QStringLiteral("4"));
    QCOMPARE(child<QLabel>(&window, "魔法攻击框")->text(), QStringLiteral("8 ~ 13"));
    QCOMPARE(child<QLabel>(&window, "剩余属性点框")->text(), QStringLiteral("9"));
    QTest::qWait(50);
    QVERIFY(!noticeOpened);
    QCOMPARE(window.balloon()->text(), qt(planning::messages::pasted(buildIn(pasted))));
}

void BuildSharingTest::badClipboardChangesNothingAndSaysWhy_data() {
    QTest::addColumn<QString>("kind");  // text, image or nothing
    QTest::addColumn<QString>("text");
    QTest::addColumn<planning::CodeError>("error");
    QTest::newRow("empty") << "nothing" << QString() << planning::CodeError::Empty;
    QTest::newRow("blank text") << "text"
                                << "  \n"
                                << planning::CodeError::Empty;
    QTest::newRow("a picture") << "image" << QString() << planning::CodeError::NotText;
    QTest::newRow("no code") << "text"
                             << "狂战士加满力量" << planning::CodeError::NoCode;
    QTest::newRow("bad checksum") << "text"
                                  << "KAT1-2.2.3.4.0.0.6.0.0.0-D624F07F"
                                  << planning::CodeError::BadChecksum;
    QTest::newRow("tampered") << "text"
                              << "KAT1-2.2.3.5.0.0.6.0.0.0-D624F07E"
                              << planning::CodeError::BadChecksum;
    QTest::newRow("unknown version")
        << "text"
        << "KAT2-1.1.1.0.0.0.0.0.0.0-5619418D" << planning::CodeError::UnknownVersion;
    QTest::newRow("level beyond") << "text"
                                  << "KAT1-1.1.1000.0.0.0.0.0.0.0-9A7480C5"
                                  << planning::CodeError::LevelOutOfBounds;
    QTest::newRow("points beyond")
        << "text"
        << "KAT1-1.1.2.5.0.0.0.0.0.1-56522A92" << planning::CodeError::TooManyPoints;
    QTest::newRow("truncated") << "text"
                               << "KAT1-2.2.3.4.0.0.6.0" << planning::CodeError::Malformed;
    QTest::newRow("megabytes") << "text" << QString(3 * 1024 * 1024, QLatin1Char('x'))
                               << planning::CodeError::TooLong;
}

void BuildSharingTest::badClipboardChangesNothingAndSaysWhy() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(planning::CodeError, error);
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
    QVERIFY(window.balloon()->isVisible());
    QCOMPARE(window.balloon()->text(), qt(planning::messages::pasteFailed(error)));
    // Near the window: its centre over the window.
    QVERIFY(window.frameGeometry().contains(window.balloon()->geometry().center()));
}

QTEST_MAIN(BuildSharingTest)
#include "build_sharing_test.moc"
