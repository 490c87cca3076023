// The real program on a real X server (Xvfb, no window manager), over a
// plain green backdrop: what the screen shows where the window is, placement,
// dragging, the notice's modality, and the exit status after Esc or the
// close button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>
#include <optional>

#include "planning/layout.h"

namespace {

const QRgb kBackdrop = qRgb(0, 255, 0);

QString run(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void xdotool(const QStringList& arguments) {
    run(QStringLiteral("xdotool"), arguments);
}

QImage screenShot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

struct XWindow {
    QString id;
    QRect geometry;  // in device pixels
};

// The first visible window of the program with this size, once mapped.
std::optional<XWindow> findWindow(QSize size, int attempts = 100) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const QStringList ids =
            run(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--class", "kat-planner"})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            QMap<QString, int> shell;
            const QString out =
                run(QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", id});
            for (const QString& line : out.split(QLatin1Char('\n'))) {
                const QStringList pair = line.split(QLatin1Char('='));
                if (pair.size() == 2) {
                    shell[pair[0]] = pair[1].toInt();
                }
            }
            const QRect geometry(shell["X"], shell["Y"], shell["WIDTH"], shell["HEIGHT"]);
            if (geometry.size() == size) {
                return XWindow{id, geometry};
            }
        }
        if (attempt + 1 < attempts) {
            QTest::qWait(100);
        }
    }
    return std::nullopt;
}

// What one window must look like on the screen.
struct Skin {
    QString picture;
    QSize windowSize;
    QRegion controls;  // drawn by labels and buttons, not by the picture
};

Skin mainSkin() {
    Skin skin{QStringLiteral("main_background"), {layout::kMainWidth, layout::kMainHeight}, {}};
    for (const auto& label : layout::kLabels) {
        skin.controls += QRect(label.rect.x, label.rect.y, label.rect.width, label.rect.height);
    }
    for (const auto& button : layout::kButtons) {
        skin.controls += QRect(button.rect.x, button.rect.y, button.rect.width, button.rect.height);
    }
    const auto& portrait = layout::kPortraitBox;
    skin.controls += QRect(portrait.x, portrait.y, portrait.width, portrait.height);
    return skin;
}

Skin noticeSkin() {
    const auto& ok = layout::kOkHotFace;
    return {QStringLiteral("notice_background"),
            {layout::kNoticeWidth, layout::kNoticeHeight},
            QRegion(ok.x, ok.y, ok.width, ok.height)};
}

// Counts the device pixels of the window's rectangle that are wrong: where
// the picture is pure white, or outside it, what lay there before the window
// opened must show; where it is drawn and no control lies, the picture's own
// pixel (at 2x, the @2x picture's).
int wrongPixels(const QImage& screen, const QImage& before, QPoint at, const Skin& skin, int scale,
                QString* first) {
    const QImage cut =
        QImage(QStringLiteral(":/%1.png").arg(skin.picture)).convertToFormat(QImage::Format_RGB32);
    const QImage drawn =
        QImage(QStringLiteral(":/%1%2.png")
                   .arg(skin.picture, scale == 2 ? QStringLiteral("@2x") : QString()))
            .convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (int y = 0; y < skin.windowSize.height() * scale; ++y) {
        for (int x = 0; x < skin.windowSize.width() * scale; ++x) {
            const QPoint pixel(x / scale, y / scale);
            const bool inPicture = cut.rect().contains(pixel);
            const bool isCut = !inPicture || (cut.pixel(pixel) & RGB_MASK) == 0xffffff;
            QRgb want;
            if (isCut) {
                want = before.pixel(at.x() + x, at.y() + y);
            } else if (skin.controls.contains(pixel)) {
                continue;
            } else {
                want = drawn.pixel(x, y);
            }
            const QRgb seen = screen.pixel(at.x() + x, at.y() + y);
            if ((seen & RGB_MASK) != (want & RGB_MASK)) {
                if (wrong++ == 0 && first) {
                    *first = QStringLiteral("%1, %2: seen #%3, want #%4")
                                 .arg(x)
                                 .arg(y)
                                 .arg(seen & RGB_MASK, 6, 16, QLatin1Char('0'))
                                 .arg(want & RGB_MASK, 6, 16, QLatin1Char('0'));
                }
            }
        }
    }
    return wrong;
}

// Waits until the window shows its skin (painting takes a moment), then
// checks it once more on a fresh screen shot.
void expectSkin(const XWindow& window, const Skin& skin, int scale, const QImage& before) {
    QString first;
    int wrong = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        wrong = wrongPixels(screenShot(), before, window.geometry.topLeft(), skin, scale, &first);
        if (wrong == 0) {
            break;
        }
        QTest::qWait(100);
    }
    EXPECT_EQ(wrong, 0) << qPrintable(skin.picture) << " at scale " << scale << ", first at "
                        << qPrintable(first);
}

void expectCentred(const QRect& geometry) {
    const QPoint offCentre =
        geometry.center() - QGuiApplication::primaryScreen()->geometry().center();
    EXPECT_LE(std::abs(offCentre.x()), 1) << "x " << geometry.x();
    EXPECT_LE(std::abs(offCentre.y()), 1) << "y " << geometry.y();
}

// The backdrop alone, once it has repainted what earlier windows covered.
QImage backdropAlone() {
    QImage shot;
    for (int attempt = 0; attempt < 50; ++attempt) {
        QTest::qWait(50);
        shot = screenShot();
        QImage green(shot.size(), shot.format());
        green.fill(kBackdrop);
        if (shot == green) {
            break;
        }
    }
    return shot;
}

class Program {
public:
    explicit Program(int scale) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        if (scale != 1) {
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        }
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(KAT_PLANNER), {});
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    bool running() { return !process_.waitForFinished(300); }
    // The exit status, once it has ended on its own; -1 if it did not.
    int exitStatus() {
        if (!process_.waitForFinished(10000) || process_.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        return process_.exitCode();
    }

private:
    QProcess process_;
};

// A button's centre on the screen, for a window at `window`.
QPoint centreOf(const layout::Rect& r, const QRect& window, int scale) {
    return window.topLeft() + QPoint(r.x + r.width / 2, r.y + r.height / 2) * scale;
}

// Puts the pointer at `at` and waits until it is there. (xdotool's own wait
// never ends when the pointer is there already.)
void pointAt(QPoint at) {
    if (QCursor::pos() != at) {
        xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    }
}

void clickAt(QPoint at) {
    pointAt(at);
    xdotool({"click", "1"});
}

// Esc typed with the pointer over a window (there is no window manager to
// give the focus): press and release both go through the X server, so no
// key is left held down when the window closes on the press.
void escapeOver(QPoint at) {
    pointAt(at);
    xdotool({"key", "Escape"});
}

const layout::ButtonSpec& button(std::string_view name) {
    for (const auto& b : layout::kButtons) {
        if (b.name == name) {
            return b;
        }
    }
    std::abort();
}

// The same plain colour behind the windows in every test.
class Backdrop : public ::testing::Environment {
public:
    void SetUp() override {
        window_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor::fromRgb(kBackdrop));
        window_->setPalette(palette);
        window_->setAutoFillBackground(true);
        window_->setGeometry(QGuiApplication::primaryScreen()->geometry());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override { window_.reset(); }

private:
    std::unique_ptr<QWidget> window_;
};

class RealWindow : public ::testing::TestWithParam<int> {};

TEST_P(RealWindow, MainWindowIsCutToItsPictureCentredAndClosesWithStatusZero) {
    const int scale = GetParam();
    const QImage backdrop = backdropAlone();
    Program program(scale);
    const Skin skin = mainSkin();
    const auto window = findWindow(skin.windowSize * scale);
    ASSERT_TRUE(window) << "no main window of " << 377 * scale << " x " << 540 * scale;
    expectCentred(window->geometry);
    expectSkin(*window, skin, scale, backdrop);

    clickAt(centreOf(button("超级按钮15").rect, window->geometry, scale));
    EXPECT_EQ(program.exitStatus(), 0);
}

TEST_P(RealWindow, NoticeIsCutToItsPictureAndModalAndEscClosesBoth) {
    const int scale = GetParam();
    const QImage backdrop = backdropAlone();
    Program program(scale);
    const auto window = findWindow(mainSkin().windowSize * scale);
    ASSERT_TRUE(window);
    expectSkin(*window, mainSkin(), scale, backdrop);
    // Over the main window the notice's cut corners show the main window.
    const QPoint previous = centreOf(button("超级按钮17").rect, window->geometry, scale);
    pointAt(previous);
    QTest::qWait(200);
    const QImage before = screenShot();
    clickAt(previous);  // 圣射手
    const Skin skin = noticeSkin();
    const auto notice = findWindow(skin.windowSize * scale);
    ASSERT_TRUE(notice) << "no notice";
    expectCentred(notice->geometry);
    expectSkin(*notice, skin, scale, before);

    // The main window takes no click while the notice is open.
    clickAt(centreOf(button("超级按钮15").rect, window->geometry, scale));
    EXPECT_TRUE(program.running());

    escapeOver(notice->geometry.topLeft() + QPoint(20, 60) * scale);
    EXPECT_TRUE(program.running());
    for (int attempt = 0; attempt < 50 && findWindow(skin.windowSize * scale, 1); ++attempt) {
        QTest::qWait(100);
    }
    EXPECT_FALSE(findWindow(skin.windowSize * scale, 1)) << "the notice is still open";
    escapeOver(window->geometry.topLeft() + QPoint(20, 270) * scale);
    EXPECT_EQ(program.exitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scale, RealWindow, ::testing::Values(1, 2),
                         [](const auto& info) { return "x" + std::to_string(info.param); });

// A display set to 144 dots per inch asks for a scale of 1.5; the program
// rounds it to 2, so the pictures stay pixel for pixel.
TEST(RealWindowScale, FractionalDisplayScaleIsRoundedToWholePixels) {
    const QImage backdrop = backdropAlone();
    run(QStringLiteral("xrdb"), {"-merge"}, "Xft.dpi: 144\n");
    Program program(1);
    const auto window = findWindow(mainSkin().windowSize * 2);
    run(QStringLiteral("xrdb"), {"-remove"});
    ASSERT_TRUE(window) << "no main window of 754 x 1080";
    expectSkin(*window, mainSkin(), 2, backdrop);
    escapeOver(window->geometry.topLeft() + QPoint(40, 540));
    EXPECT_EQ(program.exitStatus(), 0);
}

// Without a window manager the window follows the pointer itself; a drag
// may start on a label.
TEST(RealWindowDrag, FollowsThePointerFromALabel) {
    backdropAlone();
    Program program(1);
    const auto window = findWindow({layout::kMainWidth, layout::kMainHeight});
    ASSERT_TRUE(window);
    const QPoint from = window->geometry.topLeft() + QPoint(116, 295);  // 力量框
    const QPoint by(-60, 45);
    pointAt(from);
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= 6; ++step) {
        pointAt(from + by * step / 6);
    }
    xdotool({"mouseup", "1"});
    QTest::qWait(300);
    const auto moved = findWindow({layout::kMainWidth, layout::kMainHeight});
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->geometry.topLeft(), window->geometry.topLeft() + by);
    escapeOver(from + by);
    EXPECT_EQ(program.exitStatus(), 0);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Backdrop);
    return RUN_ALL_TESTS();
}
