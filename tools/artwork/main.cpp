// Draws every picture of the windows into a directory, at 1x and @2x.
// Usage: artwork-generator OUTPUT_DIR [--font PCF_FILE]

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <functional>
#include <vector>

#include "ico_file.h"
#include "pictures.h"
#include "pixel_font.h"

namespace {

using pictures::Portrait;
using pictures::Sign;

// The 12-pixel WenQuanYi Bitmap Song of Debian's xfonts-wqy.
constexpr const char* kDefaultFont = "/usr/share/fonts/X11/misc/wenquanyi_9pt.pcf";

// Pairs a file's base name with the function that draws it. Some of these functions hold a
// reference to the font, so a list of them must not outlive it.
struct Picture {
    const char* name;
    std::function<QImage(int scale)> draw;
};

// An opaque picture is stored without an alpha channel: a quarter less to
// inflate, and it decodes to RGB32, which Qt paints by copying, not blending.
QImage withoutUnusedAlpha(const QImage& image) {
    // The scan reads each row as QRgb values, which needs a known 32-bit layout whatever format
    // the caller passed.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) != 255) {
                // One pixel that is not fully opaque settles it, and the caller's image is
                // returned in its own format.
                return image;
            }
        }
    }
    return argb.convertToFormat(QImage::Format_RGB32);
}

// `smallest`: zlib's strongest level, for the page's icons, which browsers
// download; the same pixels in a sixth fewer bytes.
bool save(const QImage& image, const QString& path, bool smallest = false) {
    // For PNG, Qt reads the quality argument as compression effort: 0 compresses hardest and -1
    // takes the default. Both are lossless.
    if (!withoutUnusedAlpha(image).save(path, "PNG", smallest ? 0 : -1)) {
        std::fprintf(stderr, "artwork-generator: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

// Returns 2 for wrong usage and 1 for any failure while drawing or writing. The first failure ends
// the run, and files written before it stay in the directory.
int main(int argc, char** argv) {
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after the platform variable is set, since the constructor loads the platform
    // plugin. The arguments are then read from the application, which has already removed the
    // options Qt handles itself.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString out;
    QString fontPath = QString::fromLatin1(kDefaultFont);
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--font") && i + 1 < args.size()) {
            // The increment consumes the path, so the loop does not take it for the output
            // directory.
            fontPath = args[++i];
        } else if (out.isEmpty()) {
            out = args[i];
        } else {
            // A second directory clears the first, so "a b" ends at the same usage message as no
            // argument.
            out.clear();
            break;
        }
    }
    if (out.isEmpty()) {
        std::fprintf(stderr, "usage: artwork-generator OUTPUT_DIR [--font PCF_FILE]\n");
        return 2;
    }
    // Creates missing parents too, and succeeds when the directory already exists.
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "artwork-generator: cannot create %s\n", qPrintable(out));
        return 1;
    }

    try {
        const PixelFont font(fontPath);
        // Entries whose pictures contain text capture the font by reference; the others capture
        // nothing. Nothing is drawn here: the loop below calls each function once per scale, so
        // only one of these pictures is in memory at a time.
        const std::vector<Picture> list = {
            {"main_background", [&](int s) { return pictures::mainBackground(s, font); }},
            {"notice_background", [&](int s) { return pictures::noticeBackground(s, font); }},
            {"ok_idle", [&](int s) { return pictures::okButton(false, s, font); }},
            {"ok_hot", [&](int s) { return pictures::okButton(true, s, font); }},
            {"targets_background", [&](int s) { return pictures::targetsBackground(s, font); }},
            {"apply_idle",
             [&](int s) {
                 return pictures::textButton(layout::kTargetsApply, layout::kTargetsApply.painted,
                                             false, s, font);
             }},
            {"apply_hot",
             [&](int s) {
                 return pictures::textButton(layout::kTargetsApply, layout::kTargetsApply.painted,
                                             true, s, font);
             }},
            {"copy_plan_idle",
             [&](int s) {
                 return pictures::textButton(layout::kTargetsCopy, layout::kTargetsCopy.painted,
                                             false, s, font);
             }},
            {"copy_plan_hot",
             [&](int s) {
                 return pictures::textButton(layout::kTargetsCopy, layout::kTargetsCopy.painted,
                                             true, s, font);
             }},
            {"switch_off", [](int s) { return pictures::switchFace(false, s); }},
            {"switch_on", [](int s) { return pictures::switchFace(true, s); }},
            {"plus_idle", [](int s) { return pictures::button(Sign::Plus, false, s); }},
            {"plus_hot", [](int s) { return pictures::button(Sign::Plus, true, s); }},
            {"minus_idle", [](int s) { return pictures::button(Sign::Minus, false, s); }},
            {"minus_hot", [](int s) { return pictures::button(Sign::Minus, true, s); }},
            {"close_idle", [](int s) { return pictures::button(Sign::Cross, false, s); }},
            {"close_hot", [](int s) { return pictures::button(Sign::Cross, true, s); }},
            {"portrait_berserker",
             [](int s) { return pictures::portrait(Portrait::Berserker, s); }},
            {"portrait_mage", [](int s) { return pictures::portrait(Portrait::Mage, s); }},
            {"portrait_dragon_knight",
             [](int s) { return pictures::portrait(Portrait::DragonKnight, s); }},
            {"portrait_holy_archer",
             [](int s) { return pictures::portrait(Portrait::HolyArcher, s); }},
        };
        const QDir dir(out);
        for (const Picture& picture : list) {
            const QString name = QString::fromLatin1(picture.name);
            // The || stops at the first failed save, so the double-size picture is not drawn if
            // the normal one could not be written. Qt recognises the "@2x" suffix as the
            // high-density variant of the plain name.
            if (!save(picture.draw(1), dir.filePath(name + ".png")) ||
                !save(picture.draw(2), dir.filePath(name + "@2x.png"))) {
                return 1;
            }
        }

        // These images are kept after saving because the icon file at the end packs the same six.
        // Sizes below 256 become bitmaps there, and 256 becomes a PNG.
        std::vector<QImage> icons;
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            icons.push_back(pictures::icon(size));
            if (!save(icons.back(), dir.filePath(QStringLiteral("icon_%1.png").arg(size))))
                return 1;
        }
        // The page's icons for a home screen (its manifest): the box as the
        // window's icon and, where the screen cuts icons to its own shape, on
        // its ground; at 180 pixels on that ground for iOS, which rounds the
        // corners itself and shows transparency as black.
        for (const int size : {192, 512}) {
            // These two sizes are saved but not added to icons, so they stay out of the .ico file.
            if (!save(pictures::icon(size), dir.filePath(QStringLiteral("icon_%1.png").arg(size)),
                      true))
                return 1;
        }
        for (const int size : {180, 512}) {
            // The separate name prefix matters: 512 is also a size of the plain icon, and the two
            // files would otherwise overwrite each other.
            if (!save(pictures::maskableIcon(size),
                      dir.filePath(QStringLiteral("icon_maskable_%1.png").arg(size)), true))
                return 1;
        }
        QFile ico(dir.filePath(QStringLiteral("kat-planner.ico")));
        // The icon file is assembled only once the file has opened, and a negative count from
        // write means an error.
        if (!ico.open(QIODevice::WriteOnly) || ico.write(icoFile(icons)) < 0) {
            std::fprintf(stderr, "artwork-generator: cannot write %s\n",
                         qPrintable(ico.fileName()));
            return 1;
        }
    } catch (const std::exception& e) {
        // Catches, among others, the std::logic_error that the name lookups in mainBackground
        // throw, so a misspelt label ends the run with a message and status 1.
        std::fprintf(stderr, "artwork-generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
