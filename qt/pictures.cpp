#include "pictures.h"

#include <QImage>
#include <QImageReader>
#include <QPixmapCache>
#include <utility>
#include <vector>

#include "assets/baked_pictures.h"
#include "outline_rects.h"

namespace pictures {

namespace {

QString path(const QString& name, bool twice) {
    return QStringLiteral(":/") + name +
           (twice ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
}

// A PNG read by Qt's own reader alone. Left to guess, QImageReader first
// loads every image-format plugin on the system to ask whether it reads the
// file, which costs more than decoding all our pictures.
QImage decode(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The baked picture, wrapped where it lies in the program file: a QImage on
// read-only data copies it only if it is ever written to, and its format is
// the one a pixmap would convert it to, so the pixmap shares it too.
QImage baked(const QString& name) {
    const baked_pictures::Picture* picture = baked_pictures::find(name.toStdString());
    if (picture == nullptr) {
        return {};
    }
    return QImage(picture->pixels, picture->width, picture->height, qsizetype(picture->width) * 4,
                  picture->alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

}  // namespace

QPixmap forDevice(const QString& name, qreal devicePixelRatio) {
    const bool twice = devicePixelRatio >= 2.0;
    const QString key = path(name, twice);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return pixmap;
    }
    // Chosen by the ratio of the device being painted on, not by Qt's own
    // @2x lookup, which follows the application's ratio.
    QImage decoded = twice ? decode(key) : baked(name);
    if (decoded.isNull() && !twice) {
        decoded = decode(key);
    }
    if (decoded.isNull() && twice) {
        return forDevice(name, 1.0);
    }
    pixmap = QPixmap::fromImage(std::move(decoded));
    pixmap.setDevicePixelRatio(twice ? 2.0 : 1.0);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QRegion outline(const QString& name) {
    std::vector<QRect> rects;
    if (const baked_pictures::Picture* picture = baked_pictures::find(name.toStdString())) {
        rects.reserve(picture->outline.size());
        for (const baked_pictures::Rect& r : picture->outline) {
            rects.emplace_back(r.x, r.y, r.width, r.height);
        }
    } else {
        rects = outline_rects::of(image(name));
    }
    return outline_rects::region(rects);
}

QImage image(const QString& name) {
    // Through the pixmap cache, so a picture that is measured or cut and
    // then painted is decoded once.
    return forDevice(name, 1.0).toImage();
}

}  // namespace pictures
