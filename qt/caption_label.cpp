#include "caption_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace {

// The scripts the label font lacks, which the smooth face draws.
bool isCjk(char32_t c) {
    switch (QChar::script(c)) {
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Hangul:
        case QChar::Script_Bopomofo: return true;
        default: return false;
    }
}

QFont withStrategy(QFont font, QFont::StyleStrategy strategy) {
    font.setStyleStrategy(strategy);
    return font;
}

}  // namespace

CaptionLabel::CaptionLabel(const QString& caption, const QFont& smoothFace, QWidget* parent)
    : QLabel(caption, parent),
      // Set outright, or the painter would take the label font's strategy.
      smoothFace_(withStrategy(smoothFace, QFont::PreferAntialias)) {
    // The box is filled by paintEvent with the painter it draws the caption
    // with: Qt would otherwise begin a painter of its own for the fill, and
    // one painter costs as much as drawing the glyphs.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionLabel::shareCrispText(std::shared_ptr<CrispText> crisp) {
    crisp_ = std::move(crisp);
    forgetLayout();
    update();
}

void CaptionLabel::setTextColour(const QColor& colour) {
    if (colour == textColour()) {
        return;
    }
    textColour_ = colour;
    // The scaled caption is kept drawn in the old colour.
    crispImage_ = QImage();
    forgetPictures();
    update();
}

QColor CaptionLabel::textColour() const {
    return textColour_.isValid() ? textColour_ : palette().color(foregroundRole());
}

void CaptionLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        forgetLayout();
    } else if (event->type() == QEvent::ActivationChange ||
               event->type() == QEvent::EnabledChange) {
        // The palette's colours are taken from another of its groups.
        forgetPictures();
    }
    QLabel::changeEvent(event);
}

void CaptionLabel::resizeEvent(QResizeEvent* event) {
    forgetLayout();
    QLabel::resizeEvent(event);
}

// The caption is laid out anew when next painted, the one before it is not
// recalled, and the crisp face is measured again (and replaced if it is not
// the label's font).
void CaptionLabel::forgetLayout() {
    laidOut_ = false;
    crispTop_.reset();
    earlier_.valid = false;
    forgetPictures();
}

void CaptionLabel::forgetPictures() {
    picture_ = QImage();
    earlier_.picture = QImage();
}

// A run of Chinese, Japanese and Korean characters, or of the rest, with
// what shaping it gave.
struct CaptionLabel::Piece {
    qsizetype from;
    qsizetype length;
    bool crisp;
    QStaticText smooth;
    CrispText::Line line;
    qreal width;
};

void CaptionLabel::layOut() {
    const QString caption = text();
    const int top = crispTop();
    std::vector<Piece> pieces = splitByScript(caption);
    const qreal total = shape(caption, pieces);
    const qreal scale = devicePixelRatioF();
    place(pieces, total, top, smoothTop(pieces, scale));
    crispImage_ = QImage();
    painted_ = false;
    picture_ = QImage();
    laidOutCaption_ = caption;
    laidOutScale_ = scale;
    laidOut_ = true;
}

// The crisp face is set in the middle of the box by the digits' height: its
// line's ascent and descent would put them high.
int CaptionLabel::crispTop() {
    if (!crispTop_) {
        // Asked once per font and size: each call looks the face up anew.
        const QFontMetrics crispMetrics(font());
        crispTop_ = (height() + crispMetrics.capHeight()) / 2 - crispMetrics.ascent();
        if (!crisp_ || crisp_->font() != font()) {
            crisp_ = std::make_shared<CrispText>(font());
        }
    }
    return *crispTop_;
}

std::vector<CaptionLabel::Piece> CaptionLabel::splitByScript(const QString& caption) {
    std::vector<Piece> pieces;
    for (qsizetype i = 0; i < caption.size();) {
        const qsizetype from = i;
        char32_t c = caption[i++].unicode();
        if (QChar::isHighSurrogate(c) && i < caption.size() && caption[i].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), caption[i++].unicode());
        }
        const bool crisp = !isCjk(c);
        if (pieces.empty() || pieces.back().crisp != crisp) {
            pieces.push_back({from, 0, crisp, {}, {}, 0});
        }
        pieces.back().length = i - pieces.back().from;
    }
    return pieces;
}

// Each run shaped once, its width taken from the shaping; answers the
// caption's whole width.
qreal CaptionLabel::shape(const QString& caption, std::vector<Piece>& pieces) const {
    qreal total = 0;
    for (Piece& piece : pieces) {
        const QString part =
            pieces.size() == 1 ? caption : caption.sliced(piece.from, piece.length);
        if (piece.crisp) {
            piece.line = crisp_->layOut(part);
            piece.width = piece.line.width;
        } else {
            piece.smooth.setText(part);
            piece.smooth.setTextFormat(Qt::PlainText);
            piece.smooth.prepare(QTransform(), smoothFace_);
            piece.width = piece.smooth.size().width();
        }
        total += piece.width;
    }
    return total;
}

// The smooth face is set in the middle of the box by the ink of its own
// characters, on the nearest device pixel.
qreal CaptionLabel::smoothTop(const std::vector<Piece>& pieces, qreal scale) {
    QString smoothText;
    for (const Piece& piece : pieces) {
        if (!piece.crisp) {
            smoothText += piece.smooth.text();
        }
    }
    if (smoothText.isEmpty()) {
        return 0;
    }
    if (!smoothMetrics_) {
        smoothMetrics_.emplace(smoothFace_);
        // Asked once: each call looks the face up anew.
        smoothAscent_ = smoothMetrics_->ascent();
    }
    const QRectF ink = smoothMetrics_->tightBoundingRect(smoothText);
    return std::round(((height() - ink.height()) / 2 - ink.y()) * scale) / scale - smoothAscent_;
}

// The runs side by side, the whole centred on whole pixels.
void CaptionLabel::place(const std::vector<Piece>& pieces, qreal total, int crispY, qreal smoothY) {
    crispRuns_.clear();
    smoothRuns_.clear();
    qreal x = std::floor((width() - total) / 2);
    for (const Piece& piece : pieces) {
        if (piece.crisp) {
            crispRuns_.push_back({piece.line.runs, QPointF(std::round(x), crispY)});
        } else {
            smoothRuns_.push_back({piece.smooth, QPointF(x, smoothY)});
        }
        x += piece.width;
    }
}

void CaptionLabel::remember() {
    earlier_.valid = laidOut_;
    earlier_.caption = laidOutCaption_;
    earlier_.crispRuns.swap(crispRuns_);
    earlier_.smoothRuns.swap(smoothRuns_);
    earlier_.painted = painted_;
    earlier_.picture.swap(picture_);
}

bool CaptionLabel::recall(const QString& caption) {
    if (!earlier_.valid || earlier_.caption != caption) {
        return false;
    }
    std::swap(earlier_.caption, laidOutCaption_);
    earlier_.crispRuns.swap(crispRuns_);
    earlier_.smoothRuns.swap(smoothRuns_);
    std::swap(earlier_.painted, painted_);
    earlier_.picture.swap(picture_);
    crispImage_ = QImage();
    return true;
}

void CaptionLabel::drawCrisp(QPainter& painter) const {
    for (const CrispRun& run : crispRuns_) {
        for (const QGlyphRun& glyphs : run.glyphs) {
            painter.drawGlyphRun(run.at, glyphs);
        }
    }
}

void CaptionLabel::paintEvent(QPaintEvent*) {
    if (laidOutScale_ != devicePixelRatioF()) {
        forgetLayout();
    }
    if (!laidOut_) {
        layOut();
    } else if (laidOutCaption_ != text() && !recall(text())) {
        remember();
        layOut();
    }
    QPainter painter(this);
    // The window's backing store, or whatever else the label is rendered
    // into: a picture is made for an image, in its format, when the label
    // lies on it on whole device pixels at the same scale both ways.
    const QPaintDevice* target = painter.paintEngine()->paintDevice();
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
    if (painted_ && target != nullptr && target->devType() == QInternal::Image &&
        device.type() <= QTransform::TxScale && device.m22() == scale &&
        device.dx() == std::floor(device.dx()) && device.dy() == std::floor(device.dy())) {
        painter.drawImage(QPoint(0, 0), picture(*static_cast<const QImage*>(target), scale));
        return;
    }
    painted_ = true;
    draw(painter);
}

const QImage& CaptionLabel::picture(const QImage& target, qreal scale) {
    if (picture_.isNull() || picture_.format() != target.format() ||
        picture_.devicePixelRatio() != scale) {
        // Drawn as on the window, in the window's format, from a whole
        // device pixel: the same blending gives the same pixels.
        picture_ = QImage((QSizeF(size()) * scale).toSize(), target.format());
        picture_.setDevicePixelRatio(scale);
        QPainter painter(&picture_);
        draw(painter);
    }
    return picture_;
}

void CaptionLabel::draw(QPainter& painter) {
    painter.fillRect(rect(), palette().brush(backgroundRole()));
    painter.setPen(textColour());
    if (!crispRuns_.empty()) {
        if (painter.deviceTransform().type() <= QTransform::TxTranslate) {
            drawCrisp(painter);
        } else {
            // Scaled: drawn once at one pixel per pixel, then enlarged
            // unsmoothed, each pixel becoming a block of device pixels.
            if (crispImage_.isNull()) {
                crispImage_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
                crispImage_.fill(Qt::transparent);
                QPainter once(&crispImage_);
                once.setPen(painter.pen());
                drawCrisp(once);
            }
            painter.drawImage(QPoint(0, 0), crispImage_);
        }
    }
    if (!smoothRuns_.empty()) {
        painter.setFont(smoothFace_);
        for (const Run& run : smoothRuns_) {
            painter.drawStaticText(run.at, run.text);
        }
    }
}
