/*
 * Draws by turning each shape into a coverage mask in canvas pixels and blending paint through it
 * into a premultiplied float buffer. Fill, Stroke and Shadow all end in Composite, which also
 * multiplies in the innermost clip. The transform is applied at the time of each call, so changing
 * it later does not move earlier drawing or clips. ToImage divides the alpha back out, rounds to
 * bytes and then colours the transparent rim.
 */
#include "scenes/assets/Canvas.h"

#include <algorithm>
#include <cmath>

#include "scenes/assets/Stroker.h"

namespace scenes::assets {

namespace {

// v is never below 0 here (colours and coverage are not negative).
uint8_t ToByte(float v) { return static_cast<uint8_t>((v < 1.f ? v : 1.f) * 255.f + 0.5f); }

// Gives fully transparent pixels the mean colour of their visible (or already filled)
// neighbours, `rings` pixels deep; one ring is all that bilinear filtering reads.
void BleedColour(engine::Image& img, int rings) {
    const int w = img.width, h = img.height;
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    const uint8_t* rgba = img.rgba.data();
    for (int i = 0; i < w * h; ++i) known[i] = rgba[i * 4 + 3] != 0;
    std::vector<int> frontier;
    for (int ring = 0; ring < rings; ++ring) {
        frontier.clear();
        for (int y = 0; y < h; ++y) {
            const uint8_t* k = &known[static_cast<size_t>(y) * w];
            for (int x = 0; x < w; ++x) {
                if (k[x]) continue;
                bool near = (x > 0 && k[x - 1]) || (x + 1 < w && k[x + 1]) || (y > 0 && k[x - w]) ||
                            (y + 1 < h && k[x + w]);
                if (near) frontier.push_back(y * w + x);
            }
        }
        for (int i : frontier) {
            int x = i % w, sum[3] = {0, 0, 0}, n = 0;
            for (int j : {i - 1, i + 1, i - w, i + w}) {
                // The side neighbours are refused at the row ends, where i - 1 or i + 1 would
                // belong to another row.
                if ((j == i - 1 && x == 0) || (j == i + 1 && x + 1 == w) || j < 0 || j >= w * h ||
                    !known[j]) {
                    continue;
                }
                const uint8_t* p = &img.rgba[static_cast<size_t>(j) * 4];
                sum[0] += p[0];
                sum[1] += p[1];
                sum[2] += p[2];
                ++n;
            }
            uint8_t* p = &img.rgba[static_cast<size_t>(i) * 4];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / std::max(1, n));
        }
        // Marked only after the whole ring is filled, so a ring takes colour from earlier rings
        // alone and the result does not depend on scan order.
        for (int i : frontier) known[i] = 1;
    }
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0.f) {}

const CoverageMask& Canvas::Rasterize(const Path& path) {
    Path placed = path.Transformed(transform_);
    // The transformed points are compared, so a changed transform counts as a new shape. The
    // returned reference is to the one remembered mask, which the next call with another shape
    // overwrites.
    if (placed.contours() != lastShape_) {
        lastMask_ = CoverageMask::Rasterize(placed, width_, height_);
        lastShape_ = placed.contours();
    }
    return lastMask_;
}

void Canvas::Fill(const Path& path, const Paint& paint, float opacity) {
    Composite(Rasterize(path), paint.Transformed(transform_), opacity);
}

void Canvas::Stroke(const Path& path, float strokeWidth, const Paint& paint, float opacity) {
    Fill(StrokeOutline(path, strokeWidth), paint, opacity);
}

void Canvas::Shadow(const Path& path, Color color, float dx, float dy, float blur) {
    Affine moved = transform_;
    // The offset passes through the linear part of the transform, as it is in path units: at 100
    // pixels per unit, dx = 0.1 moves the shape 10 pixels.
    moved.e += transform_.a * dx + transform_.c * dy;
    moved.f += transform_.b * dx + transform_.d * dy;
    const float blurPx = blur * transform_.LengthScale();
    // Room for the blur to spread past the shape: a blur of 3 pixels gives a pad of 9, and its
    // three box passes of half width 2 reach 6.
    const int pad = static_cast<int>(std::ceil(blurPx * 2.5f)) + 1;
    CoverageMask mask;
    if (blurPx >= 4) {
        // A wide blur hides any loss of detail: work at half resolution, a quarter the cost.
        CoverageMask half =
            CoverageMask::Rasterize(path.Transformed(moved.Then(Affine::Scale(0.5f, 0.5f))),
                                    (width_ + 1) / 2, (height_ + 1) / 2, pad / 2 + 1);
        // The radius halves with the resolution. An odd canvas size was rounded up, so the
        // enlarged mask may pass the edge by a pixel, which Composite cuts off.
        half.Blur(blurPx / 2);
        mask = half.Upscaled2x();
    } else {
        mask = CoverageMask::Rasterize(path.Transformed(moved), width_, height_, pad);
        mask.Blur(blurPx);
    }
    Composite(mask, Paint(color), 1.f);
}

void Canvas::PushClip(const Path& path) {
    // A copy, because Intersect alters the mask and the remembered one must go on matching
    // lastShape_.
    CoverageMask mask = Rasterize(path);
    if (!clips_.empty()) mask.Intersect(clips_.back());
    clips_.push_back(std::move(mask));
}

void Canvas::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

namespace {

// Source-over of one row: premultiplied destination, straight-alpha colour(s), coverage and
// optional clip. Specialised so the common solid, unclipped case carries no per-pixel tests.
template <bool kSolid, bool kClipped>
void BlendRow(float* row, const float* cov, const float* clip, const Color* colours,
              const Color& solid, float opacity, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
        float c = cov[x] * opacity;
        if constexpr (kClipped) c *= clip[x];
        if (c <= 0.f) continue;
        const Color& colour = kSolid ? solid : colours[x - x0];
        // Coverage, opacity and clip all scale the alpha. Half-transparent paint at half coverage
        // gives a = 0.25, so an opaque pixel keeps 0.75 of its colour and its alpha stays 0.25 +
        // 0.75 = 1.
        float a = colour.a * c;
        float keep = 1.f - a;
        float* p = row + x * 4;
        p[0] = colour.r * a + p[0] * keep;
        p[1] = colour.g * a + p[1] * keep;
        p[2] = colour.b * a + p[2] * keep;
        p[3] = a + p[3] * keep;
    }
}

}  // namespace

void Canvas::Composite(const CoverageMask& mask, const Paint& paint, float opacity) {
    const CoverageMask* clip = clips_.empty() ? nullptr : &clips_.back();
    // Only the part of the mask inside the canvas and the clip's box can change pixels.
    int x0 = std::max(0, mask.x0()), y0 = std::max(0, mask.y0());
    int x1 = std::min(width_, mask.x0() + mask.width());
    int y1 = std::min(height_, mask.y0() + mask.height());
    if (clip) {
        x0 = std::max(x0, clip->x0());
        y0 = std::max(y0, clip->y0());
        x1 = std::min(x1, clip->x0() + clip->width());
        y1 = std::min(y1, clip->y0() + clip->height());
    }
    // Keeps the size of colours from going negative when mask and clip do not overlap; an empty y
    // range simply skips the row loop.
    if (x1 <= x0) return;
    const bool solid = paint.kind() == Paint::Kind::Solid;
    std::vector<Color> colours(solid ? 0 : x1 - x0);
    for (int y = y0; y < y1; ++y) {
        // Shifted back by the mask's left edge so that cov[x] and clipRow[x] are indexed by canvas
        // x.
        const float* cov = mask.Row(y - mask.y0()) - mask.x0();
        const float* clipRow = clip ? clip->Row(y - clip->y0()) - clip->x0() : nullptr;
        float* row = &pixels_[static_cast<size_t>(y) * width_ * 4];
        if (!solid) paint.Row(x0, y, x1 - x0, colours.data());
        const Color* c = colours.data();
        if (solid && !clip)
            BlendRow<true, false>(row, cov, clipRow, c, paint.solid(), opacity, x0, x1);
        if (solid && clip)
            BlendRow<true, true>(row, cov, clipRow, c, paint.solid(), opacity, x0, x1);
        if (!solid && !clip)
            BlendRow<false, false>(row, cov, clipRow, c, paint.solid(), opacity, x0, x1);
        if (!solid && clip)
            BlendRow<false, true>(row, cov, clipRow, c, paint.solid(), opacity, x0, x1);
    }
}

engine::Image Canvas::ToImage() const {
    engine::Image img(width_, height_);
    const float* p = pixels_.data();
    uint8_t* out = img.rgba.data();
    // Branch-free so the compiler can keep it in vector registers; alpha 0 gives black.
    for (size_t i = 0, n = static_cast<size_t>(width_) * height_; i < n; ++i, p += 4, out += 4) {
        float a = p[3] < 1.f ? p[3] : 1.f;
        float inv = a > 0.f ? 1.f / a : 0.f;
        out[0] = ToByte(p[0] * inv);
        out[1] = ToByte(p[1] * inv);
        out[2] = ToByte(p[2] * inv);
        out[3] = ToByte(a);
    }
    // Has to follow the byte conversion, since it looks for a byte alpha of 0, which includes
    // faint pixels that rounded down to it.
    BleedColour(img, 1);
    return img;
}

}  // namespace scenes::assets
