// The real program in a bad environment, on a real X server (Xvfb): with no
// fonts installed, with no locale or one that is not Chinese or not
// generated, at display scales and scale factors between 1 and 2, and with
// no display at all. Where it can run it must draw the same window as in a
// good environment, the class name in the embedded CJK face included, and
// end with status 0 on Esc; where it cannot, say why in one line and exit
// with status 1. It never crashes.
//
// What the window draws is read from the screen, so no test hook is needed:
// a window is compared with the one the program draws in a good environment
// at the same scale.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "planning/layout.h"
#include "tests/desktop/driver.h"

namespace {

// One change to the environment: a value, or nothing to unset it.
struct Setting {
    const char* name;
    std::optional<QString> value;
};
using Settings = std::vector<Setting>;

QString run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// A place with no fonts in it: a fontconfig configuration that names no
// font directory, an empty cache, and home and data directories with no
// fonts. It keeps the system's rendering preferences (hinting,
// antialiasing), unless `bare`.
class NoFonts {
public:
    explicit NoFonts(bool bare) {
        QDir root(dir_.path());
        for (const char* sub : {"cache", "empty", "home", "home/.local/share", "home/.config"}) {
            root.mkpath(QString::fromLatin1(sub));
        }
        QFile conf(root.filePath(QStringLiteral("fonts.conf")));
        conf.open(QIODevice::WriteOnly);
        conf.write(
            "<?xml version=\"1.0\"?>\n"
            "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
            "<fontconfig>\n");
        if (!bare) {
            conf.write("  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n");
        }
        conf.write(QStringLiteral("  <cachedir>%1</cachedir>\n</fontconfig>\n")
                       .arg(root.filePath(QStringLiteral("cache")))
                       .toUtf8());
    }

    Settings settings() const {
        const QDir root(dir_.path());
        return {
            {"FONTCONFIG_FILE", root.filePath(QStringLiteral("fonts.conf"))},
            {"FONTCONFIG_PATH", root.filePath(QStringLiteral("empty"))},
            {"QT_QPA_FONTDIR", root.filePath(QStringLiteral("empty"))},
            {"HOME", root.filePath(QStringLiteral("home"))},
            {"XDG_DATA_HOME", root.filePath(QStringLiteral("home/.local/share"))},
            {"XDG_CONFIG_HOME", root.filePath(QStringLiteral("home/.config"))},
            {"XDG_CACHE_HOME", root.filePath(QStringLiteral("cache"))},
            {"XDG_DATA_DIRS", root.filePath(QStringLiteral("empty"))},
        };
    }

private:
    QTemporaryDir dir_;
};

Settings noFonts() {
    static const NoFonts place(false);
    return place.settings();
}

Settings noFontconfigAtAll() {
    static const NoFonts place(true);
    return place.settings();
}

Settings noLocale() {
    return {{"LANG", std::nullopt},
            {"LANGUAGE", std::nullopt},
            {"LC_ALL", std::nullopt},
            {"LC_CTYPE", std::nullopt},
            {"LC_MESSAGES", std::nullopt}};
}

Settings operator+(Settings a, const Settings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

QProcessEnvironment environmentWith(const Settings& settings) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const Setting& s : settings) {
        if (s.value) {
            environment.insert(QString::fromLatin1(s.name), *s.value);
        } else {
            environment.remove(QString::fromLatin1(s.name));
        }
    }
    return environment;
}

QImage screenShot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// The part of `window` (device pixels) where a control of the layout lies.
QImage crop(const QImage& window, const layout::Rect& r, qreal scale) {
    const QRect device(std::lround(r.x * scale), std::lround(r.y * scale),
                       std::lround(r.width * scale), std::lround(r.height * scale));
    return window.copy(device);
}

// Pixels bright enough to be the white caption text on its black box.
int inkOf(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += qGray(image.pixel(x, y)) > 160 ? 1 : 0;
        }
    }
    return ink;
}

int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

layout::Rect labelRect(std::string_view name) {
    for (const auto& label : layout::kLabels) {
        if (label.name == name) {
            return label.rect;
        }
    }
    std::abort();
}

// One run of the program: started, its window read from the screen once it
// has painted, then ended with Esc.
struct Outcome {
    QImage window;      // the window's rectangle, in device pixels
    int exitCode = -1;  // -1: killed, crashed or still running
    QString stderrText;
};

Outcome runProgram(const Settings& settings, qreal scale) {
    Outcome result;
    QProcess program;
    program.setProcessEnvironment(environmentWith(settings));
    program.start(QStringLiteral(KAT_PLANNER), {});
    if (!program.waitForStarted(10000)) {
        return result;
    }
    // The window, once mapped.
    QRect geometry;
    QString windowId;
    for (int attempt = 0; attempt < 150 && geometry.isEmpty(); ++attempt) {
        if (program.waitForFinished(100)) {
            break;
        }
        const QString id =
            run(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--class", "kat-planner"})
                .section(QLatin1Char('\n'), 0, 0);
        if (id.isEmpty()) {
            continue;
        }
        std::map<QString, int> shell;
        for (const QString& line :
             run(QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", id})
                 .split(QLatin1Char('\n'))) {
            shell[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1).toInt();
        }
        geometry = QRect(shell["X"], shell["Y"], shell["WIDTH"], shell["HEIGHT"]);
        windowId = id;
    }
    // Painted once two shots in a row agree and the class name is there.
    const layout::Rect classBox = labelRect("职业框");
    for (int attempt = 0; attempt < 100 && !geometry.isEmpty(); ++attempt) {
        QTest::qWait(50);
        const QImage shot = screenShot().copy(geometry);
        if (shot == result.window && inkOf(crop(shot, classBox, scale)) > 0) {
            break;
        }
        result.window = shot;
    }
    // Esc as a user types it: the window takes the focus, then the key.
    if (!geometry.isEmpty()) {
        const desktop::Window window{windowId, geometry};
        for (int attempt = 0; attempt < 3 && program.state() != QProcess::NotRunning; ++attempt) {
            if (desktop::focus("the window takes the focus", window)) {
                desktop::key(QStringLiteral("Escape"));
            }
            program.waitForFinished(5000);
        }
    }
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    } else if (program.exitStatus() == QProcess::NormalExit) {
        result.exitCode = program.exitCode();
    }
    result.stderrText = QString::fromUtf8(program.readAllStandardError());
    return result;
}

// How the program is scaled.
struct Scale {
    Settings settings;
    qreal factor;  // device pixels per pixel the window gets
};

Scale plain() {
    return {{}, 1.0};
}
// A display whose DPI asks for the factor: the program rounds it.
Scale display(int dpi, qreal rounded) {
    return {{{"QT_FONT_DPI", QString::number(dpi)}}, rounded};
}
// The factor forced on every Qt program: the program makes it whole too.
Scale forced(qreal factor, qreal rounded) {
    return {{{"QT_SCALE_FACTOR", QString::number(factor)}}, rounded};
}

// The window a good environment gives at a scale, run once per scale.
const Outcome& reference(const Scale& scale) {
    static std::map<QString, Outcome> runs;
    QString key = QString::number(scale.factor);
    for (const Setting& s : scale.settings) {
        key += QLatin1Char(' ') + QString::fromLatin1(s.name) + QLatin1Char('=') + *s.value;
    }
    auto found = runs.find(key);
    if (found == runs.end()) {
        found = runs.emplace(key, runProgram(scale.settings, scale.factor)).first;
    }
    return found->second;
}

struct Case {
    const char* name;
    Settings settings;
    Scale scale;
    Scale referenceScale;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class BadEnvironment : public ::testing::TestWithParam<Case> {};

TEST_P(BadEnvironment, DrawsTheWindowOfAGoodOneAndEndsWithStatusZero) {
    const Case& c = GetParam();
    const Outcome& good = reference(c.referenceScale);
    ASSERT_EQ(good.exitCode, 0) << "in a good environment: " << qPrintable(good.stderrText);
    const Outcome bad = runProgram(c.settings + c.scale.settings, c.scale.factor);

    EXPECT_EQ(bad.exitCode, 0) << qPrintable(bad.stderrText);
    EXPECT_FALSE(bad.stderrText.contains(QStringLiteral("embedded font")))
        << qPrintable(bad.stderrText);
    const QSize size(qRound(layout::kMainWidth * c.scale.factor),
                     qRound(layout::kMainHeight * c.scale.factor));
    ASSERT_EQ(bad.window.size(), size) << qPrintable(bad.stderrText);

    // The class name in the embedded CJK face, as a good environment draws it.
    const layout::Rect classBox = labelRect("职业框");
    const QImage className = crop(bad.window, classBox, c.scale.factor);
    EXPECT_GT(inkOf(className), 40 * c.scale.factor * c.scale.factor);
    EXPECT_EQ(differingPixels(className, crop(good.window, classBox, c.scale.factor)), 0)
        << "职业框 is not drawn as in a good environment";
    // Every caption, the portrait and the artwork, as a good environment
    // draws them.
    EXPECT_EQ(differingPixels(bad.window, good.window), 0) << "pixels of the window differ";
    // The portrait is there.
    const layout::Rect& box = layout::kPortraitBox;
    const QImage portrait = crop(bad.window, {box.x, box.y, box.width, box.height}, c.scale.factor);
    long brightness = 0;
    for (int y = 0; y < portrait.height(); ++y) {
        for (int x = 0; x < portrait.width(); ++x) {
            brightness += qGray(portrait.pixel(x, y));
        }
    }
    EXPECT_GT(brightness / (portrait.width() * portrait.height()), 20) << "图片框1 is dark";
}

Settings lang(const char* value) {
    return noLocale() + Settings{{"LANG", QString::fromLatin1(value)}};
}

INSTANTIATE_TEST_SUITE_P(
    Locale, BadEnvironment,
    ::testing::Values(Case{"no_locale", noLocale(), plain(), plain()},
                      Case{"LANG_C", lang("C"), plain(), plain()},
                      // Not generated on most machines: the C library falls back to C.
                      Case{"LANG_en_US_UTF8", lang("en_US.UTF-8"), plain(), plain()},
                      Case{"LANG_de_DE", lang("de_DE"), plain(), plain()},
                      Case{"LC_ALL_zh_CN_GB18030",
                           noLocale() + Settings{{"LC_ALL", QStringLiteral("zh_CN.GB18030")}},
                           plain(), plain()}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Fonts, BadEnvironment,
    ::testing::Values(Case{"no_fonts", noFonts(), plain(), plain()},
                      // Fontconfig's own defaults hint the Latin captions
                      // differently; the class name is drawn alike.
                      Case{"no_fontconfig_configuration", noFontconfigAtAll(), plain(), plain()},
                      Case{"no_fonts_and_no_locale", noFonts() + noLocale(), plain(), plain()}),
    [](const auto& info) { return std::string(info.param.name); });

// A display at 125 % draws as at 100 %, one at 150 % as at 200 %, and so
// does a factor forced with QT_SCALE_FACTOR; the same with no fonts as with
// them.
INSTANTIATE_TEST_SUITE_P(
    Scale, BadEnvironment,
    ::testing::Values(
        Case{"display_100", {}, display(96, 1), plain()},
        Case{"display_125", {}, display(120, 1), plain()},
        Case{"display_150", {}, display(144, 2), display(192, 2)},
        Case{"display_200_no_fonts", noFonts(), display(192, 2), display(192, 2)},
        Case{"factor_1_no_fonts", noFonts() + noLocale(), forced(1, 1), plain()},
        Case{"factor_1_25_no_fonts", noFonts() + noLocale(), forced(1.25, 1), plain()},
        Case{"factor_1_5_no_fonts", noFonts() + noLocale(), forced(1.5, 2), display(192, 2)},
        Case{"factor_2_no_fonts", noFonts() + noLocale(), forced(2, 2), display(192, 2)}),
    [](const auto& info) { return std::string(info.param.name); });

// A factor no screen can use, forced by mistake: the window opens as at
// 1x, and nothing overflows on the way (the sanitizer build stops at
// any overflowing conversion).
Scale unusable(const char* name, const char* value) {
    return {{{name, QString::fromLatin1(value)}}, 1.0};
}

INSTANTIATE_TEST_SUITE_P(
    UnusableScale, BadEnvironment,
    ::testing::Values(
        Case{"factor_inf", {}, unusable("QT_SCALE_FACTOR", "inf"), plain()},
        Case{"factor_nan", {}, unusable("QT_SCALE_FACTOR", "nan"), plain()},
        Case{"factor_1e300", {}, unusable("QT_SCALE_FACTOR", "1e300"), plain()},
        Case{"factor_negative", {}, unusable("QT_SCALE_FACTOR", "-2"), plain()},
        Case{"screen_factors_inf", {}, unusable("QT_SCREEN_SCALE_FACTORS", "inf"), plain()}),
    [](const auto& info) { return std::string(info.param.name); });

// The fonts test is only as good as its place without fonts.
TEST(NoFontsPlace, FontconfigFindsNoFontThere) {
    const QString fcList = QStandardPaths::findExecutable(QStringLiteral("fc-list"));
    if (fcList.isEmpty()) {
        GTEST_SKIP() << "fc-list is not installed";
    }
    EXPECT_NE(run(fcList, {}), QString()) << "the machine itself has fonts";
    EXPECT_EQ(run(fcList, {}, environmentWith(noFonts())), QString());
}

// With no display and nothing else either, one line says why, and the
// status is 1.
TEST(NoDisplay, SaysWhyInOneLineEvenWithNoFontsAndNoLocale) {
    QProcessEnvironment environment = environmentWith(noFonts() + noLocale());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KAT_PLANNER), {});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QString said = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << qPrintable(said);
    EXPECT_TRUE(said.startsWith(QStringLiteral("kat-planner: no display"))) << qPrintable(said);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
