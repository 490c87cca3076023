#include "focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include "layout_qt.h"
#include "planning/skin.h"

FocusRing::FocusRing(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // Presses go to whatever lies under the pointer, buttons included;
    // seeing them before those do is the only way to hear of all of them.
    qApp->installEventFilter(this);
}

FocusRing* FocusRing::of(QWidget* window) {
    auto* ring = window->findChild<FocusRing*>(QString(), Qt::FindDirectChildrenOnly);
    return ring ? ring : new FocusRing(window);
}

void FocusRing::surround(const QWidget* control) {
    around_ = control;
    const int line = skin::kFocusRingWidth;
    setGeometry(control->geometry().adjusted(-line, -line, line, line));
    // Right on the background: a button next to this one keeps its whole
    // picture, over the ring.
    lower();
    show();
}

void FocusRing::release(const QWidget* control) {
    if (around_ == control) {
        around_ = nullptr;
        hide();
    }
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour = layout::qt(skin::kFocusRing);
    const int line = skin::kFocusRingWidth;
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, line, colour);
    painter.fillRect(0, h - line, w, line, colour);
    painter.fillRect(0, line, line, h - 2 * line, colour);
    painter.fillRect(w - line, line, line, h - 2 * line, colour);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && around_ &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == parentWidget()) {
        // Before the press reaches its widget, so a click on a button
        // still clicks it.
        parentWidget()->setFocus(Qt::MouseFocusReason);
    }
    return false;
}
