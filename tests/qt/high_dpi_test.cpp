// Run with QT_SCALE_FACTOR=2: both windows are drawn from the @2x pictures
// at twice the size, pixel for pixel, with nothing scaled.

#include <QLabel>
#include <QTest>

#include "qt/main_window.h"
#include "qt/notice_dialog.h"
#include "qt/picture_button.h"
#include "window_driver.h"

using driver::child;

namespace {

QImage twice(const QString& name) {
    // The @2x picture is named outright, so Qt does not choose by scale. Both sides of a
    // comparison use ARGB32, because images in different formats could differ without looking
    // different.
    return QImage(QStringLiteral(":/%1@2x.png").arg(name)).convertToFormat(QImage::Format_ARGB32);
}

QRect doubled(const QRect& r) {
    // Position and size are doubled separately because QRect's right and bottom edges are
    // inclusive. A 3-pixel width from x = 1 ends at 3; doubled it starts at 2 and ends at 7, not
    // 6.
    return QRect(r.topLeft() * 2, r.size() * 2);
}

// Every pixel of the window's picture that no control covers is the @2x
// picture's own pixel.
void expectBackground(const QImage& shot, const QWidget& window, const QImage& picture) {
    QRegion controls;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        controls += doubled(control->geometry());
    }
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!controls.contains(QPoint(x, y)) && shot.pixel(x, y) != picture.pixel(x, y)) {
                ++differing;
            }
        }
    }
    QCOMPARE(differing, 0);
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowIsDrawnAtTwiceTheSize();
    void noticeIsDrawnAtTwiceTheSize();
};

void HighDpiTest::mainWindowIsDrawnAtTwiceTheSize() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Fails at once when the scale factor was not set for the run.
    QCOMPARE(window.devicePixelRatio(), 2.0);
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // In device pixels, twice a window of 377 by 540.
    QCOMPARE(shot.size(), QSize(754, 1080));
    expectBackground(shot, window, twice("main_background"));
    const QRect portrait = doubled(child<QLabel>(&window, "图片框1")->geometry());
    QCOMPARE(shot.copy(portrait), twice("portrait_berserker"));
    const QRect raise = doubled(child<PictureButton>(&window, "超级按钮1")->geometry());
    QVERIFY(driver::shows(shot, twice("plus_idle"), raise.topLeft()));
}

void HighDpiTest::noticeIsDrawnAtTwiceTheSize() {
    NoticeDialog notice;
    // The checks are set up before exec(), which blocks until the dialog closes; the close() at
    // their end lets the test go on.
    driver::whenModalOpens([](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        const QImage shot = modal->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shot.size(), QSize(654, 406));
        expectBackground(shot, *modal, twice("notice_background"));
        // The position is in device pixels too: (242, 318) is (121, 159) in the dialog's own
        // coordinates.
        QVERIFY(driver::shows(shot, twice("ok_idle"), {242, 318}));
        modal->close();
    });
    notice.exec();
}

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
