/*
 * Draws the whole main window background in one pass: frame, title, panels from top to bottom,
 * footer, then the cut corners. Boxes tied to a label or button take their place from the layout
 * tables, while panels and bars use literal coordinates, so moving a label may mean moving its
 * panel by hand. Painter carries the image, scale, font and noise through the pass. Later drawing
 * covers earlier drawing, so a panel must precede its boxes and captions.
 */
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "frame.h"
#include "noise.h"
#include "paint_kit.h"
#include "pictures.h"
#include "pixel_font.h"
#include "planning/layout.h"

namespace pictures {

namespace {

using art::Colour;
using art::Surface;

// The length is passed explicitly because a string_view need not end in a null character.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Searches the table in order and returns a reference into it. An unknown name throws, so a typo
// stops the generator instead of misplacing a box.
const layout::LabelSpec& label(std::string_view name) {
    for (const auto& l : layout::kLabels) {
        if (l.name == name)
            return l;
    }
    throw std::logic_error("no such label");
}

const layout::ButtonSpec& button(std::string_view name) {
    for (const auto& b : layout::kButtons) {
        if (b.name == name)
            return b;
    }
    throw std::logic_error("no such button");
}

QRectF rectOf(const layout::Rect& r) {
    return QRectF(r.x, r.y, r.width, r.height);
}

// A value box: black, rounded, two pixels round the label on every side.
QRectF boxAround(const layout::Rect& r) {
    // A label at x = 40 with width 60 gives a box from 38 to 102.
    return rectOf(r).adjusted(-2, -2, 2, 2);
}

const QColor kCream(layout::kCream.r, layout::kCream.g, layout::kCream.b);
const QColor kHpCaption(255, 0, 0);
const QColor kMpCaption(0, 102, 255);

// Holds references only, so it must not outlive what it was built from. Its methods are const yet
// still change the image, which they reach through a reference.
struct Painter {
    QImage& image;
    int scale;
    const PixelFont& font;
    const Noise& noise;

    // Centres the font's full height in the given space. With ascent 10, descent 2 and height 14,
    // the baseline is top + 11, leaving one unit free above and below. Integer division drops a
    // half.
    int baselineFor(int top, int height) const {
        return top + (height + font.ascent() - font.descent()) / 2;
    }

    // A caption standing to the left of a box, ending a few pixels before it.
    void captionBefore(std::string_view caption, const QRectF& box, QColor colour = kCream,
                       bool heavy = false) const {
        const QString t = text(caption);
        const int right = static_cast<int>(box.left()) - 4;
        // The width must be measured with the same heavy flag as the drawing, or the caption would
        // not end 4 units before the box.
        const int w = font.width(t, heavy);
        // Adding 2 undoes the margin from boxAround, and 14 is the height left inside an 18-unit
        // box.
        const int baseline = baselineFor(static_cast<int>(box.top()) + 2, 14);
        // A dark drop shadow lifts the lettering off the stone.
        font.draw(image, right - w + 1, baseline + 1, t, QColor(12, 10, 8), scale, heavy);
        font.draw(image, right - w, baseline, t, colour, scale, heavy);
    }

    void centred(const QString& t, double cx, int baseline, QColor colour) const {
        // Text starts on a whole unit: centre 174 and width 75 give 136.5, rounded to 137.
        const int x = static_cast<int>(std::lround(cx - font.width(t) / 2.0));
        font.draw(image, x + 1, baseline + 1, t, QColor(8, 6, 4), scale);
        font.draw(image, x, baseline, t, colour, scale);
    }

    void panel(const QRectF& r) const {
        // The shadow goes first so that the stone covers all but its offset edge. Both use radius
        // 5 to keep their corners parallel.
        frame::shadow(image, scale, r, 5);
        art::stonePanel(image, scale, r, 5, noise);
    }

    void valueBox(const QRectF& r) const { art::recessedBox(image, scale, r, 3, qRgb(0, 0, 0)); }

    void bar(const QRectF& r, int grey) const {
        art::recessedBox(image, scale, r, 3, qRgb(grey, grey, grey));
    }

    void labelBox(std::string_view name, std::string_view caption) const {
        const QRectF box = boxAround(label(name).rect);
        valueBox(box);
        captionBefore(caption, box);
    }

    void drawnPlus(std::string_view buttonName) const {
        const layout::Rect r = button(buttonName).rect;
        paintButton(image, scale, QPoint(r.x, r.y), Sign::Plus, false);
    }

    // Layers run from back to front: shadow, body, rim light, gloss. The highlights sit up and to
    // the left, and the rim light opposite them, which makes a flat disc read as a ball.
    void orb(QPointF centre, double radius, QColor colour) const {
        QPainter p;
        art::beginPainter(p, image, scale);
        // Shadow, body, rim light and the glossy highlight.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 120));
        p.drawEllipse(centre + QPointF(0.8, 1.0), radius, radius);
        // The disc's farthest point is about 1.46 radii from this shifted centre, so a gradient of
        // 1.5 radii uses nearly its whole range.
        QRadialGradient body(centre + QPointF(-radius * 0.3, -radius * 0.35), radius * 1.5);
        body.setColorAt(0.0, colour.lighter(170));
        body.setColorAt(0.35, colour);
        body.setColorAt(0.8, colour.darker(260));
        body.setColorAt(1.0, colour.darker(500));
        p.setBrush(body);
        p.setPen(QPen(QColor(10, 8, 6), 0.8));
        p.drawEllipse(centre, radius, radius);
        QRadialGradient rim(centre + QPointF(radius * 0.3, radius * 0.5), radius * 0.7);
        QColor rimColour = colour.lighter(130);
        rimColour.setAlpha(110);
        rim.setColorAt(0.0, rimColour);
        rim.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(rim);
        // Slightly smaller than the body, so the dark outline stays visible.
        p.drawEllipse(centre, radius * 0.92, radius * 0.92);
        QRadialGradient gloss(centre + QPointF(-radius * 0.25, -radius * 0.45), radius * 0.55);
        gloss.setColorAt(0.0, QColor(250, 250, 246, 235));
        gloss.setColorAt(1.0, QColor(250, 250, 246, 0));
        p.setBrush(gloss);
        p.drawEllipse(centre + QPointF(-radius * 0.2, -radius * 0.42), radius * 0.58,
                      radius * 0.38);
        p.end();
    }
};

}  // namespace

QImage mainBackground(int scale, const PixelFont& font) {
    const int w = layout::kMainPictureWidth;
    const int h = layout::kMainPictureHeight;
    QImage image(w * scale, h * scale, QImage::Format_ARGB32);
    // An opaque base: antialiased edges blend into brown rather than into uninitialised memory.
    image.fill(qRgb(20, 14, 8));
    const Noise noise(1);
    const Painter paint{image, scale, font, noise};

    // Leaves 6 units at the left, right and bottom, and 24 at the top for the title band.
    const QRectF well(6, 24, w - 12, h - 30);
    frame::paint(image, scale,
                 {layout::kMainTopCornerLeg, layout::kMainTopCornerLeg,
                  layout::kMainBottomCornerLeg, layout::kMainBottomCornerLeg},
                 well, noise);

    // Title band: a dark inset between two ornaments, the close box at the right.
    const QRectF titleBand(40, 4, 268, 16);
    art::recessedBox(image, scale, titleBand, 3, qRgb(10, 9, 8));
    paint.centred(text(layout::kMainTitle), titleBand.center().x(),
                  paint.baselineFor(static_cast<int>(titleBand.top()), 16), kCream);
    frame::ornament(image, scale, QRectF(8, 2, 30, 19), false, noise);
    frame::ornament(image, scale, QRectF(310, 2, 30, 19), true, noise);
    const layout::Rect close = button("超级按钮15").rect;
    paintButton(image, scale, QPoint(close.x, close.y), Sign::Cross, false);

    // First panel: level, class and guild rows; plain black to the right,
    // where the portrait lies.
    paint.panel(QRectF(10, 26, 354, 70));
    paint.labelBox("等级框", "等级");
    paint.valueBox(boxAround(label("标签2").rect));
    // The class and guild boxes are placed by literal coordinates, not by a label; their height of
    // 18 is a 14-unit line plus the margins.
    const QRectF classBox(70, 52, 155, 18);
    paint.valueBox(classBox);
    paint.captionBefore("职业", classBox);
    const QRectF guildBox(70, 73, 155, 18);
    paint.valueBox(guildBox);
    paint.captionBefore("公会", guildBox);
    const layout::Rect portrait = layout::kPortraitBox;
    // The left edge is fixed at 229 and the width is worked out from the portrait, so the box ends
    // 3 units past its right side. A portrait at 240 with width 100 gives 343 - 229 = 114.
    art::recessedBox(
        image, scale,
        QRectF(229, portrait.y - 2, portrait.x + portrait.width + 3 - 229, portrait.height + 4), 3,
        qRgb(0, 0, 0));
    paint.drawnPlus("超级按钮18");
    paint.drawnPlus("超级按钮19");

    // Attack panel: each range box, a plus sign and a further empty box.
    paint.panel(QRectF(10, 99, 354, 51));
    for (const auto& [name, caption] :
         {std::pair{"物理攻击框", "物理攻击力"}, std::pair{"魔法攻击框", "魔法攻击力"}}) {
        const QRectF box = boxAround(label(name).rect);
        paint.labelBox(name, caption);
        const QString plus = QStringLiteral("+");
        const int baseline = paint.baselineFor(static_cast<int>(box.top()) + 2, 14);
        // Drawn by hand because captionBefore only places text to the left of a box. The dark
        // copy, one unit right and down, must come first.
        font.draw(image, static_cast<int>(box.right()) + 5, baseline + 1, plus, QColor(12, 10, 8),
                  scale);
        font.draw(image, static_cast<int>(box.right()) + 4, baseline, plus, kCream, scale);
        // Starts 15 units after the range box and ends at x = 338 whatever that box's width: a
        // right edge of 200 gives x = 215 and width 123.
        paint.valueBox(QRectF(box.right() + 15, box.top(), 338 - box.right() - 15, box.height()));
    }

    // Defence panel: two columns.
    paint.panel(QRectF(10, 153, 354, 94));
    for (const auto& [name, caption] :
         {std::pair{"物理防御框", "物理防御力"}, std::pair{"魔法防御框", "魔法防御力"},
          std::pair{"回避率框", "回避率"}, std::pair{"移动速度框", "移动速度"},
          std::pair{"攻击成功率框", "攻击成功率"}, std::pair{"爆击率框", "爆击率"},
          std::pair{"攻击速度框", "攻击速度"}}) {
        paint.labelBox(name, caption);
    }

    // HP and MP: two dark bars side by side.
    paint.panel(QRectF(10, 250, 354, 27));
    const QRectF hpBar(16, 253, 168, 21);
    const QRectF mpBar(190, 253, 168, 21);
    paint.bar(hpBar, 16);
    paint.bar(mpBar, 8);
    // No value box is drawn here. The box round the label only positions the caption, and the
    // number's place stays plain bar.
    paint.captionBefore("HP值", boxAround(label("HP框").rect), kHpCaption, true);
    paint.captionBefore("MP值", boxAround(label("MP框").rect), kMpCaption, true);

    // Points panel.
    paint.panel(QRectF(10, 280, 354, 118));
    // Each row ties a label to its caption and its plus button, so the three must be changed
    // together.
    for (const auto& [name, caption, plus] :
         {std::tuple{"力量框", "力量", "超级按钮1"}, std::tuple{"敏捷框", "敏捷", "超级按钮2"},
          std::tuple{"体力框", "体力", "超级按钮3"}, std::tuple{"智慧框", "智慧", "超级按钮4"},
          std::tuple{"精神框", "精神", "超级按钮5"},
          std::tuple{"职业技能一框", "职业技能一", "超级按钮6"},
          std::tuple{"职业技能二框", "职业技能二", "超级按钮7"}}) {
        paint.labelBox(name, caption);
        paint.drawnPlus(plus);
    }
    // The remaining points get a box but no plus button.
    paint.labelBox("剩余属性点框", "剩余属性点");

    // Regeneration bar.
    paint.panel(QRectF(10, 401, 354, 26));
    paint.bar(QRectF(16, 403, 342, 22), 16);
    paint.captionBefore("HP恢复值", boxAround(label("HP恢复框").rect), kHpCaption, true);
    paint.captionBefore("MP恢复值", boxAround(label("MP恢复框").rect), kMpCaption, true);

    // Orb row: cyan, green, orange, pink and grey, each followed by a box.
    paint.panel(QRectF(10, 430, 354, 30));
    const QColor orbs[] = {QColor(0, 200, 235), QColor(40, 200, 60), QColor(255, 140, 0),
                           QColor(250, 100, 180), QColor(150, 150, 150)};
    const char* const orbLabels[] = {"标签24", "标签21", "标签25", "标签26", "标签27"};
    // The two arrays are matched by index, and both must have as many entries as this loop counts.
    for (int i = 0; i < 5; ++i) {
        const QRectF box = boxAround(label(orbLabels[i]).rect);
        paint.valueBox(box);
        // With radius 7 and a centre 10.5 units before the box, a gap of 3.5 units remains.
        paint.orb(QPointF(box.left() - 10.5, box.center().y()), 7.0, orbs[i]);
    }

    // Bottom: an empty bar, then the footer with the credit.
    paint.panel(QRectF(10, 463, 354, 24));
    paint.bar(QRectF(16, 466, 342, 18), 8);
    paint.centred(QStringLiteral("所有资料均来自网络"), w / 2.0, 504, kCream);
    paint.centred(QStringLiteral("制作: KAT Planner Team   联系: ") + text(layout::kWebAddress),
                  w / 2.0, 520, kCream);

    // Must be the last step, since anything drawn afterwards could bring pure white back inside
    // the outline or paint over the cut corners.
    cutCorners(image, scale, layout::kMainTopCornerLeg, layout::kMainTopCornerLeg,
               layout::kMainBottomCornerLeg, layout::kMainBottomCornerLeg);
    return image;
}

// Leaves pure white in the cut corners and nowhere else, so white alone marks what lies outside
// the window's shape. The image must have 32-bit pixels, because rows are edited in place as QRgb.
void cutCorners(QImage& image, int scale, int leftTop, int rightTop, int leftBottom,
                int rightBottom) {
    const int w = image.width();
    const int h = image.height();
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Width and height are in pixels here, so the legs are scaled to match. A leg of 3 at
            // scale 1 cuts 3, 2 and 1 pixels from the first three rows; a leg of 0 cuts none.
            const bool corner = x + y < leftTop * scale || (w - 1 - x) + y < rightTop * scale ||
                                x + (h - 1 - y) < leftBottom * scale ||
                                (w - 1 - x) + (h - 1 - y) < rightBottom * scale;
            if (corner) {
                line[x] = white;
            } else if ((line[x] | 0xff000000u) == white) {
                // White artwork is moved one step down, which the eye cannot see. Alpha is ignored
                // in the test, so translucent white is caught too and becomes opaque.
                line[x] = qRgb(254, 254, 254);
            }
        }
    }
}

}  // namespace pictures
