#pragma once

// Which set of pictures a page shows at a scale: the ones drawn twice as
// large serve every scale from 2 up.

namespace web {

constexpr int picturesFor(double scale) {
    return scale >= 2 ? 2 : 1;
}

}  // namespace web
