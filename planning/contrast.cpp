/*
 * Relative luminance turns two colours into a contrast ratio, and legibleOn tries ever lighter
 * mixes against that ratio.
 */
#include "planning/contrast.h"

#include <algorithm>
#include <cmath>

namespace planning {

namespace {

double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(layout::Rgb c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Computed in int, so the product cannot overflow: channel 100 at step 51 gives 100 + 155 * 51 /
// 255 = 131, and step 255 gives 255.
std::uint8_t toward(std::uint8_t channel, int step) {
    return static_cast<std::uint8_t>(channel + (255 - channel) * step / 255);
}

}  // namespace

double contrastRatio(layout::Rgb a, layout::Rgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

layout::Rgb legibleOn(layout::Rgb colour, layout::Rgb background, double least) {
    for (int step = 0; step <= 255; ++step) {
        const layout::Rgb lifted{toward(colour.r, step), toward(colour.g, step),
                                 toward(colour.b, step)};
        if (contrastRatio(lifted, background) >= least) {
            return lifted;
        }
    }
    // Even white falls short here, as on a white background, where its ratio is 1.
    return {255, 255, 255};
}

}  // namespace planning
