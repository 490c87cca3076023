#include "outline_rects.h"

#include <QImage>
#include <utility>

namespace outline_rects {

std::vector<QRect> of(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // The picture is cut only at its corners, so the outline is a few dozen
    // rectangles, not one per row. Every repaint of every widget in the
    // window is clipped to it.
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> runs;      // [first, last] of each run
    std::vector<std::pair<int, int>> bandRuns;  // the runs of the band's rows
    std::size_t bandStart = 0;                  // the band's first rectangle
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        runs.clear();
        int x = 0;
        while (x < image.width()) {
            while (x < image.width() && isCut(row[x])) {
                ++x;
            }
            const int start = x;
            while (x < image.width() && !isCut(row[x])) {
                ++x;
            }
            if (x > start) {
                runs.emplace_back(start, x - 1);
            }
        }
        if (y > 0 && runs == bandRuns) {
            for (std::size_t i = bandStart; i < rects.size(); ++i) {
                rects[i].setBottom(y);
            }
            continue;
        }
        bandStart = rects.size();
        for (const auto& [first, last] : runs) {
            rects.emplace_back(QPoint(first, y), QPoint(last, y));
        }
        bandRuns.swap(runs);
    }
    return rects;
}

QRegion region(const std::vector<QRect>& rects) {
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

}  // namespace outline_rects
