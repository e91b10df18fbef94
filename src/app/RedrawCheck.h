// The comparison behind --check-redraws: how a frame left undrawn differs from the last frame
// that was drawn. A pixel counts only when no pixel around it in the other picture (one pixel
// either way) comes within `kSlack` of it: a frame is left undrawn when nothing moved by more
// than a small fraction of a pixel, and such a move can still tip a picture's edge by a whole
// pixel where the renderer rounds positions.
#pragma once

#include "engine/Image.h"

namespace app {

class RedrawCheck {
public:
    static constexpr int kSlack = 8;  // of 255, in every channel

    struct Difference {
        int pixels = 0;  // that differ
        int most = 0;    // the largest difference in a channel, of 255
        int left = 0, right = -1, top = 0, bottom = -1;
    };

    static Difference Compare(const engine::Image& drawn, const engine::Image& now);
};

}  // namespace app
