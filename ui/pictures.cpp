#include "pictures.h"

#include <QImage>
#include <QPixmapCache>

namespace pictures {

namespace {

QString path(const QString& name, bool twice) {
    return QStringLiteral(":/") + name +
           (twice ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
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
    if (!pixmap.load(key) && twice) {
        return forDevice(name, 1.0);
    }
    pixmap.setDevicePixelRatio(twice ? 2.0 : 1.0);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QImage image(const QString& name) {
    return QImage(path(name, false));
}

}  // namespace pictures
