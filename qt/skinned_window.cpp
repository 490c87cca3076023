#include "skinned_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <utility>
#include <vector>

#include "pictures.h"

namespace {

constexpr QRgb kCut = qRgb(255, 255, 255);

bool isCut(QRgb pixel) {
    return (pixel & RGB_MASK) == (kCut & RGB_MASK);
}

// A picture with its cut pixels made transparent.
QPixmap withCutsTransparent(const QPixmap& picture) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isCut(row[x])) {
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
    outline_ = outline(pictures::image(picture_));
    window_->setMask(outline_);
    // On Wayland a mask only limits where the window takes input: the cut
    // parts are seen through only if they are painted transparent.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window_->setAttribute(Qt::WA_TranslucentBackground);
    }
    window_->installEventFilter(this);
    // The window holds the focus itself until Tab gives it to a button, so
    // no button opens lit as focused.
    window_->setFocus();

    centreOnScreen();
}

QRegion SkinnedWindow::outline(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // One rectangle per run of kept pixels in a row, and rows whose runs are
    // alike share one band: the picture is cut only at its corners, so the
    // outline is a few dozen rectangles, not one per row. Every repaint of
    // every widget in the window is clipped to it.
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> runs;      // [first, last] of each run
    std::vector<std::pair<int, int>> bandRuns;  // the runs of the band's rows
    std::size_t bandStart = 0;                  // the band's first rectangle
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        runs.clear();
        int x = 0;
        while (x < image.width()) {
            while (x < image.width() && isCut(row[x])) {
                ++x;
            }
            const int start = x;
            while (x < image.width() && !isCut(row[x])) {
                ++x;
            }
            if (x > start) {
                runs.emplace_back(start, x - 1);
            }
        }
        if (y > 0 && runs == bandRuns) {
            for (std::size_t i = bandStart; i < rects.size(); ++i) {
                rects[i].setBottom(y);
            }
            continue;
        }
        bandStart = rects.size();
        for (const auto& [first, last] : runs) {
            rects.emplace_back(QPoint(first, y), QPoint(last, y));
        }
        bandRuns.swap(runs);
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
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
        case QEvent::MouseButtonPress: return press(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove: return drag(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease: drag_ = Drag::None; return false;
        case QEvent::KeyPress:
            // Keys the buttons do not take come up to the window, whether
            // or not a window manager has made it the active one.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                window_->close();
                return true;
            }
            return false;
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

void SkinnedWindow::centreOnScreen() {
    // A dialog opens on the screen of the window it belongs to.
    const QWidget* anchor = window_->parentWidget() ? window_->parentWidget()->window() : window_;
    const QRect screen = anchor->screen()->availableGeometry();
    window_->move(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window_->size(), screen).topLeft());
}

// Presses reach the window from its background and from every child that
// ignores them (labels, the portrait); buttons accept theirs, so their
// clicks are never taken for a drag.
bool SkinnedWindow::press(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) {
        return false;
    }
    drag_ = Drag::Pressed;
    pressedAt_ = event.globalPosition().toPoint();
    windowAt_ = window_->pos();
    return true;
}

bool SkinnedWindow::drag(const QMouseEvent& event) {
    if (drag_ == Drag::None || !(event.buttons() & Qt::LeftButton)) {
        return false;
    }
    const QPoint pointer = event.globalPosition().toPoint();
    if (drag_ == Drag::Pressed) {
        if ((pointer - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
            return true;
        }
        // The window manager moves it best (edges, snapping, Wayland); where
        // there is none, or it cannot, the window follows the pointer itself.
        QWindow* handle = window_->windowHandle();
        if (handle && handle->startSystemMove()) {
            drag_ = Drag::None;
            return true;
        }
        drag_ = Drag::Moving;
    }
    window_->move(windowAt_ + pointer - pressedAt_);
    return true;
}
