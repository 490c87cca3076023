#include "skinned_window.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "outline_rects.h"
#include "pictures.h"
#include "planning/window_fit.h"

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#endif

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

#if QT_CONFIG(xcb)
// Where the left button last went down on X11, to the device pixel, read
// from the X server's own event: Qt's press event has it only to Qt's
// pixel (two device pixels at 2x), and by the time the press is read the
// pointer may have moved on.
class X11Presses : public QAbstractNativeEventFilter {
public:
    // From the first window on, so its first press is seen too.
    static void watch() {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
            x11->connection() == nullptr) {
            return;
        }
        xcb_connection_t* connection = x11->connection();
        static X11Presses presses;
        if (!presses.watching_) {
            const xcb_query_extension_reply_t* xinput =
                xcb_get_extension_data(connection, &xcb_input_id);
            presses.xinput_ = xinput && xinput->present ? xinput->major_opcode : 0;
            QCoreApplication::instance()->installNativeEventFilter(&presses);
            presses.watching_ = true;
        }
        instance_ = &presses;
    }

    // The press with this time stamp (the one a QMouseEvent carries).
    static std::optional<QPoint> at(quint64 time) {
        if (instance_ == nullptr || !instance_->known_ || instance_->time_ != time) {
            return std::nullopt;
        }
        return instance_->at_;
    }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_BUTTON_PRESS) {
            const auto* press = static_cast<const xcb_button_press_event_t*>(message);
            if (press->detail == XCB_BUTTON_INDEX_1) {
                remember(press->time, QPoint(press->root_x, press->root_y));
            }
        } else if (type == XCB_GE_GENERIC && xinput_ != 0) {
            const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
            if (generic->extension == xinput_ && generic->event_type == XCB_INPUT_BUTTON_PRESS) {
                const auto* press = static_cast<const xcb_input_button_press_event_t*>(message);
                if (press->detail == 1) {
                    // 16.16 fixed point; the pointer sits on whole pixels.
                    remember(press->time, QPoint(press->root_x >> 16, press->root_y >> 16));
                }
            }
        }
        return false;
    }

private:
    void remember(quint64 time, QPoint at) {
        known_ = true;
        time_ = time;
        at_ = at;
    }

    static inline X11Presses* instance_ = nullptr;
    bool watching_ = false;
    uint8_t xinput_ = 0;
    bool known_ = false;
    quint64 time_ = 0;
    QPoint at_;
};

// Moving a window on X11 in device pixels. Qt places windows in its own
// pixels, which at 2x are two device pixels each: a drag through it would
// land a pixel off the pointer half of the time.
class X11Window {
public:
    explicit X11Window(const QWidget& window) {
        // The offscreen platform answers to the X11 interface too, with no
        // connection behind it.
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr || window.windowHandle() == nullptr ||
            QGuiApplication::platformName() != QLatin1String("xcb")) {
            return;
        }
        connection_ = x11->connection();
        if (connection_ == nullptr) {
            return;
        }
        window_ = static_cast<xcb_window_t>(window.winId());
        auto* geometry =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr);
        if (geometry == nullptr) {
            connection_ = nullptr;
            return;
        }
        root_ = geometry->root;
        std::free(geometry);
    }

    bool valid() const { return connection_ != nullptr; }

    // The window's top-left corner on the screen.
    QPoint position() const {
        auto* reply = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window_, root_, 0, 0), nullptr);
        if (reply == nullptr) {
            return {};
        }
        const QPoint at(reply->dst_x, reply->dst_y);
        std::free(reply);
        return at;
    }

    // Where the pointer is now, to the device pixel (Qt's events round it
    // to its own pixels), and whether the left button is down.
    struct Pointer {
        QPoint at;
        bool leftDown;
    };
    std::optional<Pointer> pointer() const {
        auto* reply =
            xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr);
        if (reply == nullptr) {
            return std::nullopt;
        }
        const Pointer now{{reply->root_x, reply->root_y}, (reply->mask & XCB_BUTTON_MASK_1) != 0};
        std::free(reply);
        return now;
    }

    void moveTo(QPoint at) const {
        const uint32_t values[] = {static_cast<uint32_t>(at.x()), static_cast<uint32_t>(at.y())};
        xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                             values);
        xcb_flush(connection_);
    }

    // Hands the drag to the window manager, from the pointer at `from` on
    // the screen, if one is running that takes it (_NET_WM_MOVERESIZE).
    bool startMove(QPoint from) const {
        const xcb_atom_t moveResize = atom("_NET_WM_MOVERESIZE");
        if (!supportedByWindowManager(moveResize)) {
            return false;
        }
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window_;
        message.type = moveResize;
        message.data.data32[0] = static_cast<uint32_t>(from.x());
        message.data.data32[1] = static_cast<uint32_t>(from.y());
        message.data.data32[2] = 8;  // _NET_WM_MOVERESIZE_MOVE
        message.data.data32[3] = XCB_BUTTON_INDEX_1;
        message.data.data32[4] = 1;  // asked for by an application
        // The window manager can only grab the pointer once we let it go.
        xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
        return true;
    }

private:
    xcb_atom_t atom(const char* name) const {
        auto* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 1, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    // Asked at every press: a window manager may come or go at any time.
    bool supportedByWindowManager(xcb_atom_t wanted) const {
        if (wanted == XCB_ATOM_NONE) {
            return false;
        }
        auto* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, root_, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
            nullptr);
        if (reply == nullptr) {
            return false;
        }
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        const bool supported = std::find(atoms, atoms + count, wanted) != atoms + count;
        std::free(reply);
        return supported && windowManagerIsRunning();
    }

    // _NET_SUPPORTED can outlive the manager that set it.
    bool windowManagerIsRunning() const {
        auto* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, root_, atom("_NET_SUPPORTING_WM_CHECK"),
                             XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        if (reply == nullptr) {
            return false;
        }
        bool running = false;
        if (xcb_get_property_value_length(reply) >= int(sizeof(xcb_window_t))) {
            const xcb_window_t check =
                *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            auto* attributes = xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, check), nullptr);
            running = attributes != nullptr;
            std::free(attributes);
        }
        std::free(reply);
        return running;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_window_t root_ = 0;
};
#endif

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
#if QT_CONFIG(xcb)
    X11Presses::watch();
#endif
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
        case QEvent::MouseButtonRelease: dragging_ = false; return false;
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

int SkinnedWindow::wholeScale(qreal asked, QSize available, QSize size) {
    return layout::fitOnScreen(layout::nearestWholeScale(asked), {size.width(), size.height()},
                               {0, 0, available.width(), available.height()})
        .scale;
}

QPoint SkinnedWindow::placement(QSize size, const QRect& available) {
    const QPoint centred =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available).topLeft();
    return {std::max(centred.x(), available.left()), std::max(centred.y(), available.top())};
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
    pressedAt_ = devicePosition(event.globalPosition());
#if QT_CONFIG(xcb)
    if (const X11Window x11(*window_); x11.valid()) {
        if (const auto exact = X11Presses::at(event.timestamp())) {
            pressedAt_ = *exact;
        }
        windowAt_ = x11.position();
        return true;
    }
#endif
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
#if QT_CONFIG(xcb)
    if (const X11Window x11(*window_); x11.valid()) {
        const auto now = x11.pointer();
        const QPoint at = now ? now->at : pointer;
        // First the window to where the pointer has taken it, then, if a
        // window manager is there to take the rest of the drag, the drag
        // to it from this point: it moves the window by the pointer's way
        // from here, edges and snapping included. Not once the button is
        // up: a flick can end before its first motion is read, and a
        // manager handed a drag with no button down keeps the window on
        // the pointer until the next click.
        x11.moveTo(windowAt_ + at - pressedAt_);
        if (now && now->leftDown && x11.startMove(at)) {
            dragging_ = false;
        }
        return true;
    }
#endif
    const QPoint to = windowAt_ + pointer - pressedAt_;
    window_->move((QPointF(to) / window_->devicePixelRatio()).toPoint());
    return true;
}

// A position on the screen in device pixels. Qt's own are device pixels
// divided by the scale, exactly (its scales are whole numbers here).
QPoint SkinnedWindow::devicePosition(const QPointF& global) const {
    return (global * window_->devicePixelRatio()).toPoint();
}
