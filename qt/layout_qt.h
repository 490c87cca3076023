#pragma once

// The control table's plain values as Qt types.

#include <QColor>
#include <QRect>
#include <QString>
#include <string_view>

#include "planning/layout.h"

namespace layout {

inline QString qt(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QRect qt(const Rect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

inline QColor qt(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

}  // namespace layout
