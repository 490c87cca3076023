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
    void okShowsItsLargerHighlightedFaceCentredOnIt();
};

void NoticeDialogTest::isAFramelessUntitledWindowWithItsOkButton() {
    NoticeDialog notice;
    QCOMPARE(notice.objectName(), QStringLiteral("提示窗口"));
    QCOMPARE(notice.size(), QSize(327, 203));
    QCOMPARE(notice.minimumSize(), notice.maximumSize());
    QVERIFY(notice.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(notice.windowTitle().isEmpty());
    QVERIFY(notice.windowIcon().isNull());
    QCOMPARE(notice.accessibleDescription(), QStringLiteral("此功能开发中..请关注更新.."));
    auto* ok = child<PictureButton>(&notice, "超级按钮1");
    QCOMPARE(ok->area(), QRect(121, 159, 91, 24));
    QCOMPARE(ok->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(ok->accessibleName(), QStringLiteral("确定"));
    QCOMPARE(notice.findChildren<QAbstractButton*>().size(), 1);
}

void NoticeDialogTest::opensModalAndCentred() {
    NoticeDialog notice;
    bool checked = false;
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
    QVERIFY(checked);
}

void NoticeDialogTest::closesWithOkOrEscape_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("超级按钮1") << false;
    QTest::newRow("Esc") << true;
}

void NoticeDialogTest::closesWithOkOrEscape() {
    QFETCH(bool, byEscape);
    NoticeDialog notice;
    driver::whenModalOpens([byEscape](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        if (byEscape) {
            driver::key(modal, Qt::Key_Escape);
        } else {
            // The one-pixel rim of the larger face is not the button.
            QTest::mouseClick(modal->windowHandle(), Qt::LeftButton, {}, QPoint(120, 158));
            QVERIFY(modal->isVisible());
            driver::click(child(modal, "超级按钮1"));
        }
    });
    QTimer::singleShot(10000, &notice, [&notice] { notice.done(99); });
    notice.exec();
    QVERIFY(!notice.isVisible());
    QCOMPARE(notice.result(), int(byEscape ? QDialog::Rejected : QDialog::Accepted));
}

void NoticeDialogTest::okShowsItsLargerHighlightedFaceCentredOnIt() {
    NoticeDialog notice;
    driver::whenModalOpens([](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        // Idle at first: nothing has the focus but the window.
        QVERIFY(driver::shows(modal->grab().toImage(), driver::picture("ok_idle"), {121, 159}));
        driver::key(modal, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child(modal, "超级按钮1"));
        QVERIFY(driver::shows(modal->grab().toImage(), driver::picture("ok_hot"), {120, 158}));
        driver::key(modal, Qt::Key_Space);
    });
    QTimer::singleShot(10000, &notice, [&notice] { notice.done(99); });
    notice.exec();
    QCOMPARE(notice.result(), int(QDialog::Accepted));
}

QTEST_MAIN(NoticeDialogTest)
#include "notice_dialog_test.moc"
