/*
 * Makes repeatable pseudo-random textures from integer coordinates and a seed. A lattice point is
 * hashed to a fraction, value() blends the four points round a position, and fbm() adds ever finer
 * layers of that. The seed is the sole state and is not changed here, so results do not depend on
 * call order.
 */
#include "noise.h"

#include <cmath>

namespace {

// A well-mixing 32-bit integer hash (lowbias32).
std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

double smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace

double Noise::lattice(int x, int y) const {
    const std::uint32_t h = mix(static_cast<std::uint32_t>(x) * 0x9e3779b1U ^
                                mix(static_cast<std::uint32_t>(y) + seed_ * 0x85ebca6bU));
    // The top 24 bits over 2^24 reach at most 16777215/16777216, so 1.0 never occurs.
    return static_cast<double>(h >> 8) / 16777216.0;
}

double Noise::value(double x, double y) const {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double a = lattice(ix, iy);
    const double b = lattice(ix + 1, iy);
    const double c = lattice(ix, iy + 1);
    const double d = lattice(ix + 1, iy + 1);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Needs at least one octave, since zero would divide 0 by 0.
double Noise::fbm(double x, double y, int octaves) const {
    double sum = 0.0;
    double amplitude = 1.0;
    double total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave is shifted so the lattices do not line up.
        sum += amplitude * value(x + 17.3 * i, y - 9.1 * i);
        total += amplitude;
        amplitude *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / total;
}
