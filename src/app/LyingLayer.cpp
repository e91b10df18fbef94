/*
 * Keeps a raster in memory of the floor seen from above and mirrors it to one texture. Update
 * compares the frame's list with held_: if the held pictures are still its unchanged beginning and
 * Covers agrees, the newcomers alone are composited and the rectangle around them is uploaded.
 * Otherwise Repaint picks a new stretch around the view and paints the whole list again. Both go
 * through Paint, which turns world units into texels with stretch_ and the two densities, so
 * Repaint must have set these first. Move shifts world coordinates and leaves the texels alone.
 */
#include "app/LyingLayer.h"

#include <algorithm>
#include <cmath>

#include "app/ImageScaler.h"
#include "app/PictureCache.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace app {
namespace {

// Texels per world unit across and along the floor: the near part of the table shows about
// 28 pixels a unit across, foreshortened to about 16 along.
constexpr float kTexelsPerUnitX = 32;
constexpr float kTexelsPerUnitZ = 24;
// Caps each side of the raster. At 32 texels a unit the least stretch, 64 units wide, reaches it
// exactly; a wider one gets fewer texels per unit.
constexpr int kMaxTexels = 2048;
// The stretch reaches this far past the view on either side, and at least this far from its
// middle, so that a flight moves the view a good way before the layer is painted afresh.
constexpr float kViewMargin = 16;
constexpr float kLeastHalfWidth = 32;
constexpr float kDepthMargin = 2;  // room along z for later pictures (marks creep nearer)
constexpr float kSameTolerance = 1e-4f;

// Within a small tolerance, larger far from the origin (a world move rounds there).
bool Near(float a, float b) {
    // The allowance is 0.0001 up to a distance of 256 and grows in proportion beyond it: at 2560
    // it is 0.001.
    return std::abs(a - b) < kSameTolerance * std::max(1.0f, std::abs(a) / 256);
}

// `source` over `target` (both straight alpha), tinted, at (x0, y0) of the target.
void Composite(const engine::Image& source, engine::Color tint, engine::Image& target, int x0,
               int y0) {
    // Clips to both images: with x0 = -5 the first source column read is 5, and a picture wholly
    // outside leaves an empty range.
    const int fromX = std::max(0, -x0), toX = std::min(source.width, target.width - x0);
    const int fromY = std::max(0, -y0), toY = std::min(source.height, target.height - y0);
    const bool plain = tint == engine::Color{};
    for (int y = fromY; y < toY; ++y) {
        const uint8_t* s = source.At(fromX, y);
        uint8_t* d = target.At(x0 + fromX, y0 + y);
        for (int x = fromX; x < toX; ++x, s += 4, d += 4) {
            float sr = s[0], sg = s[1], sb = s[2], sa = s[3] / 255.0f;
            if (!plain) {
                sr *= tint.r;
                sg *= tint.g;
                sb *= tint.b;
                sa *= tint.a;
            }
            if (sa <= 0) continue;
            // Nothing of the target shows through here, so the blend below would reduce to the
            // source colour; this skips its division.
            if (sa >= 1 || d[3] == 0) {
                d[0] = static_cast<uint8_t>(sr + 0.5f);
                d[1] = static_cast<uint8_t>(sg + 0.5f);
                d[2] = static_cast<uint8_t>(sb + 0.5f);
                d[3] = static_cast<uint8_t>(sa * 255 + 0.5f);
                continue;
            }
            // The target keeps the share the source leaves free. Half-opaque paint over a
            // half-opaque pixel gives da 0.25 and a 0.75, so the source weighs two thirds;
            // dividing by a brings the colour back to straight alpha.
            const float da = d[3] / 255.0f * (1 - sa);
            const float a = sa + da;
            d[0] = static_cast<uint8_t>((sr * sa + d[0] * da) / a + 0.5f);
            d[1] = static_cast<uint8_t>((sg * sa + d[1] * da) / a + 0.5f);
            d[2] = static_cast<uint8_t>((sb * sa + d[2] * da) / a + 0.5f);
            d[3] = static_cast<uint8_t>(a * 255 + 0.5f);
        }
    }
}

}  // namespace

LyingLayer::Footprint LyingLayer::Footprint::Of(const engine::Sprite& sprite) {
    return Of(sprite, sprite.object().position());
}

// The picture lies flat, so its y size and y offset run along z. The offset is scaled too: origin
// x 10, offset 1, size 4 and scale 2 give a centre of 12 and an extent from 8 to 16.
LyingLayer::Footprint LyingLayer::Footprint::Of(const engine::Sprite& sprite, engine::Vec3 origin) {
    const engine::Vec3 scale = sprite.object().scale();
    const float halfWidth = sprite.size.x * scale.x / 2, halfDepth = sprite.size.y * scale.y / 2;
    const float x = origin.x + sprite.offset.x * scale.x;
    const float z = origin.z + sprite.offset.y * scale.y;
    return {&sprite,       sprite.picture, sprite.tint,   x - halfWidth,
            x + halfWidth, z - halfDepth,  z + halfDepth, origin.y};
}

// The sprite is compared by address, so an equal-looking picture from another sprite still counts
// as a change.
bool LyingLayer::Footprint::SameAs(const Footprint& o) const {
    return sprite == o.sprite && Near(left, o.left) && Near(right, o.right) &&
           Near(nearZ, o.nearZ) && Near(farZ, o.farZ) && Near(y, o.y) && tint == o.tint &&
           picture == o.picture;
}

void LyingLayer::Footprint::Move(engine::Vec3 by) {
    left += by.x;
    right += by.x;
    nearZ += by.z;
    farZ += by.z;
    y += by.y;
}

LyingLayer::LyingLayer(SDL_Renderer* renderer, PictureCache& pictures)
    : renderer_(renderer), pictures_(pictures) {}

LyingLayer::~LyingLayer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

void LyingLayer::Update(const std::vector<const Footprint*>& still, float viewLeft,
                        float viewRight) {
    if (still.empty() && held_.empty()) return;
    // The size test must come first, because std::equal reads as many entries of still as held_
    // has. Holding A, B and getting A, B, C adds C; getting A, C repaints, since B cannot be
    // lifted out of the raster.
    const bool keepsHeld =
        still.size() >= held_.size() &&
        std::equal(held_.begin(), held_.end(), still.begin(),
                   [](const Footprint& a, const Footprint* b) { return a.SameAs(*b); });
    if (!texture_ || !keepsHeld || !Covers(still, viewLeft, viewRight)) {
        Repaint(still, viewLeft, viewRight);
        return;
    }
    SDL_Rect changed{0, 0, 0, 0};
    for (size_t i = held_.size(); i < still.size(); ++i) {
        // Recorded even if it is not painted, so that held_ still lines up with the start of the
        // next frame's list.
        held_.push_back(*still[i]);
        SDL_Rect one;
        if (!Paint(held_.back(), one)) continue;
        ++painted_;
        SDL_UnionRect(&changed, &one, &changed);
    }
    if (!SDL_RectEmpty(&changed)) Upload(changed);
}

LyingLayer::Footprint LyingLayer::Drawn(float viewLeft, float viewRight) const {
    Footprint drawn = paint_;
    drawn.left = std::max(drawn.left, viewLeft);
    drawn.right = std::min(drawn.right, viewRight);
    return drawn;
}

// The held footprints must shift too, or the next Update would find them all changed and repaint.
void LyingLayer::Move(engine::Vec3 by) {
    stretch_.Move(by);
    paint_.Move(by);
    for (Footprint& f : held_) f.Move(by);
}

void LyingLayer::Forget() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    // With no raster size to match, the next Repaint creates a new texture instead of clearing the
    // old one.
    raster_ = {};
}

bool LyingLayer::Covers(const std::vector<const Footprint*>& still, float viewLeft,
                        float viewRight) const {
    if (viewLeft < stretch_.left || viewRight > stretch_.right) return false;
    // A newcomer in the stretch but off its depth needs a deeper raster; the first one in a
    // stretch painted with none gives the layer its height and depth.
    for (size_t i = held_.size(); i < still.size(); ++i) {
        const Footprint& f = *still[i];
        // Paint skips pictures beside the stretch, so their depth does not matter.
        if (f.right <= stretch_.left || f.left >= stretch_.right) continue;
        if (painted_ == 0 || f.nearZ < stretch_.nearZ || f.farZ > stretch_.farZ) return false;
    }
    return true;
}

void LyingLayer::Repaint(const std::vector<const Footprint*>& still, float viewLeft,
                         float viewRight) {
    const float middle = (viewLeft + viewRight) / 2;
    // A view from -10 to 10 gets a stretch from -32 to 32, so it can move 22 units either way
    // before Covers refuses it.
    const float half = std::max(kLeastHalfWidth, (viewRight - viewLeft) / 2 + kViewMargin);
    stretch_ = Footprint{};
    stretch_.left = middle - half;
    stretch_.right = middle + half;
    bool any = false;
    for (const Footprint* each : still) {
        const Footprint& f = *each;
        if (f.right <= stretch_.left || f.left >= stretch_.right) continue;
        stretch_.nearZ = any ? std::min(stretch_.nearZ, f.nearZ) : f.nearZ;
        stretch_.farZ = any ? std::max(stretch_.farZ, f.farZ) : f.farZ;
        if (!any) stretch_.y = f.y;  // the layer lies as high as the oldest of them
        any = true;
    }
    // The margin also keeps the depth above zero when no picture lies in the stretch: 0 to 0
    // becomes -2 to 2, so the division by depth below stays valid.
    stretch_.nearZ -= kDepthMargin;
    stretch_.farZ += kDepthMargin;
    const float width = stretch_.right - stretch_.left, depth = stretch_.farZ - stretch_.nearZ;
    const int texelsX = std::min(kMaxTexels, static_cast<int>(std::ceil(width * kTexelsPerUnitX)));
    const int texelsZ = std::min(kMaxTexels, static_cast<int>(std::ceil(depth * kTexelsPerUnitZ)));
    // Taken from the final texel count, after rounding up and the cap, so the raster spans the
    // stretch exactly: 80 units would need 2560 texels, get 2048, and end up with 25.6 a unit.
    texelsPerUnitX_ = static_cast<float>(texelsX) / width;
    texelsPerUnitZ_ = static_cast<float>(texelsZ) / depth;
    if (raster_.width != texelsX || raster_.height != texelsZ) {
        raster_ = engine::Image(texelsX, texelsZ);
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     texelsX, texelsZ);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    } else {
        std::fill(raster_.rgba.begin(), raster_.rgba.end(), uint8_t{0});
    }
    held_.clear();
    for (const Footprint* f : still) held_.push_back(*f);
    painted_ = 0;
    paint_ = stretch_;
    // Inverted bounds, so the first picture painted sets all four edges; until then Drawn gives an
    // empty range.
    paint_.left = paint_.nearZ = 1e30f;
    paint_.right = paint_.farZ = -1e30f;
    SDL_Rect unused;
    for (const Footprint& f : held_) painted_ += Paint(f, unused) ? 1 : 0;
    // Uploaded whole even if nothing was painted, since the texture may be new or hold the
    // previous stretch.
    if (texture_) Upload({0, 0, texelsX, texelsZ});
}

bool LyingLayer::Paint(const Footprint& picture, SDL_Rect& changed) {
    if (picture.right <= stretch_.left || picture.left >= stretch_.right) return false;
    // Texels count from the stretch's left and far edges: with the left edge at -32 and 32 texels
    // a unit, a picture starting at x = 1 begins at column 1056. The result may be negative;
    // Composite clips it.
    const int x0 = static_cast<int>(std::lround((picture.left - stretch_.left) * texelsPerUnitX_));
    const int y0 = static_cast<int>(std::lround((stretch_.farZ - picture.farZ) * texelsPerUnitZ_));
    // Resize needs at least one pixel each way, however small the picture is.
    const int w = std::max(
        1, static_cast<int>(std::lround((picture.right - picture.left) * texelsPerUnitX_)));
    const int h = std::max(
        1, static_cast<int>(std::lround((picture.farZ - picture.nearZ) * texelsPerUnitZ_)));
    const engine::Image* image = Scaled(picture, w, h);
    if (!image) return false;
    Composite(*image, picture.tint, raster_, x0, y0);
    paint_.left = std::max(stretch_.left, std::min(paint_.left, picture.left));
    paint_.right = std::min(stretch_.right, std::max(paint_.right, picture.right));
    paint_.nearZ = std::max(stretch_.nearZ, std::min(paint_.nearZ, picture.nearZ));
    paint_.farZ = std::min(stretch_.farZ, std::max(paint_.farZ, picture.farZ));
    const SDL_Rect whole{0, 0, raster_.width, raster_.height}, painted{x0, y0, w, h};
    // Clipped to the raster so that Upload stays inside it. A picture barely inside the right edge
    // can round to the column past the end, and then nothing has changed.
    return SDL_IntersectRect(&whole, &painted, &changed) == SDL_TRUE;
}

// The returned pointer stays valid as more sizes are added, because a std::map does not move its
// entries. A picture that is not found is not remembered, so the next Paint asks for it again.
const engine::Image* LyingLayer::Scaled(const Footprint& picture, int width, int height) {
    const auto key = std::make_tuple(picture.picture, width, height);
    if (auto it = scaled_.find(key); it != scaled_.end()) return &it->second;
    const engine::Image* source = pictures_.Find(picture.picture);
    if (!source) return nullptr;
    return &scaled_.emplace(key, ImageScaler::Resize(*source, width, height)).first->second;
}

void LyingLayer::Upload(const SDL_Rect& changed) {
    if (!texture_) return;
    // The row length is that of the whole raster, even for a narrow rectangle, because the pixels
    // are read in place from its top left corner.
    SDL_UpdateTexture(texture_, &changed, raster_.At(changed.x, changed.y), raster_.width * 4);
    ++version_;
}

}  // namespace app
