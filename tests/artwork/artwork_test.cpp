// The pictures and fonts the windows are built from: what would break the
// window if it drifted (sizes, the white outline, dark ground under every
// label, fonts that load) and that the committed pictures are exactly what
// the generator draws.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ico_file.h"
#include "planning/layout.h"
#include "planning/site_card.h"
#include "planning/target_layout.h"

namespace {

struct PictureSize {
    const char* name;
    int width, height;
};

// Every picture drawn at 1x and @2x.
const std::vector<PictureSize> kPictures = {
    {"main_background", layout::kMainPictureWidth, layout::kMainPictureHeight},
    {"notice_background", layout::kNoticePictureWidth, layout::kNoticePictureHeight},
    {"ok_idle", layout::kOkButton.width, layout::kOkButton.height},
    {"ok_hot", layout::kOkHotFace.width, layout::kOkHotFace.height},
    {"plus_idle", 16, 16},
    {"plus_hot", 16, 16},
    {"minus_idle", 16, 16},
    {"minus_hot", 16, 16},
    {"close_idle", 16, 15},
    {"close_hot", 16, 15},
    {"portrait_berserker", 72, 60},
    {"portrait_mage", 72, 60},
    {"portrait_dragon_knight", 72, 60},
    {"portrait_holy_archer", 72, 60},
    {"targets_background", layout::kTargetsWidth, layout::kTargetsHeight},
    {"apply_idle", layout::kTargetsApply.rect.width, layout::kTargetsApply.rect.height},
    {"apply_hot", layout::kTargetsApply.hotFace.width, layout::kTargetsApply.hotFace.height},
    {"copy_plan_idle", layout::kTargetsCopy.rect.width, layout::kTargetsCopy.rect.height},
    {"copy_plan_hot", layout::kTargetsCopy.hotFace.width, layout::kTargetsCopy.hotFace.height},
    {"switch_off", layout::kTargetsSwitch.width, layout::kTargetsSwitch.height},
    {"switch_on", layout::kTargetsSwitch.width, layout::kTargetsSwitch.height},
};

const std::vector<int> kIconSizes = {16, 32, 48, 64, 128, 256};

// The page's home-screen icons: the box on transparency, or on the page's
// ground for a screen that cuts icons to its own shape.
struct PageIcon {
    const char* file;
    int size;
    bool maskable;
};
const PageIcon kPageIcons[] = {
    {"icon_192.png", 192, false},
    {"icon_512.png", 512, false},
    {"icon_maskable_180.png", 180, true},
    {"icon_maskable_512.png", 512, true},
};

QImage resourceImage(const QString& file) {
    return QImage(QStringLiteral(":/") + file).convertToFormat(QImage::Format_ARGB32);
}

QString fileName(const char* name, int scale) {
    return QString::fromLatin1(name) +
           (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
}

TEST(ArtworkResource, EveryPictureHasItsExactSizeAtBothScales) {
    for (const PictureSize& p : kPictures) {
        for (const int scale : {1, 2}) {
            const QImage image = resourceImage(fileName(p.name, scale));
            ASSERT_FALSE(image.isNull()) << p.name << " at " << scale << "x is not in the resource";
            EXPECT_EQ(image.size(), QSize(p.width * scale, p.height * scale))
                << p.name << " at " << scale << "x";
            EXPECT_TRUE(image.hasAlphaChannel()) << p.name << " is not 32-bit RGBA";
        }
    }
    for (const int size : kIconSizes) {
        const QImage icon = resourceImage(QStringLiteral("icon_%1.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size));
        // Transparent round the box, opaque in its middle.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
    }
}

// A home screen cuts a maskable icon to any shape that holds the circle of
// 40 % of its size round its middle: what lies outside may be cut, so only
// the ground may be there, and no pixel may be transparent.
TEST(ArtworkIcons, PageIconsHaveTheirSizesAndTheMaskableOnesKeepInsideTheSafeCircle) {
    const QDir assets(QStringLiteral(ASSETS_DIR));
    const layout::Rgb ground = site::kBackgroundColour;
    for (const PageIcon& icon : kPageIcons) {
        const QImage image = QImage(assets.filePath(QString::fromLatin1(icon.file)))
                                 .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << icon.file;
        ASSERT_EQ(image.size(), QSize(icon.size, icon.size)) << icon.file;
        const int middle = icon.size / 2;
        if (!icon.maskable) {
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << icon.file;
            EXPECT_EQ(qAlpha(image.pixel(middle, middle)), 255) << icon.file;
            continue;
        }
        const double safe = 0.4 * icon.size;
        int translucent = 0, outside = 0;
        for (int y = 0; y < icon.size; ++y) {
            for (int x = 0; x < icon.size; ++x) {
                const QRgb px = image.pixel(x, y);
                translucent += qAlpha(px) != 255 ? 1 : 0;
                const double dx = x + 0.5 - icon.size / 2.0, dy = y + 0.5 - icon.size / 2.0;
                if (dx * dx + dy * dy > safe * safe && px != qRgb(ground.r, ground.g, ground.b)) {
                    ++outside;
                }
            }
        }
        EXPECT_EQ(translucent, 0) << icon.file;
        EXPECT_EQ(outside, 0) << icon.file << ": pixels beyond the safe circle are not the ground";
        EXPECT_NE(image.pixel(middle, middle), qRgb(ground.r, ground.g, ground.b))
            << icon.file << " shows no box";
    }
}

TEST(ArtworkResource, WindowsIconHoldsTheSizesWindowsAsksFor) {
    QFile file(QStringLiteral(":/kat-planner.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    ASSERT_GE(ico.size(), 6);
    const auto byte = [&](int i) { return static_cast<unsigned char>(ico[i]); };
    ASSERT_EQ(byte(2), 1);  // an icon, not a cursor
    const int count = byte(4) | byte(5) << 8;
    ASSERT_GE(ico.size(), 6 + 16 * count);
    std::vector<int> sizes;
    for (int i = 0; i < count; ++i) sizes.push_back(byte(6 + 16 * i) == 0 ? 256 : byte(6 + 16 * i));
    for (const int wanted : {16, 32, 48, 256}) {
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), wanted), sizes.end()) << wanted;
    }
}

struct Outline {
    const char* name;
    int leftTop, rightTop, leftBottom, rightBottom;
};

const Outline kOutlines[] = {
    {"main_background", layout::kMainTopCornerLeg, layout::kMainTopCornerLeg,
     layout::kMainBottomCornerLeg, layout::kMainBottomCornerLeg},
    {"notice_background", layout::kNoticeLeftCornerLeg, layout::kNoticeRightCornerLeg,
     layout::kNoticeLeftCornerLeg, layout::kNoticeRightCornerLeg},
    {"targets_background", layout::kTargetsCornerLeg, layout::kTargetsCornerLeg,
     layout::kTargetsCornerLeg, layout::kTargetsCornerLeg},
};

// The window cuts away every pure-white pixel: the corners must be white and
// nothing else may be, or the window gets holes.
TEST(ArtworkBackground, PureWhiteOnlyInTheFourCornerTriangles) {
    for (const Outline& o : kOutlines) {
        for (const int scale : {1, 2}) {
            const QImage image = resourceImage(fileName(o.name, scale));
            ASSERT_FALSE(image.isNull());
            const int w = image.width(), h = image.height();
            int wrongCorner = 0, strayWhite = 0, translucent = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const bool corner = x + y < o.leftTop * scale ||
                                        (w - 1 - x) + y < o.rightTop * scale ||
                                        x + (h - 1 - y) < o.leftBottom * scale ||
                                        (w - 1 - x) + (h - 1 - y) < o.rightBottom * scale;
                    const QRgb px = image.pixel(x, y);
                    const bool white = px == qRgba(255, 255, 255, 255);
                    if (corner && !white)
                        ++wrongCorner;
                    if (!corner && white)
                        ++strayWhite;
                    if (qAlpha(px) != 255)
                        ++translucent;
                }
            }
            EXPECT_EQ(wrongCorner, 0) << o.name << " at " << scale << "x";
            EXPECT_EQ(strayWhite, 0) << o.name << " at " << scale << "x";
            EXPECT_EQ(translucent, 0) << o.name << " at " << scale << "x";
        }
    }
}

// Labels draw on black with no border: the artwork under each one must be as
// dark as its box or bar, or a lighter fringe shows round the label.
TEST(ArtworkBackground, EveryLabelLiesOnDarkPixels) {
    constexpr int kDarkest = 24;  // the bars are 16 and 8 grey, the boxes black
    for (const int scale : {1, 2}) {
        const QImage image = resourceImage(fileName("main_background", scale));
        ASSERT_FALSE(image.isNull());
        for (const layout::LabelSpec& label : layout::kLabels) {
            int light = 0;
            for (int y = label.rect.y * scale; y < (label.rect.y + label.rect.height) * scale;
                 ++y) {
                for (int x = label.rect.x * scale; x < (label.rect.x + label.rect.width) * scale;
                     ++x) {
                    const QRgb px = image.pixel(x, y);
                    if (std::max({qRed(px), qGreen(px), qBlue(px)}) >= kDarkest)
                        ++light;
                }
            }
            EXPECT_EQ(light, 0) << std::string(label.name) << " at " << scale << "x";
        }
    }
}

// The planner's entries, its values after the plan and its answer are drawn
// on black with no border, like the main window's labels.
TEST(ArtworkBackground, EveryPlannerControlLiesOnBlack) {
    std::vector<std::pair<std::string, layout::Rect>> controls = {
        {"result", layout::kTargetsResult}};
    for (std::size_t i = 0; i < layout::kTargetRows.size(); ++i) {
        controls.emplace_back("entry " + std::to_string(i), layout::kTargetRows[i].entry);
        controls.emplace_back("after " + std::to_string(i), layout::kTargetRows[i].after);
    }
    for (const int scale : {1, 2}) {
        const QImage image = resourceImage(fileName("targets_background", scale));
        ASSERT_FALSE(image.isNull());
        for (const auto& [name, r] : controls) {
            int notBlack = 0;
            for (int y = r.y * scale; y < (r.y + r.height) * scale; ++y) {
                for (int x = r.x * scale; x < (r.x + r.width) * scale; ++x) {
                    if (image.pixel(x, y) != qRgb(0, 0, 0))
                        ++notBlack;
                }
            }
            EXPECT_EQ(notBlack, 0) << name << " at " << scale << "x";
        }
    }
}

// The portrait fills its box exactly with no frame, so the box must be dark
// wherever a portrait's edge could show it.
TEST(ArtworkBackground, PortraitBoxLiesOnPlainBlack) {
    const QImage image = resourceImage(QStringLiteral("main_background.png"));
    const layout::Rect box = layout::kPortraitBox;
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            ASSERT_EQ(image.pixel(x, y), qRgb(0, 0, 0)) << x << ", " << y;
        }
    }
}

TEST(ArtworkFonts, LabelFontsLoadUnderTheirFamilyNames) {
    struct Case {
        const char* file;
        const char* family;
        const char* sample;
    };
    for (const Case& c :
         {Case{"fonts/tahoma-bold.ttf", "Tahoma", "9999 ~ MAX"},
          Case{"fonts/kat-cjk-bold.otf", "KAT Planner CJK", "狂战士魔法师龙骑士圣射手"}}) {
        QFile file(QStringLiteral(":/") + QString::fromLatin1(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        const QByteArray data = file.readAll();
        const int id = QFontDatabase::addApplicationFontFromData(data);
        ASSERT_NE(id, -1) << c.file;
        EXPECT_EQ(QFontDatabase::applicationFontFamilies(id),
                  QStringList{QString::fromUtf8(c.family)});
        const QRawFont raw(data, layout::kLabelPixelSize);
        ASSERT_TRUE(raw.isValid()) << c.file;
        EXPECT_EQ(raw.weight(), QFont::Bold) << c.file;
        for (const char32_t ch : QString::fromUtf8(c.sample).toUcs4()) {
            EXPECT_TRUE(raw.supportsCharacter(ch))
                << c.file << " lacks U+" << std::hex << static_cast<unsigned>(ch);
        }
    }
}

// How far apart two drawings of one picture are: the largest difference of
// any channel of any pixel, and how many pixels differ at all.
struct Difference {
    int largest = 0;
    int pixels = 0;
};

Difference difference(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int most = std::max(
                {std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                 std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
            d.largest = std::max(d.largest, most);
            d.pixels += most > 0 ? 1 : 0;
        }
    }
    return d;
}

// The committed pictures are what the generator draws today. Qt's raster
// engine rounds an anti-aliased edge or a gradient one level apart on
// another processor (its SIMD paths, the C library's maths: the icon's
// outline did, on two pixels), so a redraw matches where no channel is more
// than one level off; a change to a drawing moves far more.
TEST(ArtworkGenerator, RedrawsTheCommittedPictures) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    generator.start(QStringLiteral(ARTWORK_GENERATOR), {dir.path()});
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0);

    QStringList files;
    for (const PictureSize& p : kPictures) files << fileName(p.name, 1) << fileName(p.name, 2);
    for (const int size : kIconSizes) files << QStringLiteral("icon_%1.png").arg(size);
    for (const PageIcon& icon : kPageIcons) files << QString::fromLatin1(icon.file);
    const QDir assets(QStringLiteral(ASSETS_DIR));
    for (const QString& f : files) {
        const QImage drawn =
            QImage(QDir(dir.path()).filePath(f)).convertToFormat(QImage::Format_ARGB32);
        const QImage committed = QImage(assets.filePath(f)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(drawn.isNull()) << f.toStdString();
        ASSERT_EQ(drawn.size(), committed.size()) << f.toStdString();
        const Difference d = difference(drawn, committed);
        EXPECT_LE(d.largest, 1) << f.toStdString() << " differs by up to " << d.largest
                                << " levels on " << d.pixels
                                << " pixels; redraw with the artwork target";
    }
}

// The icon file holds the committed icons, packed as the generator packs
// them: the icons themselves are checked above.
TEST(ArtworkGenerator, TheIconFileHoldsTheCommittedIcons) {
    const QDir assets(QStringLiteral(ASSETS_DIR));
    std::vector<QImage> icons;
    for (const int size : kIconSizes) {
        icons.push_back(QImage(assets.filePath(QStringLiteral("icon_%1.png").arg(size))));
        ASSERT_FALSE(icons.back().isNull()) << "icon_" << size << ".png";
    }
    QFile committedIco(assets.filePath(QStringLiteral("kat-planner.ico")));
    ASSERT_TRUE(committedIco.open(QIODevice::ReadOnly));
    EXPECT_TRUE(icoFile(icons) == committedIco.readAll())
        << "kat-planner.ico is not the committed icons; redraw with the artwork target";
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
