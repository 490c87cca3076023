#pragma once

#include <QRect>
#include <QRegion>
#include <QRgb>
#include <vector>

class QImage;

namespace outline_rects {

// The part of `picture` a skinned window keeps, every pixel that is not pure
// white (RGB 255, 255, 255), as rectangles in the picture's coordinates: one
// per run of kept pixels in a row, and rows whose runs are alike share one
// band. The program computes this once at build time for its own pictures.
std::vector<QRect> of(const QImage& picture);

// The rectangles as the region a window's mask takes.
QRegion region(const std::vector<QRect>& rects);

// Whether the pixel is cut away: pure white, whatever its alpha.
inline bool isCut(QRgb pixel) {
    return (pixel & RGB_MASK) == (qRgb(255, 255, 255) & RGB_MASK);
}

}  // namespace outline_rects
