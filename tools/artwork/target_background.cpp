#include <QPainter>

#include <cmath>
#include <string_view>

#include "frame.h"
#include "noise.h"
#include "paint_kit.h"
#include "pictures.h"
#include "pixel_font.h"
#include "planning/target.h"
#include "planning/target_layout.h"

namespace pictures {

namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QRectF rectOf(const layout::Rect& r) {
    return QRectF(r.x, r.y, r.width, r.height);
}

// Black boxes reach two pixels round the control on every side, as the
// main window's value boxes do round their labels.
QRectF boxAround(const layout::Rect& r) {
    return rectOf(r).adjusted(-2, -2, 2, 2);
}

struct Painter {
    QImage& image;
    int scale;
    const PixelFont& font;
    const Noise& noise;

    int baselineFor(int top, int height) const {
        return top + (height + font.ascent() - font.descent()) / 2;
    }

    // Cream lettering with a dark drop shadow, which lifts it off the stone.
    void lettering(const QString& t, int x, int baseline) const {
        const QColor cream(layout::kCream.r, layout::kCream.g, layout::kCream.b);
        font.draw(image, x + 1, baseline + 1, t, QColor(12, 10, 8), scale);
        font.draw(image, x, baseline, t, cream, scale);
    }
    void centred(std::string_view s, double cx, int baseline) const {
        const QString t = text(s);
        lettering(t, static_cast<int>(std::lround(cx - font.width(t) / 2.0)), baseline);
    }
    void rightAligned(std::string_view s, const layout::Rect& r) const {
        const QString t = text(s);
        lettering(t, r.x + r.width - font.width(t), baselineFor(r.y, r.height));
    }
    void leftAligned(std::string_view s, const layout::Rect& r) const {
        lettering(text(s), r.x, baselineFor(r.y, r.height));
    }

    void panel(const QRectF& r) const {
        frame::shadow(image, scale, r, 5);
        art::stonePanel(image, scale, r, 5, noise);
    }
    void blackBox(const QRectF& r) const { art::recessedBox(image, scale, r, 3, qRgb(0, 0, 0)); }
};

}  // namespace

QImage targetsBackground(int scale, const PixelFont& font) {
    const int w = layout::kTargetsWidth;
    const int h = layout::kTargetsHeight;
    const int leg = layout::kTargetsCornerLeg;
    QImage image(w * scale, h * scale, QImage::Format_ARGB32);
    image.fill(qRgb(20, 14, 8));
    const Noise noise(3);
    const Painter paint{image, scale, font, noise};

    frame::paint(image, scale, {leg, leg, leg, leg}, QRectF(6, 24, w - 12, h - 30), noise);

    // Title band between two ornaments, the cross at the right, as on the
    // main window.
    const QRectF band = rectOf(layout::kTargetsTitleBand);
    art::recessedBox(image, scale, band, 3, qRgb(10, 9, 8));
    paint.centred(layout::kTargetsTitle, band.center().x(),
                  paint.baselineFor(layout::kTargetsTitleBand.y, layout::kTargetsTitleBand.height));
    frame::ornament(image, scale, QRectF(8, 2, 30, 19), false, noise);
    frame::ornament(image, scale, QRectF(band.right() + 2, 2, 30, 19), true, noise);
    paintButton(image, scale, QPoint(layout::kTargetsCross.x, layout::kTargetsCross.y), Sign::Cross,
                false);

    // The entries: one stone panel for each column, a head over the
    // entries and over the values after the plan, then a row per target.
    const int panelTop = 27;
    const int panelBottom = layout::kTargetRows[layout::kTargetRowsPerColumn - 1].entry.y + 15 + 8;
    for (int column = 0; column < 2; ++column) {
        const layout::TargetRow& first = layout::kTargetRows[column * layout::kTargetRowsPerColumn];
        const layout::TargetColumn& c = layout::kTargetColumns[column];
        paint.panel(QRectF(c.x, panelTop, c.width(), panelBottom - panelTop));
        const int headBaseline = paint.baselineFor(panelTop + 2, first.entry.y - 2 - panelTop - 2);
        paint.centred(layout::kTargetEntryHead, first.entry.x + first.entry.width / 2.0,
                      headBaseline);
        paint.centred(layout::kTargetAfterHead, first.after.x + first.after.width / 2.0,
                      headBaseline);
    }
    for (std::size_t i = 0; i < planning::kTargetCount; ++i) {
        const layout::TargetRow& row = layout::kTargetRows[i];
        paint.blackBox(boxAround(row.entry));
        paint.blackBox(boxAround(row.after));
        paint.rightAligned(planning::kTargets[i].label, row.label);
    }

    // The switch strip: the switch's off face under the switch, its name.
    const layout::Rect sw = layout::kTargetsSwitch;
    paint.panel(QRectF(10, sw.y - 7, w - 20, sw.height + 14));
    {
        QPainter p(&image);
        p.drawImage(QPoint(sw.x * scale, sw.y * scale), switchFace(false, scale));
    }
    paint.leftAligned(layout::kTargetsFromScratchText, layout::kTargetsSwitchLabel);

    // The answer on black, set in stone.
    const layout::Rect result = layout::kTargetsResult;
    paint.panel(QRectF(10, result.y - 8, w - 20, result.height + 16));
    paint.blackBox(boxAround(result));

    // The buttons, idle, on a strip of their own.
    const layout::Rect apply = layout::kTargetsApply.rect;
    paint.panel(QRectF(10, apply.y - 8, w - 20, apply.height + 16));
    {
        QPainter p(&image);
        for (const layout::TextButton* b : {&layout::kTargetsApply, &layout::kTargetsCopy}) {
            p.drawImage(QPoint(b->rect.x * scale, b->rect.y * scale),
                        textButton(*b, b->painted, false, scale, font));
        }
    }

    cutCorners(image, scale, leg, leg, leg, leg);
    return image;
}

}  // namespace pictures
