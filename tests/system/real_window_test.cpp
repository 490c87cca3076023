// The real program on a real X server (Xvfb, no window manager), over a
// plain green backdrop: what the screen shows where the window is, placement,
// dragging, the notice's modality, and the exit status after Esc or the
// close button.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

#include <xcb/xcb.h>

#include "planning/layout.h"
#include "tests/desktop/driver.h"

namespace {

const QRgb kBackdrop = qRgb(0, 255, 0);

using desktop::button;
using desktop::centreOf;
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

// Esc typed to a window as a user types it: the window is given the focus,
// then the key goes through the X server.
testing::AssertionResult escapeTo(const std::string& what, const desktop::Window& window) {
    if (auto focused = desktop::focus(what + " takes the focus", window); !focused) {
        return focused;
    }
    desktop::key(QStringLiteral("Escape"));
    return testing::AssertionSuccess();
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
    desktop::Program program(QStringLiteral(KAT_PLANNER), scale);
    const Skin skin = mainSkin();
    desktop::Window window;
    ASSERT_TRUE(waitForWindow("the main window opens", skin.windowSize * scale, &window));
    expectCentred(window.geometry);
    expectSkin(window, skin, scale, backdrop);

    desktop::click(centreOf("超级按钮15", window, scale));
    EXPECT_EQ(program.exitStatus(), 0) << "the close button did not end the program";
}

TEST_P(RealWindow, NoticeIsCutToItsPictureAndModalAndEscClosesBoth) {
    const int scale = GetParam();
    const QImage backdrop = backdropAlone();
    desktop::Program program(QStringLiteral(KAT_PLANNER), scale);
    desktop::Window window;
    ASSERT_TRUE(waitForWindow("the main window opens", mainSkin().windowSize * scale, &window));
    expectSkin(window, mainSkin(), scale, backdrop);
    // Over the main window the notice's cut corners show the main window.
    const QPoint previous = centreOf("超级按钮17", window, scale);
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
    desktop::click(centreOf("超级按钮15", window, scale));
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

// A drag as a user makes it: the button goes down at `from` (relative to
// the window, in device pixels), the pointer goes its way, the button comes
// up. Odd offsets at 2x check the device pixel, not just Qt's.
struct DragCase {
    const char* name;
    QPoint from;
    std::vector<QPoint> way;  // where the pointer goes, from `from`
    bool doubleClick;         // the press is the second of a double click
    bool flick;               // press, way and release in one go, so that the
                              // program reads the press only once it is over
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

const DragCase kDrags[] = {
    // Step by step from a label, the first step within any drag threshold.
    {"from_a_label_step_by_step",
     {116 * 2 + 1, 295 * 2 + 1},  // 力量框
     {{1, 0}, {2, 1}, {-13, 9}, {-31, 22}, {-47, 33}, {-61, 45}},
     false,
     false},
    // One quick flick: the first motion read is the whole way.
    {"a_quick_flick_from_the_frame", {20 * 2 + 1, 270 * 2 + 1}, {{111, -41}}, false, true},
    // Double click, hold and drag, from the portrait.
    {"double_click_and_hold", {300 * 2 + 1, 60 * 2 + 1}, {{17, 5}, {33, -21}}, true, false},
};

class RealWindowDrag : public ::testing::TestWithParam<std::tuple<int, DragCase>> {};

// With a window manager the drag goes through _NET_WM_MOVERESIZE, without
// one the window moves itself: either way the point of the window that was
// under the pointer at the press stays under it, to the pixel.
TEST_P(RealWindowDrag, ThePointUnderThePointerStaysUnderIt) {
    const auto& [scale, drag] = GetParam();
    backdropAlone();
    desktop::Program program(QStringLiteral(KAT_PLANNER), scale);
    desktop::Window window;
    ASSERT_TRUE(waitForWindow("the main window opens", mainSkin().windowSize * scale, &window));
    // The case's points are for 2x; at 1x, half of them.
    const QPoint from = window.geometry.topLeft() + drag.from * scale / 2;
    desktop::moveTo(from);
    if (drag.doubleClick) {
        desktop::run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    }
    if (drag.flick) {
        const QPoint to = from + drag.way.back();
        desktop::run(QStringLiteral("xdotool"),
                     {QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                      QString::number(to.x()), QString::number(to.y()), QStringLiteral("mouseup"),
                      QStringLiteral("1")});
    } else {
        desktop::press();
    }
    for (std::size_t step = 0; step < drag.way.size() && !drag.flick; ++step) {
        const QPoint by = drag.way[step];
        desktop::moveTo(from + by);
        const QPoint want = window.geometry.topLeft() + by;
        ASSERT_TRUE(desktop::waitUntil(
            "step " + std::to_string(step + 1) + " moves the window by (" + std::to_string(by.x()) +
                ", " + std::to_string(by.y()) + ")",
            [&] {
                const auto now = desktop::geometryOf(window.id);
                return now && now->geometry.topLeft() == want;
            },
            3000))
            << "the window is at " << desktop::geometryOf(window.id)->geometry.x() << ", "
            << desktop::geometryOf(window.id)->geometry.y() << ", want " << want.x() << ", "
            << want.y();
    }
    if (!drag.flick) {
        desktop::release();
    }
    // It ends there, and stays once the button is up.
    const QPoint want = window.geometry.topLeft() + drag.way.back();
    EXPECT_TRUE(desktop::waitUntil("the drag ends with the window moved by the whole way", [&] {
        return desktop::geometryOf(window.id)->geometry.topLeft() == want;
    }));
    QTest::qWait(300);
    EXPECT_EQ(desktop::geometryOf(window.id)->geometry.topLeft(), want);
    ASSERT_TRUE(escapeTo("the main window", window));
    EXPECT_EQ(program.exitStatus(), 0) << "Esc did not end the program";
}

INSTANTIATE_TEST_SUITE_P(Drags, RealWindowDrag,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::ValuesIn(kDrags)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).name) + "_x" +
                                    std::to_string(std::get<0>(info.param));
                         });

// Return and keypad Enter confirm the notice like OK, typed to it as a user
// types: the notice has the focus, the keys go through the X server.
TEST(RealWindowNotice, ReturnAndKeypadEnterConfirmIt) {
    backdropAlone();
    desktop::Program program(QStringLiteral(KAT_PLANNER), 1);
    desktop::Window window;
    ASSERT_TRUE(waitForWindow("the main window opens", mainSkin().windowSize, &window));
    const QPoint previous = centreOf("超级按钮17", window, 1);
    for (const char* key : {"Return", "KP_Enter"}) {
        desktop::click(previous);  // 圣射手, then 龙骑士
        desktop::Window notice;
        ASSERT_TRUE(waitForWindow(std::string("the notice opens for ") + key,
                                  noticeSkin().windowSize, &notice, window.id));
        ASSERT_TRUE(desktop::focus("the notice takes the focus", notice));
        desktop::key(QString::fromLatin1(key));
        ASSERT_TRUE(desktop::waitUntilGone(std::string(key) + " closes the notice", notice));
        ASSERT_TRUE(program.running()) << key << " ended the program";
    }
    ASSERT_TRUE(escapeTo("the main window", window));
    EXPECT_EQ(program.exitStatus(), 0) << "Esc did not end the program";
}

// The device pixels of the one-pixel ring just outside a button that no
// other button covers, and how many of them are cream.
struct Ring {
    int visible = 0;
    int cream = 0;
};

Ring ringAround(const QImage& screen, QPoint window, const layout::Rect& r, int scale) {
    const auto device = [&](const layout::Rect& b) {
        return QRect(window + QPoint(b.x, b.y) * scale, QSize(b.width, b.height) * scale);
    };
    QRegion others;
    for (const auto& b : layout::kButtons) {
        if (&b.rect != &r) {
            others += device(b.rect);
        }
    }
    const QRect inner = device(r);
    const QRect outer = inner.adjusted(-scale, -scale, scale, scale);
    Ring ring;
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (inner.contains(x, y) || others.contains(QPoint(x, y))) {
                continue;
            }
            ++ring.visible;
            ring.cream += (screen.pixel(x, y) & RGB_MASK) == (qRgb(214, 206, 173) & RGB_MASK);
        }
    }
    return ring;
}

// After Tab the focused button is ringed and keeps its idle face; the button
// under the pointer alone shows the highlighted one; a click takes the ring
// away.
TEST_P(RealWindow, FocusIsARingApartFromTheHoverFace) {
    const int scale = GetParam();
    backdropAlone();
    desktop::Program program(QStringLiteral(KAT_PLANNER), scale);
    desktop::Window window;
    ASSERT_TRUE(waitForWindow("the main window opens", mainSkin().windowSize * scale, &window));
    ASSERT_TRUE(desktop::focus("the main window takes the focus", window));
    desktop::key(QStringLiteral("Tab Tab Tab Tab Tab"));  // 超级按钮1, strength +
    const auto& focused = button("超级按钮1").rect;
    const auto& hovered = button("超级按钮8").rect;
    desktop::moveTo(centreOf(hovered, window, scale));
    const auto device = [&](const layout::Rect& r) {
        return QRect(window.geometry.topLeft() + QPoint(r.x, r.y) * scale,
                     QSize(r.width, r.height) * scale);
    };
    // Whether the screen shows a face on every pixel it covers.
    const auto shows = [&](const QImage& shot, const layout::Rect& r, const char* face) {
        const QImage picture =
            QImage(QStringLiteral(":/%1%2.png")
                       .arg(QLatin1String(face), scale == 2 ? QStringLiteral("@2x") : QString()))
                .convertToFormat(QImage::Format_ARGB32);
        const QPoint at = device(r).topLeft();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb want = picture.pixel(x, y);
                if (qAlpha(want) == 255 &&
                    (shot.pixel(at.x() + x, at.y() + y) & RGB_MASK) != (want & RGB_MASK)) {
                    return false;
                }
            }
        }
        return true;
    };
    // What the screen shows of the two buttons and the ring.
    const auto seen = [&] {
        const QImage shot = screenShot();
        const Ring ring = ringAround(shot, window.geometry.topLeft(), focused, scale);
        return std::make_tuple(ring.visible > 0 && ring.cream == ring.visible,
                               shows(shot, focused, "plus_idle"),
                               shows(shot, hovered, "minus_hot"));
    };
    const auto want = std::make_tuple(true, true, true);
    ASSERT_TRUE(desktop::waitUntil("Tab rings 超级按钮1 and the pointer lights 超级按钮8",
                                   [&] { return seen() == want; }))
        << "ring, 超级按钮1 idle, 超级按钮8 lit: " << std::get<0>(seen()) << std::get<1>(seen())
        << std::get<2>(seen());
    desktop::click(window.geometry.topLeft() + QPoint(20, 270) * scale);  // the frame
    ASSERT_TRUE(desktop::waitUntil("a click takes the ring away", [&] {
        return ringAround(screenShot(), window.geometry.topLeft(), focused, scale).cream == 0;
    }));
    ASSERT_TRUE(escapeTo("the main window", window));
    EXPECT_EQ(program.exitStatus(), 0) << "Esc did not end the program";
}

// A window manager that never takes a drag, as one that is slow to: it
// says it supports _NET_WM_MOVERESIZE and notes the requests it is sent.
class IdleWindowManager {
public:
    IdleWindowManager() : connection_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        check_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, check_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        moveResize_ = atom("_NET_WM_MOVERESIZE");
        for (const xcb_window_t on : {root_, check_}) {
            xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, on,
                                atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32, 1, &check_);
        }
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, atom("_NET_SUPPORTED"),
                            XCB_ATOM_ATOM, 32, 1, &moveResize_);
        // Client messages sent to the root for its manager reach every
        // client that watches its children.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~IdleWindowManager() {
        xcb_delete_property(connection_, root_, atom("_NET_SUPPORTED"));
        xcb_delete_property(connection_, root_, atom("_NET_SUPPORTING_WM_CHECK"));
        xcb_destroy_window(connection_, check_);
        // Gone before the next test looks for a window manager.
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        xcb_disconnect(connection_);
    }
    IdleWindowManager(const IdleWindowManager&) = delete;
    IdleWindowManager& operator=(const IdleWindowManager&) = delete;

    // Whether a _NET_WM_MOVERESIZE with this action has come by now.
    bool asked(std::uint32_t action) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == moveResize_) {
                    actions_.push_back(message->data.data32[2]);
                }
            }
            std::free(event);
        }
        return std::find(actions_.begin(), actions_.end(), action) != actions_.end();
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_window_t check_ = 0;
    xcb_atom_t moveResize_ = XCB_ATOM_NONE;
    std::vector<std::uint32_t> actions_;
};

// A drag handed to the window manager whose button comes up before the
// manager has taken the pointer (a quick flick on a busy machine) is taken
// back: a manager that starts a drag with no button down keeps the window
// on the pointer, and the keyboard, until the next click.
TEST(RealWindowDragHandedOver, AReleaseBeforeTheManagerTookItCancelsIt) {
    if (desktop::windowManagerRunning()) {
        GTEST_SKIP() << "plays the window manager itself";
    }
    constexpr std::uint32_t kMove = 8, kCancel = 11;
    backdropAlone();
    IdleWindowManager manager;
    desktop::Program program(QStringLiteral(KAT_PLANNER));
    desktop::Window window;
    ASSERT_TRUE(waitForWindow("the main window opens", mainSkin().windowSize, &window));
    const QPoint from = window.geometry.topLeft() + QPoint(20, 270);  // the frame
    desktop::moveTo(from);
    desktop::press();
    desktop::moveTo(from + QPoint(30, 20));
    ASSERT_TRUE(desktop::waitUntil("the drag is handed to the window manager",
                                   [&] { return manager.asked(kMove); }));
    EXPECT_FALSE(manager.asked(kCancel)) << "the drag was taken back with the button down";
    desktop::release();
    ASSERT_TRUE(desktop::waitUntil("the release takes the drag back from the window manager",
                                   [&] { return manager.asked(kCancel); }));
    EXPECT_EQ(desktop::geometryOf(window.id)->geometry.topLeft(),
              window.geometry.topLeft() + QPoint(30, 20));
    ASSERT_TRUE(escapeTo("the main window", window));
    EXPECT_EQ(program.exitStatus(), 0) << "Esc did not end the program";
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Backdrop);
    return RUN_ALL_TESTS();
}
