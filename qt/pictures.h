#pragma once

#include <QPixmap>
#include <QRegion>
#include <QString>

namespace pictures {

// The picture NAME.png from the resources, for a device with the given
// pixel ratio: from two device pixels per pixel on, its twin NAME@2x.png,
// set to draw at 2x, so pixel art stays pixel-exact instead of being scaled.
// A null pixmap when the picture is missing.
QPixmap forDevice(const QString& name, qreal devicePixelRatio);

// What a skinned window keeps of the 1x picture: every pixel that is not
// pure white, in the picture's coordinates.
QRegion outline(const QString& name);

// The 1x picture as an image, for measuring and for cutting outlines.
QImage image(const QString& name);

}  // namespace pictures
