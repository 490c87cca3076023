#include "caption_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>

CaptionLabel::CaptionLabel(const QString& caption, const QFont& smoothFace, QWidget* parent)
    : QLabel(caption, parent), smoothFace_(smoothFace) {
    // Set outright, or the painter would take the label font's strategy.
    smoothFace_.setStyleStrategy(QFont::PreferAntialias);
}

void CaptionLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        crispFace_ = QRawFont();
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        laidOut_ = false;
    }
    QLabel::changeEvent(event);
}

void CaptionLabel::resizeEvent(QResizeEvent* event) {
    laidOut_ = false;
    QLabel::resizeEvent(event);
}

void CaptionLabel::layOut() {
    struct Run {
        QString text;
        bool crisp;
        qreal width;
    };
    const QString caption = text();
    if (!crispFace_.isValid()) {
        crispFace_ = QRawFont::fromFont(font());
    }
    const QFontMetrics crispMetrics(font());
    const QFontMetricsF smoothMetrics(smoothFace_);

    // Runs of characters the label's font has, and of those it lacks.
    std::vector<Run> runs;
    for (const char32_t c : caption.toUcs4()) {
        const bool crisp = crispFace_.supportsCharacter(c);
        if (runs.empty() || runs.back().crisp != crisp) {
            runs.push_back({{}, crisp, 0});
        }
        runs.back().text += QString::fromUcs4(&c, 1);
    }
    qreal total = 0;
    QString smoothText;
    for (Run& run : runs) {
        run.width = run.crisp ? crispMetrics.horizontalAdvance(run.text)
                              : smoothMetrics.horizontalAdvance(run.text);
        total += run.width;
        if (!run.crisp) {
            smoothText += run.text;
        }
    }

    // Centred on whole pixels. Each face is set in the middle of the box by
    // its own measure: the digits' height for the crisp one (its line's
    // ascent and descent would put them high), the ink of the characters
    // themselves for the smooth one, on the nearest device pixel.
    qreal x = std::floor((width() - total) / 2);
    const int baseline = (height() + crispMetrics.capHeight()) / 2;
    const QRectF smoothInk = smoothMetrics.tightBoundingRect(smoothText);
    const qreal scale = devicePixelRatioF();
    const qreal smoothBaseline =
        std::round(((height() - smoothInk.height()) / 2 - smoothInk.y()) * scale) / scale;
    const QColor ink = palette().color(foregroundRole());

    const bool anyCrisp =
        std::any_of(runs.begin(), runs.end(), [](const Run& r) { return r.crisp; });
    crisp_ = anyCrisp ? QImage(size(), QImage::Format_ARGB32_Premultiplied) : QImage();
    crisp_.fill(Qt::transparent);
    QPainter painter;
    if (anyCrisp) {
        painter.begin(&crisp_);
        painter.setFont(font());
        painter.setPen(ink);
    }
    smoothRuns_.clear();
    for (const Run& run : runs) {
        if (run.crisp) {
            painter.drawText(QPoint(static_cast<int>(std::round(x)), baseline), run.text);
        } else {
            QStaticText text(run.text);
            text.setTextFormat(Qt::PlainText);
            smoothRuns_.push_back({text, QPointF(x, smoothBaseline - smoothMetrics.ascent())});
        }
        x += run.width;
    }
    laidOutCaption_ = caption;
    laidOutScale_ = scale;
    laidOut_ = true;
}

void CaptionLabel::paintEvent(QPaintEvent*) {
    if (!laidOut_ || laidOutCaption_ != text() || laidOutScale_ != devicePixelRatioF()) {
        layOut();
    }
    QPainter painter(this);
    // Unsmoothed scaling: each pixel of the crisp characters becomes a
    // block of whole device pixels.
    if (!crisp_.isNull()) {
        painter.drawImage(QPoint(0, 0), crisp_);
    }
    if (!smoothRuns_.empty()) {
        painter.setFont(smoothFace_);
        painter.setPen(palette().color(foregroundRole()));
        for (const SmoothRun& run : smoothRuns_) {
            painter.drawStaticText(run.at, run.text);
        }
    }
}
