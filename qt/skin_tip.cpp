#include "skin_tip.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "layout_qt.h"

namespace {

// The colours of the artwork's bars and bronze frame.
const QColor kFill(16, 16, 16);
const QColor kBronzeLight(160, 120, 60);
const QColor kBronzeDark(58, 40, 20);
constexpr int kEdge = 2;     // bronze line and its dark inner lip
constexpr int kPadding = 4;  // between the edge and the text
// Below and right of the pointer, clear of its arrow.
const QPoint kOffset(12, 18);

constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop;

// The part of the screen under `point` that windows may use, in global
// coordinates (device-independent, so right at any scale).
QRect roomAt(QPoint point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen->availableGeometry();
}

}  // namespace

SkinTip::SkinTip(const QFont& font, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput) {
    setFont(font);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QSize SkinTip::sizeHint() const {
    const QRect text = QFontMetrics(font()).boundingRect(QRect(), kFlags, text_);
    const int margin = 2 * (kEdge + kPadding);
    return text.size() + QSize(margin, margin);
}

void SkinTip::showText(const QString& text, QPoint anchor) {
    text_ = text;
    const QSize size = sizeHint();
    const QRect room = roomAt(anchor);
    // Below and right of the anchor; flipped to its other side where that
    // would run off the screen.
    QPoint at = anchor + kOffset;
    if (at.x() + size.width() > room.right() + 1) {
        at.setX(anchor.x() - kOffset.x() - size.width());
    }
    if (at.y() + size.height() > room.bottom() + 1) {
        at.setY(anchor.y() - kOffset.y() / 2 - size.height());
    }
    showAt(text, at, anchor);
}

void SkinTip::showCentred(const QString& text, QPoint centre) {
    text_ = text;
    const QSize size = sizeHint();
    showAt(text, centre - QPoint(size.width() / 2, size.height() / 2), centre);
}

void SkinTip::showAt(const QString& text, QPoint at, QPoint anchor) {
    text_ = text;
    // A screen reader speaks the balloon by its name.
    setAccessibleName(text);
    const QSize size = sizeHint();
    const QRect room = roomAt(anchor);
    at.setX(
        std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    at.setY(
        std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    setGeometry(QRect(at, size));
    update();
    if (!isVisible()) {
        show();
    }
}

void SkinTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, kBronzeLight);
    painter.fillRect(all.adjusted(1, 1, -1, -1), kBronzeDark);
    painter.fillRect(all.adjusted(kEdge, kEdge, -kEdge, -kEdge), kFill);
    painter.setPen(layout::qt(layout::kCream));
    painter.setFont(font());
    const int inset = kEdge + kPadding;
    painter.drawText(all.adjusted(inset, inset, -inset, -inset), kFlags, text_);
}
