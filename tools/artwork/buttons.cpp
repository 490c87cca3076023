/*
 * Paints sign buttons, text buttons and the on/off switch, measured in layout pixels and enlarged
 * by scale. Each picture is built from back to front with art::fill: a bronze frame, a dark sunken
 * face or slot, then the sign, caption or knob, its shadow first. The order matters, since later
 * layers cover earlier ones. button() gives paintButton() an image of its own, and okButton() goes
 * through textButton().
 */
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "noise.h"
#include "paint_kit.h"
#include "pictures.h"
#include "pixel_font.h"
#include "planning/layout.h"
#include "planning/target_layout.h"

namespace pictures {

namespace {

using art::Colour;
using art::Surface;

double box(double x, double y, double left, double top, double w, double h) {
    return art::roundedRect(x, y, QRectF(left, top, w, h), 0.35);
}

// Distance to a round-ended stroke of half-width r, negative inside it. t is the nearest point's
// place along the line, clamped so that it stays between the ends: from (0,0) to (10,0) with r 1,
// the point (12,0) gets t = 1 and distance 2 - 1 = 1. The two ends must differ, or the division
// has a zero divisor.
double segment(double x, double y, double ax, double ay, double bx, double by, double r) {
    const double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const double t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double ex = px - dx * t, ey = py - dy * t;
    return std::sqrt(ex * ex + ey * ey) - r;
}

// The shapes use the button's own coordinates, centred on x = 8 and half the height, so the caller
// takes off the button's position. The smaller of two distances joins two strokes into one shape.
// The lambdas hold cy by value because they outlive this call.
art::Sdf signShape(Sign sign, double height) {
    const double cy = height / 2;
    switch (sign) {
        case Sign::Plus:
            return [cy](double x, double y) {
                return std::min(box(x, y, 4, cy - 1, 8, 2), box(x, y, 7, cy - 4, 2, 8));
            };
        case Sign::Minus: return [cy](double x, double y) { return box(x, y, 4, cy - 1, 8, 2); };
        case Sign::Cross:
            return [cy](double x, double y) {
                return std::min(segment(x, y, 5.2, cy - 2.8, 10.8, cy + 2.8, 1.05),
                                segment(x, y, 10.8, cy - 2.8, 5.2, cy + 2.8, 1.05));
            };
    }
    return {};
}

}  // namespace

void paintButton(QImage& target, int scale, QPoint at, Sign sign, bool hot) {
    const double w = 16;
    const double h = sign == Sign::Cross ? layout::kCrossHeight : layout::kButtonSize;
    const double ox = at.x(), oy = at.y();
    const Noise noise(hot ? 41 : 40);

    // Bronze square frame.
    const QRectF frame(ox, oy, w, h);
    art::fill(target, scale, frame, art::roundedRectSdf(frame, 1.6), [&](const Surface& s) {
        const double across = (s.v - oy) / h;
        // The light falls off downwards: 0.5 to 0.28, or 0.78 to 0.56 when hot.
        const double sheen = (hot ? 0.78 : 0.5) - 0.22 * across;
        Colour c = art::bronze(noise, s.u * 3, s.v * 3, sheen);
        c = art::bevel(c, s, 1.6, hot ? 0.9 : 0.7);
        if (s.depth < 0.6)
            c = art::scaled(c, 0.45);
        return c;
    });

    // Dark face, sunk into the frame.
    const QRectF face(ox + 2.5, oy + 2.5, w - 5, h - 5);
    art::fill(target, scale, face, art::roundedRectSdf(face, 1.0), [&](const Surface& s) {
        const double down = (s.v - face.top()) / face.height();
        Colour c = hot ? art::mix(Colour{70, 50, 30}, Colour{28, 18, 10}, down)
                       : art::mix(Colour{40, 34, 30}, Colour{14, 12, 11}, down);
        // Sunk: the upper left rim is in shadow.
        if (s.depth < 1.0)
            c = art::lit(c, -s.facing() * 0.5 - 0.15);
        return c;
    });

    // Pale sign with a dark drop shadow.
    const art::Sdf shape = signShape(sign, h);
    // Has to enclose every sign: the plus and minus run from 4 to 12 across, the cross from 4.15
    // to 11.85.
    const QRectF signBounds(ox + 3, oy + 2, 10, h - 4);
    // The bounds and the shape move by the same 0.6, right and down. Shifting only one of them
    // would cut the shadow off or leave it under the sign.
    art::fill(
        target, scale, signBounds.translated(0.6, 0.6),
        [&](double x, double y) { return shape(x - ox - 0.6, y - oy - 0.6); },
        [](const Surface&) {
            return Colour{0, 0, 0};
        },
        0.7);
    const Colour pale = hot ? Colour{250, 240, 212} : Colour{178, 170, 150};
    art::fill(
        target, scale, signBounds, [&](double x, double y) { return shape(x - ox, y - oy); },
        [&](const Surface& s) { return art::bevel(pale, s, 0.8, 0.2); });
}

QImage button(Sign sign, bool hot, int scale) {
    const int h = sign == Sign::Cross ? layout::kCrossHeight : layout::kButtonSize;
    QImage image(layout::kButtonSize * scale, h * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    paintButton(image, scale, QPoint(0, 0), sign, hot);
    return image;
}

QImage okButton(bool hot, int scale, const PixelFont& font) {
    // The first two fields can stay empty: textButton reads only the two rectangles and takes the
    // caption separately.
    return textButton({"", "", layout::kOkButton, layout::kOkHotFace}, layout::kOkText, hot, scale,
                      font);
}

QImage textButton(const layout::TextButton& button, std::string_view caption, bool hot, int scale,
                  const PixelFont& font) {
    const layout::Rect r = hot ? button.hotFace : button.rect;
    QImage image(r.width * scale, r.height * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const Noise noise(hot ? 52 : 51);
    const double w = r.width, h = r.height;

    const QRectF frame(0, 0, w, h);
    art::fill(image, scale, frame, art::roundedRectSdf(frame, 3), [&](const Surface& s) {
        const double across = s.v / h;
        // The hot sheen peaks at 0.86 about a third of the way down and drops to 0.665 at the
        // bottom; the plain one falls steadily from 0.52 to 0.22.
        const double sheen = hot ? 0.86 - 0.3 * std::abs(across - 0.35) : 0.52 - 0.3 * across;
        Colour c = art::bronze(noise, s.u, s.v * 2, sheen);
        if (hot)
            c = art::mix(c, Colour{230, 180, 60}, 0.25);  // golden
        c = art::bevel(c, s, 2.0, 0.8);
        if (s.depth < 0.7)
            c = art::scaled(c, 0.5);
        return c;
    });

    // The face sits at the same place in both pictures once the hot one is
    // centred on the button, one pixel beyond each edge.
    const double inset = hot ? 4 : 3;
    // The size comes from button.rect in both states, so the face does not grow with the hot
    // picture: a button 60 wide has a face 54 wide, starting at 3 in the plain picture and at 4 in
    // the hot one.
    const QRectF face(inset, inset, button.rect.width - 6, button.rect.height - 6);
    art::fill(image, scale, face, art::roundedRectSdf(face, 2), [&](const Surface& s) {
        const double down = (s.v - face.top()) / face.height();
        Colour c = hot ? art::mix(Colour{78, 56, 30}, Colour{30, 20, 10}, down)
                       : art::mix(Colour{46, 40, 34}, Colour{16, 14, 12}, down);
        if (s.depth < 1.0)
            c = art::lit(c, -s.facing() * 0.5 - 0.1);
        return c;
    });

    // The length is passed because a string_view need not end in a null.
    const QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    const int tw = font.width(text);
    // Centres the caption on the face: 60 wide with text of 30 gives 3 + (54 - 30) / 2 = 15 in the
    // plain picture. A caption wider than the face is not shortened; it sticks out on both sides.
    const int x = static_cast<int>(inset) + (button.rect.width - 6 - tw) / 2;
    // Centres the span from ascent to descent, not the baseline itself: a face 20 high with ascent
    // 9 and descent 3 puts the baseline 13 below the face's top, leaving 4 pixels above and 4
    // below the text.
    const int baseline =
        static_cast<int>(inset) + (button.rect.height - 6 + font.ascent() - font.descent()) / 2;
    // The black copy goes first, one pixel right and down, so the caption lies over it.
    font.draw(image, x + 1, baseline + 1, text, QColor(0, 0, 0), scale);
    const layout::Rgb cream = layout::kCream;
    font.draw(image, x, baseline, text,
              hot ? QColor(250, 232, 160) : QColor(cream.r, cream.g, cream.b), scale);
    return image;
}

QImage switchFace(bool on, int scale) {
    const layout::Rect r = layout::kTargetsSwitch;
    QImage image(r.width * scale, r.height * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const Noise noise(on ? 62 : 61);
    const double w = r.width, h = r.height;

    // A bronze rim round a sunk slot, like a button's frame, lengthwise.
    const QRectF rim(0, 0, w, h);
    // A radius of half the height turns the short ends into half circles; the slot and the knob do
    // the same with their own heights.
    art::fill(image, scale, rim, art::roundedRectSdf(rim, h / 2), [&](const Surface& s) {
        const double sheen = 0.55 - 0.25 * (s.v / h);
        Colour c = art::bronze(noise, s.u * 3, s.v * 3, sheen);
        c = art::bevel(c, s, 1.6, 0.7);
        if (s.depth < 0.6)
            c = art::scaled(c, 0.45);
        return c;
    });
    const QRectF slot = rim.adjusted(2.5, 2.5, -2.5, -2.5);
    art::fill(image, scale, slot, art::roundedRectSdf(slot, slot.height() / 2),
              [&](const Surface& s) {
                  const double down = (s.v - slot.top()) / slot.height();
                  // On, the slot glows a warm gold towards the knob.
                  const double glow = on ? art::clamp01((s.u - slot.left()) / slot.width()) : 0;
                  Colour c = art::mix(Colour{12, 10, 9}, Colour{34, 28, 24}, down);
                  // When on, gold reaches its full share of 0.65 at the right end; when off, glow
                  // is 0 and the slot keeps its dark colour.
                  c = art::mix(c, Colour{150, 104, 30}, glow * 0.65);
                  if (s.depth < 1.0)
                      c = art::lit(c, -s.facing() * 0.5 - 0.15);
                  return c;
              });

    // The knob: pale stone at the left when off, lit gold at the right when on.
    const double d = h - 4;
    // The knob keeps 2 pixels from the top, the bottom and the end it rests at: in a switch 32 by
    // 16 it is 12 across and starts at 2 when off, at 32 - 2 - 12 = 18 when on.
    const QRectF knob(on ? w - 2 - d : 2, 2, d, d);
    art::fill(
        image, scale, knob.translated(0.6, 0.7),
        art::roundedRectSdf(knob.translated(0.6, 0.7), d / 2),
        [](const Surface&) {
            return Colour{0, 0, 0};
        },
        0.6);
    art::fill(image, scale, knob, art::roundedRectSdf(knob, d / 2), [&](const Surface& s) {
        // The brightest spot lies up and left of the knob's centre, and the colour darkens with
        // distance from it. The far rim is about 0.75 d away, so the darker colour is approached
        // there but not fully reached.
        const double dx = s.u - (knob.left() + d * 0.35), dy = s.v - (knob.top() + d * 0.3);
        const double t = art::clamp01(std::sqrt(dx * dx + dy * dy) / d);
        const Colour base = on ? art::mix(Colour{255, 236, 160}, Colour{190, 130, 40}, t)
                               : art::mix(Colour{196, 188, 168}, Colour{96, 90, 80}, t);
        return art::bevel(base, s, 1.0, 0.35);
    });
    return image;
}

}  // namespace pictures
