#pragma once

#include <cstdint>

// Deterministic value noise for textures: the same seed gives the same
// picture on every machine and compiler, which the standard library's
// distributions do not promise.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    // A hash of a lattice point, uniform in [0, 1).
    double lattice(int x, int y) const;
    // Smoothly interpolated value noise in [0, 1].
    double value(double x, double y) const;
    // Fractal sum of octaves, normalised to [0, 1].
    double fbm(double x, double y, int octaves) const;

private:
    std::uint32_t seed_;
};
