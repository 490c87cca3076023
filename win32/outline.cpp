#include "outline.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

bool isCut(std::uint32_t pixel) {
    return (pixel & 0x00FFFFFFu) == 0x00FFFFFFu && (pixel >> 24) == 0xFFu;
}

GdiHandle<HRGN> regionOf(const std::vector<RECT>& rects, const Picture& picture) {
    RGNDATAHEADER header{};
    header.dwSize = sizeof(header);
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(rects.size());
    header.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    header.rcBound = RECT{0, 0, picture.width(), picture.height()};
    std::vector<std::byte> data(sizeof(header) + header.nRgnSize);
    std::memcpy(data.data(), &header, sizeof(header));
    if (!rects.empty()) {
        std::memcpy(data.data() + sizeof(header), rects.data(), header.nRgnSize);
    }
    return GdiHandle<HRGN>(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                           reinterpret_cast<const RGNDATA*>(data.data())));
}

}  // namespace

GdiHandle<HRGN> outlineRegion(const Picture& picture) {
    // One rectangle per run of kept pixels in a row, and rows whose runs are
    // alike share one band: the pictures are cut only at their corners, so
    // the outline is a few dozen rectangles rather than one per row.
    std::vector<RECT> rects;
    if (const auto baked = picture.bakedOutline(); !baked.empty()) {
        const int s = picture.outlineScale();
        for (const baked_pictures::Rect& r : baked) {
            rects.push_back(RECT{r.x * s, r.y * s, (r.x + r.width) * s, (r.y + r.height) * s});
        }
        return regionOf(rects, picture);
    }
    std::vector<std::pair<int, int>> runs;      // [first, end) of each run
    std::vector<std::pair<int, int>> bandRuns;  // the runs of the band's rows
    std::size_t bandStart = 0;
    for (int y = 0; y < picture.height(); ++y) {
        runs.clear();
        int x = 0;
        while (x < picture.width()) {
            while (x < picture.width() && isCut(picture.pixel(x, y))) {
                ++x;
            }
            const int start = x;
            while (x < picture.width() && !isCut(picture.pixel(x, y))) {
                ++x;
            }
            if (x > start) {
                runs.emplace_back(start, x);
            }
        }
        if (y > 0 && runs == bandRuns) {
            for (std::size_t i = bandStart; i < rects.size(); ++i) {
                rects[i].bottom = y + 1;
            }
            continue;
        }
        bandStart = rects.size();
        for (const auto& [first, end] : runs) {
            rects.push_back(RECT{first, y, end, y + 1});
        }
        bandRuns.swap(runs);
    }

    return regionOf(rects, picture);
}
