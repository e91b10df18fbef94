/*
 * Counts the pixels of the newer picture that nothing in the older one's 3 x 3 neighbourhood
 * explains, and keeps the box around them and their worst difference.
 */
#include "app/RedrawCheck.h"

#include <algorithm>
#include <cstdlib>

namespace app {
namespace {

// The largest gap among red, green and blue; alpha, the fourth byte, is not looked at.
int ChannelDifference(const uint8_t* a, const uint8_t* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

}  // namespace

RedrawCheck::Difference RedrawCheck::Compare(const engine::Image& drawn, const engine::Image& now) {
    Difference d;
    if (drawn.width != now.width || drawn.height != now.height) {
        // Sizes that differ leave no pixels to pair, so the whole new picture counts, while `most`
        // stays 0 and the box empty.
        d.pixels = now.width * now.height;
        return d;
    }
    for (int y = 0; y < now.height; ++y)
        for (int x = 0; x < now.width; ++x) {
            const int exact = ChannelDifference(drawn.At(x, y), now.At(x, y));
            if (exact <= kSlack) continue;
            int nearest = exact;
            for (int dy = -1; dy <= 1 && nearest > kSlack; ++dy)
                for (int dx = -1; dx <= 1 && nearest > kSlack; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= now.width || ny >= now.height) continue;
                    nearest = std::min(nearest, ChannelDifference(drawn.At(nx, ny), now.At(x, y)));
                }
            if (nearest <= kSlack) continue;
            // The first hit starts the box; growing it from the default 0 would pin left and top
            // to the corner.
            if (d.pixels == 0) {
                d.left = d.right = x;
                d.top = d.bottom = y;
            }
            ++d.pixels;
            d.most = std::max(d.most, exact);
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x);
            d.top = std::min(d.top, y);
            d.bottom = std::max(d.bottom, y);
        }
    return d;
}

}  // namespace app
