#include "app/ImageScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {
namespace {

// The input pixels (and their weights) that make up one output pixel along one axis.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

// Box filter over the covered input span when shrinking, a tent of one input pixel when growing.
std::vector<Tap> Taps(int inSize, int outSize) {
    std::vector<Tap> taps(outSize);
    const float scale = static_cast<float>(inSize) / static_cast<float>(outSize);
    const float support = std::max(scale, 1.0f);  // filter width in input pixels
    for (int o = 0; o < outSize; ++o) {
        const float centre = (static_cast<float>(o) + 0.5f) * scale;
        const float lo = centre - support / 2, hi = centre + support / 2;
        int first = std::max(0, static_cast<int>(std::floor(lo - 0.5f)));
        int last = std::min(inSize - 1, static_cast<int>(std::ceil(hi + 0.5f)));
        Tap& tap = taps[o];
        tap.first = first;
        float total = 0;
        for (int i = first; i <= last; ++i) {
            float w;
            if (scale > 1.0f) {
                // Overlap of input pixel [i, i + 1) with the output pixel's span.
                w = std::max(0.0f, std::min(hi, i + 1.0f) - std::max(lo, static_cast<float>(i)));
            } else {
                w = std::max(0.0f, 1.0f - std::abs(static_cast<float>(i) + 0.5f - centre));
            }
            tap.weights.push_back(w);
            total += w;
        }
        if (total <= 0) {
            tap.first = std::clamp(static_cast<int>(centre), 0, inSize - 1);
            tap.weights.assign(1, 1.0f);
            total = 1;
        }
        for (float& w : tap.weights) w /= total;
    }
    return taps;
}

}  // namespace

engine::Image ImageScaler::Resize(const engine::Image& source, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    engine::Image out(width, height);
    if (source.empty()) return out;
    const int sw = source.width, sh = source.height;

    // Premultiplied float copy of the source.
    std::vector<float> pre(static_cast<size_t>(sw) * sh * 4);
    for (size_t i = 0, n = static_cast<size_t>(sw) * sh; i < n; ++i) {
        const float a = source.rgba[i * 4 + 3] / 255.0f;
        pre[i * 4 + 0] = source.rgba[i * 4 + 0] * a;
        pre[i * 4 + 1] = source.rgba[i * 4 + 1] * a;
        pre[i * 4 + 2] = source.rgba[i * 4 + 2] * a;
        pre[i * 4 + 3] = a;
    }

    // Horizontal pass: sw x sh -> width x sh.
    const std::vector<Tap> hx = Taps(sw, width);
    std::vector<float> mid(static_cast<size_t>(width) * sh * 4, 0.0f);
    for (int y = 0; y < sh; ++y) {
        const float* row = &pre[static_cast<size_t>(y) * sw * 4];
        float* dst = &mid[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            const Tap& tap = hx[x];
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const float* p = row + static_cast<size_t>(tap.first + k) * 4;
                const float w = tap.weights[k];
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * w;
            }
            for (int c = 0; c < 4; ++c) dst[x * 4 + c] = acc[c];
        }
    }

    // Vertical pass and back to straight 8-bit.
    const std::vector<Tap> vy = Taps(sh, height);
    for (int y = 0; y < height; ++y) {
        const Tap& tap = vy[y];
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const float* p = &mid[(static_cast<size_t>(tap.first + k) * width + x) * 4];
                const float w = tap.weights[k];
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * w;
            }
            uint8_t* px = out.At(x, y);
            const float a = std::clamp(acc[3], 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c) {
                const float straight = a > 0 ? acc[c] / a : 0.0f;
                px[c] = static_cast<uint8_t>(std::clamp(straight, 0.0f, 255.0f) + 0.5f);
            }
            px[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
        }
    }
    return out;
}

}  // namespace app
