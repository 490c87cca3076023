#pragma once

// Real-window tests drive the program as a user does, in a session started
// by tests/desktop/session (add_xvfb_test): windows are found on the X
// server by class, title or size; the keyboard goes to the window that has
// been given the focus (windowfocus, or windowactivate under a window
// manager) and every key and click goes through XTEST, never as a synthetic
// event to a window id, which a session with an accessibility bus may hold
// back or lose. Every wait returns an AssertionResult naming the step that
// did not happen, for ASSERT_TRUE:
//
//   desktop::Window main;
//   ASSERT_TRUE(desktop::waitForWindow("the main window opens",
//                                      desktop::byTitle("KAT"), &main));
//   ASSERT_TRUE(desktop::focus("the main window takes the focus", main));
//   desktop::key("Escape");
//   ASSERT_TRUE(desktop::waitUntilGone("Esc closes the main window", main));

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/layout.h"

namespace desktop {

// Runs a tool to its end and gives what it printed on stdout, trimmed.
QString run(const QString& program, const QStringList& arguments, const QByteArray& input = {});

// A window on the X server: its id, and where it is on the root window in
// device pixels (after the window manager has placed it, if there is one).
struct Window {
    QString id;
    QRect geometry;
};

// Which window a wait looks for: `xdotool search` arguments, and a size in
// device pixels if it must have one.
struct Match {
    QStringList search;
    std::optional<QSize> size;
    // Not this window (the notice, over the main window of the same class).
    QString except;
};
Match byClass(const QString& windowClass, std::optional<QSize> size = std::nullopt);
Match byTitle(const QString& title);

// Windows the match finds now.
std::vector<Window> find(const Match& match);
std::optional<Window> geometryOf(const QString& id);

// Waits until `done` holds, checking every 50 ms.
testing::AssertionResult waitUntil(const std::string& step, const std::function<bool()>& done,
                                   int timeoutMs = 10000);
testing::AssertionResult waitForWindow(const std::string& step, const Match& match,
                                       Window* found = nullptr, int timeoutMs = 10000);
testing::AssertionResult waitUntilGone(const std::string& step, const Window& window,
                                       int timeoutMs = 10000);

// Whether a window manager holds the screen.
bool windowManagerRunning();

// Gives the window the keyboard focus as a desktop does, and waits until
// the X server says it has it.
testing::AssertionResult focus(const std::string& step, const Window& window);

// Keys to the focused window, in xdotool's names ("Escape", "Tab", "KP_Enter").
void key(const QString& keys);

// The pointer, through XTEST. moveTo waits until the pointer is there.
QPoint pointer();
void moveTo(QPoint at);
void press(int button = 1);
void release(int button = 1);
void click(QPoint at, int button = 1);

// The program under test, a child process on the session's X server at a
// whole scale (QT_SCALE_FACTOR, whatever the test's own environment says),
// killed if the test ends before it does. The pointer first goes to the
// screen's corner: the window opens centred, and a pointer left there by an
// earlier test would rest on a button, whose preview balloon would cover
// what is checked once the program is slow to start (the sanitizer build).
class Program {
public:
    explicit Program(const QString& path, int scale = 1);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Whether it still runs 300 ms on.
    bool running();
    // The exit status, once it has ended on its own; -1 if it did not.
    int exitStatus();

private:
    QProcess process_;
};

// The main window's button of that name in the control table; a name the
// table lacks is a fault of the test, and ends it.
const layout::ButtonSpec& button(std::string_view name);

// Where a control's centre is on the screen, for the main window where the
// X server shows it, drawn at `scale`.
QPoint centreOf(const layout::Rect& control, const Window& window, int scale = 1);
QPoint centreOf(std::string_view button, const Window& window, int scale = 1);

// The whole screen as the X server shows it (the test needs a
// QGuiApplication on the same display).
QImage screenShot();

}  // namespace desktop
