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
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// The whole screen as the X server shows it (the test needs a
// QGuiApplication on the same display).
QImage screenShot();

}  // namespace desktop
