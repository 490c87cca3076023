// The planner program: one skinned window over the rules; it ends with
// status 0 when the window is closed.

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

// Without a display Qt ends the process with abort() (a crash and a core
// dump, after several lines about platform plugins). Say it in one line and
// exit cleanly instead.
void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "kat-planner: no display to open the window on "
                     "(set DISPLAY or WAYLAND_DISPLAY to a running one)\n");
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

    const QtMessageHandler handler = qInstallMessageHandler(holdStartupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(handler);
    replayHeldMessages(handler);

    QApplication::setApplicationName(QStringLiteral("kat-planner"));
    // Lets Wayland compositors match the window with its .desktop file.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.KatPlanner"));

    MainWindow window;
    window.show();
    return QApplication::exec();
}
