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
                bool near = (x > 0 && k[x - 1]) || (x + 1 < w && k[x + 1]) ||
                            (y > 0 && k[x - w]) || (y + 1 < h && k[x + w]);
                if (near) frontier.push_back(y * w + x);
            }
        }
        for (int i : frontier) {
            int x = i % w, sum[3] = {0, 0, 0}, n = 0;
            for (int j : {i - 1, i + 1, i - w, i + w}) {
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
    float scale = transform_.LengthScale();
    Affine moved = transform_.Then(Affine::Translate(0, 0));
    moved.e += transform_.a * dx + transform_.c * dy;
    moved.f += transform_.b * dx + transform_.d * dy;
    float blurPx = blur * scale;
    CoverageMask mask = CoverageMask::Rasterize(path.Transformed(moved), width_, height_,
                                                static_cast<int>(std::ceil(blurPx * 2.5f)) + 1);
    mask.Blur(blurPx);
    Composite(mask, Paint(color), 1.f);
}

void Canvas::PushClip(const Path& path) {
    CoverageMask mask = Rasterize(path);
    if (!clips_.empty()) mask.Intersect(clips_.back());
    clips_.push_back(std::move(mask));
}

void Canvas::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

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
    if (x1 <= x0) return;
    bool solid = paint.kind() == Paint::Kind::Solid;
    std::vector<Color> colours(solid ? 0 : x1 - x0);
    for (int y = y0; y < y1; ++y) {
        const float* cov = mask.Row(y - mask.y0()) - mask.x0();
        const float* clipRow = clip ? clip->Row(y - clip->y0()) - clip->x0() : nullptr;
        float* row = &pixels_[static_cast<size_t>(y) * width_ * 4];
        if (!solid) paint.Row(x0, y, x1 - x0, colours.data());
        for (int x = x0; x < x1; ++x) {
            float c = cov[x] * opacity;
            if (clipRow) c *= clipRow[x];
            if (c <= 0.f) continue;
            const Color& colour = solid ? paint.solid() : colours[x - x0];
            float a = colour.a * c;
            float keep = 1.f - a;
            float* p = row + x * 4;
            p[0] = colour.r * a + p[0] * keep;
            p[1] = colour.g * a + p[1] * keep;
            p[2] = colour.b * a + p[2] * keep;
            p[3] = a + p[3] * keep;
        }
    }
}

engine::Image Canvas::ToImage() const {
    engine::Image img(width_, height_);
    const float* p = pixels_.data();
    uint8_t* out = img.rgba.data();
    for (size_t i = 0, n = static_cast<size_t>(width_) * height_; i < n; ++i, p += 4, out += 4) {
        float a = p[3] < 1.f ? p[3] : 1.f;
        uint8_t alpha = ToByte(a);
        if (alpha == 0) continue;
        float inv = 1.f / a;
        out[0] = ToByte(p[0] * inv);
        out[1] = ToByte(p[1] * inv);
        out[2] = ToByte(p[2] * inv);
        out[3] = alpha;
    }
    BleedColour(img, 1);
    return img;
}

}  // namespace scenes::assets
