/*
 * Draws a balloon of text in a window that takes neither focus nor clicks. showText keeps the text
 * and places the window, and paintEvent later draws that text inside the edge and padding, with
 * the font and flags textSize measures by.
 */
#include "skin_tip.h"

#include <QFontMetrics>
#include <QPainter>

#include "layout_qt.h"
#include "planning/skin.h"

namespace {

constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop;

}  // namespace

SkinTip::SkinTip(const QFont& font, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput) {
    setFont(font);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

QSize SkinTip::textSize(const QString& text) const {
    // The text alone: a frame that is to hold it needs the edge and padding added on each side.
    return QFontMetrics(font()).boundingRect(QRect(), kFlags, text).size();
}

void SkinTip::showText(const QString& text, const QRect& frame) {
    text_ = text;
    // A screen reader speaks the balloon by its name; the window system
    // knows it by its title.
    setAccessibleName(text);
    setWindowTitle(text);
    setGeometry(frame);
    // The same frame with a new text causes no repaint by itself.
    update();
    if (!isVisible()) {
        show();
    }
}

void SkinTip::paintEvent(QPaintEvent*) {
    constexpr skin::Balloon look = skin::kBalloon;
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, layout::qt(look.edgeLight));
    painter.fillRect(all.adjusted(1, 1, -1, -1), layout::qt(look.edgeDark));
    // Each fill leaves a rim of the one before: an edge of 3 shows one light pixel, then two dark.
    painter.fillRect(all.adjusted(look.edge, look.edge, -look.edge, -look.edge),
                     layout::qt(look.fill));
    painter.setPen(layout::qt(look.text));
    painter.setFont(font());
    const int inset = look.edge + look.padding;
    painter.drawText(all.adjusted(inset, inset, -inset, -inset), kFlags, text_);
}
