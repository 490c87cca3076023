#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include <functional>
#include <initializer_list>
#include <utility>

class Noise;
class PixelFont;

// Drawing helpers shared by every picture. Coordinates are picture units;
// a picture drawn at scale 2 has twice the pixels and the same shapes.
namespace art {

struct Colour {
    double r = 0, g = 0, b = 0;  // 0 to 255
};

Colour mix(Colour a, Colour b, double t);
Colour scaled(Colour c, double f);
// Lighter towards a warm highlight for shade > 0, darker for shade < 0.
Colour lit(Colour c, double shade);
QRgb toRgb(Colour c, int alpha = 255);
Colour fromRgb(QRgb rgb);
// Piecewise-linear colour ramp over t in [0, 1].
Colour ramp(std::initializer_list<std::pair<double, Colour>> stops, double t);

double clamp01(double t);

// What a shader knows about one pixel of a filled shape.
struct Surface {
    double u = 0, v = 0;    // pixel centre in picture units
    double depth = 0;       // distance inside the edge, picture units
    double nx = 0, ny = 0;  // outward unit normal of the nearest edge
    // Lighting from the top left: positive on edges facing the light.
    double facing() const { return -(nx + ny) * 0.70710678; }
};

using Sdf = std::function<double(double, double)>;
using Shader = std::function<Colour(const Surface&)>;

// Signed distance to a rounded rectangle, negative inside.
double roundedRect(double x, double y, const QRectF& r, double radius);
Sdf roundedRectSdf(QRectF r, double radius);

// Fills the shape given by its distance function with the shader's colour,
// anti-aliased along its edge, composited over what is there.
void fill(QImage& image, int scale, const QRectF& bounds, const Sdf& sdf, const Shader& shader,
          double opacity = 1.0);

// A raised edge: highlight where the edge faces the light, shadow opposite.
Colour bevel(Colour base, const Surface& s, double width, double strength);

// Materials.
Colour stone(const Noise& noise, double u, double v);
Colour bronze(const Noise& noise, double u, double v, double sheen);

// A stone panel with rounded, bevelled edges.
void stonePanel(QImage& image, int scale, const QRectF& r, double radius, const Noise& noise);
// A bronze plate with a bevel, its sheen running from top to bottom.
void bronzePlate(QImage& image, int scale, const QRectF& r, double radius, const Noise& noise,
                 double bevelWidth = 2.0, double brightness = 1.0);
// A recessed box: a shadowed rim round a flat interior of the given colour.
void recessedBox(QImage& image, int scale, const QRectF& r, double radius, QRgb interior);

// A painter on the image, scaled so that it draws in picture units.
void beginPainter(QPainter& painter, QImage& image, int scale);

}  // namespace art
