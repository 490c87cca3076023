/*
 * Paints one of two faces in a widget that place() enlarges to hold the larger face. The margins
 * it stores in spill_ are what area() and hitButton() later take off again, so clicks count only
 * inside the given area.
 */
#include "picture_button.h"

#include <QPainter>
#include <algorithm>

#include "focus_ring.h"
#include "pictures.h"

PictureButton::PictureButton(const QString& idleFace, const QString& hotFace, QWidget* parent)
    : QAbstractButton(parent),
      idleFace_(idleFace),
      hotFace_(hotFace),
      faceSize_(pictures::image(idleFace).size().expandedTo(pictures::image(hotFace).size())) {
    setCursor(Qt::PointingHandCursor);
    // Tab only: a mouse click must not leave the button lit as focused.
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::place(const QRect& area) {
    // A face smaller than the area gives zero spill, never a negative margin.
    const int spillX = std::max(0, faceSize_.width() - area.width());
    const int spillY = std::max(0, faceSize_.height() - area.height());
    // The odd pixel goes right or bottom: a spill of 5 splits into 2 and 3.
    spill_ = QMargins(spillX / 2, spillY / 2, spillX - spillX / 2, spillY - spillY / 2);
    setGeometry(area.marginsAdded(spill_));
}

QRect PictureButton::area() const {
    return geometry().marginsRemoved(spill_);
}

void PictureButton::setLit(bool lit) {
    // The main window sets every button whenever the lit one changes; only those that differ
    // repaint.
    if (lit != lit_) {
        lit_ = lit;
        update();
    }
}

QSize PictureButton::sizeHint() const {
    return faceSize_;
}

void PictureButton::paintEvent(QPaintEvent*) {
    const QPixmap face = pictures::forDevice(isHot() ? hotFace_ : idleFace_, devicePixelRatio());
    const QSize size = face.deviceIndependentSize().toSize();
    QPainter painter(this);
    painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, face);
}

bool PictureButton::hitButton(const QPoint& pos) const {
    // pos is in the widget's own coordinates, hence rect() here but geometry() in area().
    return rect().marginsRemoved(spill_).contains(pos);
}

void PictureButton::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    FocusRing::of(window())->surround(this);
}

void PictureButton::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    FocusRing::of(window())->release(this);
}

bool PictureButton::isHot() const {
    return lit_ || isDown() || isChecked();
}
