// The planner program: one skinned window over the rules; it ends with
// status 0 when the window is closed.

#include <fcntl.h>
#include <unistd.h>
#include <QApplication>
#include <QByteArray>
#include <QByteArrayList>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "main_window.h"
#include "planning/layout.h"
#include "planning/window_fit.h"
#include "skinned_window.h"

#ifdef PLANNER_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// What Qt reports while it connects to the display, held back until it is
// known whether there is one.
struct Message {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::vector<Message>& heldMessages() {
    static std::vector<Message> messages;
    return messages;
}

// Libraries under the platform plugins (libwayland-client, for one) write
// their complaints to stderr themselves, past Qt's message handler. While
// Qt connects to the display, stderr is a pipe: given back with what was
// written once there is a display, dropped when there is none, so that
// case still reads as one line. The pipe does not block: a library that
// writes more than it holds loses the rest rather than hanging start-up.
class HeldStderr {
public:
    HeldStderr() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            return;
        }
        original_ = dup(STDERR_FILENO);
        if (original_ < 0 || dup2(ends[1], STDERR_FILENO) < 0) {
            close(ends[0]);
            close(ends[1]);
            if (original_ >= 0) {
                close(original_);
            }
            original_ = -1;
            return;
        }
        close(ends[1]);
        held_ = ends[0];
    }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;
    ~HeldStderr() { giveBack(); }

    // Where a message must go to be seen now.
    int original() const { return original_ >= 0 ? original_ : STDERR_FILENO; }

    void giveBack() {
        if (original_ < 0) {
            return;
        }
        std::fflush(stderr);
        dup2(original_, STDERR_FILENO);
        close(original_);
        original_ = -1;
        char buffer[4096];
        for (ssize_t n; (n = read(held_, buffer, sizeof buffer)) > 0;) {
            if (write(STDERR_FILENO, buffer, static_cast<std::size_t>(n)) != n) {
                break;
            }
        }
        close(held_);
        held_ = -1;
    }

private:
    int original_ = -1;
    int held_ = -1;
};

HeldStderr* heldStderr = nullptr;

// Without a display Qt ends the process with abort() (a crash and a core
// dump, after several lines about platform plugins). Say it in one line and
// exit cleanly instead.
void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        static constexpr char kNoDisplay[] =
            "kat-planner: no display to open the window on "
            "(set DISPLAY or WAYLAND_DISPLAY to a running one)\n";
        const int fd = heldStderr ? heldStderr->original() : STDERR_FILENO;
        dprintf(fd, "%s", kNoDisplay);
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages().push_back({type, QByteArray(context.category), text});
}

// The captions are drawn in the embedded fonts only, hinted as the labels
// ask. Left to itself, Qt's fontconfig backend first parses the system's
// whole font configuration and lists every installed font, which took as
// long as all the rest of the start-up; an empty configuration, set before
// Qt starts, holds just the fonts the window adds.
void useEmbeddedFontsOnly() {
#ifdef PLANNER_FONTCONFIG
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) {
        return;
    }
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>("<fontconfig/>"),
                                       FcTrue)) {
        FcConfigSetCurrent(config);
    }
    // FcConfigSetCurrent holds its own reference.
    FcConfigDestroy(config);
#endif
}

void replayHeldMessages(QtMessageHandler handler) {
    for (const Message& m : heldMessages()) {
        handler(m.type, QMessageLogContext(nullptr, 0, nullptr, m.category.constData()), m.text);
    }
    heldMessages().clear();
}

// The scale each screen gets: whole device pixels per picture pixel (the
// pictures come at 1x and 2x, and a cut outline at 1.5x has ragged edges),
// the largest that the desktop's own setting allows and at which the whole
// window fits the screen's available area, and never below 1x. Given as
// the settings Qt must start with to use it; none when Qt already does.
//
// Qt reads the desktop's scale (Xft.dpi, QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS) while it connects, and has no public way to
// change it afterwards: the first connection asks, a second one is made
// with the answer, only when it differs.
using Settings = std::vector<std::pair<const char*, QByteArray>>;

Settings wholeScales() {
    const QSize window(layout::kMainWidth, layout::kMainHeight);
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QByteArrayList factors;
        bool asAsked = true;
        for (const QScreen* screen : QGuiApplication::screens()) {
            const qreal ratio = screen->devicePixelRatio();
            // A factor forced through the environment can be anything
            // (inf, nan, 1e300, negative), and Qt's logical geometry of
            // the screen with it: one no screen could use gives 1x, with
            // no size computed from it.
            const bool usable =
                std::isfinite(ratio) && ratio > 0 && ratio <= layout::kLargestWholeScale;
            int scale = 1;
            if (usable) {
                const QSize available =
                    (QSizeF(screen->availableGeometry().size()) * ratio).toSize();
                scale = SkinnedWindow::wholeScale(ratio, available, window);
            }
            asAsked = asAsked && usable && qFuzzyCompare(ratio, qreal(scale));
            factors << QByteArray::number(scale);
        }
        if (asAsked) {
            return {};
        }
        // Screen by screen, in Qt's order of screens, and nothing else: Qt
        // would multiply them by the display's DPI and by QT_SCALE_FACTOR.
        return {{"QT_ENABLE_HIGHDPI_SCALING", "0"},
                {"QT_SCALE_FACTOR", {}},
                {"QT_SCREEN_SCALE_FACTORS", factors.join(';')}};
    }
    // Elsewhere (Wayland) the compositor gives each screen a whole scale and
    // places the windows; only a factor forced on Qt can still be fractional.
    bool forced = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&forced);
    const int whole = layout::nearestWholeScale(factor);
    if (forced && !qFuzzyCompare(factor, qreal(whole))) {
        return {{"QT_SCALE_FACTOR", QByteArray::number(whole)}};
    }
    return {};
}

}  // namespace

int main(int argc, char* argv[]) {
    // Qt's scale exactly as the desktop asks for it; wholeScales() makes it
    // whole.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);

    useEmbeddedFontsOnly();

    HeldStderr held;
    heldStderr = &held;
    const QtMessageHandler handler = qInstallMessageHandler(holdStartupMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    if (const Settings settings = wholeScales(); !settings.empty()) {
        app.reset();
        heldMessages().clear();
        for (const auto& [name, value] : settings) {
            if (value.isEmpty()) {
                qunsetenv(name);
            } else {
                qputenv(name, value);
            }
        }
        app = std::make_unique<QApplication>(argc, argv);
    }
    qInstallMessageHandler(handler);
    heldStderr = nullptr;
    held.giveBack();
    replayHeldMessages(handler);

    QApplication::setApplicationName(QStringLiteral("kat-planner"));
    // Lets Wayland compositors match the window with its .desktop file.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.KatPlanner"));

    MainWindow window;
    window.show();
    return QApplication::exec();
}
