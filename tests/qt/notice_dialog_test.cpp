// The notice: its look and place, its modality, and OK and Esc closing it.

#include <QScreen>
#include <QTest>

#include "qt/notice_dialog.h"
#include "qt/picture_button.h"
#include "window_driver.h"

using driver::child;

class NoticeDialogTest : public QObject {
    Q_OBJECT

private slots:
    void isAFramelessUntitledWindowWithItsOkButton();
    void opensModalAndCentred();
    void closesWithOkOrEscape_data();
    void closesWithOkOrEscape();
    void focusIsARingAroundTheIdleFace();
};

// Checks the dialog without opening it, so these properties have to be in place as soon as it is
// constructed.
void NoticeDialogTest::isAFramelessUntitledWindowWithItsOkButton() {
    NoticeDialog notice;
    QCOMPARE(notice.objectName(), QStringLiteral("提示窗口"));
    QCOMPARE(notice.size(), QSize(327, 203));
    QCOMPARE(notice.minimumSize(), notice.maximumSize());
    QVERIFY(notice.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(notice.windowTitle().isEmpty());
    // windowIcon() falls back to the icon of the application, so a null icon means that neither of
    // the two is set.
    QVERIFY(notice.windowIcon().isNull());
    QCOMPARE(notice.accessibleDescription(), QStringLiteral("此功能开发中..请关注更新.."));
    auto* ok = child<PictureButton>(&notice, "超级按钮1");
    // Here area() is the part that takes clicks, and the widget can be larger because of its
    // bigger second face. That is why the area is compared and the geometry is not.
    QCOMPARE(ok->area(), QRect(121, 159, 91, 24));
    QCOMPARE(ok->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(ok->accessibleName(), QStringLiteral("确定"));
    QCOMPARE(notice.findChildren<QAbstractButton*>().size(), 1);
}

void NoticeDialogTest::opensModalAndCentred() {
    NoticeDialog notice;
    bool checked = false;
    // Has to be registered before exec(), which blocks until the dialog closes; the accept() at
    // the end of the callback is what lets it return.
    driver::whenModalOpens([&](QWidget* modal) {
        QCOMPARE(modal, &notice);
        QCOMPARE(notice.windowModality(), Qt::ApplicationModal);
        const QPoint offCentre =
            notice.frameGeometry().center() - notice.screen()->availableGeometry().center();
        QVERIFY(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1);
        checked = true;
        notice.accept();
    });
    notice.exec();
    // Fails if the callback never ran or gave up at one of its checks, as the flag is set only
    // after the last of them.
    QVERIFY(checked);
}

void NoticeDialogTest::closesWithOkOrEscape_data() {
    // How the player closes it: a click on OK, or keys typed to it.
    QTest::addColumn<bool>("byClick");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("result");
    // The column holds int and the stream operator takes its type from the value, so the
    // enumerator is converted first. The Esc row does the same with a cast.
    const int accepted = QDialog::Accepted;
    QTest::newRow("超级按钮1") << true << QList<int>{} << accepted;
    QTest::newRow("Esc") << false << QList<int>{Qt::Key_Escape} << int(QDialog::Rejected);
    QTest::newRow("Return") << false << QList<int>{Qt::Key_Return} << accepted;
    QTest::newRow("keypad Enter") << false << QList<int>{Qt::Key_Enter} << accepted;
    QTest::newRow("Return on the focused OK")
        << false << QList<int>{Qt::Key_Tab, Qt::Key_Return} << accepted;
}

void NoticeDialogTest::closesWithOkOrEscape() {
    QFETCH(bool, byClick);
    QFETCH(QList<int>, keys);
    QFETCH(int, result);
    NoticeDialog notice;
    driver::whenModalOpens([&](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        if (byClick) {
            // The one-pixel rim of the larger face is not the button.
            QTest::mouseClick(modal->windowHandle(), Qt::LeftButton, {}, QPoint(120, 158));
            // The point 120, 158 is one pixel left of and above the button's area at 121, 159, so
            // this click must leave the notice open.
            QVERIFY(modal->isVisible());
            driver::click(child(modal, "超级按钮1"));
        }
        for (const int key : keys) {
            // Checked before each key, so in the last row the Tab must move the focus without
            // closing the notice that Return is meant to close.
            QVERIFY(modal->isVisible());
            QTest::keyClick(modal->windowHandle(), Qt::Key(key),
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        }
    });
    // If nothing closes the notice, it ends after ten seconds with a result that no row expects,
    // so the test fails and does not hang.
    QTimer::singleShot(10000, &notice, [&notice] { notice.done(99); });
    notice.exec();
    QVERIFY(!notice.isVisible());
    QCOMPARE(notice.result(), result);
}

void NoticeDialogTest::focusIsARingAroundTheIdleFace() {
    NoticeDialog notice;
    driver::whenModalOpens([](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        // Idle at first: nothing has the focus but the window.
        QVERIFY(driver::shows(modal->grab().toImage(), driver::picture("ok_idle"), {121, 159}));
        // Focused, it keeps its idle face inside a cream ring.
        driver::key(modal, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child(modal, "超级按钮1"));
        const QImage focused = modal->grab().toImage();
        QVERIFY(driver::shows(focused, driver::picture("ok_idle"), {121, 159}));
        // The area spans x 121 to 211 and y 159 to 182. The points lie two pixels outside it, at
        // the top left corner, the bottom right corner and the middle of the top edge, which
        // leaves room for the one-pixel rim of the larger face.
        for (const QPoint ring : {QPoint(119, 157), QPoint(213, 184), QPoint(166, 157)}) {
            QCOMPARE(focused.pixel(ring) & RGB_MASK, qRgb(214, 206, 173) & RGB_MASK);
        }
        // Space presses the focused button, which closes the notice as accepted and so ends
        // exec().
        driver::key(modal, Qt::Key_Space);
    });
    QTimer::singleShot(10000, &notice, [&notice] { notice.done(99); });
    notice.exec();
    QCOMPARE(notice.result(), int(QDialog::Accepted));
}

QTEST_MAIN(NoticeDialogTest)
#include "notice_dialog_test.moc"
