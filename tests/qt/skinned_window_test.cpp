// The outline both windows are cut to: every pure-white pixel of the
// picture and everything outside it.

#include <QTest>

#include "qt/main_window.h"
#include "qt/notice_dialog.h"
#include "qt/skinned_window.h"
#include "window_driver.h"

class SkinnedWindowTest : public QObject {
    Q_OBJECT

private slots:
    void outlineKeepsEveryPixelButPureWhite();
    void windowIsCutToItsPicture_data();
    void windowIsCutToItsPicture();
};

void SkinnedWindowTest::outlineKeepsEveryPixelButPureWhite() {
    // Pure white in the corners and one inside; off-white kept; alpha is
    // not looked at.
    const QStringList rows = {
        "WWW..W",
        "W.o..W",
        "..W...",
        "W....W",
    };
    QImage picture(6, 4, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QChar c = rows[y][x];
            picture.setPixel(x, y,
                             c == 'W'   ? qRgba(255, 255, 255, x == 0 ? 0 : 255)
                             : c == 'o' ? qRgb(255, 255, 254)
                                        : qRgb(40, 30, 20));
        }
    }
    const QRegion outline = SkinnedWindow::outline(picture);
    for (int y = -1; y <= picture.height(); ++y) {
        for (int x = -1; x <= picture.width(); ++x) {
            const bool inside = picture.rect().contains(x, y);
            const bool kept = inside && rows[y][x] != 'W';
            QVERIFY2(outline.contains(QPoint(x, y)) == kept,
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

void SkinnedWindowTest::windowIsCutToItsPicture_data() {
    QTest::addColumn<bool>("notice");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("主窗口") << false << "main_background" << QSize(374, 536) << QSize(377, 540);
    QTest::newRow("提示窗口") << true << "notice_background" << QSize(320, 200) << QSize(327, 203);
}

void SkinnedWindowTest::windowIsCutToItsPicture() {
    QFETCH(bool, notice);
    QFETCH(QString, picture);
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, windowSize);
    std::unique_ptr<QWidget> window;
    if (notice) {
        window = std::make_unique<NoticeDialog>();
    } else {
        window = std::make_unique<MainWindow>();
    }
    QCOMPARE(window->size(), windowSize);
    const QImage image = driver::picture(picture);
    QCOMPARE(image.size(), pictureSize);
    const QRegion mask = window->mask();
    QCOMPARE(mask, SkinnedWindow::outline(image));
    // The corners are cut, the rest of the picture's edge is kept.
    const int right = pictureSize.width() - 1;
    const int bottom = pictureSize.height() - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
        QVERIFY(!mask.contains(corner));
    }
    for (const QPoint edge : {QPoint(right / 2, 0), QPoint(0, bottom / 2),
                              QPoint(right, bottom / 2), QPoint(right / 2, bottom)}) {
        QVERIFY(mask.contains(edge));
    }
    // Nothing outside the picture: the strips at the right and the bottom.
    QVERIFY(QRect(QPoint(0, 0), pictureSize).contains(mask.boundingRect()));
}

QTEST_MAIN(SkinnedWindowTest)
#include "skinned_window_test.moc"
