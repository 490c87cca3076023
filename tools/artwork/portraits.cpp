/*
 * Paints the four class portraits as layered vector shapes. portrait() prepares an opaque image
 * and a scaled painter and hands it to one class function, which lays down a backdrop and then
 * covers it from back to front; the order of drawing alone decides what hides what. The pen, brush
 * and clip are state on that shared painter and carry over from shape to shape until changed.
 * Scattered details take their numbers from seeded noise, so a portrait comes out the same on
 * every run.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

#include "noise.h"
#include "paint_kit.h"
#include "pictures.h"
#include "planning/layout.h"

// Close-ups of the four class faces, painted as vector shapes with shading in
// the 72 x 60 picture box. Light comes from the upper left, as on the frame.
namespace pictures {

namespace {

// Builds a radial gradient whose stops run from 0 at the focal point to 1 at the radius; beyond
// that the last colour continues. A focal point up and left of the centre moves the bright spot
// towards the light. The default focal point lies far outside any picture and means that the
// centre is used.
QRadialGradient radial(QPointF centre, double radius,
                       std::initializer_list<std::pair<double, QColor>> stops,
                       QPointF focal = QPointF(-1e9, -1e9)) {
    QRadialGradient g(centre, radius, focal.x() < -1e8 ? centre : focal);
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    return g;
}

// Colours change only along the line from a to b. Callers that pass two points with the same x get
// a purely vertical blend, whatever x they name, and the end colours continue past both points.
QLinearGradient linear(QPointF a, QPointF b,
                       std::initializer_list<std::pair<double, QColor>> stops) {
    QLinearGradient g(a, b);
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    return g;
}

void backdrop(QPainter& p, QColor glow, QColor dark, std::uint32_t seed) {
    p.fillRect(QRectF(0, 0, 72, 60), radial(QPointF(36, 26), 48, {{0.0, glow}, {1.0, dark}}));
    // Drifting motes of light.
    const Noise noise(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        // The lattice serves as a table of random numbers: i picks the mote and the second
        // argument the property. Radii run from 0.4 to just under 1.2 and alpha from 50 to 139.
        const double x = noise.lattice(i, 1) * 72;
        const double y = noise.lattice(i, 2) * 60;
        const double r = 0.4 + noise.lattice(i, 3) * 0.8;
        QColor c = glow.lighter(220);
        c.setAlpha(static_cast<int>(50 + noise.lattice(i, 4) * 90));
        p.setBrush(c);
        p.drawEllipse(QPointF(x, y), r, r);
    }
}

// Draws one eye centred at c, where w is half its width and lid the thickness of the upper lid's
// line. flip moves the iris to the other side, so a pair looks slightly inwards: with centres at
// 29 and 43 the irises sit at 29.3 and 42.7. On return the painter still has the lid's pen and no
// brush.
void eye(QPainter& p, QPointF c, double w, QColor iris, double lid, bool flip = false) {
    // White, iris, pupil, glint, then the upper lid as a dark line.
    QPainterPath white;
    white.moveTo(c.x() - w, c.y());
    white.quadTo(c.x(), c.y() - w * 0.75, c.x() + w, c.y());
    white.quadTo(c.x(), c.y() + w * 0.55, c.x() - w, c.y());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 215, 200));
    p.drawPath(white);
    // The white rises only 0.375 w above its centre, as a quadratic curve reaches half its control
    // point's height, while the iris has radius 0.5 w. The clip trims it to the eye's outline, and
    // restore() brings back the clip the caller had set, which the visor in dragonKnight() needs.
    p.save();
    p.setClipPath(white);
    p.setBrush(iris);
    p.drawEllipse(QPointF(c.x() + (flip ? -0.3 : 0.3), c.y()), w * 0.5, w * 0.5);
    p.setBrush(QColor(10, 8, 8));
    p.drawEllipse(QPointF(c.x() + (flip ? -0.3 : 0.3), c.y()), w * 0.22, w * 0.22);
    p.restore();
    p.setBrush(QColor(250, 248, 240, 220));
    // The glint stays at the upper left for both eyes, since flip turns the gaze and not the
    // light.
    p.drawEllipse(QPointF(c.x() - w * 0.15, c.y() - w * 0.2), w * 0.13, w * 0.13);
    p.setPen(QPen(QColor(30, 15, 10), lid, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath upper;
    // The lid reaches five percent beyond the white at both ends and arches slightly higher, so it
    // covers the upper edge.
    upper.moveTo(c.x() - w * 1.05, c.y() + 0.1);
    upper.quadTo(c.x(), c.y() - w * 0.8, c.x() + w * 1.05, c.y() + 0.1);
    p.drawPath(upper);
}

// Reflects a path about the picture's middle line: x becomes 72 - x, so 21 maps to 51. Only the
// shape is reflected. Gradients stay where they were defined in the picture, so the copy on the
// right is usually shaded darker than the original, as it lies further from the light.
QPainterPath mirrored(const QPainterPath& path) {
    QTransform t(-1, 0, 0, 1, 72, 0);
    return t.map(path);
}

// The painting order is mantle, face, eyes, beard, horns and helm. The helm comes last because its
// dome hides the horns' roots and its brow band covers the upper edge of the face.
void berserker(QPainter& p) {
    backdrop(p, QColor(110, 40, 18), QColor(14, 6, 4), 7);

    // Fur mantle: a dark mass with tufts of lighter fur over it.
    QPainterPath fur;
    fur.moveTo(0, 60);
    fur.cubicTo(4, 46, 16, 44, 24, 46);
    fur.lineTo(48, 46);
    fur.cubicTo(56, 44, 68, 46, 72, 60);
    fur.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(linear(QPointF(0, 44), QPointF(0, 60),
                      {{0.0, QColor(96, 72, 48)}, {1.0, QColor(30, 20, 12)}}));
    p.drawPath(fur);
    const Noise furNoise(5);
    for (int i = 0; i < 40; ++i) {
        // Each tuft takes its numbers from its own index, so skipping one below does not change
        // the others. Roots lie between y 52 and 60, and the hairs are 4 to 8 units long.
        const double x = furNoise.lattice(i, 0) * 72;
        const double base = 60 - furNoise.lattice(i, 1) * 8;
        const double len = 4 + furNoise.lattice(i, 2) * 4;
        // Tufts lean away from the middle: about 2.9 units to the left at x = 0 and as much to the
        // right at x = 72, with up to one unit of random variation.
        const double lean = (x - 36) * 0.08 + (furNoise.lattice(i, 3) - 0.5) * 2;
        if (x > 22 && x < 50)
            continue;  // the beard covers the middle
        QPainterPath tuft;
        tuft.moveTo(x - 1.6, base);
        tuft.quadTo(x - 0.8 + lean * 0.5, base - len * 0.6, x + lean, base - len);
        tuft.quadTo(x + 0.8 + lean * 0.5, base - len * 0.6, x + 1.6, base);
        tuft.closeSubpath();
        // Brightens the tips by 0 to 49 steps, half as much in blue, so the lighter tufts stay
        // brown.
        const int light = static_cast<int>(furNoise.lattice(i, 4) * 50);
        p.setBrush(linear(
            QPointF(0, base - len), QPointF(0, base),
            {{0.0, QColor(150 + light, 118 + light, 80 + light / 2)}, {1.0, QColor(60, 42, 26)}}));
        p.drawPath(tuft);
    }

    // Face.
    QPainterPath face;
    face.moveTo(21, 26);
    face.cubicTo(20, 38, 24, 48, 36, 52);
    face.cubicTo(48, 48, 52, 38, 51, 26);
    face.closeSubpath();
    p.setPen(QPen(QColor(60, 30, 15), 0.8));
    // The highlight sits at (31, 30), up and left of the centre, which leaves the right side of
    // the face darker.
    p.setBrush(radial(
        QPointF(36, 34), 18,
        {{0.0, QColor(218, 156, 112)}, {0.7, QColor(178, 112, 74)}, {1.0, QColor(110, 60, 36)}},
        QPointF(31, 30)));
    p.drawPath(face);

    // Cheekbone shadows and the nose.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 55, 30, 120));
    p.drawEllipse(QPointF(25, 37), 3, 5);
    p.drawEllipse(QPointF(47, 37), 3, 5);
    QPainterPath nose;
    nose.moveTo(35, 31);
    nose.cubicTo(33, 36, 32, 39, 33, 40);
    nose.quadTo(36, 42, 40, 40);
    nose.cubicTo(40, 38, 38, 35, 37.5, 31);
    p.setBrush(linear(QPointF(32, 0), QPointF(41, 0),
                      {{0.0, QColor(150, 88, 55)}, {1.0, QColor(205, 145, 100)}}));
    p.drawPath(nose);

    // The helm's shadow across the brow, and deep-set eye sockets.
    p.setBrush(linear(QPointF(0, 25), QPointF(0, 31),
                      {{0.0, QColor(40, 15, 5, 200)}, {1.0, QColor(40, 15, 5, 0)}}));
    p.drawRect(QRectF(20, 25, 32, 6));
    p.setBrush(QColor(70, 30, 15, 110));
    p.drawEllipse(QPointF(29, 31), 4.2, 3.0);
    p.drawEllipse(QPointF(43, 31), 4.2, 3.0);

    // Eyes under a heavy, angry brow.
    eye(p, QPointF(29, 31), 2.6, QColor(90, 60, 30), 0.9);
    eye(p, QPointF(43, 31), 2.6, QColor(90, 60, 30), 0.9, true);
    p.setPen(QPen(QColor(90, 35, 15), 2.2, Qt::SolidLine, Qt::RoundCap));
    // The inner ends lie 2.5 units lower than the outer ones, which makes the frown. The second
    // line repeats the first with each x taken from 72.
    p.drawLine(QPointF(24.5, 26.5), QPointF(33.5, 29));
    p.drawLine(QPointF(47.5, 26.5), QPointF(38.5, 29));

    // An old scar from brow to cheek beside the left eye, with stitch marks.
    const QPointF scarFrom(21.5, 26.5), scarTo(27.5, 42);
    p.setPen(QPen(QColor(150, 50, 45), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(scarFrom, scarTo);
    p.setPen(QPen(QColor(230, 150, 130), 0.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(scarFrom + QPointF(0.3, 0), scarTo + QPointF(0.3, 0));
    p.setPen(QPen(QColor(120, 40, 35), 0.6));
    for (int i = 0; i < 4; ++i) {
        // The stitches sit at 0.15, 0.38, 0.61 and 0.84 of the scar's length, clear of both ends;
        // the first is centred near (22.4, 28.8).
        const double t = 0.15 + i * 0.23;
        const QPointF c = scarFrom + (scarTo - scarFrom) * t;
        p.drawLine(c + QPointF(-1.3, 0.5), c + QPointF(1.3, -0.5));
    }

    // Red beard and moustache.
    QPainterPath beard;
    beard.moveTo(21, 34);
    beard.cubicTo(21, 44, 24, 56, 36, 60);
    beard.cubicTo(48, 56, 51, 44, 51, 34);
    beard.cubicTo(49, 40, 45, 41, 42, 41);
    beard.quadTo(36, 39, 30, 41);
    beard.cubicTo(27, 41, 23, 40, 21, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(
        radial(QPointF(36, 44), 16,
               {{0.0, QColor(200, 90, 35)}, {0.8, QColor(140, 50, 18)}, {1.0, QColor(80, 25, 8)}},
               QPointF(33, 42)));
    p.drawPath(beard);
    p.setPen(QPen(QColor(95, 32, 10), 0.6));
    for (int i = 0; i < 12; ++i) {
        const double x = 24 + i * 2.2;
        // The strands converge towards the chin: the one starting at x = 24 ends at 36 - 12 * 0.7
        // = 27.6. Their upper ends drop slightly with distance from the middle, following the
        // beard's upper edge.
        p.drawLine(QPointF(x, 43 + std::abs(x - 36) * 0.15), QPointF(36 + (x - 36) * 0.7, 57));
    }
    p.setPen(QPen(QColor(235, 140, 70, 140), 0.5));
    for (int i = 0; i < 6; ++i) {
        const double x = 27 + i * 3.0;
        // Fewer, shorter and lighter strands over the dark ones read as hair catching the light.
        p.drawLine(QPointF(x, 44), QPointF(36 + (x - 36) * 0.6, 53));
    }
    // A snarl of clenched teeth.
    p.setPen(Qt::NoPen);
    QPainterPath mouth;
    mouth.moveTo(31.5, 44);
    mouth.quadTo(36, 42.4, 40.5, 44);
    mouth.quadTo(36, 48, 31.5, 44);
    p.setBrush(QColor(40, 8, 5));
    p.drawPath(mouth);
    p.save();
    // The rows of teeth are plain rectangles wider than the mouth, and the clip gives them its
    // curved outline. The gap from y 44.6 to 45.4 leaves the dark mouth visible as the line
    // between upper and lower teeth.
    p.setClipPath(mouth);
    p.setBrush(QColor(225, 212, 185));
    p.drawRect(QRectF(31, 43, 10, 1.6));
    p.setBrush(QColor(205, 190, 160));
    p.drawRect(QRectF(31, 45.4, 10, 1.2));
    p.setPen(QPen(QColor(120, 90, 70), 0.3));
    // Draws five gaps between the teeth, at x = 33, 34.5, 36, 37.5 and 39.
    for (double x = 33; x < 40; x += 1.5) p.drawLine(QPointF(x, 43), QPointF(x, 46.6));
    p.restore();
    QPainterPath moustache;
    moustache.moveTo(36, 40);
    moustache.cubicTo(31, 39, 27, 41, 25, 46);
    moustache.cubicTo(29, 43, 32, 43, 36, 42.5);
    moustache.cubicTo(40, 43, 43, 43, 47, 46);
    moustache.cubicTo(45, 41, 41, 39, 36, 40);
    p.setBrush(linear(QPointF(0, 39), QPointF(0, 46),
                      {{0.0, QColor(210, 100, 40)}, {1.0, QColor(120, 40, 14)}}));
    p.drawPath(moustache);

    // Horns, curving out and up from the helm.
    QPainterPath horn;
    horn.moveTo(22, 22);
    horn.cubicTo(12, 22, 5, 16, 3, 3);
    horn.cubicTo(8, 11, 14, 14, 23, 15);
    horn.closeSubpath();
    // The blend runs from the left horn's tip to its root. The mirrored horn lies entirely past
    // the end point, so it takes the last and darkest colour throughout.
    const auto hornFill = linear(
        QPointF(3, 3), QPointF(22, 20),
        {{0.0, QColor(245, 232, 200)}, {0.5, QColor(205, 185, 140)}, {1.0, QColor(110, 90, 60)}});
    p.setPen(QPen(QColor(50, 38, 24), 0.7));
    p.setBrush(hornFill);
    p.drawPath(horn);
    p.drawPath(mirrored(horn));
    p.setPen(QPen(QColor(120, 100, 70, 180), 0.6));
    for (int i = 0; i < 4; ++i) {
        const double t = 0.3 + i * 0.15;
        // Follows the horn's lower curve from root towards tip: t = 0.3 gives about (17.2, 20) and
        // t = 0.75 gives (10, 13). The ring drawn from there gets shorter as t grows, because the
        // horn narrows.
        const QPointF a(22 - 16 * t, 22 - 12 * t * t - 3 * t);
        p.drawLine(a, a + QPointF(2.0, -4.0 + t * 2));
        // The right horn's rings are reflected by hand, so both the start point and the horizontal
        // direction change sides.
        const QPointF b(72 - a.x(), a.y());
        p.drawLine(b, b + QPointF(-2.0, -4.0 + t * 2));
    }

    // Iron helm with a riveted brow band and a nose guard.
    QPainterPath dome;
    dome.moveTo(18, 25);
    dome.cubicTo(17, 10, 27, 4, 36, 4);
    dome.cubicTo(45, 4, 55, 10, 54, 25);
    dome.closeSubpath();
    p.setPen(QPen(QColor(20, 20, 22), 0.8));
    p.setBrush(
        radial(QPointF(36, 18), 20,
               {{0.0, QColor(150, 150, 156)}, {0.6, QColor(90, 90, 98)}, {1.0, QColor(36, 36, 42)}},
               QPointF(30, 9)));
    p.drawPath(dome);
    p.setBrush(linear(
        QPointF(0, 20), QPointF(0, 26.5),
        {{0.0, QColor(170, 130, 70)}, {0.5, QColor(110, 76, 36)}, {1.0, QColor(60, 38, 16)}}));
    p.drawRoundedRect(QRectF(17, 20.5, 38, 5.5), 1.5, 1.5);
    p.setBrush(linear(QPointF(34, 0), QPointF(38, 0),
                      {{0.0, QColor(140, 140, 148)}, {1.0, QColor(60, 60, 66)}}));
    // The guard starts on the brow band and reaches y 36.5, so it has to be drawn after both the
    // band and the face.
    QPainterPath guard;
    guard.moveTo(34.4, 21);
    guard.lineTo(37.6, 21);
    guard.lineTo(37, 35);
    guard.lineTo(36, 36.5);
    guard.lineTo(35, 35);
    guard.closeSubpath();
    p.drawPath(guard);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 200, 130));
    // The rivets form mirror pairs about x = 36 and leave the middle of the band free for the nose
    // guard.
    for (double x : {20.5, 26.0, 46.0, 51.5}) p.drawEllipse(QPointF(x, 23.2), 0.8, 0.8);
    p.setBrush(QColor(240, 240, 235, 120));
    p.drawEllipse(QPointF(29, 10), 4, 2);
}

// Works inwards from the hood to its opening and then the face, so that each layer leaves a border
// of the one behind it. Beard, eyes and gem follow on top.
void mage(QPainter& p) {
    backdrop(p, QColor(50, 30, 110), QColor(6, 4, 16), 11);

    // Hood.
    QPainterPath hood;
    hood.moveTo(6, 60);
    hood.cubicTo(8, 40, 12, 16, 22, 8);
    hood.cubicTo(30, 1, 42, 1, 50, 8);
    hood.cubicTo(60, 16, 64, 40, 66, 60);
    hood.closeSubpath();
    p.setPen(QPen(QColor(10, 4, 20), 0.8));
    p.setBrush(
        radial(QPointF(36, 22), 36,
               {{0.0, QColor(140, 80, 190)}, {0.55, QColor(80, 36, 120)}, {1.0, QColor(24, 8, 40)}},
               QPointF(28, 12)));
    p.drawPath(hood);
    // Folds.
    p.setPen(QPen(QColor(30, 10, 50, 160), 1.0));
    p.drawLine(QPointF(14, 58), QPointF(18, 30));
    p.drawLine(QPointF(58, 58), QPointF(54, 30));
    p.setPen(QPen(QColor(180, 130, 220, 90), 0.8));
    p.drawLine(QPointF(11, 56), QPointF(16, 26));

    // The opening, deep in shadow.
    QPainterPath opening;
    opening.moveTo(20, 60);
    opening.cubicTo(19, 40, 22, 16, 36, 14);
    opening.cubicTo(50, 16, 53, 40, 52, 60);
    opening.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(
        radial(QPointF(36, 44), 26,
               {{0.0, QColor(60, 40, 50)}, {0.6, QColor(22, 12, 24)}, {1.0, QColor(6, 2, 8)}}));
    p.drawPath(opening);

    // Gold trim round the opening.
    p.setPen(QPen(
        linear(
            QPointF(20, 14), QPointF(52, 60),
            {{0.0, QColor(240, 200, 110)}, {0.5, QColor(160, 110, 40)}, {1.0, QColor(90, 60, 20)}}),
        1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(opening);

    // Face: only the lower half catches light.
    QPainterPath face;
    face.moveTo(26, 30);
    face.cubicTo(25, 40, 29, 48, 36, 50);
    face.cubicTo(43, 48, 47, 40, 46, 30);
    face.cubicTo(42, 24, 30, 24, 26, 30);
    p.setPen(Qt::NoPen);
    // The gradient starts close to the opening's own dark tone at the brow and brightens towards
    // the chin, so the upper face has no visible edge against the hood's shadow.
    p.setBrush(linear(
        QPointF(0, 24), QPointF(0, 50),
        {{0.0, QColor(30, 20, 28)}, {0.55, QColor(110, 80, 80)}, {1.0, QColor(150, 112, 100)}}));
    p.drawPath(face);
    // Nose ridge in the half light.
    p.setBrush(QColor(140, 104, 96, 160));
    QPainterPath nose;
    nose.moveTo(36, 32);
    nose.lineTo(38.5, 40);
    nose.lineTo(35, 41);
    nose.closeSubpath();
    p.drawPath(nose);

    // Long grey beard.
    QPainterPath beard;
    beard.moveTo(28, 42);
    beard.cubicTo(28, 50, 31, 57, 36, 60);
    beard.cubicTo(41, 57, 44, 50, 44, 42);
    beard.quadTo(36, 46, 28, 42);
    p.setBrush(linear(QPointF(0, 42), QPointF(0, 60),
                      {{0.0, QColor(200, 196, 190)}, {1.0, QColor(110, 106, 110)}}));
    p.drawPath(beard);
    p.setPen(QPen(QColor(120, 116, 120), 0.5));
    for (int i = 0; i < 7; ++i) {
        const double x = 30 + i * 2.0;
        // Strands narrow to half their spread, so x from 30 to 42 at the top becomes 33 to 39 at
        // the bottom.
        p.drawLine(QPointF(x, 45), QPointF(36 + (x - 36) * 0.5, 58));
    }

    // Drooping moustache over the beard, and hollow cheeks.
    QPainterPath moustache;
    moustache.moveTo(36, 41.5);
    moustache.cubicTo(33, 40.5, 30, 42, 28.5, 48);
    moustache.cubicTo(31, 44.5, 33.5, 43.5, 36, 43.5);
    moustache.cubicTo(38.5, 43.5, 41, 44.5, 43.5, 48);
    moustache.cubicTo(42, 42, 39, 40.5, 36, 41.5);
    p.setPen(Qt::NoPen);
    p.setBrush(linear(QPointF(0, 40), QPointF(0, 48),
                      {{0.0, QColor(214, 210, 204)}, {1.0, QColor(130, 126, 128)}}));
    p.drawPath(moustache);
    // Half-transparent dark ellipses, so the skin still shows through the hollows.
    p.setBrush(QColor(20, 10, 22, 120));
    p.drawEllipse(QPointF(28.5, 39), 1.6, 3.2);
    p.drawEllipse(QPointF(43.5, 39), 1.6, 3.2);

    // Glowing eyes.
    for (const QPointF c : {QPointF(31, 33), QPointF(41, 33)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(
            radial(c, 6, {{0.0, QColor(120, 240, 250, 200)}, {1.0, QColor(40, 180, 255, 0)}}));
        p.drawEllipse(c, 6, 6);
        p.setBrush(QColor(200, 250, 250));
        QPainterPath slit;
        slit.moveTo(c.x() - 2.6, c.y());
        slit.quadTo(c.x(), c.y() - 1.5, c.x() + 2.6, c.y() + 0.2);
        slit.quadTo(c.x(), c.y() + 1.0, c.x() - 2.6, c.y());
        p.drawPath(slit);
    }

    // A gem on the hood's brow.
    p.setPen(QPen(QColor(120, 80, 20), 0.6));
    p.setBrush(linear(QPointF(33, 10), QPointF(39, 16),
                      {{0.0, QColor(250, 220, 140)}, {1.0, QColor(140, 90, 30)}}));
    QPainterPath setting;
    // The opening's trim peaks at y 14 and this diamond spans y 9 to 17.5, so it is drawn after
    // the trim in order to sit on it. The smaller gem leaves a gold border all round.
    setting.moveTo(36, 9);
    setting.lineTo(39.5, 13);
    setting.lineTo(36, 17.5);
    setting.lineTo(32.5, 13);
    setting.closeSubpath();
    p.drawPath(setting);
    p.setPen(Qt::NoPen);
    p.setBrush(radial(
        QPointF(36, 13), 2.6,
        {{0.0, QColor(170, 250, 250)}, {0.5, QColor(30, 170, 220)}, {1.0, QColor(10, 60, 120)}},
        QPointF(35.3, 12.2)));
    p.drawEllipse(QPointF(36, 13.2), 1.9, 2.4);
}

// Wings and pauldrons are painted first and the closed helm over their inner ends. The crest,
// visor and fangs then go onto the helm in that order, as each overlaps the one before.
void dragonKnight(QPainter& p) {
    backdrop(p, QColor(20, 80, 70), QColor(3, 12, 12), 13);

    // One set of steel colours for every plate; callers choose only where the highlight lies and
    // how far the light carries.
    const auto steel = [](QPointF focal, double r) {
        return radial(focal, r,
                      {{0.0, QColor(200, 214, 226)},
                       {0.45, QColor(110, 128, 148)},
                       {1.0, QColor(28, 36, 48)}});
    };

    // Pauldrons.
    QPainterPath pauldron;
    pauldron.moveTo(0, 60);
    pauldron.cubicTo(0, 50, 8, 44, 20, 45);
    pauldron.cubicTo(25, 46, 26, 54, 24, 60);
    pauldron.closeSubpath();
    p.setPen(QPen(QColor(10, 14, 20), 0.8));
    // The highlight is on the left shoulder, and the mirrored plate lies wholly outside its radius
    // of 18, so that one appears in the darkest steel.
    p.setBrush(steel(QPointF(10, 48), 18));
    p.drawPath(pauldron);
    p.drawPath(mirrored(pauldron));
    p.setPen(QPen(QColor(200, 160, 70), 1.0));
    p.setBrush(Qt::NoBrush);
    QPainterPath trim;
    trim.moveTo(2, 56);
    trim.cubicTo(4, 50, 10, 47, 20, 47.5);
    p.drawPath(trim);
    p.drawPath(mirrored(trim));

    // Dragon wings sweeping back from the helm's sides: gilded ribs with
    // scalloped membranes between them.
    QPainterPath wing;
    wing.moveTo(21, 27);
    wing.cubicTo(12, 24, 5, 16, 1, 7);
    // Each curve dips between two neighbouring wing tips and so forms a scallop. The tips at (1,
    // 7), (6.5, 2) and (13.5, 1) appear again in the list of ribs below and must be changed
    // together with it.
    wing.quadTo(6, 9, 6.5, 2);
    wing.quadTo(10, 6, 13.5, 1);
    wing.quadTo(15, 8, 20, 10);
    wing.cubicTo(21, 15, 22, 20, 23, 22);
    wing.closeSubpath();
    p.setPen(QPen(QColor(50, 30, 8), 0.7));
    p.setBrush(
        linear(QPointF(2, 4), QPointF(22, 26),
               {{0.0, QColor(120, 40, 30)}, {0.6, QColor(90, 24, 18)}, {1.0, QColor(40, 10, 8)}}));
    p.drawPath(wing);
    p.drawPath(mirrored(wing));
    QPainterPath ribs;
    for (const QPointF tip : {QPointF(1, 7), QPointF(6.5, 2), QPointF(13.5, 1)}) {
        ribs.moveTo(21, 25);
        // The control point is the midpoint moved 1.5 units right and down, which bows the rib:
        // for the tip at (1, 7) it is (12.5, 17.5).
        ribs.quadTo(QPointF((21 + tip.x()) / 2 + 1.5, (25 + tip.y()) / 2 + 1.5), tip);
    }
    p.setPen(QPen(linear(QPointF(0, 0), QPointF(20, 25),
                         {{0.0, QColor(250, 222, 140)}, {1.0, QColor(150, 100, 30)}}),
                  1.0, Qt::SolidLine, Qt::RoundCap));
    // The ribs are open curves; with a brush set, each would also be filled as a sliver.
    p.setBrush(Qt::NoBrush);
    p.drawPath(ribs);
    p.drawPath(mirrored(ribs));

    // Closed helm.
    QPainterPath helm;
    helm.moveTo(20, 50);
    helm.cubicTo(17, 38, 17, 20, 24, 12);
    helm.cubicTo(29, 6, 43, 6, 48, 12);
    helm.cubicTo(55, 20, 55, 38, 52, 50);
    helm.cubicTo(46, 56, 26, 56, 20, 50);
    p.setPen(QPen(QColor(8, 12, 18), 0.9));
    p.setBrush(steel(QPointF(29, 18), 30));
    p.drawPath(helm);

    // Dragon crest: a gilded dragon's head on the brow, horns swept back
    // over the crown and its snout pointing down to the visor.
    const auto gold = linear(
        QPointF(28, 2), QPointF(44, 26),
        {{0.0, QColor(250, 228, 150)}, {0.5, QColor(200, 150, 55)}, {1.0, QColor(96, 62, 18)}});
    QPainterPath horn;
    horn.moveTo(31, 14);
    horn.cubicTo(28, 9, 26, 5, 22, 1);
    horn.cubicTo(27, 3, 31, 6, 34, 11);
    horn.closeSubpath();
    p.setPen(QPen(QColor(60, 36, 8), 0.6));
    p.setBrush(gold);
    p.drawPath(horn);
    p.drawPath(mirrored(horn));
    QPainterPath head;
    head.moveTo(36, 8);
    head.cubicTo(40, 8, 44, 11, 44, 15);
    head.cubicTo(44, 19, 40, 22, 38.5, 27);
    head.lineTo(36, 29);
    head.lineTo(33.5, 27);
    head.cubicTo(32, 22, 28, 19, 28, 15);
    head.cubicTo(28, 11, 32, 8, 36, 8);
    // Uses the pen and brush still set from the horns and covers their roots.
    p.drawPath(head);
    // Brow ridges, glowing eyes and nostrils.
    p.setPen(QPen(QColor(90, 56, 14), 0.7));
    p.drawLine(QPointF(29.5, 13.5), QPointF(34.5, 15.5));
    p.drawLine(QPointF(42.5, 13.5), QPointF(37.5, 15.5));
    p.setPen(Qt::NoPen);
    for (const QPointF c : {QPointF(32, 16.2), QPointF(40, 16.2)}) {
        p.setBrush(
            radial(c, 2.6, {{0.0, QColor(255, 120, 40, 220)}, {1.0, QColor(255, 60, 0, 0)}}));
        p.drawEllipse(c, 2.6, 2.6);
        // A small bright oval over the fading glow, so that the eye keeps a sharp centre.
        p.setBrush(QColor(250, 210, 90));
        p.drawEllipse(c, 1.1, 0.7);
    }
    p.setBrush(QColor(50, 26, 6));
    p.drawEllipse(QPointF(35, 25.5), 0.5, 0.7);
    p.drawEllipse(QPointF(37, 25.5), 0.5, 0.7);
    // Fins down the crown's ridge.
    QPainterPath fins;
    fins.moveTo(34.6, 8.5);
    fins.lineTo(35, 3);
    fins.lineTo(36, 6);
    fins.lineTo(37, 2);
    fins.lineTo(37.4, 8.5);
    fins.closeSubpath();
    p.setPen(QPen(QColor(60, 36, 8), 0.5));
    p.setBrush(gold);
    p.drawPath(fins);

    // Visor: an eye slit with the knight's eyes in it, and breathing holes.
    QPainterPath slit;
    slit.moveTo(22, 30);
    slit.quadTo(36, 26, 50, 30);
    slit.lineTo(49, 34);
    slit.quadTo(36, 31, 23, 34);
    slit.closeSubpath();
    p.setBrush(QColor(8, 6, 6));
    p.drawPath(slit);
    p.save();
    // Skin, eyes and the shadow band are simple shapes larger than the slit, and the clip cuts
    // them to it. The half-transparent black over the top comes after the eyes, so it shades them
    // as well.
    p.setClipPath(slit);
    p.setBrush(QColor(120, 80, 60));
    p.drawRect(QRectF(26, 28, 20, 6));
    eye(p, QPointF(30.5, 31.2), 2.3, QColor(200, 120, 20), 0.8);
    eye(p, QPointF(41.5, 31.2), 2.3, QColor(200, 120, 20), 0.8, true);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawRect(QRectF(20, 26, 32, 3.3));
    // The clip must be lifted before the gold outline is drawn, or the outer half of its stroke
    // would be cut away.
    p.restore();
    p.setPen(QPen(linear(QPointF(0, 26), QPointF(0, 36),
                         {{0.0, QColor(250, 220, 130)}, {1.0, QColor(140, 96, 30)}}),
                  1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(slit);
    // Fangs of the dragon's jaw hanging over the slit.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 228, 205));
    // These positions are mirror pairs about x = 36. Drawn after the outline, the fangs hang over
    // its upper edge, from y 28.6 to 31.2.
    for (const double x : {26.0, 29.5, 42.5, 46.0}) {
        QPainterPath fang;
        fang.moveTo(x - 0.9, 28.6);
        fang.lineTo(x + 0.9, 28.6);
        fang.lineTo(x, 31.2);
        fang.closeSubpath();
        p.drawPath(fang);
    }
    // Ridge down the face plate.
    p.setPen(QPen(QColor(220, 230, 240, 150), 0.8));
    p.drawLine(QPointF(36, 34), QPointF(36, 52));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 14));
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 3; ++i) {
            // Gives three rows of three holes on each side: x 28.5, 30.3 and 32.1 on the left, and
            // their reflections 43.5, 41.7 and 39.9 on the right.
            p.drawEllipse(QPointF(28.5 + i * 1.8, 39 + row * 2.6), 0.55, 0.55);
            p.drawEllipse(QPointF(43.5 - i * 1.8, 39 + row * 2.6), 0.55, 0.55);
        }
    }
    // Highlight on the crown.
    p.setBrush(QColor(240, 248, 250, 110));
    p.drawEllipse(QPointF(27, 17), 2.0, 4.5);
}

// The light, arrows and rear hair lie behind the figure; cloak, ears and face follow, then the
// fringe over the forehead and the circlet over the fringe.
void holyArcher(QPainter& p) {
    backdrop(p, QColor(100, 90, 40), QColor(6, 14, 8), 17);

    // A holy light behind the head.
    p.setPen(Qt::NoPen);
    // The light thins out from alpha 170 to 0 at the radius, so the ellipse below, drawn with the
    // same radius, leaves no edge on the backdrop.
    p.setBrush(radial(QPointF(36, 24), 30,
                      {{0.0, QColor(255, 236, 160, 170)},
                       {0.55, QColor(240, 200, 90, 60)},
                       {1.0, QColor(240, 200, 90, 0)}}));
    p.drawEllipse(QPointF(36, 24), 30, 30);
    p.setPen(QPen(QColor(250, 226, 150, 150), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(36, 22), 24, 20);

    // Arrows in a quiver over the right shoulder.
    for (int i = 0; i < 3; ++i) {
        // Each arrow stands 3.2 units further right and 2.5 lower than the one before. The shafts
        // run 30 units down and slightly left; the hair and cloak drawn later hide their lower
        // parts.
        const QPointF nock(58 + i * 3.2, 27 + i * 2.5);
        const QPointF down(-0.35, 1.0);
        p.setPen(QPen(QColor(110, 70, 30), 0.9));
        p.drawLine(nock, nock + down * 30);
        QPainterPath feather;
        feather.moveTo(nock + QPointF(0, 1));
        feather.lineTo(nock + QPointF(-2.2, 2.5));
        feather.lineTo(nock + QPointF(-2.4, 8));
        feather.lineTo(nock + QPointF(-0.6, 7.5));
        feather.closeSubpath();
        p.setPen(Qt::NoPen);
        // The middle arrow is red and the outer two are pale; the second vane below uses a darker
        // tone of the same colour.
        p.setBrush(i == 1 ? QColor(200, 60, 50) : QColor(236, 230, 214));
        p.drawPath(feather);
        p.setBrush(i == 1 ? QColor(150, 36, 30) : QColor(190, 184, 170));
        // Reflects the vane about its own shaft, x to 2 * nock.x - x, where mirrored() would send
        // it to the other side of the picture. For the first arrow, at x = 58, the point at 55.8
        // moves to 60.2.
        p.drawPath(QTransform(-1, 0, 0, 1, 2 * nock.x(), 0).map(feather));
    }

    // Hair behind the head.
    QPainterPath back;
    back.moveTo(14, 60);
    back.cubicTo(12, 40, 14, 14, 36, 8);
    back.cubicTo(58, 14, 60, 40, 58, 60);
    back.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(linear(
        QPointF(0, 8), QPointF(0, 60),
        {{0.0, QColor(230, 190, 90)}, {0.6, QColor(170, 120, 45)}, {1.0, QColor(90, 58, 20)}}));
    p.drawPath(back);

    // Green cloak at the shoulders.
    QPainterPath cloak;
    cloak.moveTo(0, 60);
    cloak.cubicTo(6, 52, 16, 50, 26, 52);
    cloak.lineTo(46, 52);
    cloak.cubicTo(56, 50, 66, 52, 72, 60);
    cloak.closeSubpath();
    p.setBrush(linear(QPointF(0, 50), QPointF(0, 60),
                      {{0.0, QColor(60, 130, 60)}, {1.0, QColor(16, 50, 20)}}));
    p.drawPath(cloak);
    p.setPen(QPen(QColor(220, 180, 80), 0.8));
    p.drawLine(QPointF(26, 52), QPointF(46, 52));

    // Long pointed ears.
    QPainterPath ear;
    ear.moveTo(23, 30);
    ear.cubicTo(16, 27, 8, 22, 4, 16);
    ear.cubicTo(10, 17, 17, 22, 24, 26);
    ear.closeSubpath();
    p.setPen(QPen(QColor(130, 80, 60), 0.6));
    p.setBrush(linear(QPointF(4, 16), QPointF(24, 30),
                      {{0.0, QColor(240, 200, 175)}, {1.0, QColor(200, 140, 115)}}));
    // The ears go on before the face, whose outline then covers the ends where they join the head.
    p.drawPath(ear);
    p.drawPath(mirrored(ear));
    p.setPen(QPen(QColor(170, 100, 80, 160), 0.5));
    p.drawLine(QPointF(20, 27), QPointF(10, 21));
    p.drawLine(QPointF(52, 27), QPointF(62, 21));

    // Face.
    QPainterPath face;
    face.moveTo(23, 24);
    face.cubicTo(22, 36, 27, 47, 36, 50);
    face.cubicTo(45, 47, 50, 36, 49, 24);
    face.closeSubpath();
    p.setPen(QPen(QColor(140, 90, 70), 0.6));
    p.setBrush(radial(
        QPointF(36, 32), 17,
        {{0.0, QColor(252, 224, 200)}, {0.7, QColor(232, 186, 160)}, {1.0, QColor(180, 120, 100)}},
        QPointF(32, 28)));
    p.drawPath(face);

    // Eyes, brows, nose and lips.
    eye(p, QPointF(30, 32), 2.7, QColor(40, 150, 80), 0.8);
    eye(p, QPointF(42, 32), 2.7, QColor(40, 150, 80), 0.8, true);
    p.setPen(QPen(QColor(170, 120, 50), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath brow;
    brow.moveTo(26.3, 28.6);
    brow.quadTo(28.5, 26.2, 32.8, 27.6);
    p.drawPath(brow);
    // An open path reflects just as a closed one does, so both brows come from one curve.
    p.drawPath(mirrored(brow));
    p.setPen(QPen(QColor(190, 130, 105), 0.7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(36.5, 33), QPointF(37.5, 39));
    p.drawLine(QPointF(37.5, 39), QPointF(35.5, 39.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 90, 90));
    QPainterPath lips;
    lips.moveTo(32.5, 43);
    lips.quadTo(36, 41.8, 39.5, 43);
    lips.quadTo(36, 45.3, 32.5, 43);
    p.drawPath(lips);
    // At alpha 90 the pink only tints the skin already painted beneath it.
    p.setBrush(QColor(240, 150, 140, 90));
    p.drawEllipse(QPointF(27.5, 38), 2.5, 1.5);
    p.drawEllipse(QPointF(44.5, 38), 2.5, 1.5);

    // Fringe parted in the middle, falling in pointed locks over the brow.
    QPainterPath fringe;
    // One outline for the whole fringe: the outer arc runs from the left side over the crown at
    // (36, 9) to the right, and the way back zigzags through the lock tips to the parting at (36,
    // 19.5). The points on the two sides are reflections of each other, so a tip moved on one side
    // needs its partner moved too.
    fringe.moveTo(20, 38);
    fringe.cubicTo(18, 18, 26, 9, 36, 9);
    fringe.cubicTo(46, 9, 54, 18, 52, 38);
    fringe.cubicTo(50, 31, 49, 27, 47, 24);
    fringe.lineTo(45.5, 27.5);
    fringe.quadTo(44, 23, 41, 21);
    fringe.lineTo(40.5, 25);
    fringe.quadTo(38.5, 21, 36, 19.5);
    fringe.quadTo(33.5, 21, 31.5, 25);
    fringe.lineTo(31, 21);
    fringe.quadTo(28, 23, 26.5, 27.5);
    fringe.lineTo(25, 24);
    fringe.cubicTo(23, 27, 22, 31, 20, 38);
    p.setBrush(radial(
        QPointF(34, 14), 22,
        {{0.0, QColor(252, 226, 140)}, {0.5, QColor(220, 170, 70)}, {1.0, QColor(130, 84, 26)}},
        QPointF(30, 12)));
    p.drawPath(fringe);
    p.setPen(QPen(QColor(150, 100, 30, 150), 0.45));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        QPainterPath lock;
        lock.moveTo(35 - i * 0.5, 11);
        // The strands fan outwards with i: their ends go from (27, 24) to (20.4, 33), each longer
        // and further from the parting. The reflected copy fills the other side.
        lock.quadTo(30 - i * 2.5, 14 + i, 27 - i * 2.2, 24 + i * 3);
        p.drawPath(lock);
        p.drawPath(mirrored(lock));
    }
    p.setPen(QPen(QColor(255, 240, 180, 150), 0.6));
    QPainterPath shine;
    shine.moveTo(27, 14);
    shine.quadTo(31, 10.5, 35, 10.5);
    p.drawPath(shine);

    // Golden circlet with a green gem at the centre.
    QPainterPath circlet;
    circlet.moveTo(21, 20);
    // A quadratic curve passes halfway between its ends' height and its control point's, so the
    // band crosses the middle at y 17. The mount and the gem are centred at 17.2 to sit on it.
    circlet.quadTo(36, 14, 51, 20);
    p.setPen(QPen(linear(QPointF(0, 16), QPointF(0, 21),
                         {{0.0, QColor(252, 236, 160)}, {1.0, QColor(170, 120, 30)}}),
                  1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(circlet);
    p.setPen(QPen(QColor(120, 80, 20), 0.5));
    p.setBrush(linear(QPointF(33, 14), QPointF(39, 21),
                      {{0.0, QColor(252, 236, 160)}, {1.0, QColor(170, 120, 30)}}));
    QPainterPath mount;
    mount.moveTo(36, 13);
    mount.lineTo(39, 17.2);
    mount.lineTo(36, 21.4);
    mount.lineTo(33, 17.2);
    mount.closeSubpath();
    p.drawPath(mount);
    p.setPen(Qt::NoPen);
    p.setBrush(radial(
        QPointF(36, 17.2), 2.2,
        {{0.0, QColor(180, 250, 200)}, {0.5, QColor(30, 180, 90)}, {1.0, QColor(10, 70, 30)}},
        QPointF(35.4, 16.5)));
    p.drawEllipse(QPointF(36, 17.2), 1.6, 2.0);
}

}  // namespace

// Returns one portrait as an opaque image at the given scale. The class functions draw with fixed
// numbers for a 72 x 60 box and mirror about x = 36, so kPortraitBox has to keep that size or the
// picture would be cropped or leave black margins.
QImage portrait(Portrait who, int scale) {
    const layout::Rect box = layout::kPortraitBox;
    QImage image(box.width * scale, box.height * scale, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is filled before any painting with transparency
    // blends onto it.
    image.fill(qRgb(0, 0, 0));
    QPainter p;
    art::beginPainter(p, image, scale);
    switch (who) {
        case Portrait::Berserker: berserker(p); break;
        case Portrait::Mage: mage(p); break;
        case Portrait::DragonKnight: dragonKnight(p); break;
        case Portrait::HolyArcher: holyArcher(p); break;
    }
    // Ends painting while the image is still local, so that it is handed back with no painter
    // active on it.
    p.end();
    return image;
}

}  // namespace pictures
