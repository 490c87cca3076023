#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// A Windows icon file holding several sizes: 32-bit bitmaps with an AND
// mask below 256 pixels, PNG at 256, as Windows expects.
QByteArray icoFile(const std::vector<QImage>& images);
