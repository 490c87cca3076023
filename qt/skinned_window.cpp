#include "skinned_window.h"

#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "outline_rects.h"
#include "pictures.h"
#include "planning/window_fit.h"
#include "x11_drag.h"

namespace {

// A picture with its cut pixels made transparent.
QPixmap withCutsTransparent(const QPixmap& picture) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (outline_rects::isCut(row[x])) {
                row[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace

SkinnedWindow::SkinnedWindow(QWidget* window, const QString& picture, QSize size)
    : QObject(window), window_(window), picture_(picture) {
    window_->setWindowFlag(Qt::FramelessWindowHint);
    window_->setFixedSize(size);
    outline_ = pictures::outline(picture_);
    window_->setMask(outline_);
    // On Wayland a mask only limits where the window takes input: the cut
    // parts are seen through only if they are painted transparent.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window_->setAttribute(Qt::WA_TranslucentBackground);
    }
    window_->installEventFilter(this);
    X11Drag::watchPresses();
    // The window holds the focus itself until Tab gives it to a button, so
    // no button opens lit as focused.
    window_->setFocus();

    centreOnScreen();
}

QRegion SkinnedWindow::outline(const QImage& picture) {
    return outline_rects::region(outline_rects::of(picture));
}

bool SkinnedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::Paint:
            // Below whatever the window itself paints.
            paintBackground();
            return false;
        // The second press of a double click comes as a double click: it
        // starts a drag like any other press.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return press(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove: return drag(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease: release(); return false;
        default: return false;
    }
}

void SkinnedWindow::paintBackground() {
    const qreal ratio = window_->devicePixelRatio() >= 2.0 ? 2.0 : 1.0;
    if (background_.isNull() || background_.devicePixelRatio() != ratio) {
        background_ = pictures::forDevice(picture_, ratio);
        if (window_->testAttribute(Qt::WA_TranslucentBackground)) {
            background_ = withCutsTransparent(background_);
        }
    }
    QPainter painter(window_);
    painter.drawPixmap(0, 0, background_);
}

int SkinnedWindow::wholeScale(qreal asked, QSize available, QSize size) {
    return layout::fitOnScreen(layout::nearestWholeScale(asked), {size.width(), size.height()},
                               {0, 0, available.width(), available.height()})
        .scale;
}

QPoint SkinnedWindow::placement(QSize size, const QRect& available) {
    // The rule every front end places its windows by, at the scale Qt
    // already applies: its coordinates are design pixels.
    const layout::Rect frame =
        layout::fitOnScreen(1, {size.width(), size.height()},
                            {available.x(), available.y(), available.width(), available.height()})
            .frame;
    return {frame.x, frame.y};
}

void SkinnedWindow::centreOnScreen() {
    // A dialog opens on the screen of the window it belongs to.
    const QWidget* anchor = window_->parentWidget() ? window_->parentWidget()->window() : window_;
    window_->move(placement(window_->size(), anchor->screen()->availableGeometry()));
}

// Presses reach the window from its background and from every child that
// ignores them (labels, the portrait); buttons accept theirs, so their
// clicks are never taken for a drag, and a press anywhere else has nothing
// to click: the window follows the pointer from its first pixel on, and no
// part of the way is lost to a threshold.
bool SkinnedWindow::press(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) {
        return false;
    }
    dragging_ = true;
    handedOver_ = false;
    pressedAt_ = devicePosition(event.globalPosition());
    // On X11 the window moves itself in device pixels (X11Drag).
    if (const X11Drag x11(*window_); x11.valid()) {
        pressedAt_ = X11Drag::pressedAt(event.timestamp()).value_or(pressedAt_);
        windowAt_ = x11.position();
        return true;
    }
    // Elsewhere (Wayland) the compositor moves windows, from the press on;
    // where it cannot, the window follows the pointer itself.
    QWindow* handle = window_->windowHandle();
    if (handle && handle->startSystemMove()) {
        dragging_ = false;
        return true;
    }
    windowAt_ = devicePosition(window_->pos());
    return true;
}

bool SkinnedWindow::drag(const QMouseEvent& event) {
    if (!dragging_ || !(event.buttons() & Qt::LeftButton)) {
        return false;
    }
    const QPoint pointer = devicePosition(event.globalPosition());
    if (const X11Drag x11(*window_); x11.valid()) {
        // Once a window manager has the drag, it moves the window.
        if (x11.follow(windowAt_, pressedAt_, pointer)) {
            dragging_ = false;
            handedOver_ = true;
        }
        return true;
    }
    const QPoint to = windowAt_ + pointer - pressedAt_;
    window_->move((QPointF(to) / window_->devicePixelRatio()).toPoint());
    return true;
}

void SkinnedWindow::release() {
    dragging_ = false;
    if (handedOver_) {
        handedOver_ = false;
        X11Drag(*window_).cancelMove();
    }
}

// A position on the screen in device pixels. Qt's own are device pixels
// divided by the scale, exactly (its scales are whole numbers here).
QPoint SkinnedWindow::devicePosition(const QPointF& global) const {
    return (global * window_->devicePixelRatio()).toPoint();
}
