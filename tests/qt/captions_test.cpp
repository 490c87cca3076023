// How the main window's labels draw their captions, at the scale the run
// gives (once as is, once with QT_SCALE_FACTOR=2): Latin captions in Tahoma
// Bold's own 8-point bitmaps, two pixels to a stem and each pixel in the
// label's one colour, with no letter standing off its neighbours, and at
// 2x exactly the 1x drawing with every pixel doubled; the class names
// smooth, in the middle of their box.

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <optional>
#include <vector>

#include "qt/caption_label.h"
#include "qt/main_window.h"
#include "window_driver.h"

using driver::child;

namespace {

// A label's caption as drawn, in device pixels, on its black box.
struct Drawing {
    QImage image;

    bool isInk(int x, int y) const { return image.pixel(x, y) != qRgb(0, 0, 0); }

    // The smallest rectangle holding every pixel of ink.
    QRect inkBox() const {
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (isInk(x, y)) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    }

    // Pixels of ink that are not `colour`: smoothed edges, or another colour.
    int offColour(QRgb colour) const {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += isInk(x, y) && image.pixel(x, y) != colour ? 1 : 0;
            }
        }
        return count;
    }

    // The widths of the runs of ink along row `y`.
    std::vector<int> runsInRow(int y) const {
        std::vector<int> runs;
        int run = 0;
        for (int x = 0; x <= image.width(); ++x) {
            if (x < image.width() && isInk(x, y)) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        return runs;
    }

    // The widest run of inkless columns between the first and the last
    // column with ink.
    int widestGap() const {
        const QRect box = inkBox();
        int widest = 0;
        int gap = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            bool blank = true;
            for (int y = 0; y < image.height() && blank; ++y) {
                blank = !isInk(x, y);
            }
            gap = blank ? gap + 1 : 0;
            widest = std::max(widest, gap);
        }
        return widest;
    }
};

Drawing drawingOf(QLabel* label) {
    return {label->grab().toImage().convertToFormat(QImage::Format_RGB32)};
}

// The label showing `caption`, in a window that is on screen.
QLabel* showing(const MainWindow& window, const char* name, const QString& caption) {
    auto* label = child<QLabel>(&window, QString::fromUtf8(name));
    label->setText(caption);
    return label;
}

// The label rendered into an image of `format` at `scale` device pixels per
// pixel, as it is painted onto the window's backing store.
QImage renderedInto(QLabel* label, QImage::Format format, int scale) {
    QImage image(label->size() * scale, format);
    image.setDevicePixelRatio(scale);
    label->render(&image);
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void latinCaptionsAreSolidWithTwoPixelStems_data();
    void latinCaptionsAreSolidWithTwoPixelStems();
    void lettersKeepTheirSpacing_data();
    void lettersKeepTheirSpacing();
    void atTwiceTheScaleEveryPixelIsDoubled();
    void classNamesAreSmoothAndCentred_data();
    void classNamesAreSmoothAndCentred();
    void aCaptionPaintedAgainIsTheSameToThePixel_data();
    void aCaptionPaintedAgainIsTheSameToThePixel();

private:
    std::optional<MainWindow> window_;
    int scale_ = 1;
};

void CaptionsTest::init() {
    window_.emplace();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(&*window_));
    scale_ = qRound(window_->devicePixelRatio());
}

void CaptionsTest::latinCaptionsAreSolidWithTwoPixelStems_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("digits");  // every stem across the middle is upright
    struct Row {
        const char* name;
        const char* caption;
        QColor colour;
        bool digits;
    };
    const Row rows[] = {
        {"等级框", "1", Qt::white, true},
        {"力量框", "9999", Qt::white, true},
        {"物理攻击框", "108 ~ 110", Qt::white, false},
        {"HP框", "200", QColor(255, 0, 0), true},
        {"MP框", "20", QColor(0, 96, 192), true},
        {"MP恢复框", "10", QColor(0, 136, 255), true},
        {"标签2", "kat.example.org", Qt::white, false},
        {"标签24", "MAX", Qt::white, false},
    };
    for (const Row& r : rows) {
        QTest::newRow(r.caption) << QString::fromUtf8(r.name) << QString::fromUtf8(r.caption)
                                 << r.colour << r.digits;
    }
}

void CaptionsTest::latinCaptionsAreSolidWithTwoPixelStems() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    QFETCH(bool, digits);
    auto* label = showing(*window_, name.toUtf8().constData(), caption);
    const Drawing drawing = drawingOf(label);
    const QRect ink = drawing.inkBox();
    QVERIFY2(!ink.isEmpty(), "nothing drawn");
    QCOMPARE(drawing.offColour(colour.rgb()), 0);
    // Whole inside the box, with room to spare on every side.
    QVERIFY(drawing.image.rect().adjusted(1, 1, -1, -1).contains(ink));
    if (digits) {
        // Digits stand in the middle of the box, as many pixels above as
        // below, and every stem the middle row crosses is two pixels wide.
        QCOMPARE(ink.top(), drawing.image.height() - 1 - ink.bottom());
        const std::vector<int> stems = drawing.runsInRow(ink.center().y());
        QVERIFY(!stems.empty());
        for (const int stem : stems) {
            QCOMPARE(stem, 2 * scale_);
        }
    }
}

void CaptionsTest::lettersKeepTheirSpacing_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("widestGap");  // as the font's bitmaps space them, at 1x
    const std::pair<const char*, int> words[] = {
        {"example", 1},
        {"kat", 1},
        {"org", 1},
        {"MAX", 1},
        {"Planner", 1},
        {"9999", 1},
        // The 1 is narrower than its advance.
        {"108", 2},
    };
    for (const auto& [word, gap] : words) {
        QTest::newRow(word) << QString::fromLatin1(word) << gap;
    }
}

// Placed on fractional advances, some letters of a word would stand a
// pixel further off their neighbour than the font has them ("exam ple").
void CaptionsTest::lettersKeepTheirSpacing() {
    QFETCH(QString, caption);
    QFETCH(int, widestGap);
    auto* label = showing(*window_, "标签2", caption);
    QCOMPARE(drawingOf(label).widestGap(), widestGap * scale_);
}

void CaptionsTest::atTwiceTheScaleEveryPixelIsDoubled() {
    if (scale_ != 2) {
        QSKIP("run with QT_SCALE_FACTOR=2");
    }
    for (const auto& [name, caption] :
         {std::pair{"标签2", "kat.example.org"}, std::pair{"物理攻击框", "108 ~ 110"},
          std::pair{"HP框", "200"}}) {
        auto* label = showing(*window_, name, QString::fromUtf8(caption));
        // The label drawn at one pixel per pixel, off screen.
        QImage once(label->size(), QImage::Format_RGB32);
        label->render(&once);
        const QImage doubled =
            once.scaled(once.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QVERIFY2(drawingOf(label).image == doubled, caption);
    }
}

void CaptionsTest::classNamesAreSmoothAndCentred_data() {
    QTest::addColumn<QString>("className");
    for (const char* name : {"狂战士", "魔法师", "龙骑士", "圣射手"}) {
        QTest::newRow(name) << QString::fromUtf8(name);
    }
}

void CaptionsTest::classNamesAreSmoothAndCentred() {
    QFETCH(QString, className);
    auto* label = showing(*window_, "职业框", className);
    const Drawing drawing = drawingOf(label);
    const QRect ink = drawing.inkBox();
    QVERIFY2(!ink.isEmpty(), "nothing drawn");
    // Smoothed: many pixels between black and white on the strokes' edges.
    QVERIFY2(drawing.offColour(qRgb(255, 255, 255)) > ink.width() * ink.height() / 8,
             "the class name is drawn unsmoothed");
    const int above = ink.top();
    const int below = drawing.image.height() - 1 - ink.bottom();
    QVERIFY2(qAbs(above - below) <= 1,
             qPrintable(QStringLiteral("%1 rows above, %2 below").arg(above).arg(below)));
    const int left = ink.left();
    const int right = drawing.image.width() - 1 - ink.right();
    QVERIFY2(qAbs(left - right) <= scale_ + 1,
             qPrintable(QStringLiteral("%1 columns left, %2 right").arg(left).arg(right)));
}

void CaptionsTest::aCaptionPaintedAgainIsTheSameToThePixel_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<bool>("atOne");  // at one device pixel per pixel, whatever the run's scale
    for (const auto& [name, caption] :
         {std::pair{"物理攻击框", "108 ~ 110"}, std::pair{"职业框", "魔法师"}}) {
        for (const auto& [format, formatName] :
             {std::pair{QImage::Format_RGB32, "RGB32"},
              std::pair{QImage::Format_ARGB32_Premultiplied, "ARGB32 premultiplied"}}) {
            for (const bool atOne : {false, true}) {
                QTest::addRow("%s %s %s", name, formatName, atOne ? "at 1x" : "at the run's scale")
                    << QString::fromUtf8(name) << QString::fromUtf8(caption) << format << atOne;
            }
        }
    }
}

// Painted again, a caption is copied from a picture of its box: the copy
// must be what drawing it gave, in the same colour, also once the caption
// has come back after another.
void CaptionsTest::aCaptionPaintedAgainIsTheSameToThePixel() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QImage::Format, format);
    QFETCH(bool, atOne);
    const int scale = atOne ? 1 : scale_;
    auto* label = showing(*window_, qPrintable(name), caption);
    const QImage drawn = renderedInto(label, format, scale);
    QVERIFY(Drawing{drawn}.inkBox().isValid());
    QCOMPARE(renderedInto(label, format, scale), drawn);
    label->setText(QStringLiteral("12345"));
    QVERIFY(renderedInto(label, format, scale) != drawn);
    label->setText(caption);
    QCOMPARE(renderedInto(label, format, scale), drawn);

    // Recoloured while it is the caption before: it comes back in the new
    // colour, as drawn afresh after two others.
    label->setText(QStringLiteral("12345"));
    renderedInto(label, format, scale);
    auto* captionLabel = qobject_cast<CaptionLabel*>(label);
    QVERIFY(captionLabel);
    captionLabel->setTextColour(QColor(255, 0, 0));
    label->setText(caption);
    const QImage cameBackInRed = renderedInto(label, format, scale);
    for (const char* other : {"1", "2"}) {
        label->setText(QString::fromLatin1(other));
        renderedInto(label, format, scale);
    }
    label->setText(caption);
    const QImage drawnInRed = renderedInto(label, format, scale);
    QVERIFY(drawnInRed != drawn);
    QCOMPARE(cameBackInRed, drawnInRed);
    QCOMPARE(renderedInto(label, format, scale), drawnInRed);
}

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
