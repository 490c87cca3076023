#include "x11_drag.h"

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Every reply XCB hands out is the caller's to free(); holding it in one of
// these frees it on every way out.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeReply>;

// The offscreen platform answers to the X11 interface too, with no
// connection behind it.
xcb_connection_t* connectionOnX11() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    return x11->connection();
}

// Where the left button last went down, read from the X server's own event:
// Qt's press event has it only to Qt's pixel, and by the time the press is
// read the pointer may have moved on.
class PressWatcher : public QAbstractNativeEventFilter {
public:
    explicit PressWatcher(xcb_connection_t* connection) {
        const xcb_query_extension_reply_t* xinput =
            xcb_get_extension_data(connection, &xcb_input_id);
        xinput_ = xinput && xinput->present ? xinput->major_opcode : 0;
    }

    std::optional<QPoint> at(quint64 time) const {
        if (!known_ || time_ != time) {
            return std::nullopt;
        }
        return at_;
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

    uint8_t xinput_ = 0;
    bool known_ = false;
    quint64 time_ = 0;
    QPoint at_;
};

PressWatcher* presses = nullptr;

}  // namespace

void X11Drag::watchPresses() {
    xcb_connection_t* connection = connectionOnX11();
    if (connection == nullptr || presses != nullptr) {
        return;
    }
    // Lives as long as the program: the application holds on to it.
    static PressWatcher watcher(connection);
    QCoreApplication::instance()->installNativeEventFilter(&watcher);
    presses = &watcher;
}

std::optional<QPoint> X11Drag::pressedAt(quint64 time) {
    return presses ? presses->at(time) : std::nullopt;
}

X11Drag::X11Drag(const QWidget& window) {
    if (window.windowHandle() == nullptr) {
        return;
    }
    xcb_connection_t* connection = connectionOnX11();
    if (connection == nullptr) {
        return;
    }
    window_ = static_cast<xcb_window_t>(window.winId());
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window_), nullptr));
    if (geometry == nullptr) {
        return;
    }
    root_ = geometry->root;
    connection_ = connection;
}

QPoint X11Drag::position() const {
    const XcbReply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window_, root_, 0, 0), nullptr));
    if (reply == nullptr) {
        return {};
    }
    return {reply->dst_x, reply->dst_y};
}

bool X11Drag::follow(QPoint windowAt, QPoint pressedAt, QPoint pointer) const {
    const auto now = pointerNow();
    const QPoint at = now ? now->at : pointer;
    // First the window to where the pointer has taken it, then the drag to
    // the window manager from this point: it moves the window by the
    // pointer's way from here, edges and snapping included. Not once the
    // button is up: a flick can end before its first motion is read, and a
    // manager handed a drag with no button down keeps the window on the
    // pointer until the next click.
    moveTo(windowAt + at - pressedAt);
    return now && now->leftDown && startMove(at);
}

// Where the pointer is now, to the device pixel, and whether the left
// button is down.
std::optional<X11Drag::Pointer> X11Drag::pointerNow() const {
    const XcbReply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    if (reply == nullptr) {
        return std::nullopt;
    }
    return Pointer{{reply->root_x, reply->root_y}, (reply->mask & XCB_BUTTON_MASK_1) != 0};
}

void X11Drag::moveTo(QPoint at) const {
    const uint32_t values[] = {static_cast<uint32_t>(at.x()), static_cast<uint32_t>(at.y())};
    xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(connection_);
}

// _NET_WM_MOVERESIZE's actions.
constexpr std::uint32_t kMove = 8;
constexpr std::uint32_t kCancel = 11;

// Hands the drag to the window manager, from the pointer at `from` on the
// screen, if one is running that takes it (_NET_WM_MOVERESIZE).
bool X11Drag::startMove(QPoint from) const {
    const xcb_atom_t moveResize = atom("_NET_WM_MOVERESIZE");
    if (!supportedByWindowManager(moveResize)) {
        return false;
    }
    // The window manager can only grab the pointer once we let it go.
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    sendMoveResize(moveResize, kMove, from);
    return true;
}

// Only a manager that was handed the drag acts on it; none other listens.
void X11Drag::cancelMove() const {
    if (valid()) {
        sendMoveResize(atom("_NET_WM_MOVERESIZE"), kCancel, {});
    }
}

void X11Drag::sendMoveResize(std::uint32_t moveResize, std::uint32_t action, QPoint at) const {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window_;
    message.type = moveResize;
    message.data.data32[0] = static_cast<uint32_t>(at.x());
    message.data.data32[1] = static_cast<uint32_t>(at.y());
    message.data.data32[2] = action;
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = 1;  // asked for by an application
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
}

std::uint32_t X11Drag::atom(const char* name) const {
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Asked at every press: a window manager may come or go at any time.
bool X11Drag::supportedByWindowManager(std::uint32_t wanted) const {
    if (wanted == XCB_ATOM_NONE) {
        return false;
    }
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, root_, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (reply == nullptr) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, wanted) != atoms + count && windowManagerIsRunning();
}

// _NET_SUPPORTED can outlive the manager that set it.
bool X11Drag::windowManagerIsRunning() const {
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, root_, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW,
                         0, 1),
        nullptr));
    if (reply == nullptr ||
        xcb_get_property_value_length(reply.get()) < int(sizeof(xcb_window_t))) {
        return false;
    }
    const xcb_window_t check =
        *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, check), nullptr));
    return attributes != nullptr;
}

#else

// Without XCB every drag goes through Qt.
void X11Drag::watchPresses() {}
X11Drag::X11Drag(const QWidget&) {}
std::optional<QPoint> X11Drag::pressedAt(quint64) {
    return std::nullopt;
}
QPoint X11Drag::position() const {
    return {};
}
bool X11Drag::follow(QPoint, QPoint, QPoint) const {
    return false;
}
void X11Drag::cancelMove() const {}

#endif
