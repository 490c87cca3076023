// The window's place in the page, alone and small: compiled on its own into
// a module of a few hundred bytes that the page runs before its first paint,
// so the window written into index.html at build time is laid out by the same
// rule as the core lays it out, without waiting for the core.

#include "planning/pad_layout.h"
#include "web/page_fit.h"

namespace {

layout::PagePlacement placed{1.0, 0, 0};

}  // namespace

extern "C" {

// Where the window goes in a viewport of this many CSS pixels at `ratio`
// device pixels each, with room for a touch pad where `coarse`; the
// getters below read the answer.
__attribute__((export_name("place"))) void place(int width, int height, double ratio, int coarse) {
    placed = layout::layOutPage({layout::kMainWidth, layout::kMainHeight}, {width, height}, ratio,
                                coarse != 0)
                 .window;
}
__attribute__((export_name("scale"))) double scale() {
    return placed.scale;
}
__attribute__((export_name("x"))) int x() {
    return placed.x;
}
__attribute__((export_name("y"))) int y() {
    return placed.y;
}
__attribute__((export_name("pictures"))) int pictures() {
    return web::picturesFor(placed.scale);
}
__attribute__((export_name("height"))) int height() {
    return layout::kMainHeight;
}

}  // extern "C"
