// Captions placed from learnt glyphs and advances against the same captions
// shaped by Qt: the same glyphs at the same positions, drawn to the same
// pixels as the shaped text drawn the way the labels drew it before, and
// nothing placed from learning that learning cannot vouch for.

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QStaticText>
#include <QTest>
#include <functional>
#include <memory>

#include "qt/crisp_text.h"
#include "qt/main_window.h"
#include "window_driver.h"

namespace {

// Every kind of caption the window shows, and the numbers a session reaches.
QStringList captions() {
    QStringList list = {QStringLiteral("0"), QStringLiteral("999"), QStringLiteral("1 ~ 2"),
                        QStringLiteral("131 ~ 177"), QStringLiteral("MAX"),
                        QStringLiteral("kat.example.org"), QStringLiteral("-17"),
                        QStringLiteral("4990"), QStringLiteral("2147483647"),
                        QStringLiteral("11 ~ 11"),
                        // Pairs the label font kerns.
                        QStringLiteral("7.5"), QStringLiteral("Xo-A"), QStringLiteral("r.r"),
                        QStringLiteral("kettle")};
    QRandomGenerator random(12);
    for (int i = 0; i < 200; ++i) {
        const auto low = random.bounded(1'000'000);
        list << QString::number(low)
             << QStringLiteral("%1 ~ %2").arg(low).arg(low + random.bounded(100'000));
    }
    return list;
}

QImage drawn(const QSize& size, const std::function<void(QPainter&)>& draw) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    draw(painter);
    return image;
}

}  // namespace

class CrispTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The window adds the embedded fonts; its level label has the font.
        window_ = std::make_unique<MainWindow>();
        font_ = driver::child<QLabel>(window_.get(), QStringLiteral("等级框"))->font();
    }

    void learntCaptionsAreTheShapedOnes() {
        CrispText learnt(font_);
        const QStringList all = captions();
        for (const QString& caption : all) {
            learnt.layOut(caption);
        }
        for (const QString& caption : all) {
            QVERIFY2(learnt.known(caption), qPrintable(caption));
            const CrispText::Line recited = learnt.layOut(caption);
            const CrispText::Line shaped = CrispText(font_).layOut(caption);
            QCOMPARE(recited.width, shaped.width);
            QCOMPARE(recited.runs.size(), 1);
            QCOMPARE(shaped.runs.size(), 1);
            QCOMPARE(recited.runs[0].glyphIndexes(), shaped.runs[0].glyphIndexes());
            QCOMPARE(recited.runs[0].positions(), shaped.runs[0].positions());

            // Drawn as the labels drew their captions before: a prepared
            // QStaticText at the line's top left.
            const QPoint at(3, 2);
            const QSize size(qCeil(shaped.width) + 6, 20);
            const QImage fromGlyphs =
                drawn(size, [&](QPainter& p) { p.drawGlyphRun(at, recited.runs[0]); });
            const QImage fromStaticText = drawn(size, [&](QPainter& p) {
                QStaticText text(caption);
                text.setTextFormat(Qt::PlainText);
                text.prepare(QTransform(), font_);
                QCOMPARE(text.size().width(), shaped.width);
                p.setFont(font_);
                p.drawStaticText(at, text);
            });
            QVERIFY2(fromGlyphs == fromStaticText, qPrintable(caption));
        }
    }

    // A pair of characters not seen side by side is shaped, then known.
    void unseenNeighboursAreShapedFirst() {
        CrispText text(font_);
        text.layOut(QStringLiteral("12"));
        QVERIFY(text.known(QStringLiteral("12")));
        QVERIFY(!text.known(QStringLiteral("21")));
        QVERIFY(!text.known(QStringLiteral("1")));
        text.layOut(QStringLiteral("121"));
        QVERIFY(text.known(QStringLiteral("21")));
        QVERIFY(text.known(QStringLiteral("1212")));
    }

    // Chinese comes from the other face of the label font, and a
    // character outside the basic plane is two code units: both are
    // shaped every time and never taught.
    void whatLearningCannotVouchForIsShapedAlways() {
        for (const QString& caption :
             {QStringLiteral("1\u6c49"), QString::fromUcs4(U"\U0001D7D9")}) {
            CrispText text(font_);
            const CrispText::Line once = text.layOut(caption);
            QVERIFY2(!once.runs.isEmpty(), qPrintable(caption));
            QVERIFY2(!text.known(caption), qPrintable(caption));
        }
    }

private:
    std::unique_ptr<MainWindow> window_;
    QFont font_;
};

QTEST_MAIN(CrispTextTest)
#include "crisp_text_test.moc"
