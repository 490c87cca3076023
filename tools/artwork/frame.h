#pragma once

#include <QImage>
#include <QRectF>

class Noise;

// The bronze window frame both backgrounds share: a bevelled bronze plate
// whose corners are cut on the diagonal, with a dark recessed well inside.
namespace frame {

struct Legs {
    int leftTop, rightTop, leftBottom, rightBottom;
};

void paint(QImage& image, int scale, Legs legs, const QRectF& well, const Noise& noise);

// A drop shadow under a panel, so it stands off the well.
void shadow(QImage& image, int scale, const QRectF& r, double radius);

// A title ornament: a gem set in a bronze lozenge with scrolls, pointing
// away from the title when mirrored is false (left end).
void ornament(QImage& image, int scale, const QRectF& r, bool mirrored, const Noise& noise);

}  // namespace frame
