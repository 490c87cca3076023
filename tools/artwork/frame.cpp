/*
 * Paints the bronze trim shared by the windows straight into a QImage. Each shape is a signed
 * distance, negative inside and positive outside, handed to art::fill with a callback that colours
 * a point. Later fills cover earlier ones, so paint goes from plate to groove to well, and
 * ornament from curl to lozenge to gem. Coordinates are unscaled picture units; scale maps them to
 * pixels, so one geometry serves every resolution.
 */
#include "frame.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "noise.h"
#include "paint_kit.h"

namespace frame {

using art::Colour;
using art::Surface;

void paint(QImage& image, int scale, Legs legs, const QRectF& well, const Noise& noise) {
    const double w = image.width() / static_cast<double>(scale);
    const double h = image.height() / static_cast<double>(scale);
    const QRectF outer(0, 0, w, h);
    // The outline: a rectangle with its corners cut on the diagonal.
    auto sdf = [=](double x, double y) {
        double d = art::roundedRect(x, y, outer, 0.0);
        // This is 1/sqrt(2), which turns a shortfall in x + y into a perpendicular distance. With
        // a leg of 10, the point (2, 3) gives (10 - 5) * 0.707 = 3.5 units outside. Each max keeps
        // only what lies inside the rectangle and behind all the cuts.
        const double k = 0.70710678;
        d = std::max(d, (legs.leftTop - (x + y)) * k);
        d = std::max(d, (legs.rightTop - ((w - x) + y)) * k);
        d = std::max(d, (legs.leftBottom - (x + (h - y))) * k);
        d = std::max(d, (legs.rightBottom - ((w - x) + (h - y))) * k);
        return d;
    };
    art::fill(image, scale, outer, sdf, [&](const Surface& s) {
        // Cross-section of the moulding: a bright rounded outer lip, a dark
        // cove, then a flat face; the well's own bevel forms the inner lip.
        double sheen = 0.5;
        // The directional term fades with depth: facing 1 gives 0.805 at depth 1.3 and 0.58 near
        // 2.6, where the cove starts.
        if (s.depth < 2.6) {
            sheen = 0.5 + s.facing() * 0.45 * (1 - s.depth / 2.6) + 0.08;
        } else if (s.depth < 3.6) {
            sheen = 0.3;
        }
        Colour c = art::bronze(noise, s.u, s.v, sheen);
        if (s.depth < 0.7)
            c = art::scaled(c, 0.5);
        return c;
    });

    // A fine groove just inside the frame edge.
    const QRectF groove = outer.adjusted(3, 3, -3, -3);
    // Taking abs(distance) - 0.5 turns the groove's outline into a band one unit wide, centred on
    // that outline.
    art::fill(
        image, scale, outer,
        [=](double x, double y) { return std::abs(art::roundedRect(x, y, groove, 4)) - 0.5; },
        [](const Surface&) {
            return Colour{30, 18, 8};
        },
        0.45);

    // The well: dark iron, sunk below the frame.
    art::fill(image, scale, well, art::roundedRectSdf(well, 4), [&](const Surface& s) {
        const double t = noise.fbm(s.u / 12.0 + 100, s.v / 12.0, 3);
        Colour c = art::mix(Colour{18, 15, 13}, Colour{40, 34, 29}, t);
        // The sign of facing is reversed against the outer lip, so the same light makes the well
        // look sunk. The effect reaches zero at depth 2.5.
        if (s.depth < 2.5)
            c = art::lit(c, -s.facing() * (1 - s.depth / 2.5) * 0.6);
        return c;
    });
}

void shadow(QImage& image, int scale, const QRectF& r, double radius) {
    // Draw this before the panel it belongs to. The distance is reduced by 1.0, which grows the
    // shape by one unit, so the filled area is widened by two to contain it.
    const QRectF sr = r.translated(1.0, 1.5);
    art::fill(
        image, scale, sr.adjusted(-2, -2, 2, 2),
        [=](double x, double y) { return art::roundedRect(x, y, sr, radius) - 1.0; },
        [](const Surface&) {
            return Colour{0, 0, 0};
        },
        0.55);
}

void ornament(QImage& image, int scale, const QRectF& r, bool mirrored, const Noise& noise) {
    const double cx = r.center().x();
    const double cy = r.center().y();
    const double hw = r.width() / 2;
    const double hh = r.height() / 2;
    const double dir = mirrored ? -1.0 : 1.0;

    // Scroll: a tapering bronze curl reaching towards the title.
    auto curl = [=](double x, double y) {
        // Flipping only the local x lets both ends of the title share one formula.
        const double lx = (x - cx) * dir;
        const double ly = y - cy;
        // Two arcs: a thin sweep and its curled end.
        const double sweep = std::abs(std::sqrt((lx - 2) * (lx - 2) + (ly - 9) * (ly - 9)) - 11) -
                             std::max(0.4, 1.3 - std::abs(lx) * 0.06);
        // Both arcs have radius 11. Their half-thickness shrinks from 1.3 at the centre to a floor
        // of 0.4 at 15 units out.
        const double sweep2 = std::abs(std::sqrt((lx - 2) * (lx - 2) + (ly + 9) * (ly + 9)) - 11) -
                              std::max(0.4, 1.3 - std::abs(lx) * 0.06);
        // Positive for lx below 0 or beyond hw, which cuts the full circles down to one side.
        const double within = std::max(-lx, lx - hw);
        return std::max(std::min(sweep, sweep2), within);
    };
    art::fill(image, scale, r, curl, [&](const Surface& s) {
        Colour c = art::bronze(noise, s.u * 2, s.v * 2, 0.7);
        return art::bevel(c, s, 1.0, 0.8);
    });

    // Lozenge.
    auto lozenge = [=](double x, double y) {
        // The bracket has no unit, so it is multiplied by the shorter half-diagonal and 0.7 to
        // approximate a distance. A 30 by 19 ornament gives about -6.5 at its centre.
        return (std::abs(x - cx) / (hw * 0.62) + std::abs(y - cy) / hh - 1.0) *
               std::min(hw * 0.62, hh) * 0.7;
    };
    art::fill(image, scale, r, lozenge, [&](const Surface& s) {
        Colour c = art::bronze(noise, s.u * 2, s.v * 2, 0.62);
        c = art::bevel(c, s, 2.2, 0.9);
        if (s.depth < 0.5)
            c = art::scaled(c, 0.45);
        return c;
    });

    // Gem: a red cabochon with a hard highlight.
    const double gr = std::min(hw * 0.3, hh * 0.42);
    QPainter p;
    art::beginPainter(p, image, scale);
    QRadialGradient g(QPointF(cx - gr * 0.35, cy - gr * 0.4), gr * 1.4);
    g.setColorAt(0.0, QColor(250, 150, 130));
    g.setColorAt(0.25, QColor(220, 40, 30));
    g.setColorAt(0.7, QColor(120, 8, 8));
    g.setColorAt(1.0, QColor(50, 0, 0));
    p.setPen(QPen(QColor(40, 20, 8), 0.6));
    p.setBrush(g);
    p.drawEllipse(QPointF(cx, cy), gr, gr);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 226, 210, 200));
    p.drawEllipse(QPointF(cx - gr * 0.35, cy - gr * 0.42), gr * 0.28, gr * 0.2);
    p.end();
}

}  // namespace frame
