// The planner program: one skinned window over the rules; it ends with
// status 0 when the window is closed.

#include <fcntl.h>
#include <unistd.h>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "main_window.h"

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

}  // namespace

int main(int argc, char* argv[]) {
    // Pixel art and a cut outline need whole device pixels per pixel.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);

    useEmbeddedFontsOnly();

    HeldStderr held;
    heldStderr = &held;
    const QtMessageHandler handler = qInstallMessageHandler(holdStartupMessage);
    QApplication app(argc, argv);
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
