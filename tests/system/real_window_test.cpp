// The real program on a real X server (Xvfb, no window manager), over a
// plain green backdrop: what the screen shows where the window is, placement,
// dragging, the notice's modality, and the exit status after Esc or the
// close button.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <optional>

#include "planning/layout.h"
#include "tests/desktop/driver.h"

namespace {

const QRgb kBackdrop = qRgb(0, 255, 0);

using desktop::screenShot;

// The program's window of this size (device pixels), once mapped.
testing::AssertionResult waitForWindow(const std::string& step, QSize size, desktop::Window* found,
                                       const QString& except = {}) {
    desktop::Match match = desktop::byClass(QStringLiteral("kat-planner"), size);
    match.except = except;
    return desktop::waitForWindow(step, match, found);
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
void expectSkin(const desktop::Window& window, const Skin& skin, int scale, const QImage& before) {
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

// Esc typed to a window as a user types it: the window is given the focus,
// then the key goes through the X server.
testing::AssertionResult escapeTo(const std::string& what, const desktop::Window& window) {
    if (auto focused = desktop::focus(what + " takes the focus", window); !focused) {
        return focused;
    }
    desktop::key(QStringLiteral("Escape"));
    return testing::AssertionSuccess();
}

const layout::ButtonSpec& button(std::string_view name) {
    for (const auto& b : layout::kButtons) {
        if (b.name == name) {
            return b;
        }
    }
    std::abort();
}

// The same plain colour behind the windows in every test: the root
// window's own, which no window manager paints over.
class Backdrop : public ::testing::Environment {
public:
    void SetUp() override {
        desktop::run(QStringLiteral("xsetroot"),
                     {QStringLiteral("-solid"), QStringLiteral("#00ff00")});
    }
};

class RealWindow : public ::testing::TestWithParam<int> {};

TEST_P(RealWindow, MainWindowIsCutToItsPictureCentredAndClosesWithStatusZero) {
    const int scale = GetParam();
    const QImage backdrop = backdropAlone();
    Program program(scale);
    const Skin skin = mainSkin();
    desktop::Window window;
    ASSERT_TRUE(waitForWindow("the main window opens", skin.windowSize * scale, &window));
    expectCentred(window.geometry);
    expectSkin(window, skin, scale, backdrop);

    desktop::click(centreOf(button("超级按钮15").rect, window.geometry, scale));
    EXPECT_EQ(program.exitStatus(), 0) << "the close button did not end the program";
}

TEST_P(RealWindow, NoticeIsCutToItsPictureAndModalAndEscClosesBoth) {
    const int scale = GetParam();
    const QImage backdrop = backdropAlone();
    Program program(scale);
    desktop::Window window;
    ASSERT_TRUE(waitForWindow("the main window opens", mainSkin().windowSize * scale, &window));
    expectSkin(window, mainSkin(), scale, backdrop);
    // Over the main window the notice's cut corners show the main window.
    const QPoint previous = centreOf(button("超级按钮17").rect, window.geometry, scale);
    desktop::moveTo(previous);
    QTest::qWait(200);
    const QImage before = screenShot();
    desktop::click(previous);  // 圣射手
    const Skin skin = noticeSkin();
    desktop::Window notice;
    ASSERT_TRUE(waitForWindow("the notice opens", skin.windowSize * scale, &notice, window.id));
    expectCentred(notice.geometry);
    expectSkin(notice, skin, scale, before);

    // The main window takes no click while the notice is open.
    desktop::click(centreOf(button("超级按钮15").rect, window.geometry, scale));
    ASSERT_TRUE(program.running())
        << "the main window's close button took a click behind the notice";

    ASSERT_TRUE(escapeTo("the notice", notice));
    ASSERT_TRUE(desktop::waitUntilGone("Esc closes the notice", notice));
    EXPECT_TRUE(program.running()) << "Esc on the notice ended the program";
    ASSERT_TRUE(escapeTo("the main window", window));
    EXPECT_EQ(program.exitStatus(), 0) << "Esc did not end the program";
}

INSTANTIATE_TEST_SUITE_P(Scale, RealWindow, ::testing::Values(1, 2),
                         [](const auto& info) { return "x" + std::to_string(info.param); });

// Without a window manager the window follows the pointer itself; a drag
// may start on a label.
TEST(RealWindowDrag, FollowsThePointerFromALabel) {
    backdropAlone();
    Program program(1);
    desktop::Window window;
    ASSERT_TRUE(
        waitForWindow("the main window opens", {layout::kMainWidth, layout::kMainHeight}, &window));
    const QPoint from = window.geometry.topLeft() + QPoint(116, 295);  // 力量框
    const QPoint by(-60, 45);
    desktop::moveTo(from);
    desktop::press();
    for (int step = 1; step <= 6; ++step) {
        desktop::moveTo(from + by * step / 6);
    }
    desktop::release();
    QTest::qWait(300);
    const auto moved = desktop::geometryOf(window.id);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->geometry.topLeft(), window.geometry.topLeft() + by);
    ASSERT_TRUE(escapeTo("the main window", window));
    EXPECT_EQ(program.exitStatus(), 0);
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Backdrop);
    return RUN_ALL_TESTS();
}
