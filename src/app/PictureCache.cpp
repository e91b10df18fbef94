/*
 * Serves pictures and white shapes as textures from one map, whose key holds the kind, name, size
 * and shape or edge numbers. A request clamps its size, builds the key and returns the stored
 * texture, or makes the pixels and uploads them through Lookup(). Names resolve in Find(), which
 * tries waiting makers first, then the registered pictures, then the outside source. Each use
 * stamps an entry with the frame counter, and EndFrame() and ForgetUnused() free entries by
 * comparing that stamp with the counter.
 */
#include "app/PictureCache.h"

#include <algorithm>
#include <cmath>

#include "app/ShapePainter.h"
#include "engine/Log.h"

namespace app {
namespace {

constexpr uint64_t kKeepFrames = 1800;  // about 30 s at 60 frames a second
constexpr int kMaxSide = 4096;          // larger requests are clamped (texture limits)

// Zero and negative sizes become 1, so a texture is never requested with an empty side.
int ClampSide(int v) { return std::clamp(v, 1, kMaxSide); }

// Pictures of up to this many pixels a side are kept at their exact size; larger ones at the
// ladder's sizes, this many steps to a doubling.
constexpr int kLadderFrom = 32;
constexpr int kLadderStepsPerDoubling = 8;
// Pictures near a drawn size are made at most this many times their own size.
constexpr int kMostMagnified = 2;

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, Source source)
    : renderer_(renderer), source_(std::move(source)) {}

// The renderer must still exist here: SDL_DestroyRenderer frees a renderer's textures itself, so
// destroying them afterwards would touch freed memory.
PictureCache::~PictureCache() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

void PictureCache::Register(const std::string& name, engine::Image image) {
    // Find() looks at waiting makers first, so one left here would later overwrite the new
    // picture.
    lazy_.erase(name);
    own_[name] = std::move(image);
    // Sizes made from an earlier picture of that name are stale.
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Kind 0 limits this to pictures; the shapes have an empty name and other kinds.
        if (std::get<0>(it->first) == 0 && std::get<1>(it->first) == name) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void PictureCache::SetBorders(const std::string& name, ImageScaler::Borders borders) {
    borders_[name] = borders;
}

void PictureCache::RegisterLazy(const std::string& name, std::function<engine::Image()> make) {
    own_.erase(name);
    lazy_[name] = std::move(make);
}

float PictureCache::CornerRadius(std::string_view name, int width, int height,
                                 float edgeScale) const {
    auto b = borders_.find(name);
    // EdgeScale() answers 1 for a missing picture, so without the Find() check a radius would be
    // reported for a picture that does not exist.
    if (b == borders_.end() || b->second.cornerRadius <= 0 || !Find(name)) return -1;
    return b->second.cornerRadius * EdgeScale(name, width, height, edgeScale);
}

float PictureCache::EdgeScale(std::string_view name, int width, int height, float edgeScale) const {
    auto b = borders_.find(name);
    const engine::Image* image = b == borders_.end() ? nullptr : Find(name);
    if (!image) return 1;
    return ImageScaler::EdgeScale(*image, b->second, width, height, edgeScale);
}

const engine::Image* PictureCache::Find(std::string_view name) const {
    if (auto it = lazy_.find(name); it != lazy_.end()) {
        // The maker is moved out and its entry erased before it runs, so it runs once, and a maker
        // that looks up its own name does not start itself again.
        std::function<engine::Image()> make = std::move(it->second);
        lazy_.erase(it);
        own_[std::string(name)] = make();
    }
    // A registered picture hides one of the same name in the source. The pointer stays good while
    // other names are added, because map nodes do not move, but RegisterLazy() for this name
    // erases the picture.
    if (auto it = own_.find(name); it != own_.end()) return &it->second;
    const engine::Image* image = source_ ? source_(name) : nullptr;
    return image && !image->empty() ? image : nullptr;
}

bool PictureCache::Has(std::string_view name) const {
    // A waiting maker counts as a picture without being run, so asking costs no drawing.
    return lazy_.find(name) != lazy_.end() || Find(name) != nullptr;
}

SDL_Point PictureCache::NativeSize(std::string_view name) const {
    const engine::Image* image = Find(name);
    return image ? SDL_Point{image->width, image->height} : SDL_Point{0, 0};
}

SDL_Texture* PictureCache::Upload(const engine::Image& image) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        engine::Log::Error(std::string("Could not make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Runs `make` only on a miss. A failed upload is not stored, so the next request tries again.
SDL_Texture* PictureCache::Lookup(const Key& key, const std::function<engine::Image()>& make) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        SDL_Texture* texture = Upload(make());
        if (!texture) return nullptr;
        it = entries_.emplace(key, Entry{texture, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SDL_Texture* PictureCache::Picture(const std::string& name, int width, int height,
                                   float edgeScale) {
    width = ClampSide(width);
    height = ClampSide(height);
    const auto b = borders_.find(name);
    const bool sliced = b != borders_.end();
    // Only a stretchable picture depends on the edge scale (in thousandths).
    const int edgeKey = sliced ? static_cast<int>(std::lround(edgeScale * 1000)) : 0;
    // The size is clamped before it enters the key, so requests for 5000 and 4096 pixels share one
    // texture. An edge scale of 1.25 is stored as 1250, so scales that round to the same
    // thousandth share one too.
    Key key{0, name, width, height, edgeKey, 0};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    const engine::Image* image = Find(name);
    if (!image) {
        // insert() reports true only for a name not yet in the set, which keeps a missing picture
        // from being logged every frame.
        if (reportedMissing_.insert(name).second)
            engine::Log::Error("No picture named \"" + name + "\"; drawing a plain rectangle");
        return nullptr;
    }
    // The lambda captures locals by reference; that holds because Lookup() runs it before
    // returning and does not keep it.
    return Lookup(key, [&] {
        if (image->width == width && image->height == height) return *image;
        if (sliced) return ImageScaler::ResizeSliced(*image, b->second, width, height, edgeScale);
        return ImageScaler::Resize(*image, width, height);
    });
}

int PictureCache::LadderSide(int pixels) {
    pixels = ClampSide(pixels);
    if (pixels <= kLadderFrom) return pixels;
    // Each step multiplies the side by 2^(1/8). For 33 pixels step 1 gives 34.9, so the answer is
    // 35; for 100, step 13 gives 99, too small, and step 14 gives 108. The loop ends by step 56,
    // which is kMaxSide. Subtracting 1e-9 keeps a rounding error from lifting an exact 64 to 65.
    for (int step = 1;; ++step) {
        const double side =
            kLadderFrom * std::exp2(static_cast<double>(step) / kLadderStepsPerDoubling);
        const int rung = static_cast<int>(std::ceil(side - 1e-9));
        if (rung >= pixels) return ClampSide(rung);
    }
}

SDL_Texture* PictureCache::PictureNear(const std::string& name, int width, int height) {
    // Scaled up further, a picture only gains blur: the renderer stretches it the rest.
    const SDL_Point native = NativeSize(name);
    // A picture 16 pixels wide asked for at 100 is limited to 32. A missing picture has size 0,
    // skips both limits and is reported by Picture().
    if (native.x > 0) width = std::min(width, kMostMagnified * native.x);
    if (native.y > 0) height = std::min(height, kMostMagnified * native.y);
    return Picture(name, LadderSide(width), LadderSide(height));
}

SDL_Texture* PictureCache::Plain(int width, int height, int radius) {
    width = ClampSide(width);
    height = ClampSide(height);
    // A radius beyond half the shorter side changes nothing, so it is cut before it enters the
    // key: 10 x 6 with radius 20 shares the entry of radius 3.
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    return Lookup({1, "", width, height, radius, 0}, [&] {
        return ShapePainter::RoundedRect(width, height, static_cast<float>(radius));
    });
}

SDL_Texture* PictureCache::Ring(int width, int height, int radius, int thickness) {
    width = ClampSide(width);
    height = ClampSide(height);
    return Lookup({2, "", width, height, radius, thickness}, [&] {
        return ShapePainter::Ring(width, height, static_cast<float>(radius),
                                  static_cast<float>(thickness));
    });
}

void PictureCache::ForgetTextures() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

// Call it after drawing and before EndFrame(): once the counter has moved on, no stamp equals it
// and every texture would go.
void PictureCache::ForgetUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed != frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void PictureCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 is freed when the counter reaches 1811. Pointers handed
        // out earlier for it are then dangling, so callers should ask again each frame.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app
