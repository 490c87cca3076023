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

Colour lit(Colour c, double shade) {
    if (shade >= 0)
        return mix(c, Colour{250, 236, 205}, clamp01(shade));
    return scaled(c, 1.0 + std::max(shade, -1.0));
}

QRgb toRgb(Colour c, int alpha) {
    auto channel = [](double v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 250.0)));
    };
    return qRgba(channel(c.r), channel(c.g), channel(c.b), alpha);
}

Colour fromRgb(QRgb rgb) {
    return {static_cast<double>(qRed(rgb)), static_cast<double>(qGreen(rgb)),
            static_cast<double>(qBlue(rgb))};
}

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
    const double qx = std::abs(x - cx) - (r.width() / 2 - radius);
    const double qy = std::abs(y - cy) - (r.height() / 2 - radius);
    const double ox = std::max(qx, 0.0);
    const double oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - radius;
}

Sdf roundedRectSdf(QRectF r, double radius) {
    return [r, radius](double x, double y) { return roundedRect(x, y, r, radius); };
}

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
            const double coverage = clamp01(0.5 - d * scale) * opacity;
            if (coverage <= 0)
                continue;
            const double gx = sdf(s.u + eps, s.v) - sdf(s.u - eps, s.v);
            const double gy = sdf(s.u, s.v + eps) - sdf(s.u, s.v - eps);
            const double len = std::sqrt(gx * gx + gy * gy);
            if (len > 1e-12) {
                s.nx = gx / len;
                s.ny = gy / len;
            }
            s.depth = std::max(0.0, -d);
            const Colour c = shader(s);
            const QRgb under = line[px];
            const double ua = qAlpha(under) / 255.0;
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
    if (s.depth >= width)
        return base;
    const double f = 1.0 - s.depth / width;
    return lit(base, s.facing() * f * strength);
}

Colour stone(const Noise& noise, double u, double v) {
    // Large mottling, medium grain and fine speckle, with faint darker veins.
    const double large = noise.fbm(u / 38.0, v / 30.0, 3);
    const double grain = noise.fbm(u / 5.0 + 40, v / 5.0, 3);
    const double fine = noise.value(u * 1.3 + 91, v * 1.3);
    const double vein = std::abs(noise.fbm(u / 22.0 - 7, v / 16.0 + 3, 4) - 0.5);
    double t = 0.36 + (large - 0.5) * 0.28 + (grain - 0.5) * 0.22 + (fine - 0.5) * 0.12;
    if (vein < 0.025)
        t -= (0.025 - vein) * 4.0;
    const Colour dark{70, 70, 68};
    const Colour light{170, 168, 160};
    Colour c = mix(dark, light, clamp01(t));
    // A slight warm and cool drift keeps it from looking like flat grey.
    const double tint = noise.value(u / 60.0 + 5, v / 60.0 - 5) - 0.5;
    c.r += tint * 10;
    c.b -= tint * 8;
    return c;
}

Colour bronze(const Noise& noise, double u, double v, double sheen) {
    const double brushed = noise.fbm(u / 9.0, v * 1.2, 3);
    const double patina = noise.fbm(u / 14.0 + 30, v / 14.0, 3);
    const double t = clamp01(sheen + (brushed - 0.5) * 0.18 + (patina - 0.5) * 0.14);
    return ramp({{0.0, {26, 15, 7}},
                 {0.3, {78, 48, 22}},
                 {0.55, {138, 92, 44}},
                 {0.8, {196, 150, 84}},
                 {1.0, {236, 206, 146}}},
                t);
}

void stonePanel(QImage& image, int scale, const QRectF& r, double radius, const Noise& noise) {
    fill(image, scale, r, roundedRectSdf(r, radius), [&](const Surface& s) {
        Colour c = stone(noise, s.u, s.v);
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
        const double sheen = (0.52 - 0.28 * std::abs(across - 0.3) * 1.6) * brightness;
        Colour c = bronze(noise, s.u, s.v, sheen);
        c = bevel(c, s, bevelWidth, 0.8);
        if (s.depth < 0.7)
            c = scaled(c, 0.55);
        return c;
    });
}

void recessedBox(QImage& image, int scale, const QRectF& r, double radius, QRgb interior) {
    const QRectF rim = r.adjusted(-1, -1, 1, 1);
    fill(image, scale, rim, roundedRectSdf(rim, radius + 1), [](const Surface& s) {
        // Inverted lighting: the lower right lip catches the light.
        const double f = -s.facing();
        return f > 0 ? mix(Colour{40, 38, 36}, Colour{190, 180, 160}, f * 0.7) : Colour{12, 11, 10};
    });
    const Colour in = fromRgb(interior);
    fill(image, scale, r, roundedRectSdf(r, radius), [in](const Surface&) { return in; });
}

void beginPainter(QPainter& painter, QImage& image, int scale) {
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.scale(scale, scale);
}

}  // namespace art
