// The window on the screens and scales people have: each row is a screen of
// its own (Xvfb at that size, Xft.dpi as the desktop's scale setting sets
// it, or a factor forced on Qt), mostly under a window manager with a
// 40-pixel task bar along the bottom. The whole window must open inside the
// screen's available area, centred there, at the largest whole scale the
// setting allows that fits, never below 1x, drawn pixel for pixel from the
// picture of that scale; where even 1x does not fit, its top edge stays on
// the screen. Each row's screen shot is kept in the build directory
// (window-scale/ROW.png).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "planning/layout.h"

namespace {

struct Row {
    const char* name;
    QSize screen;
    int dpi;             // Xft.dpi: 96 is 100 %
    const char* forced;  // QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS=..., or nullptr
    bool desktop;        // openbox and a task bar
    int scale;           // the whole scale the window must get
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

const Row kRows[] = {
    {"1366x768_at_100", {1366, 768}, 96, nullptr, true, 1},
    {"1920x1080_at_100", {1920, 1080}, 96, nullptr, true, 1},
    {"1920x1080_at_125", {1920, 1080}, 120, nullptr, true, 1},
    {"1920x1080_at_150", {1920, 1080}, 144, nullptr, true, 1},
    {"1920x1080_at_175", {1920, 1080}, 168, nullptr, true, 1},
    {"2560x1440_at_125", {2560, 1440}, 120, nullptr, true, 1},
    {"2560x1440_at_150", {2560, 1440}, 144, nullptr, true, 2},
    {"3840x2160_at_150", {3840, 2160}, 144, nullptr, true, 2},
    {"3840x2160_at_200", {3840, 2160}, 192, nullptr, true, 2},
    {"1280x800_at_200", {1280, 800}, 192, nullptr, true, 1},
    // No window manager, no task bar: the whole screen is available.
    {"1280x800_at_150_bare", {1280, 800}, 144, nullptr, false, 1},
    {"1920x1080_at_150_bare", {1920, 1080}, 144, nullptr, false, 2},
    // Smaller than the window: its top edge stays on the screen.
    {"800x480_at_100", {800, 480}, 96, nullptr, true, 1},
    // Factors forced on Qt are made whole and fitted too.
    {"QT_SCALE_FACTOR_1_5_on_2560x1440", {2560, 1440}, 96, "QT_SCALE_FACTOR=1.5", true, 2},
    {"QT_SCREEN_SCALE_FACTORS_1_5_on_1920x1080",
     {1920, 1080},
     96,
     "QT_SCREEN_SCALE_FACTORS=1.5",
     true,
     1},
};

QString self;  // this program, which also draws the task bar

struct Seen {
    QRect window;     // device pixels
    QRect available;  // the work area the window manager gives
    QImage screen;
    QString log;
};

Seen runRow(const Row& row, const QString& shot) {
    QStringList arguments = {
        QStringLiteral("--screen"),
        QStringLiteral("%1x%2").arg(row.screen.width()).arg(row.screen.height()),
        QStringLiteral("--dpi"), QString::number(row.dpi)};
    if (row.desktop) {
        arguments << QStringLiteral("--wm") << QStringLiteral("openbox");
    }
    arguments << QStringLiteral("--") << QStringLiteral(SCALE_ROW) << QStringLiteral(KAT_PLANNER)
              << QString::number(row.desktop ? 40 : 0) << shot << self;
    QProcess session;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"}) {
        environment.remove(QString::fromLatin1(name));
    }
    if (row.forced) {
        const QString forced = QString::fromLatin1(row.forced);
        environment.insert(forced.section(QLatin1Char('='), 0, 0),
                           forced.section(QLatin1Char('='), 1));
    }
    session.setProcessEnvironment(environment);
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start(QStringLiteral(DESKTOP_SESSION), arguments);
    session.waitForFinished(120000);
    Seen seen;
    seen.log = QString::fromUtf8(session.readAll());
    for (const QString& line : seen.log.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() == 5 &&
            (words[0] == QLatin1String("window") || words[0] == QLatin1String("available"))) {
            const QRect r(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt());
            (words[0] == QLatin1String("window") ? seen.window : seen.available) = r;
        }
    }
    if (seen.available.isEmpty()) {  // no window manager: the whole screen
        seen.available = QRect(QPoint(0, 0), row.screen);
    }
    if (session.exitCode() != 0) {
        seen.window = {};
    }
    seen.screen = QImage(shot).convertToFormat(QImage::Format_RGB32);
    return seen;
}

// Device pixels of the window that are not the picture's own where the
// picture is drawn and no control lies, in the part of the screen that
// windows may cover (not under the task bar).
int wrongPixels(const QImage& screen, const QRect& available, const QRect& window, int scale) {
    const QImage cut =
        QImage(QStringLiteral(":/main_background.png")).convertToFormat(QImage::Format_RGB32);
    const QImage drawn = QImage(scale == 2 ? QStringLiteral(":/main_background@2x.png")
                                           : QStringLiteral(":/main_background.png"))
                             .convertToFormat(QImage::Format_RGB32);
    QRegion controls;
    for (const auto& label : layout::kLabels) {
        controls += QRect(label.rect.x, label.rect.y, label.rect.width, label.rect.height);
    }
    for (const auto& button : layout::kButtons) {
        // A pixel more: the focus ring may lie there.
        controls += QRect(button.rect.x - 1, button.rect.y - 1, button.rect.width + 2,
                          button.rect.height + 2);
    }
    const auto& portrait = layout::kPortraitBox;
    controls += QRect(portrait.x, portrait.y, portrait.width, portrait.height);
    int wrong = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QPoint pixel(x / scale, y / scale);
            if ((cut.pixel(pixel) & RGB_MASK) == 0xffffff || controls.contains(pixel)) {
                continue;
            }
            const QPoint at = window.topLeft() + QPoint(x, y);
            if (available.contains(at) &&
                (screen.pixel(at) & RGB_MASK) != (drawn.pixel(x, y) & RGB_MASK)) {
                ++wrong;
            }
        }
    }
    return wrong;
}

class WindowScale : public ::testing::TestWithParam<Row> {};

TEST_P(WindowScale, OpensWholeSharpAndInsideTheAvailableArea) {
    const Row& row = GetParam();
    QDir().mkpath(QStringLiteral("window-scale"));
    const QString shot = QDir::current().absoluteFilePath(
        QStringLiteral("window-scale/%1.png").arg(QLatin1String(row.name)));
    const Seen seen = runRow(row, shot);
    ASSERT_FALSE(seen.window.isEmpty()) << qPrintable(seen.log);
    const int n = row.scale;
    // The figures for the record.
    std::printf(
        "%-42s screen %dx%d, Xft.dpi %d%s%s: scale %d, window %dx%d at %d,%d, "
        "available %d,%d %dx%d\n",
        row.name, row.screen.width(), row.screen.height(), row.dpi, row.forced ? ", " : "",
        row.forced ? row.forced : "", seen.window.width() / layout::kMainWidth, seen.window.width(),
        seen.window.height(), seen.window.x(), seen.window.y(), seen.available.x(),
        seen.available.y(), seen.available.width(), seen.available.height());
    EXPECT_EQ(seen.window.size(), QSize(layout::kMainWidth, layout::kMainHeight) * n);
    const QRect available = seen.available;
    if (available.contains(QRect(available.topLeft(), seen.window.size()))) {
        EXPECT_TRUE(available.contains(seen.window)) << "outside the available area";
        const QPoint offCentre = seen.window.center() - available.center();
        EXPECT_LE(std::abs(offCentre.x()), n) << "not centred";
        EXPECT_LE(std::abs(offCentre.y()), n) << "not centred";
    } else {
        EXPECT_EQ(seen.window.y(), available.y()) << "the top edge is not on the screen";
        EXPECT_GE(seen.window.x(), available.x());
    }
    EXPECT_EQ(wrongPixels(seen.screen, available, seen.window, n), 0)
        << "not drawn pixel for pixel from the picture at " << n << "x";
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowScale, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A task bar as desktops have one: a dock window along the bottom of the
// screen that reserves its height (_NET_WM_STRUT_PARTIAL), so the window
// manager takes it out of the available area.
int panel(int argc, char* argv[], int height) {
    QApplication app(argc, argv);
    QWidget bar;
    bar.setAttribute(Qt::WA_X11NetWmWindowTypeDock);
    bar.setWindowFlag(Qt::FramelessWindowHint);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    bar.setGeometry(0, screen.height() - height, screen.width(), height);
    bar.show();
    const QString strut =
        QStringLiteral("0, 0, 0, %1, 0, 0, 0, 0, 0, 0, 0, %2").arg(height).arg(screen.width() - 1);
    QProcess::execute(QStringLiteral("xprop"),
                      {QStringLiteral("-id"), QString::number(bar.winId()), QStringLiteral("-f"),
                       QStringLiteral("_NET_WM_STRUT_PARTIAL"), QStringLiteral("32c"),
                       QStringLiteral("-set"), QStringLiteral("_NET_WM_STRUT_PARTIAL"), strut});
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::string(argv[1]) == "--panel") {
        return panel(argc, argv, std::atoi(argv[2]));
    }
    self = QString::fromLocal8Bit(argv[0]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
