#pragma once

// How well text reads on its background, as WCAG measures it, and a
// colour lifted just enough to read: the page is held to WCAG's 4.5:1
// for its small text, where the desktop draws the skin's own colours.

#include "planning/layout.h"

namespace planning {

// WCAG 2's contrast ratio of two colours, 1 to 21.
double contrastRatio(layout::Rgb a, layout::Rgb b);

// `colour` as it is where it reads at `least` on `background`; else mixed
// toward white, in whole steps, until it does: the same hue, lighter.
layout::Rgb legibleOn(layout::Rgb colour, layout::Rgb background, double least = 4.5);

}  // namespace planning
