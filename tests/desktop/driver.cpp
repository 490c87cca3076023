/*
 * Drives a program on an X11 display from outside, as a user would, by running xdotool, xwininfo
 * and xprop and reading what they print. Searches give window ids, each id is turned into a
 * geometry, and that geometry places the clicks. A Window is a snapshot, so look it up again after
 * the window has moved or changed size. Waiting is done by polling a condition until it holds or
 * its time is up. Program owns the process under test, and taking a screen shot needs a live
 * QGuiApplication.
 */
#include "tests/desktop/driver.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cstdlib>
#include <iostream>

namespace desktop {

namespace {

// Reads lines such as "WIDTH=377" into a map. Lines without a name before the equals sign are
// skipped, and a value that is no number becomes 0.
QMap<QString, int> shellValues(const QString& text) {
    QMap<QString, int> values;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            values[line.left(equals)] = line.mid(equals + 1).toInt();
        }
    }
    return values;
}

// Lets the test's own window system events through while it waits.
void pause(int ms) {
    // Without an application object there are no events to handle, and the pause is just the
    // sleep.
    if (QCoreApplication::instance()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
    }
    QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace

// Blocks for up to 20 seconds and returns only what was printed to standard output. A tool that
// cannot start gives an empty string rather than an error, so callers look for the text they
// expect.
QString run(const QString& program, const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty()) {
        process.write(input);
    }
    // A program that reads its input to the end would wait for more until the channel is closed.
    process.closeWriteChannel();
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

Match byClass(const QString& windowClass, std::optional<QSize> size) {
    return {{QStringLiteral("--class"), windowClass}, size, {}};
}

// xdotool reads the title as a regular expression that may match any part of it, so characters
// such as ( or . have to be escaped to stand for themselves.
Match byTitle(const QString& title) {
    return {{QStringLiteral("--name"), title}, std::nullopt, {}};
}

std::optional<Window> geometryOf(const QString& id) {
    const auto values =
        shellValues(run(QStringLiteral("xdotool"),
                        {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}));
    // A window can close between the search and this query; the missing WIDTH then tells it from a
    // window at 0, 0.
    if (!values.contains(QStringLiteral("WIDTH"))) {
        return std::nullopt;
    }
    return Window{id, QRect(values[QStringLiteral("X")], values[QStringLiteral("Y")],
                            values[QStringLiteral("WIDTH")], values[QStringLiteral("HEIGHT")])};
}

std::vector<Window> find(const Match& match) {
    std::vector<Window> found;
    const QStringList ids =
        run(QStringLiteral("xdotool"),
            QStringList{QStringLiteral("search"), QStringLiteral("--onlyvisible")} + match.search)
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        if (id == match.except) {
            continue;
        }
        const auto window = geometryOf(id);
        if (window && (!match.size || window->geometry.size() == *match.size)) {
            found.push_back(*window);
        }
    }
    return found;
}

// The condition is tried before the clock is read, so one that already holds succeeds without a
// pause. The time is checked only between tries, so a slow condition can overrun the limit.
testing::AssertionResult waitUntil(const std::string& step, const std::function<bool()>& done,
                                   int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) {
            return testing::AssertionFailure() << "did not happen: " << step;
        }
        pause(50);
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult waitForWindow(const std::string& step, const Match& match, Window* found,
                                       int timeoutMs) {
    return waitUntil(
        step,
        [&] {
            const auto windows = find(match);
            if (windows.empty()) {
                return false;
            }
            // A caller that only needs to wait may pass null; with several matches, the first one
            // listed is stored.
            if (found) {
                *found = windows.front();
            }
            return true;
        },
        timeoutMs);
}

// A window that is hidden and one that is destroyed both count as gone, since xwininfo reports
// neither as viewable.
testing::AssertionResult waitUntilGone(const std::string& step, const Window& window,
                                       int timeoutMs) {
    return waitUntil(
        step,
        [&] {
            return !run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window.id})
                        .contains(QStringLiteral("IsViewable"));
        },
        timeoutMs);
}

// A window manager that follows the EWMH standard sets this property on the root window; xprop
// prints a window id only if it is set.
bool windowManagerRunning() {
    return run(QStringLiteral("xprop"),
               {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
        .contains(QStringLiteral("window id"));
}

testing::AssertionResult focus(const std::string& step, const Window& window) {
    // A window manager decides who has the focus: ask it, as a click on a
    // task bar does. Without one, the X server gives it directly.
    const QString how =
        windowManagerRunning() ? QStringLiteral("windowactivate") : QStringLiteral("windowfocus");
    run(QStringLiteral("xdotool"), {how, QStringLiteral("--sync"), window.id});
    const qulonglong want = window.id.toULongLong();
    return waitUntil(step, [&] {
        return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).toULongLong() ==
               want;
    });
}

// Key strokes are separated by spaces and sent in order: "ctrl+z Return" is two strokes.
void key(const QString& keys) {
    run(QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key")} + keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

QPoint pointer() {
    const auto values =
        shellValues(run(QStringLiteral("xdotool"),
                        {QStringLiteral("getmouselocation"), QStringLiteral("--shell")}));
    return {values[QStringLiteral("X")], values[QStringLiteral("Y")]};
}

void moveTo(QPoint at) {
    // xdotool's own --sync never returns when the pointer is there already.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    // The wait is bounded: after 100 tries the call returns wherever the pointer is, without
    // failing the test.
    for (int attempt = 0; attempt < 100 && pointer() != at; ++attempt) {
        pause(10);
    }
}

void press(int button) {
    run(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QString::number(button)});
}

void release(int button) {
    run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QString::number(button)});
}

void click(QPoint at, int button) {
    moveTo(at);
    run(QStringLiteral("xdotool"), {QStringLiteral("click"), QString::number(button)});
}

Program::Program(const QString& path, int scale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The test itself may run on another Qt platform, but xdotool can only find and click the
    // program's windows on X11.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // A scale factor inherited from the caller's environment would otherwise apply at scale 1 and
    // put every computed click off.
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (scale != 1) {
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    }
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Parks the pointer before the start, so a place left over from an earlier test cannot hover
    // over a control.
    moveTo(QPoint(0, 0));
    process_.start(path, {});
}

Program::~Program() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

bool Program::running() {
    return !process_.waitForFinished(300);
}

int Program::exitStatus() {
    if (!process_.waitForFinished(10000) || process_.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return process_.exitCode();
}

const layout::ButtonSpec& button(std::string_view name) {
    for (const auto& b : layout::kButtons) {
        if (b.name == name) {
            return b;
        }
    }
    // The function returns a reference and has nothing to refer to for an unknown name, so a
    // misspelt name ends the whole test run.
    std::cerr << "no button " << name << " in the control table\n";
    std::abort();
}

// The control is in unscaled layout units and the window in screen pixels, so only the offset is
// scaled. For a control at 347, 3 of size 16 x 15, the centre is 355, 10, and at scale 2 the
// offset is 710, 20.
QPoint centreOf(const layout::Rect& control, const Window& window, int scale) {
    return window.geometry.topLeft() +
           QPoint(control.x + control.width / 2, control.y + control.height / 2) * scale;
}

QPoint centreOf(std::string_view name, const Window& window, int scale) {
    return centreOf(button(name).rect, window, scale);
}

// Window 0 stands for the whole screen. RGB32 makes every pixel opaque, so pixels compare directly
// with qRgb() values.
QImage screenShot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

}  // namespace desktop
