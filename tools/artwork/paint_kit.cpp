/*
 * Fills shapes pixel by pixel and supplies the colours to fill them with. A distance function
 * tells fill() how much of a pixel is covered, how deep it lies and which way the nearest edge
 * faces; a shader turns that into a colour, which is blended over the image. The panel, plate and
 * box functions are such fills with a material and edge lighting as the shader. Colours stay as
 * unclamped doubles until toRgb() writes them.
 */
#include "paint_kit.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace art {

double clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}

Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour scaled(Colour c, double f) {
    return {c.r * f, c.g * f, c.b * f};
}

// Positive shade blends towards the highlight and is capped at 1; negative shade multiplies the
// colour down and stops at black, so -0.25 leaves three quarters of each channel.
Colour lit(Colour c, double shade) {
    if (shade >= 0)
        return mix(c, Colour{250, 236, 205}, clamp01(shade));
    return scaled(c, 1.0 + std::max(shade, -1.0));
}

QRgb toRgb(Colour c, int alpha) {
    auto channel = [](double v) {
        // The cap is 250 and not 255, so no filled pixel can become pure white, the colour
        // cutCorners() reserves for the window's corners.
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 250.0)));
    };
    return qRgba(channel(c.r), channel(c.g), channel(c.b), alpha);
}

Colour fromRgb(QRgb rgb) {
    return {static_cast<double>(qRed(rgb)), static_cast<double>(qGreen(rgb)),
            static_cast<double>(qBlue(rgb))};
}

// Stops must be non-empty and in rising order of position. Values outside the range take the first
// or last colour. With bronze()'s stops, t = 0.38 lies halfway between 0.28 and 0.48 and gives
// {81, 57, 28}.
Colour ramp(std::initializer_list<std::pair<double, Colour>> stops, double t) {
    const auto* prev = stops.begin();
    if (t <= prev->first)
        return prev->second;
    for (const auto* it = stops.begin() + 1; it != stops.end(); ++it) {
        if (t <= it->first) {
            const double f = (t - prev->first) / (it->first - prev->first);
            return mix(prev->second, it->second, f);
        }
        prev = it;
    }
    return prev->second;
}

double roundedRect(double x, double y, const QRectF& r, double radius) {
    const double cx = r.x() + r.width() / 2;
    const double cy = r.y() + r.height() / 2;
    // qx and qy measure from the straight part's end, where the corner circle has its centre.
    // Outside it the square root gives the distance round the corner; inside, the larger of the
    // two picks the nearest side. At the centre of a 20 x 10 box with radius 3 they are -7 and -2,
    // giving -2 - 3 = -5.
    const double qx = std::abs(x - cx) - (r.width() / 2 - radius);
    const double qy = std::abs(y - cy) - (r.height() / 2 - radius);
    const double ox = std::max(qx, 0.0);
    const double oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - radius;
}

Sdf roundedRectSdf(QRectF r, double radius) {
    return [r, radius](double x, double y) { return roundedRect(x, y, r, radius); };
}

// The image must hold 32-bit pixels, as each row is read and written as QRgb. The box is widened
// by one unit for the soft edge and then cut to the image, so shapes may hang over its border.
void fill(QImage& image, int scale, const QRectF& bounds, const Sdf& sdf, const Shader& shader,
          double opacity) {
    const int x0 = std::max(0, static_cast<int>(std::floor((bounds.left() - 1) * scale)));
    const int y0 = std::max(0, static_cast<int>(std::floor((bounds.top() - 1) * scale)));
    const int x1 =
        std::min(image.width(), static_cast<int>(std::ceil((bounds.right() + 1) * scale)));
    const int y1 =
        std::min(image.height(), static_cast<int>(std::ceil((bounds.bottom() + 1) * scale)));
    const double pixel = 1.0 / scale;
    const double eps = 0.25 * pixel;
    for (int py = y0; py < y1; ++py) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = x0; px < x1; ++px) {
            Surface s;
            s.u = (px + 0.5) * pixel;
            s.v = (py + 0.5) * pixel;
            const double d = sdf(s.u, s.v);
            // A pixel centred on the edge is half covered; half a pixel inside it is full, half a
            // pixel outside it is empty.
            const double coverage = clamp01(0.5 - d * scale) * opacity;
            if (coverage <= 0)
                continue;
            const double gx = sdf(s.u + eps, s.v) - sdf(s.u - eps, s.v);
            const double gy = sdf(s.u, s.v + eps) - sdf(s.u, s.v - eps);
            const double len = std::sqrt(gx * gx + gy * gy);
            // Where the distance is flat or symmetrical, as at a shape's centre, there is no
            // direction to normalise; the normal stays zero and facing() yields no light.
            if (len > 1e-12) {
                s.nx = gx / len;
                s.ny = gy / len;
            }
            s.depth = std::max(0.0, -d);
            const Colour c = shader(s);
            const QRgb under = line[px];
            const double ua = qAlpha(under) / 255.0;
            // Source-over blending with unmultiplied colours. On an opaque pixel the weight is the
            // coverage itself; on a fully transparent one it is 1, so the empty pixel's black does
            // not darken the edge.
            const double oa = coverage + ua * (1 - coverage);
            const Colour below = fromRgb(under);
            Colour out = c;
            if (oa > 0 && coverage < 1) {
                const double wc = coverage / oa;
                out = mix(below, c, wc);
            }
            line[px] = toRgb(out, static_cast<int>(std::lround(oa * 255)));
        }
    }
}

Colour bevel(Colour base, const Surface& s, double width, double strength) {
    // Returning here also keeps a zero width from reaching the division.
    if (s.depth >= width)
        return base;
    const double f = 1.0 - s.depth / width;
    return lit(base, s.facing() * f * strength);
}

Colour stone(const Noise& noise, double u, double v) {
    // Granite: broad mottling, a medium grain, dark pits and pale flecks,
    // crossed by a few fine cracks. Value noise bunches round its middle,
    // so each layer is stretched before it is used.
    const double large = (noise.fbm(u / 34.0, v / 26.0, 4) - 0.5) * 2.2;
    const double grain = (noise.fbm(u / 4.5 + 40, v / 4.5, 3) - 0.5) * 2.4;
    const double speck = noise.value(u * 0.85 + 91, v * 0.85 - 13);
    const double fleck = noise.value(u * 1.3 - 57, v * 1.3 + 29);
    double t = 0.47 + large * 0.2 + grain * 0.13;
    if (speck > 0.8)
        t -= (speck - 0.8) * 1.6;
    if (fleck > 0.85)
        t += (fleck - 0.85) * 1.4;
    // Noise near its middle value traces thin contour lines, which become the cracks; at the
    // centre of one, t drops by 0.012 * 18 = 0.216.
    const double crack = std::abs(noise.fbm(u / 26.0 - 7, v / 19.0 + 3, 4) - 0.5);
    if (crack < 0.012)
        t -= (0.012 - crack) * 18.0;
    const Colour dark{54, 53, 51};
    const Colour light{182, 179, 170};
    Colour c = mix(dark, light, clamp01(t));
    // A slight warm and cool drift keeps it from looking like flat grey.
    const double tint = noise.value(u / 50.0 + 5, v / 50.0 - 5) - 0.5;
    c.r += tint * 14;
    c.g += tint * 4;
    c.b -= tint * 10;
    return c;
}

Colour bronze(const Noise& noise, double u, double v, double sheen) {
    // Cast bronze: a fine brushed grain, darker patina in patches, and broad
    // soft reflections along its length.
    const double brushed = noise.fbm(u / 3.0, v * 0.9, 2);
    const double patina = noise.fbm(u / 11.0 + 30, v / 11.0, 3);
    const double reflection = noise.fbm(u / 40.0 - 11, v / 40.0 + 7, 2);
    const double t =
        clamp01(sheen + (brushed - 0.5) * 0.1 + (patina - 0.5) * 0.22 + (reflection - 0.5) * 0.3);
    return ramp({{0.0, {16, 11, 6}},
                 {0.28, {58, 40, 20}},
                 {0.48, {104, 74, 36}},
                 {0.68, {160, 120, 60}},
                 {0.86, {210, 172, 100}},
                 {1.0, {240, 216, 156}}},
                t);
}

void stonePanel(QImage& image, int scale, const QRectF& r, double radius, const Noise& noise) {
    fill(image, scale, r, roundedRectSdf(r, radius), [&](const Surface& s) {
        // Lit from above: the top of each slab a little brighter.
        const double fall = (s.v - r.top()) / std::max(1.0, r.height());
        Colour c = scaled(stone(noise, s.u, s.v), 1.08 - 0.16 * fall);
        // A soft outer bevel and a crisp inner lip read as a cut stone slab.
        c = bevel(c, s, 3.0, 0.55);
        if (s.depth < 1.0)
            c = lit(c, s.facing() * 0.35 - 0.25);
        return c;
    });
}

void bronzePlate(QImage& image, int scale, const QRectF& r, double radius, const Noise& noise,
                 double bevelWidth, double brightness) {
    fill(image, scale, r, roundedRectSdf(r, radius), [&](const Surface& s) {
        const double across = (s.v - r.top()) / std::max(1.0, r.height());
        // Brightest 30 percent of the way down at 0.52, falling to about 0.39 at the top and 0.21
        // at the bottom before the brightness factor.
        const double sheen = (0.52 - 0.28 * std::abs(across - 0.3) * 1.6) * brightness;
        Colour c = bronze(noise, s.u, s.v, sheen);
        c = bevel(c, s, bevelWidth, 0.8);
        if (s.depth < 0.7)
            c = scaled(c, 0.55);
        return c;
    });
}

void recessedBox(QImage& image, int scale, const QRectF& r, double radius, QRgb interior) {
    // The rim is one unit larger with a radius one larger, so its corners run parallel to the
    // interior's. The interior is filled second and leaves just that lip showing.
    const QRectF rim = r.adjusted(-1, -1, 1, 1);
    fill(image, scale, rim, roundedRectSdf(rim, radius + 1), [](const Surface& s) {
        // Inverted lighting: the lower right lip catches the light.
        const double f = -s.facing();
        return f > 0 ? mix(Colour{40, 38, 36}, Colour{190, 180, 160}, f * 0.7) : Colour{12, 11, 10};
    });
    const Colour in = fromRgb(interior);
    fill(image, scale, r, roundedRectSdf(r, radius), [in](const Surface&) { return in; });
}

// The caller must end the painter before using the image elsewhere.
void beginPainter(QPainter& painter, QImage& image, int scale) {
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.scale(scale, scale);
}

}  // namespace art
