#include "pictures.h"

#include <QImage>
#include <QImageReader>
#include <QPixmapCache>
#include <utility>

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
    QImage decoded = decode(key);
    if (decoded.isNull() && twice) {
        return forDevice(name, 1.0);
    }
    pixmap = QPixmap::fromImage(std::move(decoded));
    pixmap.setDevicePixelRatio(twice ? 2.0 : 1.0);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QImage image(const QString& name) {
    // Through the pixmap cache, so a picture that is measured or cut and
    // then painted is decoded once.
    return forDevice(name, 1.0).toImage();
}

}  // namespace pictures
