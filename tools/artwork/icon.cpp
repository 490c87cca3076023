#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

#include "paint_kit.h"
#include "pictures.h"
#include "planning/site_card.h"

namespace pictures {

namespace {

// A glossy orange box seen from above a corner, on a 256-unit grid; the
// painter's transform places the grid. `outline` is in grid units.
void paintBox(QPainter& p, double outline, bool shadowBelow) {
    const QPointF top(128, 20), right(228, 76), centre(128, 132), left(28, 76);
    const QPointF bottom(128, 244), rightLow(228, 188), leftLow(28, 188);

    p.setPen(Qt::NoPen);
    if (shadowBelow) {
        // Soft shadow on the ground.
        QRadialGradient shadow(QPointF(128, 232), 110);
        shadow.setColorAt(0.0, QColor(0, 0, 0, 110));
        shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.setBrush(shadow);
        p.save();
        p.translate(128, 232);
        p.scale(1.0, 0.18);
        p.drawEllipse(QPointF(0, 0), 118, 118);
        p.restore();
    }

    auto face = [&](std::initializer_list<QPointF> points, const QBrush& brush) {
        QPainterPath path;
        auto it = points.begin();
        path.moveTo(*it);
        for (++it; it != points.end(); ++it) path.lineTo(*it);
        path.closeSubpath();
        p.setPen(QPen(QColor(96, 36, 4), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(brush);
        p.drawPath(path);
        return path;
    };

    QLinearGradient topFill(top, centre);
    topFill.setColorAt(0.0, QColor(255, 214, 120));
    topFill.setColorAt(1.0, QColor(250, 156, 40));
    face({top, right, centre, left}, topFill);

    QLinearGradient leftFill(left, bottom);
    leftFill.setColorAt(0.0, QColor(248, 136, 24));
    leftFill.setColorAt(1.0, QColor(196, 80, 6));
    const QPainterPath leftPath = face({left, centre, bottom, leftLow}, leftFill);

    QLinearGradient rightFill(centre, rightLow);
    rightFill.setColorAt(0.0, QColor(204, 88, 8));
    rightFill.setColorAt(1.0, QColor(140, 50, 4));
    face({centre, right, rightLow, bottom}, rightFill);

    // Gloss: a bright sheen on the top and a reflection down the left face.
    p.setPen(Qt::NoPen);
    QLinearGradient sheen(QPointF(90, 40), QPointF(150, 110));
    sheen.setColorAt(0.0, QColor(255, 250, 230, 200));
    sheen.setColorAt(1.0, QColor(255, 250, 230, 0));
    p.setBrush(sheen);
    // The sheen follows the top face, inset from its edges and fading
    // towards the front corner.
    QPainterPath topGloss;
    topGloss.moveTo(128, 36);
    topGloss.lineTo(200, 76);
    topGloss.quadTo(140, 84, 92, 110);
    topGloss.lineTo(56, 76);
    topGloss.closeSubpath();
    p.drawPath(topGloss);
    p.save();
    p.setClipPath(leftPath);
    QLinearGradient reflection(QPointF(40, 90), QPointF(100, 200));
    reflection.setColorAt(0.0, QColor(255, 240, 200, 150));
    reflection.setColorAt(1.0, QColor(255, 240, 200, 0));
    p.setBrush(reflection);
    QPainterPath band;
    band.moveTo(36, 90);
    band.lineTo(120, 140);
    band.lineTo(120, 170);
    band.lineTo(36, 126);
    band.closeSubpath();
    p.drawPath(band);
    p.restore();

    // A crisp highlight along the front edge.
    p.setPen(QPen(QColor(255, 236, 180, 220), outline * 0.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(0, 6), bottom - QPointF(0, 10));
}

}  // namespace

QImage icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 256.0, size / 256.0);
    // Outlines keep at least one pixel at the smallest sizes.
    paintBox(p, std::max(7.0, 256.0 / size * 1.1), true);
    p.end();
    return image;
}

QImage maskableIcon(int size) {
    const layout::Rgb ground = site::kBackgroundColour;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(QColor(ground.r, ground.g, ground.b));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 256.0, size / 256.0);
    // The box's middle (128, 132) to the picture's, shrunk so that its
    // farthest corner with its outline, 118 units out, stays 10 units inside
    // the safe circle (a radius of 102.4 units). A shadow would not show on
    // the near-black ground.
    constexpr double kShrink = (kMaskableSafeRadius * 256.0 - 10.0) / 118.0;
    p.translate(128, 128);
    p.scale(kShrink, kShrink);
    p.translate(-128, -132);
    paintBox(p, 7.0, false);
    p.end();
    return image;
}

}  // namespace pictures
