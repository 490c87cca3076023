#pragma once

#include <QPoint>
#include <QtGlobal>
#include <cstdint>
#include <optional>

class QWidget;
struct xcb_connection_t;

// Dragging a window on X11 to the device pixel. Qt places windows in its own
// pixels, which at 2x are two device pixels each, and rounds the pointer in
// its events the same way: a drag through it would land a pixel off the
// pointer half of the time. This talks to the X server instead.
//
// Made afresh for each event: a window manager may come or go at any time.
// Off X11 (and where the program is built without XCB) it is never valid.
class X11Drag {
public:
    // Reads every left-button press from the X server from now on, so the
    // press a drag starts from is known to the device pixel. Call it before
    // the first window is shown, so that window's first press is seen too.
    static void watchPresses();

    explicit X11Drag(const QWidget& window);

    // Whether the window is on an X server, so the rest can be used.
    bool valid() const { return connection_ != nullptr; }

    // Where the left button went down for the press with this time stamp
    // (the one a QMouseEvent carries), in device pixels on the screen.
    static std::optional<QPoint> pressedAt(quint64 time);

    // The window's top-left corner on the screen.
    QPoint position() const;

    // Moves the window to where the pointer has taken it: from `windowAt`
    // by the pointer's way from `pressedAt`, using the pointer as the X
    // server has it now, or `pointer` where it cannot say. Then, if the
    // button is still down and a window manager is there to take the rest
    // of the drag, hands it the drag from this point and answers true.
    bool follow(QPoint windowAt, QPoint pressedAt, QPoint pointer) const;

    // Takes back a drag handed to the window manager, for a release that
    // reached the window: the button came up before the manager took the
    // pointer, and a manager that starts a drag with no button down keeps
    // the window on the pointer (and the keyboard) until the next click.
    void cancelMove() const;

private:
    struct Pointer {
        QPoint at;
        bool leftDown;
    };
    std::optional<Pointer> pointerNow() const;
    void moveTo(QPoint at) const;
    bool startMove(QPoint from) const;
    // _NET_WM_MOVERESIZE (its atom) with this action, to the window manager.
    void sendMoveResize(std::uint32_t moveResize, std::uint32_t action, QPoint at) const;
    std::uint32_t atom(const char* name) const;
    bool supportedByWindowManager(std::uint32_t wanted) const;
    bool windowManagerIsRunning() const;

    xcb_connection_t* connection_ = nullptr;
    // xcb_window_t, which is a 32-bit id; the header stays free of XCB.
    std::uint32_t window_ = 0;
    std::uint32_t root_ = 0;
};
