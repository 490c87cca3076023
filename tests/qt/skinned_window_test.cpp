// The outline both windows are cut to: every pure-white pixel of the
// picture and everything outside it.

#include <QTest>

#include "qt/main_window.h"
#include "qt/notice_dialog.h"
#include "qt/pictures.h"
#include "qt/skinned_window.h"
#include "window_driver.h"

class SkinnedWindowTest : public QObject {
    Q_OBJECT

private slots:
    void outlineKeepsEveryPixelButPureWhite();
    void windowIsCutToItsPicture_data();
    void windowIsCutToItsPicture();
    void pictureIsItsPngPixelForPixel_data();
    void pictureIsItsPngPixelForPixel();
    void scaleIsWholeAndFitsTheScreen_data();
    void scaleIsWholeAndFitsTheScreen();
    void windowKeepsItsTopEdgeOnTheScreen_data();
    void windowKeepsItsTopEdgeOnTheScreen();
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
            // The row comes first and the column second, so the strings read like the picture
            // itself.
            const QChar c = rows[y][x];
            picture.setPixel(x, y,
                             c == 'W'   ? qRgba(255, 255, 255, x == 0 ? 0 : 255)
                             : c == 'o' ? qRgb(255, 255, 254)
                                        : qRgb(40, 30, 20));
        }
    }
    // The outline is worked out from the picture alone, so this small hand-made one can stand in
    // place of a window's artwork.
    const QRegion outline = SkinnedWindow::outline(picture);
    // Both loops run from -1 to one past the end and so probe a border of one pixel around the
    // picture, which must not belong to the outline.
    for (int y = -1; y <= picture.height(); ++y) {
        for (int x = -1; x <= picture.width(); ++x) {
            const bool inside = picture.rect().contains(x, y);
            // The test for inside has to come first: it keeps the border positions from being used
            // as indexes into the rows.
            const bool kept = inside && rows[y][x] != 'W';
            QVERIFY2(outline.contains(QPoint(x, y)) == kept,
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

// The windows are larger than their pictures, 377 by 540 against 374 by 536 and 327 by 203 against
// 320 by 200. The extra strips at the right and the bottom are what the mask has to cut away.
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

void SkinnedWindowTest::pictureIsItsPngPixelForPixel_data() {
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"main_background", "notice_background", "ok_idle", "ok_hot", "plus_idle", "plus_hot",
          "minus_idle", "minus_hot", "close_idle", "close_hot", "portrait_berserker",
          "portrait_mage", "portrait_dragon_knight", "portrait_holy_archer", "icon_16", "icon_32",
          "icon_48", "icon_64"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

// The program paints its 1x pictures from pixels decoded at build time: they
// must be the resource's PNGs, in the format a pixmap of the PNG would take.
void SkinnedWindowTest::pictureIsItsPngPixelForPixel() {
    QFETCH(QString, name);
    const QImage shown = pictures::image(name);
    const QImage png(QStringLiteral(":/%1.png").arg(name));
    // A wrong resource path gives a null image, so this is settled before the format and the
    // pixels are compared.
    QVERIFY(!png.isNull());
    QCOMPARE(shown.format(), QPixmap::fromImage(png).toImage().format());
    // The formats have to agree before QImage can call two images equal, so the PNG is converted
    // to the one that the check above has confirmed.
    QCOMPARE(shown, png.convertToFormat(shown.format()));
}

void SkinnedWindowTest::scaleIsWholeAndFitsTheScreen_data() {
    // The screen's available area in device pixels (a 40-pixel task bar at
    // the bottom where a desktop has one) and the scale the desktop asks for.
    QTest::addColumn<QSize>("available");
    QTest::addColumn<qreal>("asked");
    QTest::addColumn<int>("scale");
    // The window measures 377 by 540 at 1x. The rows ask for the wanted scale as a whole number,
    // with 1.25 going to 1 and 1.5 to 2, and for 1 where that does not fit.
    QTest::newRow("1366x768 at 100 %") << QSize(1366, 728) << 1.0 << 1;
    QTest::newRow("1920x1080 at 100 %") << QSize(1920, 1040) << 1.0 << 1;
    QTest::newRow("1920x1080 at 125 %") << QSize(1920, 1040) << 1.25 << 1;
    QTest::newRow("1920x1080 at 150 %, 2x is too tall") << QSize(1920, 1040) << 1.5 << 1;
    // The exact fit: 2 times 540 is 1080, just the height available here. With the task bar of the
    // row before, 1040 is too little and the scale drops to 1.
    QTest::newRow("1920x1080 at 150 %, no task bar") << QSize(1920, 1080) << 1.5 << 2;
    QTest::newRow("1920x1080 at 175 %") << QSize(1920, 1040) << 1.75 << 1;
    QTest::newRow("2560x1440 at 125 %") << QSize(2560, 1400) << 1.25 << 1;
    QTest::newRow("2560x1440 at 150 %") << QSize(2560, 1400) << 1.5 << 2;
    QTest::newRow("3840x2160 at 150 %") << QSize(3840, 2120) << 1.5 << 2;
    QTest::newRow("3840x2160 at 200 %") << QSize(3840, 2120) << 2.0 << 2;
    QTest::newRow("3840x2160 at 300 %") << QSize(3840, 2120) << 3.0 << 3;
    QTest::newRow("1280x800 at 200 %") << QSize(1280, 760) << 2.0 << 1;
    // The width counts as well: 2 times 377 is 754, one pixel more than the 753 available.
    QTest::newRow("2x too wide, tall enough") << QSize(753, 2000) << 2.0 << 1;
    // The scale never goes below 1, even when 540 pixels do not fit into 440. The row after it
    // sets the same limit for the scale asked for.
    QTest::newRow("not even 1x fits") << QSize(800, 440) << 1.0 << 1;
    QTest::newRow("asked below 1") << QSize(1920, 1040) << 0.5 << 1;
}

void SkinnedWindowTest::scaleIsWholeAndFitsTheScreen() {
    QFETCH(QSize, available);
    QFETCH(qreal, asked);
    QFETCH(int, scale);
    QCOMPARE(SkinnedWindow::wholeScale(asked, available, QSize(377, 540)), scale);
}

void SkinnedWindowTest::windowKeepsItsTopEdgeOnTheScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("at");
    // Half the room left over, rounded down: (1366 - 377) / 2 gives 494 and (728 - 540) / 2 gives
    // 94.
    QTest::newRow("room to spare: centred") << QRect(0, 0, 1366, 728) << QPoint(494, 94);
    // The offset counts from where the available area begins, so the panel's 30 is added to (738 -
    // 540) / 2 = 99.
    QTest::newRow("a panel at the top") << QRect(0, 30, 1366, 738) << QPoint(494, 129);
    // Centring would put the top at 30 - 50 and out of sight, so y stays at 30 and the window runs
    // over the bottom. Across there is room, and x is centred at 211.
    QTest::newRow("too low: the top edge stays") << QRect(0, 30, 800, 440) << QPoint(211, 30);
    // Each direction is treated on its own: x is held at the left edge because 377 exceeds 300,
    // while y is still centred at (600 - 540) / 2 = 30.
    QTest::newRow("too narrow: the left edge stays") << QRect(100, 0, 300, 600) << QPoint(100, 30);
}

void SkinnedWindowTest::windowKeepsItsTopEdgeOnTheScreen() {
    QFETCH(QRect, available);
    QFETCH(QPoint, at);
    // The function takes only a size and an area, so screens of any shape can be tried without
    // having one.
    QCOMPARE(SkinnedWindow::placement(QSize(377, 540), available), at);
}

QTEST_MAIN(SkinnedWindowTest)
#include "skinned_window_test.moc"
