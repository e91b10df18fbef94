/*
 * Resizes and crops RGBA images on the CPU. Resize works in two passes, across and then down, each
 * led by a table of weights from MakeTaps. Colours are multiplied by their alpha before mixing and
 * divided by it at the end, so transparent pixels do not tint their neighbours. ResizeSliced cuts
 * an image into nine pieces, sends each through Crop and Resize, and scales the borders by the
 * factor EdgeScale gives.
 */
#include "app/ImageScaler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {
namespace {

// The input pixels (and their weights) that make up each output pixel along one axis, flat:
// output o takes count[o] inputs from first[o], weights from weight[offset[o]].
struct Taps {
    std::vector<int> first, count, offset;
    std::vector<float> weight;
};

// Box filter over the covered input span when shrinking, a tent of one input pixel when growing.
Taps MakeTaps(int inSize, int outSize) {
    Taps taps;
    taps.first.resize(outSize);
    taps.count.resize(outSize);
    taps.offset.resize(outSize);
    // Input pixels per output pixel: above 1 shrinks, below 1 grows.
    const float scale = static_cast<float>(inSize) / static_cast<float>(outSize);
    const float support = std::max(scale, 1.0f);  // filter width in input pixels
    for (int o = 0; o < outSize; ++o) {
        const float centre = (static_cast<float>(o) + 0.5f) * scale;
        const float lo = centre - support / 2, hi = centre + support / 2;
        // The range is a little wider than the filter and cut to the image; extra inputs just get
        // weight 0. Shrinking 4 to 2, output 0 spans 0 to 2 and takes inputs 0 to 3 with weights
        // 1, 1, 0, 0, which become 0.5, 0.5, 0, 0.
        const int first = std::max(0, static_cast<int>(std::floor(lo - 0.5f)));
        const int last = std::min(inSize - 1, static_cast<int>(std::ceil(hi + 0.5f)));
        const size_t start = taps.weight.size();
        float total = 0;
        for (int i = first; i <= last; ++i) {
            float w;
            if (scale > 1.0f) {
                // Overlap of input pixel [i, i + 1) with the output pixel's span.
                w = std::max(0.0f, std::min(hi, i + 1.0f) - std::max(lo, static_cast<float>(i)));
            } else {
                // Growing 2 to 4, output 1 has its centre at 0.75: input 0 (centre 0.5) weighs
                // 0.75 and input 1 (centre 1.5) weighs 0.25.
                w = std::max(0.0f, 1.0f - std::abs(static_cast<float>(i) + 0.5f - centre));
            }
            taps.weight.push_back(w);
            total += w;
        }
        taps.first[o] = first;
        taps.count[o] = last - first + 1;
        taps.offset[o] = static_cast<int>(start);
        // If no input got any weight, the nearest one is taken whole, which also keeps the
        // division below from dividing by zero.
        if (total <= 0) {
            taps.weight.resize(start);
            taps.weight.push_back(1.0f);
            taps.first[o] = std::clamp(static_cast<int>(centre), 0, inSize - 1);
            taps.count[o] = 1;
            total = 1;
        }
        // Weights must add up to 1, or the image would fade at its edges: growing 2 to 4, output 0
        // collects only 0.75 before this.
        for (size_t k = start; k < taps.weight.size(); ++k) taps.weight[k] /= total;
    }
    return taps;
}

}  // namespace

// Sizes below 1 are raised to 1. An empty source still gives an image of the size asked for, with
// nothing drawn into it.
engine::Image ImageScaler::Resize(const engine::Image& source, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    engine::Image out(width, height);
    if (source.empty()) return out;
    const int sw = source.width, sh = source.height;
    const Taps hx = MakeTaps(sw, width);
    const Taps vy = MakeTaps(sh, height);
    const size_t rowFloats = static_cast<size_t>(width) * 4;

    // Source rows resampled across (premultiplied floats) are made as the output rows need
    // them and kept in a small ring: the vertical taps only ever move down.
    int span = 1;
    // The ring needs a slot for each source row that one output row mixes. Shrinking 4 rows to 2,
    // the outputs take rows 0 to 3 and 1 to 3, so the span is 4 and the second output reuses three
    // rows.
    for (int c : vy.count) span = std::max(span, c);
    std::vector<float> ring(rowFloats * span);
    std::vector<int> ringRow(span, -1);
    std::vector<float> pre(static_cast<size_t>(sw) * 4);
    auto across = [&](int y) -> const float* {
        float* dst = &ring[static_cast<size_t>(y % span) * rowFloats];
        // Row y has one possible slot, y % span, and ringRow tells which row is in it now (-1 for
        // none). The pointer returned holds good only until another row takes the slot.
        if (ringRow[y % span] == y) return dst;
        ringRow[y % span] = y;
        const uint8_t* row = source.At(0, y);
        for (int x = 0; x < sw; ++x) {
            // Alpha runs from 0 to 1 from here on, while colours keep their 0 to 255 scale.
            const float a = row[x * 4 + 3] * (1.0f / 255.0f);
            pre[x * 4 + 0] = row[x * 4 + 0] * a;
            pre[x * 4 + 1] = row[x * 4 + 1] * a;
            pre[x * 4 + 2] = row[x * 4 + 2] * a;
            pre[x * 4 + 3] = a;
        }
        for (int x = 0; x < width; ++x) {
            const float* p = &pre[static_cast<size_t>(hx.first[x]) * 4];
            const float* w = &hx.weight[hx.offset[x]];
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < hx.count[x]; ++k, p += 4) {
                r += p[0] * w[k];
                g += p[1] * w[k];
                b += p[2] * w[k];
                a += p[3] * w[k];
            }
            dst[x * 4 + 0] = r;
            dst[x * 4 + 1] = g;
            dst[x * 4 + 2] = b;
            dst[x * 4 + 3] = a;
        }
        return dst;
    };

    // Down the rows, and back to straight 8-bit.
    std::vector<float> acc(rowFloats);
    for (int y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        float* __restrict sum = acc.data();  // distinct buffers: lets the compiler vectorise
        for (int k = 0; k < vy.count[y]; ++k) {
            const float w = vy.weight[vy.offset[y] + k];
            const float* __restrict src = across(vy.first[y] + k);
            // Four channels a step: one vector operation per pixel.
            for (size_t i = 0; i < rowFloats; i += 4) {
                sum[i + 0] += src[i + 0] * w;
                sum[i + 1] += src[i + 1] * w;
                sum[i + 2] += src[i + 2] * w;
                sum[i + 3] += src[i + 3] * w;
            }
        }
        uint8_t* px = out.At(0, y);
        for (int x = 0; x < width; ++x, px += 4) {
            const float* c = &acc[static_cast<size_t>(x) * 4];
            const float a = std::clamp(c[3], 0.0f, 1.0f);
            // Undoes the multiplication by alpha. Opaque red mixed half and half with a
            // transparent pixel sums to red 127.5 and alpha 0.5, and 127.5 / 0.5 is full red
            // again. At alpha 0 the colour becomes 0 instead of dividing by zero.
            const float inv = a > 0 ? 1.0f / a : 0.0f;
            // Adding 0.5 before the cast rounds to nearest; the cap at 255 comes first, so 255.5
            // still truncates to 255.
            px[0] = static_cast<uint8_t>(std::min(c[0] * inv, 255.0f) + 0.5f);
            px[1] = static_cast<uint8_t>(std::min(c[1] * inv, 255.0f) + 0.5f);
            px[2] = static_cast<uint8_t>(std::min(c[2] * inv, 255.0f) + 0.5f);
            px[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
        }
    }
    return out;
}

// Pulls the rectangle into the image, at least one pixel each way. From a source 10 wide, x 8 and
// w 5 give 2 columns; a negative x moves to 0 without making w smaller.
engine::Image ImageScaler::Crop(const engine::Image& source, int x, int y, int w, int h) {
    x = std::clamp(x, 0, std::max(0, source.width - 1));
    y = std::clamp(y, 0, std::max(0, source.height - 1));
    w = std::clamp(w, 1, std::max(1, source.width - x));
    h = std::clamp(h, 1, std::max(1, source.height - y));
    engine::Image out(w, h);
    if (source.empty()) return out;
    for (int row = 0; row < h; ++row)
        std::copy_n(source.At(x, y + row), static_cast<size_t>(w) * 4, out.At(0, row));
    return out;
}

// Gives the factor from source border pixels to output pixels. A positive edgeScale is used as
// asked; otherwise it is the smaller of the two stretch ratios, so the borders keep their
// proportions.
float ImageScaler::EdgeScale(const engine::Image& source, Borders b, int width, int height,
                             float edgeScale) {
    const int sw = std::max(1, source.width), sh = std::max(1, source.height);
    float k = edgeScale > 0
                  ? edgeScale
                  : std::min(static_cast<float>(width) / sw, static_cast<float>(height) / sh);
    // Opposite borders must fit side by side: 40 + 40 in a width of 60 caps the factor at 0.75,
    // which makes them 30 each with no middle left.
    if (b.left + b.right > 0) k = std::min(k, static_cast<float>(width) / (b.left + b.right));
    if (b.top + b.bottom > 0) k = std::min(k, static_cast<float>(height) / (b.top + b.bottom));
    return k;
}

engine::Image ImageScaler::ResizeSliced(const engine::Image& source, Borders b, int width,
                                        int height, float edgeScale) {
    width = std::max(1, width);
    height = std::max(1, height);
    const int sw = source.width, sh = source.height;
    // Without borders, or with borders that leave no middle to stretch, the picture is resized as
    // a whole.
    if (source.empty() || b.empty() || b.left + b.right >= sw || b.top + b.bottom >= sh)
        return Resize(source, width, height);
    const float k = EdgeScale(source, b, width, height, edgeScale);
    // Source and destination cuts of the three columns and three rows.
    const int sx[4] = {0, b.left, sw - b.right, sw};
    const int sy[4] = {0, b.top, sh - b.bottom, sh};
    int dl = static_cast<int>(std::lround(b.left * k)),
        dr = static_cast<int>(std::lround(b.right * k));
    int dt = static_cast<int>(std::lround(b.top * k)),
        db = static_cast<int>(std::lround(b.bottom * k));
    // Rounding can make two borders a pixel too wide together: 1 and 1 at factor 0.5 both round to
    // 1 in a width of 1. The left and top keep their size and the other side takes what remains.
    dl = std::min(dl, width);
    dr = std::min(dr, width - dl);
    dt = std::min(dt, height);
    db = std::min(db, height - dt);
    const int dx[4] = {0, dl, width - dr, width};
    const int dy[4] = {0, dt, height - db, height};
    engine::Image out(width, height);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int w = dx[col + 1] - dx[col], h = dy[row + 1] - dy[row];
            const int cw = sx[col + 1] - sx[col], ch = sy[row + 1] - sy[row];
            // A border of 0 leaves an empty row or column; Crop and Resize would raise its size to
            // 1, so it is skipped here.
            if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) continue;
            // Cropping first keeps the filter inside the piece, so a border's pixels do not bleed
            // into the stretched middle.
            const engine::Image piece = Resize(Crop(source, sx[col], sy[row], cw, ch), w, h);
            for (int y = 0; y < h; ++y)
                std::copy_n(piece.At(0, y), static_cast<size_t>(w) * 4,
                            out.At(dx[col], dy[row] + y));
        }
    }
    return out;
}

}  // namespace app
